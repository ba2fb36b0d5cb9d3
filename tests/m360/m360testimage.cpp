/*
 * Starts from the simulator's factory M360 memory at a length of 701 bytes, lays a pattern over
 * the address ranges that no page owns, then sets nine timer bytes. Bytes owned by pages otherwise
 * keep their factory values.
 */
#include "tests/m360/m360testimage.h"

#include <utility>

#include "tests/panelsim/panelstate.h"

namespace corvane::testing {

namespace {

constexpr int32_t kM360TestImageLength = 701;

// Addresses no page owns: only full transfers move them, and the pages keep whatever they hold.
constexpr std::pair<int32_t, int32_t> kFreeRanges[] = {
    {0, 0},     {39, 42},   {48, 79},   {85, 85},   {101, 101}, {133, 135}, {151, 157}, {167, 168},
    {171, 171}, {182, 195}, {256, 259}, {444, 445}, {461, 537}, {542, 599}, {608, 700}};

}  // namespace

std::vector<uint8_t> M360PagesImage(int32_t step) {
    std::vector<uint8_t> image = panelsim::MakePanelState(panelsim::PanelModel::M360).eeprom;
    image.resize(kM360TestImageLength);
    for (const auto& [first, last] : kFreeRanges) {
        for (int32_t i = first; i <= last; ++i) {
            // The cast keeps the low byte: address 500 with step 7 gives 3503, stored as 175.
            image[std::size_t(i)] = uint8_t(i * step + 3);
        }
    }
    const std::pair<int32_t, uint8_t> timers[] = {{146, 3}, {147, 1}, {538, 0}, {539, 2}, {540, 0},
                                                  {541, 3}, {600, 7}, {602, 5}, {603, 4}};
    for (const auto& [address, value] : timers) {
        image[std::size_t(address)] = value;
    }
    return image;
}

}  // namespace corvane::testing
