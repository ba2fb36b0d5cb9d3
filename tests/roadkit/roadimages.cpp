/*
 * Converts between the simulator's packed panel memory and a flat image holding one value per
 * location; each function derives the block or byte from the location by division and the place
 * inside it by remainder.
 */
#include "tests/roadkit/roadimages.h"

namespace corvane::app::testing {

std::vector<uint8_t> M350RoadImage(const panelsim::PanelState& state, int32_t locations) {
    std::vector<uint8_t> image;
    for (int32_t location = 0; location < locations; ++location) {
        // Location 5 is block 1, character 3 - 1 = 2.
        image.push_back(uint8_t(state.locations[size_t(location / 4)][size_t(3 - location % 4)]));
    }
    return image;
}

std::vector<uint8_t> M355RoadImage(const panelsim::PanelState& state, int32_t locations) {
    std::vector<uint8_t> image;
    for (int32_t location = 0; location < locations; ++location) {
        // Locations 6 and 7 both read byte 3, its low and its high nibble.
        const uint8_t byte = state.m355Memory[size_t(location / 2)];
        image.push_back(location % 2 == 0 ? uint8_t(byte & 0x0F) : uint8_t(byte >> 4));
    }
    return image;
}

void SetM355RoadLocation(panelsim::PanelState& state, int32_t location, uint8_t value) {
    uint8_t& byte = state.m355Memory[size_t(location / 2)];
    // The neighbouring nibble is kept by the mask. `value` must lie in 0 to 15, or an even
    // location's extra bits would reach it.
    byte = location % 2 == 0 ? uint8_t((byte & 0xF0) | value) : uint8_t((byte & 0x0F) | value << 4);
}

}  // namespace corvane::app::testing
