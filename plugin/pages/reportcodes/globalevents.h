// The panel-wide events of the report codes, in the order of their list: where each keeps its two
// flags (reporting pair and enable, bit b of the two bytes of its enable location) and its
// report code (one byte, slot i of its code location).
#pragma once

#include <cstdint>
#include <span>

namespace corvane::plugin::pages {

struct ReportCodeEventEntry {
    const char* name;
    int32_t enableLocation;  // 571 to 575
    int32_t enableBit;       // 1 (most significant) to 8
    int32_t codeLocation;    // 300 to 303; below 1: the event has no code
    int32_t codeIndex;       // 1-based slot in the code location
};

// The 39 events of firmware 2.80 down to 2.40.
std::span<const ReportCodeEventEntry> GlobalReportCodeEvents();
// Firmware 2.30 down to 2.00: the 2.80 list without its monitored power-supply events.
std::span<const ReportCodeEventEntry> GlobalReportCodeEventsV90230();
// The monitored power-supply events that end the 2.80 list.
std::span<const ReportCodeEventEntry> MonitoredPsuReportCodeEvents();
// Firmware 1.08, 1.06 and 1.05: 23 events with slots of their own, seven of them without a code.
std::span<const ReportCodeEventEntry> GlobalReportCodeEventsV90108();

// Positions in the 16-character flag text of the enable location.
constexpr int32_t PairPosition(const ReportCodeEventEntry& entry) {
    return entry.enableBit - 1;
}
constexpr int32_t EnablePosition(const ReportCodeEventEntry& entry) {
    return entry.enableBit + 7;
}

}  // namespace corvane::plugin::pages
