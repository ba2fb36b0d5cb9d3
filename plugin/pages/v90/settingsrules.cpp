/*
 * Pure functions that settle option pairs and turn switches into panel bytes, with no state
 * between calls.
 */
#include "plugin/pages/v90/settingsrules.h"

#include "plugin/core/pagekit/textcodecs.h"

namespace corvane::plugin::pages {

ReportingPair ResolveJoinDual(ReportingPair pair, ReportingChoice lastChoice) {
    if (pair.joined && pair.dual) {
        // The older choice gives way: both set with JoinNumbers last leaves joined true and dual
        // false.
        if (lastChoice == ReportingChoice::JoinNumbers) {
            pair.dual = false;
        } else {
            pair.joined = false;
        }
    }
    return pair;
}

DaylightEnd PairDaylightEnd(int32_t startIndex, int32_t endIndex) {
    if (startIndex == 0) {
        return {0, false};
    }
    return {endIndex, true};
}

uint8_t DialOutByte(bool enabled, int32_t attempts) {
    // Attempts must fit a byte: 256 would become 0, the value for off.
    return enabled ? uint8_t(attempts) : 0;
}

uint8_t HardwareDefaultByte(bool enabled) {
    return enabled ? 0 : kHardwareDefaultDisabled;
}

bool HardwareDefaultEnabled(uint8_t byte) {
    return byte == 0;
}

std::string PhoneNumberPattern() {
    return "[0-9*#+=\\-]{0," + std::to_string(pagekit::kPhoneLength) + "}";
}

}  // namespace corvane::plugin::pages
