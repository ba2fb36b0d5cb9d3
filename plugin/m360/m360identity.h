// What the M360 module reads from a panel's identity and from an image: whether the identity
// is that of a 1.xx M360, and the installer and download codes (one decimal digit a byte).
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

#include "abi/protocol.h"

namespace corvane::plugin::m360 {

struct Refusal {
    QString message;
    QString caption;
};

// Nothing when the identity is that of a 1.xx M360 (hardware "1000", version beginning with
// '1'); otherwise the message and caption to show.
std::optional<Refusal> CheckIdentity(const PanelIdentity& identity);

// Image addresses of the code digits, in the order their characters are written.
inline constexpr int32_t kInstallerCodeAddresses[] = {136, 137, 138, 139};
inline constexpr int32_t kDownloadCodeAddresses[] = {605, 604, 607, 606};
// The download code of a backward-compatible account.
inline constexpr int32_t kBackwardDownloadCodeAddresses[] = {607, 606, 605, 604};

// The download code's addresses for the account: the users page and the code read-back both
// take them from here, so the host reads the code in the order the page wrote it.
std::span<const int32_t> DownloadCodeAddresses(bool backwardCompatible);

// Writes the first four characters of the decimal texts of the code bytes, joined, into each
// buffer (no terminator; a byte above 9 gives more than one character). `image` holds
// `imageLength` bytes; an address past them reads as 0.
void PanelCodes(const uint8_t* image, uint32_t imageLength, bool backwardCompatible,
                char* installerOut, char* downloadOut);

}  // namespace corvane::plugin::m360
