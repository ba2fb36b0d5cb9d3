// The state a simulated panel starts from: the factory image of the model and firmware it plays.
#include "tests/panelsim/panelstate.h"

#include <gtest/gtest.h>

#include <string>

#include "plugin/builds/buildprofiles.h"

namespace corvane::panelsim {
namespace {

TEST(PanelState, StartsFromTheFactoryImageOfItsModelAndFirmware) {
    struct Case {
        PanelModel model;
        const char* version;
        int address;
        uint8_t value;
    };
    // Door record 0 byte 1, the dialler retry wait's seconds, the 2.30 panel language, the M360
    // auto-arm time that stands for "off".
    const Case cases[] = {
        {PanelModel::V90, "2.80", 6239, 0x0A}, {PanelModel::V90, "2.70", 6491, 10},
        {PanelModel::V40, "2.30", 6079, 1},    {PanelModel::V40, "2.80", 6239, 0x0A},
        {PanelModel::V20, "2.60", 6239, 0x0A}, {PanelModel::M360, "2.80", 538, 9},
    };
    for (const Case& c : cases) {
        const PanelState state = MakePanelState(c.model, c.version);
        ASSERT_EQ(static_cast<int>(state.eeprom.size()),
                  c.model == PanelModel::M360 ? 701 : VFamilyImageSize(c.version));
        EXPECT_EQ(state.eeprom[static_cast<std::size_t>(c.address)], c.value)
            << ModelName(c.model) << " " << c.version;
    }
}

// A firmware gains its simulated panel with its build row: image and event records as the row
// states them, the identity answering its version.
TEST(PanelState, EveryVFamilyBuildRowGivesItsPanel) {
    for (const plugin::BuildProfile& build : plugin::BuildProfiles()) {
        if (std::string(build.protocolModel) != "V90") {
            continue;
        }
        const PanelState state = MakePanelState(PanelModel::V90, build.versionText);
        EXPECT_EQ(static_cast<int>(state.eeprom.size()), build.imageLength) << build.module;
        EXPECT_EQ(state.eventRecordSize, build.panelEventRecordSize) << build.module;
        std::string digits = build.versionText;
        digits.erase(1, 1);
        EXPECT_EQ(state.identity.version, digits) << build.module;
    }
    EXPECT_EQ(static_cast<int>(MakePanelState(PanelModel::M360).eeprom.size()),
              plugin::RequireBuildProfile("GUIM360100").imageLength);
    EXPECT_TRUE(MakePanelState(PanelModel::V90, "2.90").eeprom.empty());
}

TEST(PanelState, TheM350HoldsItsFactoryCharactersLastFirst) {
    const PanelState state = MakePanelState(PanelModel::M350);
    // Block 48 is the auto-arm time ("9999" = off), block 49 user 1's code ("FFFF" = none).
    EXPECT_EQ(std::string(state.locations[48].begin(), state.locations[48].end()), "9999");
    EXPECT_EQ(std::string(state.locations[49].begin(), state.locations[49].end()), "FFFF");
    // Block 5 holds image bytes 20-23 with the flag at 21, so the panel keeps it third.
    EXPECT_EQ(std::string(state.locations[5].begin(), state.locations[5].end()), "00F0");
}

}  // namespace
}  // namespace corvane::panelsim
