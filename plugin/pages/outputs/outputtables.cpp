/*
 * Holds the fixed numbers and texts of the outputs page and the arithmetic that finds a group's
 * locations and flag bits. A group number means the same device in the group table, the schedule
 * table and the location functions, so their order must change together. The accessors return
 * views of static data that callers may keep. Only the output target texts are built at run time,
 * on first use.
 */
#include "plugin/pages/outputs/outputtables.h"

#include <cstdio>
#include <vector>

namespace corvane::plugin::pages::outputs {

namespace {

// Event 30's output has a byte of its own (byte 4): byte 3 is event 29's action.
constexpr OutputEventEntry kEvents[] = {
    {423, "AC Fail", 0, 1},
    {423, "AC Restore", 2, 3},
    {423, "Low Battery", 4, 5},
    {423, "Low Battery Restore", 6, 7},
    {423, "Auto Test", 8, 9},
    {423, "Download", 10, 11},
    {423, "Siren Trouble", 12, 13},
    {423, "Aux 12v Trouble", 14, 15},
    {424, "485 Bus Device Tamper", 2, 3},
    {424, "485 Bus Fail", 4, 5},
    {424, "Box Tamper", 6, 7},
    {424, "Dedicated Panic", 8, 9},
    {424, "Reporting Comms Fail", 10, 11},
    {424, "Phone Line Tamper", 12, 13},
    {424, "Phone Line Restore", 14, 15},
    {425, "Wireless Receiver Jam", 0, 1},
    {425, "Wireless Receiver Jam Restore", 2, 3},
    {425, "Wireless Detector Supervision Fail", 4, 5},
    {425, "Wireless Detector Battery Low", 6, 7},
    {425, "Wireless Detector Battery Restore", 8, 9},
    {426, "Wired Expander Low Batt", 0, 1},
    {426, "Wired Expander Low Batt Restore", 2, 3},
    {426, "Fire Sensor Power", 4, -1},
    {426, "Dual Reporting", 5, -1},
    {426, "Monitored PSU AC Fail", 6, 7},
    {426, "Monitored PSU AC Restore", 8, 9},
    {426, "Monitored PSU Battery Low", 10, 11},
    {426, "Monitored PSU Battery Restore", 12, 13},
    {427, "Monitored PSU Fuse Fail", 0, 1},
    {427, "Monitored PSU Fuse Restore", 2, 3},
    {427, "Event Logged Output Address", 4, -1},
};

// Hub 4's output 1 falls one past the work text; it takes bit 7 of 620, which no output uses.
constexpr OutputGroupEntry kGroups[] = {
    {"Keypad Outputs", 7, 8, -1},     {"Onboard Outputs", 43, 5, -1},
    {"Zone Expander 1", 41, 2, -1},   {"Zone Expander 2", 39, 2, -1},
    {"Zone Expander 3", 37, 2, -1},   {"Zone Expander 4", 35, 2, -1},
    {"Zone Expander 5", 33, 2, -1},   {"Zone Expander 6", 31, 2, -1},
    {"Output Expander 1", 23, 8, -1}, {"Output Expander 2", 15, 8, -1},
    {"Skyra 2 Hub 1", 36, 4, -1},     {"Skyra 2 Hub 2", 32, 4, -1},
    {"Skyra 2 Hub 3", 41, 4, -1},     {"Skyra 2 Hub 4", 45, 4, 7},
};

// Entry g belongs to group g. In each entry the ON and OFF days cover the same locations, one an
// output: 463 and 464 for the two outputs of Zone Expander 1.
constexpr OutputScheduleEntry kSchedules[] = {
    {447, 457, 491, 498, 491, 498}, {438, 448, 458, 462, 458, 462}, {439, 449, 463, 464, 463, 464},
    {440, 450, 465, 466, 465, 466}, {441, 451, 467, 468, 467, 468}, {442, 452, 469, 470, 469, 470},
    {443, 453, 471, 472, 471, 472}, {444, 454, 473, 474, 473, 474}, {445, 455, 475, 482, 475, 482},
    {446, 456, 483, 490, 483, 490}, {625, 645, 629, 632, 629, 632}, {626, 646, 633, 636, 633, 636},
    {627, 647, 637, 640, 637, 640}, {628, 648, 641, 644, 641, 644},
};

// The position is the offset from location 390, so the order is fixed by the panel's layout.
// "Siren", at position 21, is the first event without an action.
constexpr const char* kPartitionEvents[] = {
    "Close (Away Arm)",
    "Stay Close (Stay Arm)",
    "Open (Disarm)",
    "Cancel",
    "Alarm Restore",
    "Bypass",
    "Forced Arm",
    "Zone Tamper",
    "Zone Tamper Restore",
    "Zone Shutdown",
    "Zone Shutdown Restore",
    "Keypad Panic",
    "Keypad Fire",
    "Keypad Medical",
    "Keypad Lockout",
    "Duress",
    "Verify Alarm",
    "Burglary",
    "Panic",
    "Fire",
    "Tamper Zone",
    "Siren",
    "Strobe",
    "Chime",
    "Arm Follower",
};

// Each text starts with its own position in the list, so a new order would make the numbers wrong.
constexpr const char* kActions[] = {"00 - Set Output High", "01 - Set Output Low",
                                    "02 - Pulse Output High", "03 - Pulse Output Low"};

constexpr const char* kFunctions[] = {"Toggle", "Pulse"};

// Output number ranges by device, as the panel numbers them.
std::vector<std::string> BuildTargets() {
    // The device ranges below join without gaps: 0, 1 to 5, 6 to 17, 18 to 33, 34 to 41 and 42 to
    // 57, which fills all 58 entries.
    std::vector<std::string> names(kOutputTargetCount);
    names[0] = "None";
    for (int o = 1; o <= 5; ++o) {
        names[o] = "Onboard Output " + std::to_string(o);
    }
    for (int z = 1; z <= 6; ++z) {
        for (int o = 1; o <= 2; ++o) {
            // Zone Expander 3, output 2 is 3 + 6 + 2 = 11.
            names[3 + 2 * z + o] =
                "Zone Expander " + std::to_string(z) + ", Output " + std::to_string(o);
        }
    }
    for (int e = 1; e <= 2; ++e) {
        for (int o = 1; o <= 8; ++o) {
            // Output Expander 2, output 1 is 9 + 16 + 1 = 26.
            names[9 + 8 * e + o] =
                "Output Expander " + std::to_string(e) + ", Output " + std::to_string(o);
        }
    }
    for (int k = 1; k <= 8; ++k) {
        names[33 + k] = "Keypad " + std::to_string(k) + " Output";
    }
    for (int h = 1; h <= 4; ++h) {
        for (int o = 1; o <= 4; ++o) {
            // The last hub output is 37 + 16 + 4 = 57, the last entry. Indexes are not checked, so
            // a further device needs a larger kOutputTargetCount first.
            names[37 + 4 * h + o] =
                "Skyra 2 Hub " + std::to_string(h) + ", I/O Module Output " + std::to_string(o);
        }
    }
    std::vector<std::string> items;
    for (int n = 0; n < kOutputTargetCount; ++n) {
        char number[8];
        // Two digits keep the texts aligned, as in "06 - Zone Expander 1, Output 1".
        std::snprintf(number, sizeof number, "%02d", n);
        items.push_back(std::string(number) + " - " + names[size_t(n)]);
    }
    return items;
}

}  // namespace

std::span<const OutputEventEntry> OutputEvents() {
    return kEvents;
}

std::span<const OutputGroupEntry> OutputGroups() {
    return kGroups;
}

std::span<const OutputScheduleEntry> OutputSchedules() {
    return kSchedules;
}

std::span<const char* const> PartitionEvents() {
    return kPartitionEvents;
}

std::span<const char* const> Actions() {
    return kActions;
}

std::span<const char* const> SwitchFunctions() {
    return kFunctions;
}

std::span<const std::string> OutputTargets() {
    // Built once and never changed, so the returned span stays valid between calls.
    static const std::vector<std::string> targets = BuildTargets();
    return targets;
}

// For the caption only: groups 1 to 9 show 380 to 388 and the keypads 389, though the flags of all
// ten are read from location 380. The hubs show 620, where their flags are.
int32_t ClearCaptionNumber(int32_t group) {
    if (group >= kFirstHubGroup) {
        return kHubFlagLocation;
    }
    return group == 0 ? 389 : 379 + group;
}

// Groups 1 to 9 use 428 to 436 and the keypads come after them at 437; hub groups 10 to 13 use 621
// to 624.
int32_t PulseLocation(int32_t group) {
    if (group >= kFirstHubGroup) {
        return 611 + group;
    }
    return group == 0 ? 437 : 427 + group;
}

int32_t FlagLocation(int32_t group) {
    return group >= kFirstHubGroup ? kHubFlagLocation : kFlagLocation;
}

std::optional<int32_t> FlagBit(int32_t group, int32_t output) {
    // Guards the table index below as well as the answer.
    if (group < 0 || group >= kGroupCount) {
        return std::nullopt;
    }
    const OutputGroupEntry& entry = kGroups[group];
    if (output < 1 || output > entry.count) {
        return std::nullopt;
    }
    // Character c of the work text stands for bit 47 - c, and output o is at character baseChar +
    // count - o. For the onboard outputs, output 1 is character 47, bit 0, and output 5 is
    // character 43, bit 4.
    const int32_t bit = 47 - entry.baseChar - entry.count + output;
    // Hub 4 gives 47 - 45 - 4 + 1 = -1 for output 1 and takes bit 7 from the table; its outputs 2
    // to 4 get bits 0 to 2 as usual. Hub 3 ends at bit 6 and hub 1 starts at bit 8, so bit 7 is
    // free.
    if (bit < 0) {
        return output == 1 && entry.output1Bit >= 0 ? std::optional<int32_t>(entry.output1Bit)
                                                    : std::nullopt;
    }
    return bit;
}

}  // namespace corvane::plugin::pages::outputs
