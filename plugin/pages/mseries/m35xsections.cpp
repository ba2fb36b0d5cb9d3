/*
 * Divides the panel's locations into named sections and ties each to the page that shows it. The
 * one section table feeds everything here: the list of sections, the section keys of the pages and
 * the ranges of a transfer. A section added to the table therefore appears in all three.
 */
#include "plugin/pages/mseries/m35xsections.h"

namespace corvane::plugin::mseries {

namespace {

using R = LocationRange;

// Ranges include both ends, so {150, 150} is a single location. No location is in two sections,
// while 134-135, 171 and 184-187 are in none.
constexpr R kGlobalSystemOptions[] = {{9, 21}, {150, 150}};
constexpr R kTroubleDisplay[] = {{144, 145}, {149, 149}};
// 188-195 holds two times of four characters each, the auto test time and the auto arm time.
constexpr R kSystemTimers[] = {{146, 148}, {188, 195}};
// One type character for each of the eight zones, then the twelve characters of the zone flags.
constexpr R kZoneProperties[] = {{1, 8}, {172, 183}};
constexpr R kZoneTimers[] = {{140, 143}};
constexpr R kGlobalEventOutput[] = {{22, 41}, {166, 170}};
constexpr R kZoneAlarmEventOutput[] = {{158, 165}};
constexpr R kUserCodeConfig[] = {{196, 255}};
constexpr R kSystemSecurityCodes[] = {{136, 139}, {256, 259}};
constexpr R kCommsSettings[] = {{42, 79}, {151, 157}};
constexpr R kZoneReportCodes[] = {{86, 101}};
constexpr R kGlobalReportCodes[] = {{80, 85}, {102, 133}};

// Several sections can share a page kind; their titles for the system and zones pages repeat the
// captions of those pages' tabs.
constexpr Section kSections[] = {
    {u"GlobalSystemOptions", "Global Options", PageKind::SystemConfiguration, kGlobalSystemOptions},
    {u"TroubleDisplay", "Trouble Display Options", PageKind::SystemConfiguration, kTroubleDisplay},
    {u"SystemTimers", "Global Timers and Counters", PageKind::SystemConfiguration, kSystemTimers},
    {u"ZoneProperties", "Zone Properties", PageKind::Zones, kZoneProperties},
    {u"ZoneTimers", "Zone Timers and Counters", PageKind::Zones, kZoneTimers},
    {u"GlobalEventOutput", "Global Event Outputs", PageKind::Outputs, kGlobalEventOutput},
    {u"ZoneAlarmEventOutput", "Zone Event Outputs", PageKind::Outputs, kZoneAlarmEventOutput},
    {u"UserCodeConfig", "User Codes", PageKind::Users, kUserCodeConfig},
    {u"SystemSecurityCodes", "Security Codes", PageKind::Users, kSystemSecurityCodes},
    {u"CommsSettings", "Reporting Comms Settings", PageKind::Communications, kCommsSettings},
    {u"ZoneReportCodes", "Zone Report Codes", PageKind::ReportCodes, kZoneReportCodes},
    {u"GlobalReportCodes", "Global Report Codes", PageKind::ReportCodes, kGlobalReportCodes},
};

}  // namespace

std::span<const Section> M35xSections() {
    return kSections;
}

const PageSectionKeys& M35xPageSectionKeys() {
    static const PageSectionKeys keys = SectionKeysOf(kSections);
    return keys;
}

// Supplies this family's sections and location count; the selection, the partial choice and the
// block size are passed on unchanged.
int32_t M35xTransferRanges(const IPartialSelection& selection, AddressBlockList& blocks,
                           int32_t locationsPerBlock, bool partial) {
    return TransferRanges(kSections, kM35xLocations, selection, blocks, locationsPerBlock, partial);
}

}  // namespace corvane::plugin::mseries
