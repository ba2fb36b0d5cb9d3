// Factory templates hold values their pages can show and write, so that a store on a factory image
// changes nothing: each door record of every layout that has them is the record the doors page
// writes for the fields it reads from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "plugin/pages/v90/doorrecord.h"
#include "tests/pages/layoutimage.h"

namespace corvane::testing {
namespace {

namespace doors = plugin::pages::doors;

TEST(FactoryTemplates, EveryDoorRecordIsTheRecordTheDoorsPageWrites) {
    const std::pair<const char*, const char*> layouts[] = {{"V90", "2.60"}, {"V90", "2.70"},
                                                           {"V90", "2.80"}, {"V40", "2.60"},
                                                           {"V40", "2.70"}, {"V20s", "2.60"}};
    for (const auto& [panel, firmware] : layouts) {
        const LayoutImage data = LoadLayoutImage(panel, firmware);
        for (int32_t door = 0; door < doors::kDoorCount; ++door) {
            SCOPED_TRACE(std::string(panel) + " " + firmware + " door " + std::to_string(door));
            const int32_t first = data.AddressOf(doors::RecordLocation(door), 0);
            ASSERT_GE(first, 0);
            doors::Record stored{};
            std::copy_n(data.image.begin() + first, doors::kRecordSize, stored.begin());
            doors::Record written = stored;
            doors::EncodeDoor(written, door, doors::DecodeDoor(stored));
            EXPECT_EQ(written, stored);
        }
    }
}

}  // namespace
}  // namespace corvane::testing
