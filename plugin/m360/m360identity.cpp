/*
 * Decides whether a connected panel's identity suits this module and extracts two codes from a
 * panel image. The identity is one character array holding the hardware text at its start and the
 * version text at an offset. A refusal is returned as text for the caller to show; nothing is
 * displayed here.
 */
#include "plugin/m360/m360identity.h"

#include <cstring>
#include <span>
#include <string>

#include "plugin/core/pagekit/codeplacement.h"

namespace corvane::plugin::m360 {

namespace {

// The length is capped at what remains after `offset`, so text that fills the array without a
// terminator is not read past its end.
QString IdentityText(const PanelIdentity& identity, int32_t offset) {
    const char* text = identity.text + offset;
    return QString::fromLatin1(text, qsizetype(strnlen(text, PANEL_IDENTITY_LENGTH - offset)));
}

// Four characters are copied whatever was gathered, so `addresses` must name at least four bytes;
// each gives one character or more. Bytes 1, 2, 12 and 4 join to "12124", of which "1212" is
// copied.
void CodeCharacters(const uint8_t* image, uint32_t length, std::span<const int32_t> addresses,
                    char* out) {
    std::string text;
    for (const int32_t address : addresses) {
        // The cast also turns a negative address into a huge one, which then counts as past the
        // end.
        text += std::to_string(uint32_t(address) < length ? image[address] : 0);
    }
    std::memcpy(out, text.data(), 4);
}

}  // namespace

std::optional<Refusal> CheckIdentity(const PanelIdentity& identity) {
    const QString hardware = IdentityText(identity, 0);
    const QString version = IdentityText(identity, PANEL_IDENTITY_VERSION_OFFSET);
    // Tested first, so that a panel that gave no identity leads to the advice to reconnect and not
    // to a message about an incompatible type.
    if (hardware.isEmpty() || version.isEmpty()) {
        return Refusal{
            QStringLiteral("Could not retrieve panel ID from the panel, reconnect and try again."),
            QStringLiteral("Get panel ID Failed")};
    }
    if (hardware != QStringLiteral("1000")) {
        return Refusal{QStringLiteral("The panel data of this client is for hardware version 1.00 "
                                      "of the M360, however, the connected panel has identified "
                                      "itself as version ") +
                           hardware +
                           QStringLiteral(". Please connect to the correct panel type before "
                                          "continuing."),
                       QStringLiteral("Incompatible panel type.")};
    }
    if (!version.startsWith(QLatin1Char('1'))) {
        return Refusal{
            QStringLiteral("The panel data of this client is for panel version 1.xx only, "
                           "however, the current panel version is ") +
                version +
                QStringLiteral(". Please either change the panel firmware, or select a different "
                               "panel firmware version using the Edit Client Details form before "
                               "continuing."),
            QStringLiteral("Incompatible panel version.")};
    }
    return std::nullopt;
}

// Each buffer needs room for four characters. The pointers are not tested here; GetPanelCodes
// checks them before it calls.
void PanelCodes(const uint8_t* image, uint32_t imageLength, char* installerOut, char* downloadOut) {
    CodeCharacters(image, imageLength, pagekit::kM360InstallerCodeAddresses, installerOut);
    CodeCharacters(image, imageLength, pagekit::kM360DownloadCodeAddresses, downloadOut);
}

}  // namespace corvane::plugin::m360
