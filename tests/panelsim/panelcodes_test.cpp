/*
 * Checks the codes in three forms: as typed, as bytes in the image and as a login expects them.
 * One test sends accepted codes through SetPanelCodes, TypedCodes and LoginCodes and then looks at
 * single image bytes, so that a writer and reader sharing the same mistake would still be caught.
 * The others check that refused codes leave the panel not set up, and that a write frame to the
 * image alone changes the login.
 */
#include "tests/panelsim/panelcodes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "abi/panelauth.h"
#include "tests/panelsim/framecodec.h"
#include "tests/panelsim/framepanel.h"
#include "tests/panelsim/recordingline.h"

namespace corvane::panelsim {
namespace {

using Bytes = std::vector<uint8_t>;

// Typed codes land where each model's users page keeps them, read back as typed, and travel in
// the model's wire form.
TEST(PanelCodes, LandWhereThePanelKeepsThemAndTravelInItsWireForm) {
    struct Case {
        PanelModel model;
        PanelCodes typed;
        PanelCodes wire;
    };
    // Codes are listed download first. The V90 appears with both installer lengths, since only the
    // 4-digit one gets the pad, and 5A7F shows the letters being reversed along with the digits.
    const Case cases[] = {
        {PanelModel::V90, {"1234", "123456"}, {"1234", "123456"}},
        {PanelModel::V90,
         {"1234", "5678"},
         {"1234", std::string("5678") + PANEL_AUTH_INSTALLER_PAD}},
        {PanelModel::V20, {"9870", "654321"}, {"9870", "654321"}},
        {PanelModel::M360,
         {"1234", "5678"},
         {"1234", std::string("5678") + PANEL_AUTH_INSTALLER_PAD}},
        {PanelModel::M350, {"1234", "5A7F"}, {"4321", "F7A5"}},
        {PanelModel::M355, {"1234", "5A7F"}, {"4321", "F7A5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ModelName(c.model)) + " " + c.typed.installer);
        PanelState state = MakePanelState(c.model);
        EXPECT_TRUE(LoginCodes(state).download.empty()) << "not set up: nothing matches";
        SetPanelCodes(state, c.typed);
        EXPECT_EQ(TypedCodes(state).download, c.typed.download);
        EXPECT_EQ(TypedCodes(state).installer, c.typed.installer);
        EXPECT_EQ(LoginCodes(state).download, c.wire.download);
        EXPECT_EQ(LoginCodes(state).installer, c.wire.installer);
    }

    // The images as the plug-ins read them (locations 23, 197 and 198 of the V-family at 1271,
    // 1275 and 1278; the M360 download digits at 605, 604, 607, 606).
    PanelState v90 = MakePanelState(PanelModel::V90);
    SetPanelCodes(v90, {"1234", "123456"});
    EXPECT_EQ(v90.eeprom[1271], 6);
    // Three installer bytes, then two download bytes, two digits in each.
    EXPECT_EQ(Bytes(v90.eeprom.begin() + 1275, v90.eeprom.begin() + 1280),
              (Bytes{0x12, 0x34, 0x56, 0x12, 0x34}));
    PanelState m360 = MakePanelState(PanelModel::M360);
    SetPanelCodes(m360, {"1234", "5678"});
    EXPECT_EQ(Bytes(m360.eeprom.begin() + 136, m360.eeprom.begin() + 140), (Bytes{5, 6, 7, 8}));
    // Read upwards from 604 the digits come in the order d2 d1 d4 d3.
    EXPECT_EQ(Bytes(m360.eeprom.begin() + 604, m360.eeprom.begin() + 608), (Bytes{2, 1, 4, 3}));
    PanelState m355 = MakePanelState(PanelModel::M355);
    SetPanelCodes(m355, {"1234", "5A7F"});
    EXPECT_EQ(m355.m355Memory[68], 0xA5);  // locations 136 (low nibble) and 137
    // Locations 258 and 259 hold the last two download digits: 3 in the low nibble, 4 in the high
    // one.
    EXPECT_EQ(m355.m355Memory[129], 0x43);
}

TEST(PanelCodes, CodesAModelDoesNotTakeAreRefused) {
    struct Case {
        PanelModel model;
        PanelCodes typed;
    };
    // 12A4 shows that the letters an M350 accepts in its installer code are not accepted in its
    // download code; six digits pass only on the V-family.
    const Case cases[] = {
        {PanelModel::V90, {"12", "123456"}},    {PanelModel::V90, {"1234", "12345"}},
        {PanelModel::V90, {"1234", "12345A"}},  {PanelModel::M360, {"1234", "123456"}},
        {PanelModel::M350, {"1234", "123456"}}, {PanelModel::M350, {"12A4", "1234"}},
        {PanelModel::M355, {"123", "1234"}},    {PanelModel::V90, {"", ""}},
    };
    for (const Case& c : cases) {
        PanelState state = MakePanelState(c.model);
        EXPECT_THROW(SetPanelCodes(state, c.typed), std::invalid_argument)
            << ModelName(c.model) << " " << c.typed.download << "/" << c.typed.installer;
        EXPECT_FALSE(state.codesSet);
    }
}

// A write to the code locations changes the login, as a send of new codes does on a panel.
TEST(PanelCodes, AWriteToTheCodeLocationsChangesTheLogin) {
    PanelState state = MakePanelState(PanelModel::V90);
    // Needed first: TypedCodes returns empty codes until codesSet is true, whatever the image
    // holds.
    SetPanelCodes(state, {"1234", "123456"});
    FaultPlan faults;
    platform::ManualClock clock;
    FramePanel panel(state, faults, clock);
    RecordingLine line;
    // Location 23 to 4 digits, then installer 9876 and download 5555.
    const Bytes write = {'R', 3 + 9, 0x04, 0xF7, 9, 4, 0, 0, 0, 0x98, 0x76, 0x00, 0x55, 0x55};
    // The request starts at 0x04F7, which is 1271, and carries nine bytes: length 4 at 1271, zeros
    // to 1274, 98 76 00 at 1275 and 55 55 at 1278.
    Bytes payload = {kKindWrite, 0x01, 0x00, static_cast<uint8_t>(write.size())};
    payload.insert(payload.end(), write.begin(), write.end());
    panel.Receive(BuildFrame(payload), line);
    // Takes the panel's reply, which this test does not examine.
    line.Take();
    // The new length byte 4 ends the code after 9876, so the 00 that follows is not read.
    EXPECT_EQ(TypedCodes(state).installer, "9876");
    EXPECT_EQ(LoginCodes(state).download, "5555");
    EXPECT_EQ(LoginCodes(state).installer, std::string("9876") + PANEL_AUTH_INSTALLER_PAD);
}

}  // namespace
}  // namespace corvane::panelsim
