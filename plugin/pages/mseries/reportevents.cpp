/*
 * Holds two fixed event tables and returns spans over them, so a caller may keep a span for as
 * long as the program runs. ReportCodeOff is the matching test on the text of a loaded code.
 */
#include "plugin/pages/mseries/reportevents.h"

namespace corvane::plugin::pages::mseries {

namespace {

// clang-format off
constexpr ReportEvent kM35xEvents[] = {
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

// Each event has the same first location as in the table above but takes one byte even where the
// other models use two: Duress is 80 alone, not 80-81. With no TLM rows here, an index names the
// same event in both tables only up to Download Complete; index 18 is TLM Fail above and Low
// Battery here.
constexpr ReportEvent kM360Events[] = {
    {"Duress", 80, 1, "80"},          {"Keypad Panic", 82, 1, "82"},
    {"Keypad Tamper", 84, 1, "84"},   {"AC Fail", 102, 1, "102"},
    {"AC Restore", 104, 1, "104"},    {"Siren Tamper", 106, 1, "106"},
    {"Close and Away", 108, 1, "108"}, {"Open", 109, 1, "109"},
    {"Close and Stay", 110, 1, "110"}, {"Auto Test", 111, 1, "111"},
    {"Keypad Fire", 113, 1, "113"},   {"Keypad Medical", 115, 1, "115"},
    {"Bypassed Zone", 117, 1, "117"}, {"Tamper Zone", 118, 1, "118"},
    {"Zone Shutdown", 119, 1, "119"}, {"Cancel", 120, 1, "120"},
    {"Zone Restoral", 121, 1, "121"}, {"Download Complete", 122, 1, "122"},
    {"Low Battery", 128, 1, "128"},   {"Low Battery Restoral", 130, 1, "130"},
    {"Box Tamper", 132, 1, "132"},
};
// clang-format on

}  // namespace

std::span<const ReportEvent> M35xReportEvents() {
    return kM35xEvents;
}

std::span<const ReportEvent> M360ReportEvents() {
    return kM360Events;
}

// The whole text is compared, so a zero within a code does not turn it off: "0" and "00" are off,
// "01" and "10" are not.
bool ReportCodeOff(const std::string& text) {
    return text.empty() || text == "0" || text == "00";
}

}  // namespace corvane::plugin::pages::mseries
