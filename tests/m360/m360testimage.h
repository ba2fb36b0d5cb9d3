// An M360 image the pages show as it is, so a store after a load changes no byte: for tests that
// move whole images between the plug-in and the simulator.
#pragma once

#include <cstdint>
#include <vector>

namespace corvane::testing {

// The factory image with the addresses no page owns filled with (address * step + 3) and the
// system timers set.
std::vector<uint8_t> M360PagesImage(int32_t step);

}  // namespace corvane::testing
