// Where each panel model keeps its installer and download codes in the host's image, and the codes
// put there as a user types them into the model's users page. The users pages, the code read-back
// and the host's account writer take the places from here, so a new account's image holds the
// codes its panel is to keep. Widget-free.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "abi/records.h"

namespace corvane::plugin::pagekit {

enum class CodeModel {
    VFamily,  // locations of the layout, digits two a byte
    M360,     // one decimal digit a byte
    M350,     // one character a byte
    M355,     // one hexadecimal digit value a byte
};

// The model behind a panel library word ("V90", "V40", "V20", "M360", "M350", "M355").
std::optional<CodeModel> CodeModelOfLibrary(std::string_view library);

// V family: the code length (4 or 6 digits, a byte), the installer code (6 digits) and the
// download code (4 digits).
inline constexpr int32_t kCodeLengthLocation = 23;
inline constexpr int32_t kInstallerCodeLocation = 197;
inline constexpr int32_t kDownloadCodeLocation = 198;
inline constexpr int32_t kDownloadCodeDigits = 4;

// M360 addresses of the code digits, in typed order. The panel reads its download code in the
// fixed order; a backward-compatible account's users page writes it the other way round.
inline constexpr int32_t kM360InstallerCodeAddresses[] = {136, 137, 138, 139};
inline constexpr int32_t kM360DownloadCodeAddresses[] = {605, 604, 607, 606};
inline constexpr int32_t kM360BackwardDownloadCodeAddresses[] = {607, 606, 605, 604};
// Where the M360 users page writes the download code for the account.
std::span<const int32_t> M360DownloadCodeAddresses(bool backwardCompatible);

// M350 and M355: four locations from each base, first character first; a backward-compatible
// M350 account's download code last character first.
inline constexpr int32_t kMSeriesCodeLength = 4;
inline constexpr int32_t kMSeriesInstallerCodeBase = 136;
inline constexpr int32_t kMSeriesDownloadCodeBase = 256;

// An M-series model's installer and download code addresses in typed order (empty for the V
// family), the download code's as the model's users page writes it for the account.
std::vector<int32_t> InstallerCodeAddresses(CodeModel model);
std::vector<int32_t> DownloadCodeAddresses(CodeModel model, bool backwardCompatible);

// The codes as the user types them, with the account's backward-compatible flag.
struct TypedCodes {
    std::string installer;
    std::string download;
    bool backwardCompatible = false;
};

struct PlacedCodes {
    bool installer = false;
    bool download = false;
};

// Puts the codes into `image` (the host's form, `imageLength` bytes; the V family's locations
// through `layout`) as the model's users page stores them when typed. A code the page would not
// keep (a character the model does not take, more characters than it holds) leaves the image as
// it is; the answer tells which codes went in. A V-family four-digit installer code goes into a
// six-digit image followed by "00", as the panel extends it at login; a six-digit one into a
// four-digit image makes the image's codes six digits long.
PlacedCodes PutTypedCodes(CodeModel model, const TypedCodes& codes, uint8_t* image,
                          int32_t imageLength, const std::vector<PanelConfig>* layout);

}  // namespace corvane::plugin::pagekit
