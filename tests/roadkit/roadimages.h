// The panel simulator's memory read as the plug-in's image, one value a location, for the models
// whose memory is not kept in image order.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/panelsim/panelstate.h"

namespace corvane::app::testing {

// The M350 keeps four characters a block, in wire order: the image holds each block reversed.
std::vector<uint8_t> M350RoadImage(const panelsim::PanelState& state, int32_t locations);
// The M355 keeps two locations a byte, the lower one in the low nibble.
std::vector<uint8_t> M355RoadImage(const panelsim::PanelState& state, int32_t locations);
void SetM355RoadLocation(panelsim::PanelState& state, int32_t location, uint8_t value);

}  // namespace corvane::app::testing
