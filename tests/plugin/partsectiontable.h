// The V-family's partial-transfer tests as the panel's table of them states them, row by row: what
// a build whose pages carry every section must assemble.
#pragma once

#include "plugin/core/sectiontable.h"

namespace corvane::testing {

// Both ends of a span are inclusive, which is why a single location is written with equal ends.
// Inline linkage gives all including files the same static table, and the returned reference stays
// valid until the program's statics are destroyed.
inline const plugin::SectionTable& PartSectionTable() {
    using plugin::LocationSpan;
    const auto one = [](int32_t location) { return LocationSpan{location, location}; };
    // Each entry holds a section key, a second key that can select the same row, and the location
    // spans. A key may appear in several entries, and each one counts separately:
    // GlobalReportCodes alone yields 2. Spans may overlap, as 436 does within OutputProperties,
    // because the resulting blocks are merged later. Location -1 is looked up like any other
    // number. The third span value is set only for 196, the location the tests expect to be left
    // out on request. DorvoCardsOptions and DorvoLevelOptions have no entry, so ticking them
    // selects no location.
    static const plugin::SectionTable table = {
        {"GlobalSystemOptions", "", {one(14), one(19), one(35), one(931)}},
        {"TroubleDisplay", "", {one(16), one(9)}},
        {"SystemTimers", "", {one(15), one(17), one(18), {25, 33}}},
        {"ZoneProperties",
         "",
         {{0, 8}, one(101), {201, 208}, {801, 864}, {261, 275}, one(2602), one(2604), one(2605)}},
        {"ZoneTimers", "", {one(10), one(11), one(12), one(13), one(36), one(37), one(260)}},
        {"KeypadOptions", "", {{251, 258}}},
        {"KeypadProperties", "", {one(240), one(241), one(242)}},
        {"KeypadTimers", "", {one(20), one(21), one(22)}},
        {"OutputProperties",
         "",
         {one(435), one(436), one(437), {380, 389}, {428, 436}, {620, 624}}},
        {"GlobalEventOutput", "", {{423, 427}}},
        {"PartitionEventOutput", "", {{390, 414}}},
        {"ZoneAlarmEventOutput", "", {{415, 422}}},
        {"OutputScheduling", "", {{438, 498}, {625, 648}}},
        {"SwitchMapping", "", {one(39), one(649)}},
        {"UserCodeConfig",
         "PersonalReporting",
         {{342, 373}, one(701), one(711), one(721), one(731), one(741), one(751), one(761)}},
        {"SystemSecurityCodes",
         "",
         {one(23), one(34), {196, 196, true}, one(197), one(198), one(199)}},
        {"CommsSettings", "", {{40, 47}, one(56)}},
        {"DownloadSettings", "", {one(48), one(49)}},
        {"ReportingTelephone", "", {{51, 55}}},
        {"ZoneReportCodes", "", {{261, 264}, {304, 335}, {501, 564}}},
        {"GlobalReportCodes", "", {{300, 303}, one(-1), {571, 575}}},
        {"PartitionReportCodes", "", {{336, 341}, one(374), one(375), {581, 589}}},
        {"PartitionOptions", "", {{211, 218}, {221, 228}}},
        {"AccountCodes", "", {one(24), {61, 68}, {71, 78}}},
        {"NoMovement", "", {{165, 178}}},
        {"AutoArm", "", {{180, 190}}},
        {"EntryExit", "", {one(230), one(231), one(232)}},
        {"VoiceReporting", "", {{600, 616}}},
        {"DoorOptions", "", {{6238, 6333}}},
        {"GlobalReportCodes", "", {one(575)}},
        {"ZoneProperties", "", {one(260), one(2601), one(2602), one(2604)}},
        {"ZoneTimers", "", {one(2604)}},
    };
    return table;
}

}  // namespace corvane::testing
