/*
 * Holds the table that divides the M360 image into partial-transfer sections and hands it to the
 * family's routine, which makes address blocks from the ticked ones. A table row ties a key and a
 * caption to a page kind and to one of the range lists. The page recipes read the same table
 * through Sections, so the boxes on the pages and the bytes that move come from one source.
 */
#include "plugin/m360/m360sections.h"

namespace corvane::plugin::m360 {

namespace {

using R = mseries::LocationRange;

// Both ends count: {9, 21} is thirteen bytes and {150, 150} is one.
constexpr R kGlobalSystemOptions[] = {{9, 21}, {150, 150}};
constexpr R kTroubleDisplay[] = {{144, 145}, {149, 149}};
// Ranges need not ascend. 600 to 603 and 538 to 541 hold the four digits of the auto test time and
// of the auto arm time.
constexpr R kSystemTimers[] = {{146, 148}, {600, 603}, {538, 541}};
constexpr R kZoneProperties[] = {{1, 8}, {172, 181}, {260, 323}};
constexpr R kZoneTimers[] = {{140, 143}};
constexpr R kGlobalEventOutput[] = {{22, 38}, {166, 166}, {169, 170}};
constexpr R kZoneAlarmEventOutput[] = {{158, 165}};
constexpr R kUserCodeConfig[] = {{196, 255}, {324, 443}};
constexpr R kSystemSecurityCodes[] = {{136, 139}, {604, 607}};
constexpr R kRemoteButtons[] = {{446, 460}};
constexpr R kCommsSettings[] = {{43, 47}};
// Moves the odd addresses too, though the report codes page uses the even ones.
constexpr R kZoneReportCodes[] = {{86, 100}};
// Split around 86 to 100, so that ticking one of the two report sections does not move the bytes
// of the other.
constexpr R kGlobalReportCodes[] = {{80, 84}, {102, 132}};

constexpr mseries::Section kSections[] = {
    {u"GlobalSystemOptions", "Global Options", PageKind::SystemConfiguration, kGlobalSystemOptions},
    {u"TroubleDisplay", "Trouble Display Options", PageKind::SystemConfiguration, kTroubleDisplay},
    {u"SystemTimers", "Global Timers and Counters", PageKind::SystemConfiguration, kSystemTimers},
    {u"ZoneProperties", "Zone Properties", PageKind::Zones, kZoneProperties},
    {u"ZoneTimers", "Zone Timers and Counters", PageKind::Zones, kZoneTimers},
    {u"GlobalEventOutput", "Global Event Outputs", PageKind::Outputs, kGlobalEventOutput},
    {u"ZoneAlarmEventOutput", "Zone Event Outputs", PageKind::Outputs, kZoneAlarmEventOutput},
    {u"UserCodeConfig", "User Codes", PageKind::Users, kUserCodeConfig},
    {u"SystemSecurityCodes", "Security Codes", PageKind::Users, kSystemSecurityCodes},
    {u"RemoteButtons", "Remote Button Actions", PageKind::Users, kRemoteButtons},
    {u"CommsSettings", "Reporting Comms Settings", PageKind::Communications, kCommsSettings},
    {u"ZoneReportCodes", "Zone Report Codes", PageKind::ReportCodes, kZoneReportCodes},
    {u"GlobalReportCodes", "Global Report Codes", PageKind::ReportCodes, kGlobalReportCodes},
};

}  // namespace

std::span<const mseries::Section> Sections() {
    return kSections;
}

int32_t M360TransferRanges(const IPartialSelection& selection, AddressBlockList& blocks,
                           bool partial) {
    // The 1 is the block size in bytes, which suits an image addressed by byte.
    return mseries::TransferRanges(kSections, kImageLength, selection, blocks, 1, partial);
}

// An adapter to the core's signature; the image length comes from kImageLength and not from the
// caller.
int32_t M360PartialTransferRanges(const IPartialSelection& selection,
                                  const CEepromDataHandler& /*handler*/, AddressBlockList& blocks,
                                  bool partial, int32_t /*imageEnd*/, bool /*skipLocation196*/) {
    return M360TransferRanges(selection, blocks, partial);
}

}  // namespace corvane::plugin::m360
