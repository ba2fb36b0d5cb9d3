/*
 * Holds the fixed tables and text conversions behind the report codes and communications settings.
 * Telephone numbers, reporting formats and account codes are turned here into the form in which
 * they are stored, and the first two back again. The functions keep no state and touch no
 * controls.
 */
#include "plugin/m350/m35xcoderules.h"

#include <algorithm>
#include <iterator>

#include "plugin/core/pagekit/digitcodecs.h"

namespace corvane::plugin::m350 {

namespace {

// Each row gives the name, the first location, the number of locations and the range as text. The
// last two must agree: 80 with 2 locations is 80-81.
constexpr ReportEvent kM35xGlobalReportEvents[] = {
    {"Duress", 80, 2, "80-81"},         {"Keypad Panic", 82, 2, "82-83"},
    {"Keypad Tamper", 84, 2, "84-85"},  {"AC Fail", 102, 2, "102-103"},
    {"AC Restore", 104, 2, "104-105"},  {"Siren Tamper", 106, 2, "106-107"},
    {"Close and Away", 108, 1, "108"},  {"Open", 109, 1, "109"},
    {"Close and Stay", 110, 1, "110"},  {"Auto Test", 111, 2, "111-112"},
    {"Keypad Fire", 113, 2, "113-114"}, {"Keypad Medical", 115, 2, "115-116"},
    {"Bypassed Zone", 117, 1, "117"},   {"Tamper Zone", 118, 1, "118"},
    {"Zone Shutdown", 119, 1, "119"},   {"Cancel", 120, 1, "120"},
    {"Zone Restoral", 121, 1, "121"},   {"Download Complete", 122, 2, "122-123"},
    {"TLM Fail", 124, 2, "124-125"},    {"TLM Restore", 126, 2, "126-127"},
    {"Low Battery", 128, 2, "128-129"}, {"Low Battery Restoral", 130, 2, "130-131"},
    {"Box Tamper", 132, 2, "132-133"},
};

// Edit character and stored character of the telephone coding; '1'-'9' stand for themselves.
constexpr std::pair<char, char> kM35xTelephoneCoding[] = {
    {'0', 'A'}, {'*', 'B'}, {'#', 'C'}, {'+', 'E'}, {'-', 'F'},
};
// A stored '0' ends the number, so a typed 0 has to be stored as 'A'.
constexpr char kM35xTelephoneEnd = '0';

// The index is the list item: items 0-4 are their own codes, and items 5, 6 and 7 are codes 6, 7
// and 12.
constexpr int32_t kM35xFormatCodes[] = {0, 1, 2, 3, 4, 6, 7, 12};

}  // namespace

// Without a zero character, find returns npos and the whole text comes back.
std::string TextUpToZero(const std::string& characters) {
    return characters.substr(0, characters.find('\0'));
}

std::span<const ReportEvent> GlobalReportEvents() {
    return kM35xGlobalReportEvents;
}

bool ReportCodeOff(const std::string& text) {
    return text.empty() || text == "0" || text == "00";
}

// Unused places keep the end character, so "10*" is stored as 1AB followed by zeros. Characters
// beyond the field's length are dropped.
std::array<char, kM35xTelephoneLength> EncodeTelephone(const std::string& number) {
    std::array<char, kM35xTelephoneLength> stored;
    stored.fill(kM35xTelephoneEnd);
    for (size_t p = 0; p < number.size() && p < stored.size(); ++p) {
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
        // A number that fills the whole field has no end character; the loop then ends with the
        // span.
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

// Code 12 is found at index 7. Code 5 is not in the table and selects item 5, and code 9 gives
// nullopt.
std::optional<int32_t> FormatItemOfCode(int32_t code) {
    const auto* found = std::find(std::begin(kM35xFormatCodes), std::end(kM35xFormatCodes), code);
    if (code > 4 && found != std::end(kM35xFormatCodes)) {
        return int32_t(found - std::begin(kM35xFormatCodes));
    }
    // Codes without an item of their own select the item at their value, when there is one.
    if (code >= 0 && code < int32_t(std::size(kM35xFormatCodes))) {
        return code;
    }
    return std::nullopt;
}

// The cut after the padding holds longer text to the fixed length too.
std::string PadAccountCode(const std::string& text) {
    return pagekit::PadWithZeros(text, kM35xAccountCodeLength)
        .substr(0, size_t(kM35xAccountCodeLength));
}

}  // namespace corvane::plugin::m350
