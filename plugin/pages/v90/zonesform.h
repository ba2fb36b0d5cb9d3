// The zones form as data: its control table, and the variants that cut it to the V40 (16 zones),
// the V20 (8 zones, one wireless option) and the V90 form without the newer wireless options.
#pragma once

#include <span>

#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::pages {

std::span<const ControlDecl> ZonesControls();

const FormVariant& ZonesV90Form();
const FormVariant& ZonesV40Form();
const FormVariant& ZonesV20Form();
const FormVariant& ZonesV90FormWithoutNewerWireless();
// The 2.40 form: as the one without the newer wireless options, and without the zone-output row.
const FormVariant& ZonesV90240Form();
// The 2.10 form: the 2.40 form with the page control of the older forms' name.
const FormVariant& ZonesV90210Form();
// The 2.00 form: no instant fire type, bypassable or zone-output row, no verify time, verify count
// or supervision time; the 1.08 form: the 2.00 form without wireless.
const FormVariant& ZonesV90200Form();
const FormVariant& ZonesV90108Form();

// Fixed caption words, for forms without the hidden caption labels.
inline constexpr const char* kZoneTypeText = "Zone Type";
inline constexpr const char* kSelectZonePropertiesText = "Select Zone Properties";
inline constexpr const char* kAllocateStayText = "Allocate Zone To Stay Profile";
inline constexpr const char* kAllocateBuzzText = "Allocate Zone To Buzz Profile";
inline constexpr const char* kZoneText = "Zone";
inline constexpr const char* kNameText = "Name";
inline constexpr const char* kZoneAllocationText = "Zone Allocation and Properties";

}  // namespace corvane::plugin::pages
