// The roads of the 2.10, 2.00, 1.08, 1.06 and 1.05 builds through the main window: the simulator
// started as a user starts it as a panel of the version, an account made in the wizard, receive,
// one change on the system configuration, zones, communications, keypads, partitions, users,
// outputs and report codes pages through their controls, save, close and reopen, send, and the
// panel's memory differs from before at the changed bytes alone; location 196 is never sent, the
// access-control pages stay greyed and the access-control block comes back as it went. The event
// log is read from the panel in the build's 6-byte records.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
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
#include "tests/eventlog/logbytes.h"

namespace corvane::app {
namespace {

using testing::RoadChange;
using testing::RoadControl;
using testing::RoadSelect;

constexpr std::array<uint8_t, 3> kOldestRoadSerial = {0x12, 0x34, 0x56};
constexpr std::array<uint8_t, 3> kOldestRoadOtherSerial = {0x55, 0x55, 0x55};

// A build of the road: its version and whether its partitions page is the 2.00 form, with the
// no-movement settings at 171 to 176.
struct OldestRoadVersion {
    const char* version;
    bool reducedPartitions;
    const char* model = "V90";  // V40: the forwarding plug-in's account
};
void PrintTo(const OldestRoadVersion& v, std::ostream* out) {
    *out << v.model << " " << v.version;
}

class OldestRoadTest : public testing::VFamilyRoadTest,
                       public ::testing::WithParamInterface<OldestRoadVersion> {
protected:
    OldestRoadTest() : VFamilyRoadTest(GetParam().model, GetParam().version) {}

    void StartRoad() {
        panelsim::SimulatorOptions options = RoadOptions();
        ASSERT_EQ(options.state.eeprom.size(), layout_.image.size());
        PutSerial(options, kOldestRoadSerial);
        // The panel keeps the 6-byte records of its firmware: newest first, each with the time
        // since the one before it, the rest of the ring empty.
        ASSERT_EQ(options.state.eventRecordSize, 6);
        {
            using eventlog::testing::Counter;
            options.state.eventLog = eventlog::testing::Padded(
                eventlog::testing::Join({Counter(60, 23), Counter(120, 47)}), std::size_t(6 * 1000),
                0xFF);
        }
        StartAndReceive(std::move(options), QString::fromLatin1(GetParam().model), "R-" + version_,
                        "Road " + version_);
        ExpectNoBoxes();
    }
};

TEST_P(OldestRoadTest, AChangeOnEachPageIsSentAloneAndTheEventLogIsReadInSixByteRecords) {
    StartRoad();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(AccountSerial(), kOldestRoadSerial);
    const std::vector<uint8_t> before = PanelImage();
    EXPECT_EQ(main_->GuiWrapper->SupportsNUBOConnection(), 0);
    EXPECT_EQ(main_->GuiWrapper->SupportsDorvoControl(), 0);
    const std::vector<uint8_t> dorvoBefore = DorvoBlock();
    ExpectAccessButtonsGreyed();

    const RoadChange partitions =
        GetParam().reducedPartitions
            ? RoadChange{"btnPartitions",
                         "frmPartitionsV90",
                         [](QWidget& p) {
                             RoadSelect(p, "lstPartitionNoMove", 2);
                             RoadControl<QCheckBox>(p, "chkEnableNoMoveArmDelay")->setChecked(true);
                             RoadControl<QSpinBox>(p, "spnNoMoveArmDelay")->setValue(5);
                         },
                         {{171, 2, 5}}}
            : testing::InstantArmChange();
    const std::vector<RoadChange> changes = {
        {"btnSystem",
         "frmSystemConfigurationV90",
         [](QWidget& p) { RoadControl<QSpinBox>(p, "spnACFailDelayHrs")->setValue(7); },
         {{15, 0, 7}}},
        testing::ZoneNameChange(),
        testing::CommsDelayChange(),
        testing::KeypadLockoutChange(),
        partitions,
        testing::UserPartitionChange(),
        testing::Output2PulseChange(),
        testing::BypassReportingChange(),
    };
    std::map<std::size_t, uint8_t> expected;
    MakeChanges(changes, before, expected);
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoBoxes();
    main_->AccSaveActionExecute();
    ExpectNoBoxes();

    // Closed and opened again: the saved account is what goes to the panel.
    CloseAndReopen();
    ASSERT_FALSE(HasFatalFailure());

    // The panel's serial number changed meanwhile: a full send never writes location 196.
    SetPanelSerial(kOldestRoadOtherSerial);
    const std::vector<uint8_t> beforeSend = PanelImage();
    boxes_.QueueAnswer(IDYES);
    main_->PnlSendFullActionExecute();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    boxes_.Clear();
    EXPECT_EQ(PanelChangesSince(beforeSend), expected);
    EXPECT_EQ(DorvoBlock(), dorvoBefore);

    // The event log: the panel's 6-byte records only, no door selection.
    main_->PnlEventLogActionExecute();
    QWidget* viewer = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("frmEventLogVela") && widget->isVisible()) {
            viewer = widget;
        }
    }
    ASSERT_NE(viewer, nullptr);
    for (const char* doorControl : {"chkDoorInterfaces", "chkDorvoLogs", "chkEventLogs"}) {
        auto* control = viewer->findChild<QWidget*>(QLatin1String(doorControl));
        ASSERT_NE(control, nullptr) << doorControl;
        EXPECT_FALSE(control->isVisible()) << doorControl;
    }
    EXPECT_FALSE(viewer->findChild<QCheckBox*>(QStringLiteral("chkDorvoLogs"))->isChecked());
    viewer->findChild<QPushButton*>(QStringLiteral("btnreceiveLog"))->click();
    ExpectNoBoxes();
    auto* list = viewer->findChild<QTreeWidget*>(QStringLiteral("lvwEvents"));
    ASSERT_NE(list, nullptr);
    std::vector<std::string> events;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        events.push_back(list->topLevelItem(i)->text(4).toStdString());
    }
    // Code 23 under either of its names: which version shows which is left to the event tables.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].starts_with("LOW BATTERY") ||
                events[0].starts_with("BUS DEVICE BATTERY FAIL"))
        << events[0];
    EXPECT_EQ(events[1], "POWER UP");
}

INSTANTIATE_TEST_SUITE_P(Versions, OldestRoadTest,
                         ::testing::Values(OldestRoadVersion{"2.10", false},
                                           OldestRoadVersion{"2.00", true},
                                           OldestRoadVersion{"1.08", true},
                                           OldestRoadVersion{"1.06", true},
                                           OldestRoadVersion{"1.05", true}),
                         [](const auto& info) {
                             std::string name = std::string("V") + info.param.version;
                             std::erase(name, '.');
                             return name;
                         });

}  // namespace
}  // namespace corvane::app
