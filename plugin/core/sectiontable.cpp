/*
 * Holds the V family's partial-transfer sections and derives from them the boxes each page needs.
 * The rules are the single source: VFamilySectionBoxes walks them in order and gathers their keys
 * by page, so a rule added to the table brings its box along.
 */
#include "plugin/core/sectiontable.h"

#include <QStringView>
#include <algorithm>

namespace corvane::plugin {

namespace {

// Spans include both ends, so a single location has first equal to last: One(14) is {14, 14}, with
// serialCode left false.
LocationSpan One(int32_t location) {
    return {location, location};
}

}  // namespace

// The order of the rules is the order of the tests. A key may head several rules, each with its
// own locations: a ticked "ZoneTimers" brings 10 to 13, 36, 37 and 260 from one rule and 2604 from
// another. Locations may also repeat, as 435 does in "OutputProperties"; merging the blocks
// removes the duplicates. Location 196 carries the serialCode mark so that a write can leave it
// out.
const std::vector<SectionRule>& VFamilySectionRules() {
    using enum PageKind;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<SectionRule> table = {
        {u"GlobalSystemOptions",
         nullptr,
         SystemConfiguration,
         {One(14), One(19), One(35), One(931)}},
        {u"TroubleDisplay", nullptr, SystemConfiguration, {One(16), One(9)}},
        {u"SystemTimers", nullptr, SystemConfiguration, {One(15), One(17), One(18), {25, 33}}},
        {u"ZoneProperties",
         nullptr,
         Zones,
         {{0, 8}, One(101), {201, 208}, {801, 864}, {261, 275}, One(2602), One(2604), One(2605)}},
        {u"ZoneTimers",
         nullptr,
         Zones,
         {One(10), One(11), One(12), One(13), One(36), One(37), One(260)}},
        {u"KeypadOptions", nullptr, Keypads, {{251, 258}}},
        {u"KeypadProperties", nullptr, Keypads, {One(240), One(241), One(242)}},
        {u"KeypadTimers", nullptr, Keypads, {One(20), One(21), One(22)}},
        {u"OutputProperties",
         nullptr,
         Outputs,
         {One(435), One(436), One(437), {380, 389}, {428, 436}, {620, 624}}},
        {u"GlobalEventOutput", nullptr, Outputs, {{423, 427}}},
        {u"PartitionEventOutput", nullptr, Outputs, {{390, 414}}},
        {u"ZoneAlarmEventOutput", nullptr, Outputs, {{415, 422}}},
        {u"OutputScheduling", nullptr, Outputs, {{438, 498}, {625, 648}}},
        {u"SwitchMapping", nullptr, Outputs, {One(39), One(649)}},
        {u"UserCodeConfig",
         u"PersonalReporting",
         Users,
         {{342, 373}, One(701), One(711), One(721), One(731), One(741), One(751), One(761)}},
        {u"SystemSecurityCodes",
         nullptr,
         Users,
         {One(23), One(34), {196, 196, true}, One(197), One(198), One(199)}},
        {u"CommsSettings", nullptr, Communications, {{40, 47}, One(56)}},
        {u"DownloadSettings", nullptr, Communications, {One(48), One(49)}},
        {u"ReportingTelephone", nullptr, Communications, {{51, 55}}},
        {u"ZoneReportCodes", nullptr, ReportCodes, {{261, 264}, {304, 335}, {501, 564}}},
        {u"GlobalReportCodes", nullptr, ReportCodes, {{300, 303}, One(-1), {571, 575}}},
        {u"PartitionReportCodes",
         nullptr,
         ReportCodes,
         {{336, 341}, One(374), One(375), {581, 589}}},
        {u"PartitionOptions", nullptr, Partitions, {{211, 218}, {221, 228}}},
        {u"AccountCodes", nullptr, Communications, {One(24), {61, 68}, {71, 78}}},
        {u"NoMovement", nullptr, Partitions, {{165, 178}}},
        {u"AutoArm", nullptr, Partitions, {{180, 190}}},
        {u"EntryExit", nullptr, Partitions, {One(230), One(231), One(232)}},
        {u"VoiceReporting", nullptr, Communications, {{600, 616}}},
        {u"DoorOptions", nullptr, Doors, {{6238, 6333}}},
        {u"GlobalReportCodes", nullptr, ReportCodes, {One(575)}},
        {u"ZoneProperties", nullptr, Zones, {One(260), One(2601), One(2602), One(2604)}},
        {u"ZoneTimers", nullptr, Zones, {One(2604)}},
        // The cards move with the access-control block, not by location.
        {u"DorvoCardsOptions", nullptr, AccessCards, {}},
    };
    return table;
}

// Pages come in PageKind order, keys in the order the rules first name them: Users gets
// "UserCodeConfig", "PersonalReporting", "SystemSecurityCodes". A rule without locations still
// yields its box, as "DorvoCardsOptions" does.
std::map<PageKind, std::vector<const char16_t*>> VFamilySectionBoxes() {
    std::map<PageKind, std::vector<const char16_t*>> boxes;
    auto add = [&boxes](PageKind page, const char16_t* key) {
        if (key == nullptr) {
            // Leaves before boxes[page] is touched, so an absent second key creates no page entry.
            return;
        }
        std::vector<const char16_t*>& keys = boxes[page];
        const bool known = std::any_of(keys.begin(), keys.end(), [key](const char16_t* other) {
            // Compares the text, not the pointers: equal literals in two rules need not share an
            // address. "GlobalReportCodes" has two rules but gets one box.
            return QStringView(other) == QStringView(key);
        });
        if (!known) {
            keys.push_back(key);
        }
    };
    for (const SectionRule& rule : VFamilySectionRules()) {
        add(rule.page, rule.key);
        // Follows the main key directly, so the two boxes of one test are neighbours unless one
        // was already listed.
        add(rule.page, rule.elseKey);
    }
    return boxes;
}

}  // namespace corvane::plugin
