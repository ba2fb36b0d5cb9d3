/*
 * Wraps one conversion for callers that work with result codes. It settles on a database path,
 * opens the database for the length of the call, builds the step context from the host's pointers
 * and runs the chain. Exceptions stop here, where their type picks the code.
 */
#include "converter/upgradedowngrade.h"

#include <optional>
#include <system_error>

#include "converter/conversionchain.h"
#include "database/clientdatabase.h"
#include "database/panelconfighandler.h"

namespace corvane::converter {

std::filesystem::path DefaultDatabasePath() {
    std::error_code error;
    // The error_code overload reports an unreadable link without throwing. A program at
    // /opt/x/prog gives the folder /opt/x.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty()) {
        return {};
    }
    return program.parent_path() / database::kClientDatabaseFileName;
}

std::filesystem::path DatabasePathFor(const ConverterHost* host) {
    // A missing host, a null path and an empty path all fall back to the default.
    if (host != nullptr && host->databasePath != nullptr && host->databasePath[0] != '\0') {
        return host->databasePath;
    }
    return DefaultDatabasePath();
}

int32_t UpgradeDowngradeImage(float fromVersion, float toVersion, const uint8_t* source,
                              uint8_t* destination, const char* panelName,
                              const ConverterHost* host) noexcept {
    try {
        if (source == nullptr || destination == nullptr) {
            return CORVANE_CONVERT_FAILED;
        }
        const std::filesystem::path path = DatabasePathFor(host);
        if (path.empty()) {
            return CORVANE_CONVERT_NO_DATABASE;
        }
        // The optional lets the open have its own try block while the connection lives on for the
        // conversion. `layouts` is declared after it and so is destroyed before it.
        std::optional<database::ClientDatabase> connection;
        try {
            // Read and write as the host opens it, but never created: a missing file is an
            // error, not a new empty database whose missing layouts would read as zeros.
            connection.emplace(database::ClientDatabase::Open(path));
        } catch (const database::DatabaseOpenError&) {
            return CORVANE_CONVERT_NO_DATABASE;
        }
        database::CPanelConfigHandler layouts(connection->Handle());
        // StepContext requires a panel name that is not null, so null becomes an empty text here.
        StepContext context{
            layouts, panelName != nullptr ? panelName : "",
            host != nullptr ? NoticeSink(host->showNotice, host->noticeContext) : NoticeSink()};
        RunConversionChain(source, destination, fromVersion, toVersion, context);
        return CORVANE_CONVERT_OK;
    } catch (const UnknownModelError&) {
        return CORVANE_CONVERT_UNKNOWN_MODEL;
    } catch (const UnknownVersionError&) {
        return CORVANE_CONVERT_UNKNOWN_VERSION;
    } catch (const MissingLayoutError&) {
        return CORVANE_CONVERT_MISSING_LAYOUT;
    } catch (...) {
        // Takes what has no code of its own, such as LayoutError, a logic_error from a step or a
        // failed allocation; noexcept would turn an escaping exception into termination.
        return CORVANE_CONVERT_FAILED;
    }
}

}  // namespace corvane::converter
