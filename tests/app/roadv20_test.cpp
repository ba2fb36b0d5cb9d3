// The roads of the V20 builds through the main window, one source over the four versions: the
// simulator started as a user starts a V20 panel of the version, an account made in the wizard,
// receive, one change on every page through its controls, save, close and reopen, send, and the
// panel's memory differs from before at the changed bytes alone. The 2.60 build offers the full
// access-control pages but no card transfer: the host says so after each full transfer, and the
// access-control block comes back as it went.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <map>
#include <string>
#include <vector>

#include "binding/guiwrapper.h"
#include "common/gui/messageboxflags.h"
#include "tests/app/vfamilyroad.h"

namespace corvane::app {
namespace {

using testing::RoadChange;
using testing::RoadControl;
using testing::RoadSelect;

// A V20 build of the road: its version, whether it controls access (2.60 alone), and the bytes its
// pages write on their own whatever the change (the 2.40 and 2.30 system page keeps option 1 of
// location 19 alone, so the 2.40 factory image's option 16 bit goes).
struct V20RoadVersion {
    const char* version;
    bool accessControl;
    std::vector<testing::RoadByte> ownBytes = {};
};
void PrintTo(const V20RoadVersion& v, std::ostream* out) {
    *out << "V20 " << v.version;
}

class V20RoadTest : public testing::VFamilyRoadTest,
                    public ::testing::WithParamInterface<V20RoadVersion> {
protected:
    V20RoadTest() : VFamilyRoadTest("V20", GetParam().version, "V20s") {}

    void StartRoad() {
        panelsim::SimulatorOptions options = RoadOptions();
        ASSERT_EQ(options.state.eeprom.size(), layout_.image.size());
        StartAndReceive(std::move(options), QStringLiteral("V20s"), "V20-" + version_,
                        "V20 road " + version_);
        ExpectCardNote("received");
    }

    // The 2.60 build's note that the cards did not travel; nothing else is shown.
    void ExpectCardNote(const char* word) {
        if (GetParam().accessControl) {
            ASSERT_EQ(boxes_.Boxes().size(), 1u);
            EXPECT_EQ(boxes_.Last().caption, QStringLiteral("Information"));
            EXPECT_TRUE(boxes_.Last().text.startsWith(QStringLiteral("The access cards were not ") +
                                                      QLatin1String(word)))
                << boxes_.Last().text.toStdString();
            boxes_.Clear();
        }
        ExpectNoBoxes();
    }
};

TEST_P(V20RoadTest, AWizardAccountTakesAChangeOnEveryPageAndSendsThoseBytesAloneAfterReopening) {
    StartRoad();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<uint8_t> before = PanelImage();
    const std::vector<uint8_t> dorvoBefore = DorvoBlock();
    EXPECT_EQ(main_->GuiWrapper->SupportsModemConnection(), 0);
    EXPECT_EQ(main_->GuiWrapper->SupportsNUBOConnection(), 0);
    EXPECT_EQ(main_->GuiWrapper->SupportsDorvoControl(), GetParam().accessControl ? 1 : 0);
    // The access-control pages: real in 2.60, greyed below; no card action in any.
    for (const char* button : {"btnDoors", "btnAccessCards"}) {
        auto* access = main_->findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(access, nullptr) << button;
        EXPECT_EQ(access->isEnabled(), GetParam().accessControl) << button;
    }
    for (const char* action : {"PnlSendDorvoCardsAction", "PnlReceiveDorvoCardsAction"}) {
        EXPECT_FALSE(main_->Action(action)->isVisible()) << action;
    }

    const std::vector<RoadChange> changes = {
        testing::DaylightOffsetChange(""),
        testing::ZoneNameChange(""),
        testing::KeypadLockoutChange(""),
        testing::CommsDelayChange(""),
        testing::InstantArmChange(""),
        testing::UserPartitionChange(""),
        {"btnOutputs",
         "frmProgrammableOutputs",
         [](QWidget& p) {
             RoadSelect(p, "lstOutputProperties", 1);
             RoadControl<QSpinBox>(p, "spnOutput5PulseTimeMin")->setValue(3);
             RoadControl<QSpinBox>(p, "spnOutput5PulseTimeSec")->setValue(59);
         },
         {{428, 8, 3}, {428, 9, 59}}},
        testing::BypassReportingChange(""),
    };
    std::map<std::size_t, uint8_t> expected;
    for (const testing::RoadByte& byte : GetParam().ownBytes) {
        const std::size_t address = AddressOf(byte.location, byte.index);
        EXPECT_NE(before[address], byte.value) << "location " << byte.location;
        expected[address] = byte.value;
    }
    MakeChanges(changes, before, expected);
    ASSERT_FALSE(HasFatalFailure());
    ExpectNoBoxes();
    main_->AccSaveActionExecute();
    ExpectNoBoxes();

    // Closed and opened again: the saved account is what goes to the panel.
    CloseAndReopen();
    ASSERT_FALSE(HasFatalFailure());

    const std::vector<uint8_t> beforeSend = PanelImage();
    boxes_.QueueAnswer(IDYES);
    main_->PnlSendFullActionExecute();
    const auto shown = boxes_.Boxes();
    ASSERT_EQ(shown.size(), GetParam().accessControl ? 2u : 1u);
    EXPECT_EQ(shown.front().caption, QStringLiteral("Question"));
    if (GetParam().accessControl) {
        EXPECT_TRUE(shown.back().text.startsWith(QStringLiteral("The access cards were not sent")))
            << shown.back().text.toStdString();
    }
    boxes_.Clear();
    EXPECT_EQ(PanelChangesSince(beforeSend), expected);
    EXPECT_EQ(DorvoBlock(), dorvoBefore);
}

INSTANTIATE_TEST_SUITE_P(Versions, V20RoadTest,
                         ::testing::Values(V20RoadVersion{"2.60", true},
                                           V20RoadVersion{"2.50", false},
                                           V20RoadVersion{"2.40", false, {{19, 0, 0x00}}},
                                           V20RoadVersion{"2.30", false}),
                         [](const auto& info) {
                             std::string name = std::string("V20_") + info.param.version;
                             std::erase(name, '.');
                             return name;
                         });

}  // namespace
}  // namespace corvane::app
