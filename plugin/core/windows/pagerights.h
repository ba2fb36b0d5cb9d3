// Which access-right key opens which page button, in the order the buttons are stacked, and where
// the stacked buttons go.
#pragma once

#include <cstddef>
#include <vector>

namespace corvane::plugin {

struct PageRight {
    const char* button;
    const char* key;
    const char* caption;
};

inline constexpr PageRight kPageRights[] = {
    {"btnSystem", "AM_SYSSET", "System"},
    {"btnZones", "AM_ZONESET", "Zones"},
    {"btnOutputs", "AM_OUTPUTSSET", "Outputs"},
    {"btnUsers", "AM_USERSET", "Users"},
    {"btnComms", "AM_COMMSSET", "Comms"},
    {"btnReportCodes", "AM_REPORTSET", "Report Codes"},
    {"btnPartitions", "AM_PARTSET", "Partitions"},
    {"btnKeypads", "AM_KEYPADSET", "Keypads"},
    {"btnDoors", "AM_DOORSET", "dOrvo Doors"},
    {"btnAccessCards", "AM_ACCESSSET", "dOrvo Cards"},
};

inline constexpr int kFirstButtonTop = 13;
inline constexpr int kButtonGap = 6;

// The top of each button, given its height and whether it is visible; an invisible button takes
// no place (its entry is -1).
std::vector<int> StackButtons(const std::vector<int>& heights, const std::vector<bool>& visible);

}  // namespace corvane::plugin
