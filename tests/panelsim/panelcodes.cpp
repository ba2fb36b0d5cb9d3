/*
 * Converts a panel's two codes between the form a user types, the digits in the panel's image and
 * the form a login frame carries. SetPanelCodes checks the typed codes, writes them in the model's
 * layout and then sets codesSet; TypedCodes undoes that layout, and LoginCodes reshapes its result
 * for the wire. No copy is kept outside the image, so the write and read helpers of a model must
 * agree on addresses, nibble order and character order.
 */
#include "tests/panelsim/panelcodes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <stdexcept>

#include "abi/panelauth.h"

namespace corvane::panelsim {

namespace {

// V-family image addresses of locations 23 (code length), 197 (installer code, 3 bytes of
// digits) and 198 (download code, 2 bytes); every shipped V90, V40 and V20 layout has them here.
constexpr std::size_t kVCodeLengthAddress = 1271;
constexpr std::size_t kVInstallerAddress = 1275;
// Follows the three installer bytes 1275 to 1277 directly, so a longer installer field would run
// into it.
constexpr std::size_t kVDownloadAddress = 1278;

// M360: one digit a byte; the download digits d1 d2 d3 d4 lie at 605, 604, 607, 606.
constexpr std::size_t kM360InstallerAddress = 136;
// Entry k is the address of digit k + 1; entry 2, 607, is the highest address in either table.
constexpr std::size_t kM360DownloadAddresses[] = {605, 604, 607, 606};
// Where a backward-compatible users page puts them.
constexpr std::size_t kM360BackwardDownloadAddresses[] = {607, 606, 605, 604};

// M350 and M355 image locations 136-139 and 256-259; an M350 panel location holds four of them.
constexpr std::size_t kMSeriesInstallerLocation = 136;
// Location 256 is M350 panel location 64 (256 / 4) and M355 byte 128 (256 / 2); the installer's
// 136 gives 34 and 68.
constexpr std::size_t kMSeriesDownloadLocation = 256;

// The M360 code uses this length too.
constexpr std::size_t kMSeriesCodeLength = 4;

bool IsFamilyV(PanelModel model) {
    return model == PanelModel::V90 || model == PanelModel::V40 || model == PanelModel::V20;
}

// True for an empty string, so callers test the length as well. The cast matters because the ctype
// functions are undefined for negative char values.
bool AllOf(const std::string& code, bool hex) {
    return std::all_of(code.begin(), code.end(), [hex](char c) {
        const auto u = static_cast<unsigned char>(c);
        return hex ? std::isxdigit(u) != 0 : std::isdigit(u) != 0;
    });
}

// Takes a hexadecimal digit in either case, 'a' and 'A' both giving 10; CheckCodes has ruled out
// other characters before codes get here.
int NibbleOf(char c) {
    const auto u = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)));
    return std::isdigit(u) != 0 ? u - '0' : u - 'A' + 10;
}

// The mask lets a caller pass a whole byte: 0xA5 gives '5', and 0xA5 >> 4 gives 'A'.
char CharOfNibble(int value) {
    return "0123456789ABCDEF"[value & 0x0F];
}

void Require(bool holds, const std::string& what) {
    if (!holds) {
        throw std::invalid_argument(what);
    }
}

// Runs before anything is written, so codes refused here leave the image and codesSet as they
// were.
void CheckCodes(PanelModel model, const PanelCodes& typed) {
    const std::string name = ModelName(model);
    const bool mSeriesInstallerHex = model == PanelModel::M350 || model == PanelModel::M355;
    Require(typed.download.size() == 4 && AllOf(typed.download, false),
            "the " + name + " takes a download code of 4 digits");
    if (IsFamilyV(model)) {
        Require((typed.installer.size() == 4 || typed.installer.size() == 6) &&
                    AllOf(typed.installer, false),
                "the " + name + " takes an installer code of 4 or 6 digits");
    } else {
        Require(typed.installer.size() == kMSeriesCodeLength &&
                    AllOf(typed.installer, mSeriesInstallerHex),
                "the " + name + " takes an installer code of 4 " +
                    (mSeriesInstallerHex ? "hexadecimal digits" : "digits"));
    }
    Require(!typed.backwardCompatible || model == PanelModel::M350 || model == PanelModel::M360,
            "only an M350 or an M360 keeps a backward-compatible download code");
}

// V-family digits: two a byte, high nibble first.
void PutDigits(std::vector<uint8_t>& image, std::size_t address, const std::string& code,
               std::size_t bytes) {
    // A short code is filled up with zero digits: "5678" in 3 bytes becomes 56 78 00. Each step
    // replaces one nibble and keeps the other.
    for (std::size_t i = 0; i < bytes * 2; ++i) {
        const int value = i < code.size() ? code[i] - '0' : 0;
        uint8_t& byte = image.at(address + i / 2);
        byte = i % 2 == 0 ? static_cast<uint8_t>((byte & 0x0F) | (value << 4))
                          : static_cast<uint8_t>((byte & 0xF0) | value);
    }
}

// Reads the high nibble first, as PutDigits writes it, and stops at the end of the image, so the
// text can be shorter than count.
std::string DigitsAt(const std::vector<uint8_t>& image, std::size_t address, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count && address + i / 2 < image.size(); ++i) {
        const uint8_t byte = image[address + i / 2];
        text += std::to_string(i % 2 == 0 ? byte >> 4 : byte & 0x0F);
    }
    return text;
}

