/*
 * Keeps two fixed tables of panel-wide events and hands out views of them: the full first table,
 * its first 33 rows, its last six, and the separate 23-row table of firmware 1.0x. The views own
 * nothing and stay valid because the tables are constants with static storage. A row's position is
 * also its position in the page's event list and step tables, so the row order is what the user
 * sees. Within a table no two rows share an enable location and bit, or a code location and slot.
 */
#include "plugin/pages/reportcodes/globalevents.h"

namespace corvane::plugin::pages {

namespace {

// "AC fail on monitored power supply" has slot 15 of 303 to itself: "Download" keeps slot 9.
constexpr ReportCodeEventEntry kEvents[] = {
    {"AC Fail", 571, 8, 300, 1},
    {"AC Restore", 572, 1, 300, 5},
    {"Auto Test", 574, 1, 303, 8},
    {"Aux 12v Monitor Fail", 571, 3, 301, 2},
    {"Aux 12v Monitor Restore", 573, 4, 301, 6},
    {"Box Tamper", 571, 1, 301, 4},
    {"Box Tamper Restore", 573, 2, 301, 8},
    {"Bus-wired Peripheral Fail", 572, 7, 302, 2},
    {"Bus-wired Peripheral Fail Restore", 574, 8, 302, 6},
    {"Bus-wired Peripheral Low Battery", 572, 6, 302, 3},
    {"Bus-wired Peripheral Low Battery Restore", 574, 7, 302, 7},
    {"Bus-wired Peripheral Tamper", 572, 8, 302, 1},
    {"Bus-wired Peripheral Tamper Restore", 573, 1, 302, 5},
    {"Reporting Communication Fail", 571, 7, 300, 2},
    {"Engineer Reset Fail", 571, 2, 301, 3},
    {"Engineer Reset Restore", 573, 3, 301, 7},
    {"Reporting Communication Restore", 573, 8, 300, 6},
    {"Dedicated Panic", 574, 2, 303, 7},
    {"Download", 575, 8, 303, 9},
    {"Low Battery Monitor Fail", 571, 4, 301, 1},
    {"Low Battery Monitor Restore", 573, 5, 301, 5},
    {"RF Detector Low Battery Fail", 572, 5, 302, 4},
    {"RF Detector Low Battery Restoral", 574, 6, 302, 8},
    {"RF Detector Low Signal Fail", 572, 2, 303, 3},
    {"RF Detector Low Signal Restore", 574, 3, 303, 6},
    {"RF Detector Supervision Fail", 572, 4, 303, 1},
    {"RF Detector Supervision Restore", 574, 5, 303, 4},
    {"RF Receiver Jam Fail", 572, 3, 303, 2},
    {"RF Receiver Jam Restore", 574, 4, 303, 5},
    {"Siren Monitor Fail", 571, 5, 300, 4},
    {"Siren Monitor Restore", 573, 6, 300, 8},
    {"Telephone Line Tamper", 571, 6, 300, 3},
    {"Telephone Line Restore", 573, 7, 300, 7},
    {"AC fail on monitored power supply", 575, 7, 303, 15},
    {"AC restore on monitored power supply", 575, 6, 303, 10},
    {"Low battery on monitored power supply", 575, 5, 303, 11},
    {"Battery restore on monitored power supply", 575, 4, 303, 12},
    {"Fuse fail on monitored power supply", 575, 3, 303, 13},
    {"Fuse restore on monitored power supply", 575, 2, 303, 14},
};
// Firmware 2.30 and older stop before the monitored power supply.
constexpr size_t kEventsBeforeMonitoredPsu = 33;

// Equal names do not mean equal places: "AC Restore" is bit 5 of 572 with slot 2 of 300 here, but
// bit 1 of 572 with slot 5 of 300 above. A code location of 0 marks an event without a code, for
// which the page builds no code step; its enable location and bit still have to be real.
constexpr ReportCodeEventEntry kEventsV90108[] = {
    {"AC Fail", 571, 8, 300, 1},
    {"AC Restore", 572, 5, 300, 2},
    {"Auto Test", 573, 1, 300, 5},
    {"Aux 12v Monitor Fail", 571, 3, 300, 8},
    {"Aux 12v Monitor Restore", 573, 8, 0, 0},
    {"Box Tamper", 571, 1, 301, 4},
    {"Box Tamper Restore", 573, 6, 0, 0},
    {"Bus-wired Peripheral Fail", 572, 7, 301, 3},
    {"Bus-wired Peripheral Fail Restore", 573, 4, 0, 0},
    {"Bus-wired Peripheral Low Battery", 572, 6, 303, 1},
    {"Bus-wired Peripheral Low Battery Restore", 573, 3, 303, 2},
    {"Bus-wired Peripheral Tamper", 572, 8, 301, 2},
    {"Bus-wired Peripheral Tamper Restore", 573, 5, 0, 0},
    {"Reporting Communication Fail", 571, 7, 0, 0},
    {"Reporting Communication Restore", 572, 4, 0, 0},
    {"Dedicated Panic", 573, 2, 301, 5},
    {"Download", 574, 8, 300, 6},
    {"Low Battery Monitor Fail", 571, 4, 300, 3},
    {"Low Battery Monitor Restore", 572, 1, 300, 4},
    {"Siren Monitor Fail", 571, 5, 300, 7},
    {"Siren Monitor Restore", 572, 2, 0, 0},
    {"Telephone Line Tamper", 571, 6, 301, 6},
    {"Telephone Line Restore", 572, 3, 301, 7},
};

}  // namespace

std::span<const ReportCodeEventEntry> GlobalReportCodeEvents() {
    return kEvents;
}

// Cuts by count, not by name. A row added ahead of the monitored power-supply rows has to raise
// the count too, or "Telephone Line Restore" drops out of this view and turns up in the next one.
std::span<const ReportCodeEventEntry> GlobalReportCodeEventsV90230() {
    return std::span(kEvents).first(kEventsBeforeMonitoredPsu);
}

// Starts at the count where the view above stops, so the two split the table with no gap or
// overlap: 33 + 6 = 39.
std::span<const ReportCodeEventEntry> MonitoredPsuReportCodeEvents() {
    return std::span(kEvents).subspan(kEventsBeforeMonitoredPsu);
}

std::span<const ReportCodeEventEntry> GlobalReportCodeEventsV90108() {
    return kEventsV90108;
}

}  // namespace corvane::plugin::pages
