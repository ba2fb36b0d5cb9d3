// The controls of the report codes page as data: zone, global and partition tabs, each with its
// item list on the left and the selected item's group boxes on the right. The Tags of the zone and
// partition controls say which flag character or code location each owns.
#pragma once

#include <span>

#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::pages {

std::span<const ControlDecl> ReportCodesControls();

// Tag of the one armed-without-user-code code edit of the 2.00 form (location 336 + 5).
inline constexpr int32_t kArmedWithoutUserCodeFw200Tag = 5;
// The form of firmware 2.00 down to 1.05: no Contact ID lists, no stay-zone groups, and one
// armed-without-user-code code, which the page shows but does not let the user edit.
FormVariant ReportCodesFw200Variant();

// Tag of a Contact ID list: it owns no place of its own, it only fills the code edit beside it.
inline constexpr int32_t kContactIdTag = -10;
// Tag of the stay-zone code edit (locations 261 to 264).
inline constexpr int32_t kStayZoneCodeTag = -1;

// The code edits' group boxes on the zone and partition tabs, in the order they are stored.
std::span<const char* const> ZoneEventGroups();
std::span<const char* const> PartitionEventGroups();

}  // namespace corvane::plugin::pages
