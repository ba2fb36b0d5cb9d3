#include "plugin/m360/m360sections.h"

#include <array>
#include <stdexcept>

namespace corvane::plugin::m360 {

const char kNothingTickedText[] =
    "No partial transfer check boxes have been ticked. Please tick one and try again.";

namespace {

using R = InclusiveRange;

constexpr R kGlobalSystemOptions[] = {{9, 21}, {150, 150}};
constexpr R kTroubleDisplay[] = {{144, 145}, {149, 149}};
constexpr R kSystemTimers[] = {{146, 148}, {600, 603}, {538, 541}};
constexpr R kZoneProperties[] = {{1, 8}, {172, 181}, {260, 323}};
constexpr R kZoneTimers[] = {{140, 143}};
constexpr R kGlobalEventOutput[] = {{22, 38}, {166, 166}, {169, 170}};
constexpr R kZoneAlarmEventOutput[] = {{158, 165}};
constexpr R kUserCodeConfig[] = {{196, 255}, {324, 443}};
constexpr R kSystemSecurityCodes[] = {{136, 139}, {604, 607}};
constexpr R kRemoteButtons[] = {{446, 460}};
constexpr R kCommsSettings[] = {{43, 47}};
constexpr R kZoneReportCodes[] = {{86, 100}};
constexpr R kGlobalReportCodes[] = {{80, 84}, {102, 132}};

const std::array<Section, 13> kSections = {{
    {u"GlobalSystemOptions", kGlobalSystemOptions, PageKind::SystemConfiguration, "Global Options"},
    {u"TroubleDisplay", kTroubleDisplay, PageKind::SystemConfiguration, "Trouble Display Options"},
    {u"SystemTimers", kSystemTimers, PageKind::SystemConfiguration, "Global Timers and Counters"},
    {u"ZoneProperties", kZoneProperties, PageKind::Zones, "Zone Properties"},
    {u"ZoneTimers", kZoneTimers, PageKind::Zones, "Zone Timers and Counters"},
    {u"GlobalEventOutput", kGlobalEventOutput, PageKind::Outputs, "Global Event Outputs"},
    {u"ZoneAlarmEventOutput", kZoneAlarmEventOutput, PageKind::Outputs, "Zone Event Outputs"},
    {u"UserCodeConfig", kUserCodeConfig, PageKind::Users, "User Codes"},
    {u"SystemSecurityCodes", kSystemSecurityCodes, PageKind::Users, "Security Codes"},
    {u"RemoteButtons", kRemoteButtons, PageKind::Users, "Remote Button Actions"},
    {u"CommsSettings", kCommsSettings, PageKind::Communications, "Reporting Comms Settings"},
    {u"ZoneReportCodes", kZoneReportCodes, PageKind::ReportCodes, "Zone Report Codes"},
    {u"GlobalReportCodes", kGlobalReportCodes, PageKind::ReportCodes, "Global Report Codes"},
}};

}  // namespace

std::span<const Section> Sections() {
    return kSections;
}

std::vector<const Section*> SectionsOf(PageKind page) {
    std::vector<const Section*> sections;
    for (const Section& section : kSections) {
        if (section.page == page) {
            sections.push_back(&section);
        }
    }
    return sections;
}

int32_t M360TransferRanges(const IPartialSelection& selection, AddressBlockList& blocks,
                           bool partial) {
    if (!partial || selection.AllChecked()) {
        blocks.push_back({0, kImageLength});
        return 1;
    }
    if (selection.CountChecked() == 0) {
        throw std::length_error(kNothingTickedText);
    }
    int32_t appended = 0;
    for (const Section& section : kSections) {
        if (!selection.IsChecked(QStringView(section.key))) {
            continue;
        }
        for (const InclusiveRange& range : section.ranges) {
            blocks.push_back({range.first, range.last + 1});
        }
        ++appended;
    }
    return appended;
}

int32_t M360PartialTransferRanges(const IPartialSelection& selection,
                                  const CEepromDataHandler& /*handler*/, AddressBlockList& blocks,
                                  bool partial, int32_t /*imageEnd*/, bool /*skipLocation196*/) {
    return M360TransferRanges(selection, blocks, partial);
}

}  // namespace corvane::plugin::m360
