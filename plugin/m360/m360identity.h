// What the M360 module reads from a panel's identity and from an image: whether the identity
// is that of a 1.xx M360, and the installer and download codes (one decimal digit a byte).
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "abi/protocol.h"

namespace corvane::plugin::m360 {

struct Refusal {
    QString message;
    QString caption;
};

// Nothing when the identity is that of a 1.xx M360 (hardware "1000", version beginning with
// '1'); otherwise the message and caption to show.
std::optional<Refusal> CheckIdentity(const PanelIdentity& identity);

// Writes the first four characters of the decimal texts of the code bytes, joined, into each
// buffer (no terminator; a byte above 9 gives more than one character). `image` holds
// `imageLength` bytes; an address past them reads as 0.
// The panel reads its download code in its one fixed order, whatever order the account's users
// page wrote it in.
void PanelCodes(const uint8_t* image, uint32_t imageLength, char* installerOut, char* downloadOut);

}  // namespace corvane::plugin::m360
