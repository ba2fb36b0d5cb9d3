/*
 * Names event codes from a table of runs, where a run is either one code with a fixed name or a
 * group numbered from its first code. Both public functions go through the same lookup, so a code
 * has a name of its own exactly when its text does not come from the fallback. Codes outside the
 * table, such as 9 or 115 to 209, get the fallback text with the code in it.
 */
#include "plugin/eventlog/m350eventtexts.h"

#include <array>
#include <optional>
#include <string_view>

namespace corvane::eventlog {

namespace {

// A run of codes first..last named "<prefix><code - first + base><suffix>", or one code with a
// fixed name (prefix only, no number).
struct TextRun {
    int32_t first;
    int32_t last;
    std::string_view prefix;
    // Zero doubles as the mark for "no number", so a numbered run cannot start counting at 0, and
    // a run of several codes with base 0 would give them all the same name.
    int32_t base;  // number of `first`; 0 for a fixed name
    std::string_view suffix;
};

// The first matching run wins. No two runs overlap today, so their order has no effect, but a run
// added inside another must stand before it. Entries such as EV_ZONEX_TAMPER are ordinary names:
// they are returned as they stand and count as names of their own.
constexpr std::array kRuns = {
    TextRun{1, 8, "Zone", 1, " Alarm Event"},
    TextRun{10, 10, "EV_ZONEX_TAMPER", 0, ""},
    TextRun{11, 18, "Zone", 1, " Tamper Event"},
    TextRun{20, 20, "EV_ZONEX_SSD", 0, ""},
    TextRun{21, 28, "Zone", 1, " Swinger Shutdown Event"},
    TextRun{30, 30, "EV_USERX_ARMED", 0, ""},
    TextRun{31, 45, "User", 1, " Armed Event"},
    TextRun{46, 46, "Panel Auto Armed", 0, ""},
    TextRun{47, 47, "Panel Armed Remotely via Downloading", 0, ""},
    TextRun{48, 48, "Panel Armed with Keyswitch", 0, ""},
    TextRun{50, 50, "EV_USERX_STAY", 0, ""},
    TextRun{51, 65, "User", 1, " Stay-Armed Event"},
    TextRun{66, 66, "Panel Auto Armed in Stay Mode", 0, ""},
    TextRun{67, 67, "System Power-up Event", 0, ""},
    TextRun{70, 70, "EV_USERX_DISARMED", 0, ""},
    TextRun{71, 85, "User", 1, " Disarmed Event"},
    TextRun{87, 87, "Panel Disarmed Remotely via Downloading", 0, ""},
    TextRun{88, 88, "Panel Disarmed with Keyswitch", 0, ""},
    TextRun{90, 90, "EV_SEPERATOR_9", 0, ""},
    TextRun{91, 91, "Panic Event", 0, ""},
    TextRun{92, 92, "Duress Event", 0, ""},
    TextRun{93, 93, "Fire Event", 0, ""},
    TextRun{94, 94, "Medical Event", 0, ""},
    TextRun{95, 95, "Panel Disconnect Event", 0, ""},
    TextRun{96, 96, "Keypad Tamper Event", 0, ""},
    TextRun{97, 97, "Daily Test Event", 0, ""},
    TextRun{98, 98, "Battery Restored to Charged Value", 0, ""},
    TextRun{99, 99, "Dedicated Tamper Zone Violated", 0, ""},
    TextRun{100, 100, "EV_SEPERATOR_10", 0, ""},
    TextRun{101, 101, "4-Hour Roll Over Event", 0, ""},
    TextRun{102, 102, "System Reset Event", 0, ""},
    TextRun{103, 103, "System Power-up Event", 0, ""},
    TextRun{104, 104, "Low Battery Event", 0, ""},
    TextRun{105, 105, "Mains Fail Event", 0, ""},
    TextRun{106, 106, "Mains Restore Event", 0, ""},
    TextRun{107, 107, "Telephone Line Monitoring Failure Event", 0, ""},
    TextRun{108, 108, "Telephone Line Monitoring Restoral Event", 0, ""},
    TextRun{109, 109, "Siren Open Circuit Reporting Code", 0, ""},
    TextRun{110, 110, "EV_SEPERATOR_11", 0, ""},
    TextRun{111, 111, "Installer Access Event", 0, ""},
    TextRun{112, 112, "Panel Connection Event", 0, ""},
    TextRun{113, 113, "Usercode Setup Mode Accessed", 0, ""},
    TextRun{114, 114, "System Time Changed Event", 0, ""},
    TextRun{210, 210, "EV_USERX_CANCEL", 0, ""},
    TextRun{211, 225, "User", 1, " Cancel Event"},
    TextRun{227, 227, "Panel Cancel Remotely via Downloading", 0, ""},
    TextRun{228, 228, "Panel Cancel with Keyswitch", 0, ""},
    TextRun{230, 230, "EV_ZONEX_RESTORE", 0, ""},
    TextRun{231, 238, "Zone", 1, " Restore Event"},
    TextRun{240, 240, "EV_ZONEX_BYPASS", 0, ""},
    TextRun{241, 248, "Zone", 1, " Bypass Event"},
    TextRun{250, 250, "Extended Event", 0, ""},
    TextRun{253, 253, "Dialler Failed on Daily Test", 0, ""},
    TextRun{254, 254, "Dialler Failed", 0, ""},
};

std::optional<std::string> NamedText(int32_t code) {
    for (const TextRun& run : kRuns) {
        // Both ends belong to the run. Code 33 falls in 31 to 45 and gives 33 - 31 + 1, so "User3
        // Armed Event"; the prefix has no trailing blank, so the number follows it directly.
        if (code >= run.first && code <= run.last) {
            std::string text(run.prefix);
            if (run.base > 0) {
                text += std::to_string(code - run.first + run.base);
            }
            text += run.suffix;
            return text;
        }
    }
    // An absent value, not an empty text, tells the callers that no run matched.
    return std::nullopt;
}

}  // namespace

std::string M350EventText(int32_t code) {
    if (auto text = NamedText(code)) {
        return *text;
    }
    return "-- Event Code: " + std::to_string(code) + " --";
}

// Codes 250 and 253 give true, while 251 and 252 lie between runs and give false.
bool HasM350EventText(int32_t code) {
    return NamedText(code).has_value();
}

}  // namespace corvane::eventlog
