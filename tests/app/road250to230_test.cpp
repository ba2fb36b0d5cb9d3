// The roads of the 2.50, 2.40 and 2.30 builds through the main window: the simulator started as a
// user starts it as a panel of the version, an account made in the wizard, receive, one change on
// every page through its controls, save, close and reopen, send, and the panel's memory differs
// from before at the changed bytes alone; location 196 is never sent but fetched by a partial
// receive, the access-control pages stay greyed and the access-control block comes back as it
// went. The V40 accounts of 2.50 and 2.30 run the same way through their forwarding plug-ins.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "binding/guiwrapper.h"
#include "common/gui/messageboxflags.h"
#include "tests/app/vfamilyroad.h"

namespace corvane::app {
namespace {

using testing::RoadByte;
using testing::RoadChange;
using testing::RoadControl;

constexpr std::array<uint8_t, 3> kOlderRoadSerial = {0x12, 0x34, 0x56};
constexpr std::array<uint8_t, 3> kOlderRoadOtherSerial = {0x55, 0x55, 0x55};

// A build of the road: its version, whether it offers the cloud link, and the bytes its pages
// write on their own whatever the change (the 2.40 system page writes location 19 from its one
// box, so the factory image's option 16 bit goes; the 2.30 factory image has none).
struct OlderRoadVersion {
    const char* version;
    bool cloud;
    std::vector<RoadByte> ownBytes;
    const char* model = "V90";  // V40: the forwarding plug-in's account
    // V40: the item of the users page's output list user 18 is given; it stores its number.
    const char* userOutput = nullptr;
};
void PrintTo(const OlderRoadVersion& v, std::ostream* out) {
    *out << v.model << " " << v.version;
}

class OlderRoadTest : public testing::VFamilyRoadTest,
                      public ::testing::WithParamInterface<OlderRoadVersion> {
protected:
    OlderRoadTest() : VFamilyRoadTest(GetParam().model, GetParam().version) {}
};

TEST_P(OlderRoadTest, AWizardAccountTakesAChangeOnEveryPageAndSendsThoseBytesAloneAfterReopening) {
    StartRoad(kOlderRoadSerial);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(AccountSerial(), kOlderRoadSerial);
    // A partial receive of the reporting numbers alone fetches location 196 as well.
    SetPanelSerial(kOlderRoadOtherSerial);
    QWidget* comms = ShowPage("btnComms", "frmCommunicationsV90");
    ASSERT_NE(comms, nullptr);
    auto* reporting = RoadControl<QCheckBox>(*comms, "chkUpdateReportingTelephoneTab");
    reporting->setChecked(true);
    main_->PnlReceivePartialActionExecute();
    ExpectNoBoxes();
    EXPECT_EQ(AccountSerial(), kOlderRoadOtherSerial);
    reporting->setChecked(false);
    SetPanelSerial(kOlderRoadSerial);

    const std::vector<uint8_t> before = PanelImage();
    EXPECT_EQ(main_->GuiWrapper->SupportsNUBOConnection(), GetParam().cloud ? 1 : 0);
    const std::vector<uint8_t> dorvoBefore = DorvoBlock();

    ExpectAccessButtonsGreyed();

    const std::vector<RoadChange> changes = {
        testing::DaylightOffsetChange(), testing::ZoneNameChange(),
        testing::KeypadLockoutChange(),  testing::CommsDelayChange(),
        testing::InstantArmChange(),     testing::UserPartitionChange(),
        testing::Output2PulseChange(),   testing::BypassReportingChange(),
    };
    std::map<std::size_t, uint8_t> expected;
    for (const RoadByte& byte : GetParam().ownBytes) {
        const std::size_t address = AddressOf(byte.location, byte.index);
        EXPECT_NE(before[address], byte.value) << "location " << byte.location;
        expected[address] = byte.value;
    }
    MakeChanges(changes, before, expected);
    ASSERT_FALSE(HasFatalFailure());
    // The older forms lack the newer controls.
    for (const char* absent :
         {"grpCommsRetryDelay", "chkBuzzerFollowsSiren", "chkGlobalKeypadChimesForAllKeypads",
          "sCheckBox4", "sCheckBox7", "chkSkyra2WirelessDev", "chkEnableLED", "chkPulses"}) {
        EXPECT_EQ(main_->findChild<QWidget*>(QLatin1String(absent)), nullptr) << absent;
    }
    ExpectNoBoxes();
    main_->AccSaveActionExecute();
    ExpectNoBoxes();

    // Closed and opened again: the saved account is what goes to the panel.
    CloseAndReopen();
    ASSERT_FALSE(HasFatalFailure());

    // The panel's serial number changed meanwhile: a full send never writes location 196.
    SetPanelSerial(kOlderRoadOtherSerial);
    const std::vector<uint8_t> beforeSend = PanelImage();
    SendToThePanel(false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(PanelChangesSince(beforeSend), expected);
    EXPECT_EQ(DorvoBlock(), dorvoBefore);
}

// A V40 account of 2.50 or 2.30, made in the wizard, runs through its forwarding plug-in: it
// receives, takes a user's output from the users page's list (cut once, by the V40 factory),
// saves, sends the image back changed by that output's number and its pages' own bytes alone, and
// offers the cloud link only in 2.50.
class OlderV40RoadTest : public OlderRoadTest {};

TEST_P(OlderV40RoadTest, AWizardAccountReceivesSavesAndSendsThroughTheForwarder) {
    StartRoad(kOlderRoadSerial);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(main_->GuiWrapper->SupportsNUBOConnection(), GetParam().cloud ? 1 : 0);
    EXPECT_EQ(main_->GuiWrapper->SupportsDorvoControl(), 0);
    ExpectAccessButtonsGreyed();
    QWidget* zones = ShowPage("btnZones", "frmZonesV90");
    ASSERT_NE(zones, nullptr);
    EXPECT_EQ(RoadControl<QTreeWidget>(*zones, "lstZones")->topLevelItemCount(), 16);
    const std::vector<uint8_t> before = PanelImage();
    std::map<std::size_t, uint8_t> expected;
    const QString output = QLatin1String(GetParam().userOutput);
    MakeChanges({{"btnUsers",
                  "frmUsersV90",
                  [output](QWidget& p) {
                      RoadSelect(p, "lstUserCodes", 17);
                      auto* list = RoadControl<QComboBox>(p, "cbxUserOutput");
                      const int item = list->findText(output);
                      ASSERT_GE(item, 0) << output.toStdString();
                      list->setCurrentIndex(item);
                  },
                  {{731, 34, uint8_t(output.section(QLatin1Char(' '), 0, 0).toInt())}}}},
                before, expected);
    ASSERT_FALSE(HasFatalFailure());
    main_->AccSaveActionExecute();
    ExpectNoBoxes();
    boxes_.QueueAnswer(IDYES);
    main_->PnlSendFullActionExecute();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    boxes_.Clear();
    for (const RoadByte& byte : GetParam().ownBytes) {
        expected[AddressOf(byte.location, byte.index)] = byte.value;
    }
    EXPECT_EQ(PanelChangesSince(before), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, OlderV40RoadTest,
    ::testing::Values(OlderRoadVersion{"2.50", true, {}, "V40", "28 - Output Expander 2, Output 3"},
                      OlderRoadVersion{"2.30", false, {}, "V40", "41 - Keypad 8 Output"}),
    [](const auto& info) {
        std::string name = std::string("V40_") + info.param.version;
        std::erase(name, '.');
        return name;
    });

INSTANTIATE_TEST_SUITE_P(Versions, OlderRoadTest,
                         ::testing::Values(OlderRoadVersion{"2.50", true, {}},
                                           OlderRoadVersion{"2.40", false, {{19, 0, 0x00}}},
                                           OlderRoadVersion{"2.30", false, {}}),
                         [](const auto& info) {
                             std::string name = std::string("V") + info.param.version;
                             std::erase(name, '.');
                             return name;
                         });

}  // namespace
}  // namespace corvane::app
