// Rules of the keypads, communications and system configuration pages that the panel's own forms
// ran as side effects of setting a control, made explicit and widget-free.
#pragma once

#include <cstdint>
#include <string>

namespace corvane::plugin::pages {

// Reporting options: joined telephone numbers (1+2, 3+4) and dual reporting never stand together;
// the option the user chose last wins.
enum class ReportingChoice { JoinNumbers, DualReporting };
struct ReportingPair {
    bool joined = false;
    bool dual = false;
    bool operator==(const ReportingPair&) const = default;
};
ReportingPair ResolveJoinDual(ReportingPair pair, ReportingChoice lastChoice);

// Daylight saving: an end list follows its start list; a start of 0 ("Disabled") forces the end
// to 0 and disables it, any other start enables the end and keeps its selection.
struct DaylightEnd {
    int32_t index = 0;
    bool enabled = true;
    bool operator==(const DaylightEnd&) const = default;
};
DaylightEnd PairDaylightEnd(int32_t startIndex, int32_t endIndex);

// Dial-out: 0 attempts means dialling out is off.
uint8_t DialOutByte(bool enabled, int32_t attempts);

// Hardware default switch: 0 is enabled, a disabled switch is written as 10, and any other value
// reads as disabled.
inline constexpr uint8_t kHardwareDefaultDisabled = 10;
uint8_t HardwareDefaultByte(bool enabled);
bool HardwareDefaultEnabled(uint8_t byte);

// The pattern of a telephone-number edit: only the characters the number can hold (digits, '*',
// '#' and the pauses '+', '=', '-'), at most 24, so a typed or pasted number is always codable.
std::string PhoneNumberPattern();

}  // namespace corvane::plugin::pages
