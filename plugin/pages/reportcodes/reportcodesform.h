// The controls of the report codes page as data: zone, global and partition tabs, each with its
// item list on the left and the selected item's group boxes on the right. The Tags of the zone and
// partition controls say which flag character or code location each owns.
#pragma once

#include <span>

#include "plugin/pages/kit/controltable.h"

namespace corvane::plugin::pages {

std::span<const ControlDecl> ReportCodesControls();

// Tag of a Contact ID list: it owns no place of its own, it only fills the code edit beside it.
inline constexpr int32_t kContactIdTag = -10;
// Tag of the stay-zone code edit (locations 261 to 264).
inline constexpr int32_t kStayZoneCodeTag = -1;

// The code edits' group boxes on the zone and partition tabs, in the order they are stored.
std::span<const char* const> ZoneEventGroups();
std::span<const char* const> PartitionEventGroups();

}  // namespace corvane::plugin::pages