// M355 location l is the low nibble of byte l / 2 when l is even, the high nibble otherwise.
void PutM355Code(PanelState& state, std::size_t location, const std::string& code) {
    // "5A7F" at location 136 puts 5 in the low and A in the high nibble of byte 68 (0xA5), then
    // makes byte 69 0xF7.
    for (std::size_t k = 0; k < code.size(); ++k) {
        const std::size_t l = location + k;
        uint8_t& byte = state.m355Memory.at(l / 2);
        const int shift = l % 2 == 0 ? 0 : 4;
        byte = static_cast<uint8_t>((byte & ~(0x0F << shift)) | (NibbleOf(code[k]) << shift));
    }
}

std::string M355CodeAt(const PanelState& state, std::size_t location) {
    std::string text;
    for (std::size_t k = 0; k < kMSeriesCodeLength; ++k) {
        const std::size_t l = location + k;
        text += CharOfNibble(state.m355Memory.at(l / 2) >> (l % 2 == 0 ? 0 : 4));
    }
    return text;
}

// An M350 panel location holds its four image characters last first.
std::array<char, 4>& M350Location(PanelState& state, std::size_t imageLocation) {
    // Returns a reference, so the caller writes straight into the state; imageLocation has to be a
    // multiple of 4 to name a code's first character.
    return state.locations.at(imageLocation / 4);
}

std::string M350CodeAt(const PanelState& state, std::size_t imageLocation) {
    const auto& chars = state.locations.at(imageLocation / 4);
    return {chars[3], chars[2], chars[1], chars[0]};
}

std::string Reversed(std::string text) {
    std::reverse(text.begin(), text.end());
    return text;
}

}  // namespace

void SetPanelCodes(PanelState& state, const PanelCodes& typed) {
    CheckCodes(state.model, typed);
    if (IsFamilyV(state.model)) {
        // The last download byte is the highest one written, so this one test covers the unchecked
        // indexing below.
        Require(state.eeprom.size() > kVDownloadAddress + 1, "the panel has no image");
        // The length must be stored because "1234" and "123400" fill the three installer bytes
        // alike.
        state.eeprom[kVCodeLengthAddress] = static_cast<uint8_t>(typed.installer.size());
        PutDigits(state.eeprom, kVInstallerAddress, typed.installer, 3);
        PutDigits(state.eeprom, kVDownloadAddress, typed.download, 2);
    } else if (state.model == PanelModel::M360) {
        // 607 is the highest address written with either table, and the installer digits end at
        // 139.
        Require(state.eeprom.size() > kM360DownloadAddresses[2], "the panel has no image");
        const auto& download =
            typed.backwardCompatible ? kM360BackwardDownloadAddresses : kM360DownloadAddresses;
        for (std::size_t k = 0; k < kMSeriesCodeLength; ++k) {
            state.eeprom[kM360InstallerAddress + k] =
                static_cast<uint8_t>(typed.installer[k] - '0');
            // With the backward-compatible table "1234" reads back as "3412", since TypedCodes
            // uses the ordinary table whichever one was written.
            state.eeprom[download[k]] = static_cast<uint8_t>(typed.download[k] - '0');
        }
    } else if (state.model == PanelModel::M350) {
        // The image holds the download code last character first.
        const std::string download =
            typed.backwardCompatible ? Reversed(typed.download) : typed.download;
        for (const auto& [location, code] : {std::pair{kMSeriesInstallerLocation, typed.installer},
                                             std::pair{kMSeriesDownloadLocation, download}}) {
            auto& chars = M350Location(state, location);
            for (std::size_t k = 0; k < kMSeriesCodeLength; ++k) {
                // Stored in upper case, so an installer code typed "5a7f" is held as F, 7, A, 5
                // and reads back as "5A7F".
                chars[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(code[3 - k])));
            }
        }
    } else {
        PutM355Code(state, kMSeriesInstallerLocation, typed.installer);
        PutM355Code(state, kMSeriesDownloadLocation, typed.download);
    }
    // Set last, so an exception above does not mark the panel as set up.
    state.codesSet = true;
}

PanelCodes TypedCodes(const PanelState& state) {
    if (!state.codesSet) {
        return {};
    }
    if (IsFamilyV(state.model)) {
        // Any length byte other than 4 is read as 6.
        const std::size_t length = state.eeprom.at(kVCodeLengthAddress) == 4 ? 4 : 6;
        // Download comes first, as in PanelCodes; both are strings, so a swap would still compile.
        return {DigitsAt(state.eeprom, kVDownloadAddress, 4),
                DigitsAt(state.eeprom, kVInstallerAddress, length)};
    }
    if (state.model == PanelModel::M360) {
        PanelCodes codes;
        for (std::size_t k = 0; k < kMSeriesCodeLength; ++k) {
            codes.installer += std::to_string(state.eeprom.at(kM360InstallerAddress + k));
            codes.download += std::to_string(state.eeprom.at(kM360DownloadAddresses[k]));
        }
        return codes;
    }
    if (state.model == PanelModel::M350) {
        return {M350CodeAt(state, kMSeriesDownloadLocation),
                M350CodeAt(state, kMSeriesInstallerLocation)};
    }
    return {M355CodeAt(state, kMSeriesDownloadLocation),
            M355CodeAt(state, kMSeriesInstallerLocation)};
}

PanelCodes LoginCodes(const PanelState& state) {
    PanelCodes codes = TypedCodes(state);
    if (!state.codesSet) {
        return codes;
    }
    // Returns before the padding below, which would otherwise lengthen these 4-character installer
    // codes.
    if (state.model == PanelModel::M350 || state.model == PanelModel::M355) {
        return {Reversed(codes.download), Reversed(codes.installer)};
    }
    // A 6-digit installer code goes out unchanged.
    if (codes.installer.size() == 4) {
        codes.installer += PANEL_AUTH_INSTALLER_PAD;
    }
    return codes;
}

}  // namespace corvane::panelsim
