/*
 * Holds the table of accepted panel types, the current one and the expected firmware version, and
 * checks a connected panel against them. Setup calls add types, select one and set the version
 * before any check. Validate judges an identity record that was already read and words the refusal
 * for the user, while Scan opens a link itself, reads the identity and answers with a code only.
 */
#include "plugin/core/panelvalidator.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

namespace corvane::plugin {

namespace {

constexpr char kNotAvailable[] = "NA";
constexpr platform::Milliseconds kConnectPoll{50};
constexpr int32_t kScanVersionCharacters = 3;

// The slot outlives each validator it holds, so Release can empty it and Instance can fill it
// again. References obtained before a Release must not be used after it.
std::unique_ptr<PanelValidator>& InstanceSlot() {
    static std::unique_ptr<PanelValidator> instance;
    return instance;
}

// The NUL-terminated text at `offset`, never read past the record.
std::string IdentityText(const PanelIdentity& identity, size_t offset) {
    // The offset must lie within the text, since the subtraction below is unsigned and would wrap.
    const char* start = identity.text + offset;
    const size_t room = sizeof(identity.text) - offset;
    return std::string(start, strnlen(start, room));
}

// Whether the first `count` characters agree; a shorter text is compared whole.
bool LeadingCharactersMatch(const std::string& a, const std::string& b, int32_t count) {
    // A count of 0 or less compares two empty strings, so any versions agree. With 3, "4.21" and
    // "4.27" agree.
    const size_t n = static_cast<size_t>(std::max(count, 0));
    return a.substr(0, n) == b.substr(0, n);
}

QString Widen(const std::string& text) {
    return QString::fromLatin1(text.data(), text.size());
}

}  // namespace

PanelValidator::PanelValidator()
    : current_{kNotAvailable, kNotAvailable, kNotAvailable}, clock_(&platform::ModuleClock()) {}

PanelValidator& PanelValidator::Instance() {
    auto& instance = InstanceSlot();
    if (!instance) {
        // The constructor is private, which std::make_unique could not reach.
        instance.reset(new PanelValidator());
    }
    return *instance;
}

void PanelValidator::Release() {
    InstanceSlot().reset();
}

void PanelValidator::SetPanelVersion(std::string_view version) {
    version_ = version;
}

void PanelValidator::AddPanelType(const PanelTypeEntry& entry) {
    // The "NA" type from the constructor marks that no entry has been added yet.
    if (current_.type == kNotAvailable) {
        current_ = entry;
    }
    types_.emplace(entry.type, entry);
}

void PanelValidator::SelectPanelType(std::string_view type, int32_t compareLength) {
    if (const auto found = types_.find(std::string(type)); found != types_.end()) {
        current_ = found->second;
    }
    compareLength_ = compareLength;
}

bool PanelValidator::Validate(const PanelIdentity* identity, QString& message,
                              QString& caption) const {
    // A null record is handled like one with empty texts and gets the retrieval message.
    const std::string number = identity != nullptr ? IdentityText(*identity, 0) : std::string();
    const std::string version = identity != nullptr
                                    ? IdentityText(*identity, PANEL_IDENTITY_VERSION_OFFSET)
                                    : std::string();
    if (number.empty() || version.empty()) {
        message = "Could not retrieve panel ID from the panel, reconnect and try again.";
        caption = "Get panel ID Failed";
        return false;
    }
    if (number == current_.firstIdentity || number == current_.secondIdentity) {
        if (LeadingCharactersMatch(version, version_, compareLength_)) {
            return true;
        }
        message = "The panel data of this client is for panel version " + Widen(version_) +
                  " only, however, the current panel version is " + Widen(version) +
                  ". Please either change the panel firmware, or select a different panel "
                  "firmware version using the Edit Client Details form before continuing.";
        caption = "Incompatible panel version.";
        return false;
    }
    std::string connectedType = kNotAvailable;
    // Looks up the connected panel's type just for the message. The map is ordered by type name,
    // so when entries share a number the first name in that order is reported; with no match the
    // text says "NA".
    for (const auto& [type, entry] : types_) {
        if (entry.firstIdentity == number || entry.secondIdentity == number) {
            connectedType = type;
            break;
        }
    }
    message = "The panel data of this client is for the " + Widen(current_.type) +
              ", however, the connected panel has identified itself as an " + Widen(connectedType) +
              ". Please connect to the correct panel type before continuing.";
    caption = "Incompatible panel type.";
    return false;
}

int32_t PanelValidator::Scan(const PanelConnectionParams* params, const char* codeA,
                             const char* codeB, CodeOrder order,
                             QORWrapper::IProtocolLayer& protocol, const ConnectRoutine& connect) {
    std::packaged_task<int32_t()> task([&] { return connect(protocol, params); });
    std::future<int32_t> connected = task.get_future();
    std::thread worker(std::move(task));
    // Covers exceptions thrown while polling: destroying a joinable std::thread ends the process.
    // It is declared after the worker, so it is destroyed first, and the join also keeps the
    // references held by the task valid until the thread is done.
    struct Joiner {
        std::thread& thread;
        ~Joiner() {
            if (thread.joinable()) {
                thread.join();
            }
        }
    } joiner{worker};
    while (connected.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        if (QCoreApplication::instance() != nullptr) {
            QCoreApplication::processEvents();
        }
        clock_->Pause(kConnectPoll);
    }
    // Joined before get(), which rethrows an exception of the connect routine. The joiner then
    // finds nothing left to join.
    worker.join();
    if (connected.get() != PANEL_CONNECT_OK) {
        return PANEL_AUTH_NO_REPLY;
    }

    const LoginCodes codes = CodesForLogin(order, codeB, codeA);
    const int32_t authenticated =
        protocol.Authenticate(codes.download.c_str(), codes.installer.c_str(), nullptr);
    if (authenticated != PANEL_AUTH_ACCEPTED) {
        return authenticated;
    }

    // Zero-filled, so bytes the library does not write read as the end of the text.
    PanelIdentity identity{};
    if (protocol.GetPanelID(identity.text) != 0) {
        const std::string number = IdentityText(identity, 0);
        const std::string version = IdentityText(identity, PANEL_IDENTITY_VERSION_OFFSET);
        // Stricter than Validate: the second identity number is not accepted, and the length given
        // to SelectPanelType plays no part.
        if (number != current_.firstIdentity ||
            !LeadingCharactersMatch(version, version_, kScanVersionCharacters)) {
            return -1;
        }
    }
    protocol.DisconnectPanel(1);
    return 0;
}

}  // namespace corvane::plugin
