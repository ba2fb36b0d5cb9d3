/*
 * Compares the version text in a panel's identity record with the one accepted value and, on a
 * mismatch, puts the reported version into an error box before refusing.
 */
#include "binding/forwarding/firmware100validation.h"

#include <QString>
#include <cstring>
#include <string_view>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"

namespace corvane::binding {

namespace {

constexpr std::string_view kFirmware100Version = "0.10";

// The record need not hold a NUL after the version: read no further than its end.
std::string_view VersionText(const PanelIdentity* identity) {
    if (identity == nullptr) {
        return {};
    }
    const char* text = identity->text + PANEL_IDENTITY_VERSION_OFFSET;
    // The limit is what remains of the record after the version position. The view points into the
    // record itself, so it must not be used once the record is gone.
    return {text, strnlen(text, PANEL_IDENTITY_LENGTH - PANEL_IDENTITY_VERSION_OFFSET)};
}

}  // namespace

bool ValidateFirmware100Panel(const PanelIdentity* identity) {
    const std::string_view version = VersionText(identity);
    // Equality of string views compares length as well as characters, so "0.1" and "0.101" are
    // both refused.
    if (version == kFirmware100Version) {
        return true;
    }
    const QString message =
        QStringLiteral(
            "The panel data of this client is for panel version 1.00 only, however, "
            "the current panel version is ") +
        QString::fromUtf8(version.data(), static_cast<qsizetype>(version.size())) +
        QStringLiteral(
            ". Please either change the panel firmware, or select a different panel "
            "firmware version using the Edit Client Details form before continuing.");
    gui::MessageBoxSingleton::Instance().Show(
        message, QStringLiteral("Incompatible panel version."), MB_OK | MB_ICONERROR);
    return false;
}

}  // namespace corvane::binding
