/*
 * Translates between the text and list positions the controls use and the characters and codes the
 * image stores. The functions keep no state, so they can be called in any order. Each direction of
 * the telephone and format translations reads the same constant table as its opposite, so a change
 * to a table reaches both.
 */
#include "plugin/pages/mseries/commsrules.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "plugin/core/pagekit/digitcodecs.h"

namespace corvane::plugin::pages::mseries {

namespace {

// Edit character and stored character of the telephone coding; '1'-'9' stand for themselves.
constexpr std::pair<char, char> kM35xTelephoneCoding[] = {
    {'0', 'A'}, {'*', 'B'}, {'#', 'C'}, {'+', 'E'}, {'-', 'F'},
};
constexpr char kM35xTelephoneEnd = '0';

constexpr int32_t kM35xFormatCodes[] = {0, 1, 2, 3, 4, 6, 7, 12};

}  // namespace

std::array<char, kM35xTelephoneLength> EncodeTelephone(const std::string& number) {
    std::array<char, kM35xTelephoneLength> stored;
    stored.fill(kM35xTelephoneEnd);
    for (size_t p = 0; p < number.size() && p < stored.size(); ++p) {
        // A character the table lacks is stored as typed, so '5' stays '5', while a typed '0'
        // becomes 'A' and cannot be taken for the end marker.
        char coded = number[p];
        for (const auto& [typed, code] : kM35xTelephoneCoding) {
            if (typed == number[p]) {
                coded = code;
            }
        }
        stored[p] = coded;
    }
    return stored;
}

std::string DecodeTelephone(std::span<const char> stored) {
    std::string number;
    for (char c : stored) {
        if (c == kM35xTelephoneEnd) {
            break;
        }
        char typed = c;
        for (const auto& [plain, code] : kM35xTelephoneCoding) {
            if (code == c) {
                typed = plain;
            }
        }
        number.push_back(typed);
    }
    return number;
}

int32_t FormatCodeOfItem(int32_t item) {
    return item >= 0 && item < int32_t(std::size(kM35xFormatCodes)) ? kM35xFormatCodes[item] : item;
}

std::optional<int32_t> FormatItemOfCode(int32_t code) {
    const auto* found = std::find(std::begin(kM35xFormatCodes), std::end(kM35xFormatCodes), code);
    // Codes 0 to 4 are their own positions and need no search; 6 gives item 5 and 12 gives item 7.
    if (code > 4 && found != std::end(kM35xFormatCodes)) {
        return int32_t(found - std::begin(kM35xFormatCodes));
    }
    // Codes without an item of their own select the item at their value, when there is one.
    if (code >= 0 && code < int32_t(std::size(kM35xFormatCodes))) {
        // Besides 0 to 4, only code 5 gets here, and it selects the item that stores 6.
        return code;
    }
    return std::nullopt;
}

std::string PadAccountCode(const std::string& text) {
    return pagekit::PadWithZeros(text, kM35xAccountCodeLength)
        .substr(0, size_t(kM35xAccountCodeLength));
}

}  // namespace corvane::plugin::pages::mseries
