/*
 * Turns the ticked sections of a selection into the blocks that a transfer moves. Each section key
 * is looked up in the selection, the inclusive location ranges of the ticked ones are gathered,
 * and the ranges are turned into block numbers at the end. A whole transfer takes the same path
 * with a single range.
 */
#include "plugin/m350/partialtransferfunctions.h"

#include <QString>

namespace corvane::plugin::m350 {

namespace {

const std::vector<Section>& Table() {
    static const std::vector<Section> table = {
        {"GlobalSystemOptions", "Global Options", "btnSystem", {{9, 21}, {150, 150}}},
        {"TroubleDisplay", "Trouble Display Options", "btnSystem", {{144, 145}, {149, 149}}},
        {"SystemTimers", "Global Timers and Counters", "btnSystem", {{146, 148}, {188, 195}}},
        {"ZoneProperties", "Zone Properties", "btnZones", {{1, 8}, {172, 183}}},
        {"ZoneTimers", "Zone Timers and Counters", "btnZones", {{140, 143}}},
        {"GlobalEventOutput", "Global Event Outputs", "btnOutputs", {{22, 41}, {166, 170}}},
        {"ZoneAlarmEventOutput", "Zone Event Outputs", "btnOutputs", {{158, 165}}},
        {"UserCodeConfig", "User Codes", "btnUsers", {{196, 255}}},
        {"SystemSecurityCodes", "Security Codes", "btnUsers", {{136, 139}, {256, 259}}},
        {"CommsSettings", "Reporting Comms Settings", "btnComms", {{42, 79}, {151, 157}}},
        {"ZoneReportCodes", "Zone Report Codes", "btnReportCodes", {{86, 101}}},
        {"GlobalReportCodes", "Global Report Codes", "btnReportCodes", {{80, 85}, {102, 133}}},
    };
    return table;
}

}  // namespace

std::span<const Section> Sections() {
    return Table();
}

NoSectionTicked::NoSectionTicked()
    : std::runtime_error(
          "No partial transfer check boxes have been ticked. Please tick one and try again.") {}

void PartialTransferRanges(const IPartialSelection& selection, AddressBlockList& blocks,
                           int32_t blockSize, bool partial) {
    std::vector<LocationRange> ranges;
    // All sections ticked counts as a whole transfer, which is more than their sum: in 4-location
    // blocks, 184 to 187 lie in no section's block and move only this way.
    if (!partial || selection.AllChecked()) {
        ranges.push_back({0, kImageLength - 1});
    } else {
        if (selection.CountChecked() == 0) {
            throw NoSectionTicked();
        }
        for (const Section& section : Sections()) {
            if (selection.IsChecked(QString::fromLatin1(section.key))) {
                ranges.insert(ranges.end(), section.ranges.begin(), section.ranges.end());
            }
        }
    }
    for (const LocationRange& range : ranges) {
        // The second number is one past the block of the last location: with blocks of 4,
        // locations 9 to 21 give 2 and 6. Ranges are not merged, so 149 and 150 each add block 37.
        blocks.push_back({range.first / blockSize, range.last / blockSize + 1});
    }
}

}  // namespace corvane::plugin::m350
