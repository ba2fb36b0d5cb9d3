/*
 * Exercises the panel status window against a fake panel that keeps arm states and zone flags and
 * counts the calls made to it. Display passes the window a status record read from that panel, as
 * the plug-in does; after that a test clicks buttons by object name and compares the panel's
 * state, the window's controls and the recorded message boxes. A command sends the new state,
 * reads it back and may offer a retry, and during it the window is busy with its buttons disabled.
 * The flags are characters: '0' and '1' are read values, a zero byte means not read.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "common/gui/messageboxflags.h"
#include "plugin/core/windows/formpanelstatus.h"
#include "plugin/core/windows/formpanelstatusvariants.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/pluginwindows/fakepanel.h"

using namespace corvane::plugin;
using corvane::testkit::MessageBoxRecorder;
using corvane::testkit::ModalDialogDriver;

namespace {

const QString kUpdateError =
    "An error occurred and the panel status could not be updated, please try again.";

// A record as the panel reads it: every flag '0'.
PanelStatusRecord ReadRecord() {
    // The eight entries are partitions and the 64 are zones. The character '0' matters here: zero
    // bytes would stand for flags that were not read.
    PanelStatusRecord record;
    std::memset(record.away, '0', 8);
    std::memset(record.stay, '0', 8);
    std::memset(record.bypass, '0', 64);
    std::memset(record.violated, '0', 64);
    std::memset(record.tamper, '0', 64);
    return record;
}

// The panel is declared before the window and so is destroyed after it, since the window keeps a
// pointer to the panel. Firmware 2.8 is set so that the violation and tamper columns are available
// by default.
class PanelStatusWindowTest : public ::testing::Test {
protected:
    PanelStatusWindowTest() : window(std::make_unique<TfrmPanelStatus>(nullptr)) {
        window->SetFirmwareVersion(2.8);
        window->SetProtocol(&panel);
    }

    // The showing as the plug-in does it, with the panel's state read first.
    void Display() {
        PanelStatusRecord record = ReadRecord();
        panel.GetPanelStatus(record.Bytes());
        panel.GetZoneStatus(record.Bytes());
        window->DisplayStatus(&record);
        // Showing the window reads the panel as well, so the calls are cleared last and Count
        // covers just what the test does next.
        panel.calls.clear();
    }

    template <typename T = QPushButton>
    T* Find(const QString& name) {
        T* control = window->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }

    // A click on a disabled button has no effect in Qt. Tests that want to get past the disabled
    // state call the window's click method directly.
    void Click(const QString& name) { Find(name)->click(); }
    QString PartitionText(int p) {
        return Find<QLabel>(QString("lblPartition%1Status").arg(p))->text();
    }
    QColor PartitionColour(int p) {
        return Find<QLabel>(QString("lblPartition%1Status").arg(p))
            ->palette()
            .color(QPalette::WindowText);
    }

    // Used as the sign that the window is idle again: one button left disabled after a command is
    // enough to fail it.
    bool AllButtonsEnabled() {
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (!button->isEnabled()) {
                return false;
            }
        }
        return true;
    }

    FakePanel panel;
    MessageBoxRecorder boxes;
    std::unique_ptr<TfrmPanelStatus> window;
};

TEST_F(PanelStatusWindowTest, ShowsPartitionStatesInTheirColours) {
    PanelStatusRecord record;  // zero bytes: nothing read
    window->ShowStatus(&record);
    for (int p = 1; p <= 8; ++p) {
        EXPECT_EQ(PartitionText(p), "Disarmed");
        EXPECT_EQ(PartitionColour(p), QColor(0, 128, 0));
    }
    EXPECT_EQ(Find(QString("btnByp1"))->text(), "Bypass");
    EXPECT_FALSE(Find<QCheckBox>("chkZone1")->isChecked());

    record = ReadRecord();
    record.stay[0] = '1';
    record.stay[1] = '1';
    record.away[1] = '1';  // both flags: stay wins
    record.away[2] = '1';
    window->ShowStatus(&record);
    EXPECT_EQ(PartitionText(1), "Stay Armed");
    EXPECT_EQ(PartitionColour(1), QColor(255, 165, 0));
    EXPECT_EQ(PartitionText(2), "Stay Armed");
    EXPECT_EQ(PartitionText(3), "Away Armed");
    EXPECT_EQ(PartitionColour(3), QColor(255, 0, 0));
    EXPECT_EQ(PartitionText(4), "Disarmed");
}

TEST_F(PanelStatusWindowTest, ZoneSetShowsItsZonesAndMarksBypassedSets) {
    // Zone index 60 lies in set 60 / 8 + 1 = 8, at row 60 % 8 + 1 = 5. Likewise index 57 is row 2
    // and index 63 is row 8 of the same set.
    panel.bypassed[60] = true;  // zone 61, set 8
    panel.violated[57] = true;  // zone 58
    panel.tamper[63] = true;    // zone 64
    panel.violated[3] = true;   // zone 4: violation marks no set
    Display();
    Click("btnZoneSet8");

    EXPECT_EQ(Find<QLabel>("lblZone1")->text(), "Zone 57: ");
    EXPECT_EQ(Find<QLabel>("lblZone8")->text(), "Zone 64: ");
    EXPECT_EQ(Find(QString("btnByp5"))->text(), "Un Bypass");
    EXPECT_TRUE(Find<QCheckBox>("chkZone5")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("chkZoneV2")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("chkZoneT8")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("chkZoneV1")->isChecked());
    for (int n = 1; n <= 8; ++n) {
        // Image 0 marks a set with a bypassed zone and image 1 one without. Set 1 has a violated
        // zone and still shows 1.
        EXPECT_EQ(Find(QString("btnZoneSet%1").arg(n))->property("ImageIndex").toInt(),
                  n == 8 ? 0 : 1)
            << n;
    }
}

TEST_F(PanelStatusWindowTest, ViolationAndTamperColumnsNeedFirmwareTwo) {
    const struct {
        double version;
        bool shown;
    } cases[] = {{1.08, false}, {1.99, false}, {2.0, true}, {2.8, true}};
    for (const auto& c : cases) {
        window->SetFirmwareVersion(c.version);
        // The current status is shown again because the columns are brought in line with the
        // version when a status is drawn.
        window->ShowStatus(&window->CurrentStatus());
        // The window itself is not shown in this test, so isVisible would be false in any case;
        // isHidden tells whether the control was hidden itself.
        EXPECT_EQ(!Find<QCheckBox>("chkZoneV1")->isHidden(), c.shown) << c.version;
        EXPECT_EQ(!Find<QCheckBox>("chkZoneT8")->isHidden(), c.shown) << c.version;
        EXPECT_EQ(!Find<QLabel>("sLabelFX1")->isHidden(), c.shown) << c.version;
        EXPECT_EQ(!Find<QLabel>("sLabelFX2")->isHidden(), c.shown) << c.version;
    }
}

TEST_F(PanelStatusWindowTest, FocusMovesTopToBottomThroughTheForm) {
    // The partitions' column, then the zone group, then the bottom row.
    const QStringList order = {"btnArm1",
                               "btnArm8",
                               "btnDisarmAll",
                               "btnAwayArmAll",
                               "btnZoneSet1",
                               "btnZoneSet8",
                               "btnByp1",
                               "btnByp8",
                               "btnBypAll",
                               "btnUnBypAll",
                               "btnRestorePanel",
                               "btnGetPanelVersion",
                               "btnPanelStatusClose"};
    QStringList seen;
    // The focus chain is a ring, so the walk ends when it comes back to the window. Widgets
    // outside the list are skipped, and the list names mainly the first and last control of a
    // group.
    for (QWidget* w = window->nextInFocusChain(); w != window.get(); w = w->nextInFocusChain()) {
        if (order.contains(w->objectName())) {
            seen << w->objectName();
        }
    }
    EXPECT_EQ(seen, order);
}

TEST_F(PanelStatusWindowTest, EveryCaptionFitsTheFixedSizeWindow) {
    panel.arm = {2, 1, 0, 0, 0, 0, 0, 0};
    panel.bypassed[0] = true;  // "Un Bypass", the longer caption
    // The two versions cover the layout with and without the violation and tamper columns.
    for (const double version : {2.8, 1.08}) {
        window->SetFirmwareVersion(version);
        Display();
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        EXPECT_GE(window->width(), 1008);
        EXPECT_GE(window->height(), 577);
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const bool captioned = qobject_cast<QAbstractButton*>(control) != nullptr ||
                                   qobject_cast<QLabel*>(control) != nullptr;
            // Visibility is judged relative to the window, so controls hidden for the older
            // version are left out of the measurements.
            if (!captioned || !control->isVisibleTo(window.get())) {
                continue;
            }
            const QRect area(control->mapTo(window.get(), QPoint()), control->size());
            EXPECT_TRUE(window->rect().contains(area)) << control->objectName().toStdString();
            const QSize needed = control->minimumSizeHint();
            EXPECT_GE(control->width(), needed.width()) << control->objectName().toStdString();
            EXPECT_GE(control->height(), needed.height()) << control->objectName().toStdString();
        }
        // All eight zone rows show without scrolling.
        auto* zones = Find<QScrollArea>("sclZones");
        EXPECT_EQ(zones->verticalScrollBar()->maximum(), 0) << version;
        EXPECT_EQ(zones->horizontalScrollBar()->maximum(), 0) << version;
    }
}

TEST_F(PanelStatusWindowTest, ArmAllCommandsReachEveryPartition) {
    Display();
    const struct {
        const char* button;
        int state;
        const char* text;
    } cases[] = {{"btnAwayArmAll", 2, "Away Armed"},
                 {"btnStayArmAll", 1, "Stay Armed"},
                 {"btnDisarmAll", 0, "Disarmed"}};
    for (const auto& c : cases) {
        Click(c.button);
        for (int p = 0; p < 8; ++p) {
            EXPECT_EQ(panel.arm[p], c.state) << c.button;
            EXPECT_EQ(PartitionText(p + 1), c.text) << c.button;
        }
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(window->Busy());
    EXPECT_TRUE(AllButtonsEnabled());
}

TEST_F(PanelStatusWindowTest, OnePartitionArmsThroughTheDialog) {
    // Partition 6 is armed beforehand to show that a change to partition 3 sends the other
    // partitions' states along unchanged.
    panel.arm[5] = 2;
    Display();
    ModalDialogDriver dialogs;
    // The dialog is modal and the click returns only after it has closed, so the answer has to be
    // lined up before the click.
    dialogs.Expect([](QWidget* d) { ModalDialogDriver::ClickButton(d, "btnPartitionStayArm"); });
    Click("btnArm3");
    EXPECT_EQ(panel.arm, (std::array<int, 8>{0, 0, 1, 0, 0, 2, 0, 0}));
    EXPECT_EQ(PartitionText(3), "Stay Armed");

    // Cancel and the close box change nothing and send nothing.
    panel.calls.clear();
    dialogs.Expect([](QWidget* d) { ModalDialogDriver::ClickButton(d, "btnCancel"); });
    Click("btnArm1");
    dialogs.Expect([](QWidget* d) { d->close(); });
    Click("btnArm2");
    EXPECT_EQ(panel.Count("SetPanelStatus"), 0);
    EXPECT_EQ(panel.arm, (std::array<int, 8>{0, 0, 1, 0, 0, 2, 0, 0}));
}

TEST_F(PanelStatusWindowTest, RefusedChangeNamesThePartitionsAndRetries) {
    Display();
    // These are indexes from 0, so the message has to name partitions 1 and 3. With one stuck
    // round the panel refuses the first attempt and accepts the retry.
    panel.stuck = {0, 2};
    panel.stuckRounds = 1;
    boxes.QueueAnswer(IDRETRY);
    Click("btnAwayArmAll");

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(
        boxes.Last().text,
        kUpdateError + " The following partitions failed to update: partition 1, partition 3.");
    EXPECT_EQ(boxes.Last().caption, "Error");
    EXPECT_EQ(boxes.Last().flags, MB_ICONERROR | MB_RETRYCANCEL);
    // The retry sends the whole range again and the panel takes it.
    EXPECT_EQ(panel.Count("SetPanelStatus"), 2);
    EXPECT_EQ(panel.arm, (std::array<int, 8>{2, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(PartitionText(1), "Away Armed");
}

TEST_F(PanelStatusWindowTest, CancelledRetryKeepsWhatThePanelReports) {
    Display();
    panel.stuck = {1};
    // A high number of rounds keeps the partition refusing for the whole test. After Cancel there
    // is no second send, and the window shows the panel's real state: partition 2 disarmed, the
    // others armed.
    panel.stuckRounds = 100;
    boxes.QueueAnswer(IDCANCEL);
    Click("btnStayArmAll");

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Last().text.endsWith("partition 2."));
    EXPECT_EQ(panel.Count("SetPanelStatus"), 1);
    EXPECT_EQ(PartitionText(1), "Stay Armed");
    EXPECT_EQ(PartitionText(2), "Disarmed");
    EXPECT_FALSE(window->Busy());
    EXPECT_TRUE(AllButtonsEnabled());
}

TEST_F(PanelStatusWindowTest, ZoneBypassTogglesTheZoneOfTheShownSet) {
    Display();
    Click("btnZoneSet2");
    // Row 3 of set 2 is zone (2 - 1) * 8 + 3 = 11, which is index 10 in the panel's array.
    Click("btnByp3");  // zone 11
    EXPECT_TRUE(panel.bypassed[10]);
    EXPECT_EQ(Find(QString("btnByp3"))->text(), "Un Bypass");
    EXPECT_TRUE(Find<QCheckBox>("chkZone3")->isChecked());
    EXPECT_EQ(Find(QString("btnZoneSet2"))->property("ImageIndex").toInt(), 0);

    Click("btnByp3");
    EXPECT_FALSE(panel.bypassed[10]);
    EXPECT_EQ(Find(QString("btnZoneSet2"))->property("ImageIndex").toInt(), 1);
    // A single zone never asks, even when the panel refuses.
    panel.refusedZoneRounds = 1;
    Click("btnByp3");
    EXPECT_FALSE(panel.bypassed[10]);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PanelStatusWindowTest, BypassAllAndItsFailureIsReported) {
    Display();
    Click("btnBypAll");
    for (bool zone : panel.bypassed) {
        EXPECT_TRUE(zone);
    }
    EXPECT_TRUE(boxes.Boxes().empty());

    panel.refusedZoneRounds = 1;
    boxes.QueueAnswer(IDRETRY);
    Click("btnUnBypAll");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Last().text, kUpdateError);
    EXPECT_EQ(boxes.Last().flags, MB_ICONERROR | MB_RETRYCANCEL);
    // One send for the bypass, one refused and one retried for the removal make three.
    EXPECT_EQ(panel.Count("SetZoneStatus"), 3);
    for (bool zone : panel.bypassed) {
        EXPECT_FALSE(zone);
    }
}

TEST_F(PanelStatusWindowTest, RestoreReturnsToTheStateOfTheLastShowing) {
    panel.arm = {1, 0, 2, 0, 0, 0, 0, 0};
    panel.bypassed[4] = true;
    Display();
    // Both commands change the panel and refresh the window, but they must not move the state that
    // Restore goes back to. That state is set when the window is shown.
    Click("btnDisarmAll");
    Click("btnBypAll");

    Click("btnRestorePanel");
    EXPECT_EQ(panel.arm, (std::array<int, 8>{1, 0, 2, 0, 0, 0, 0, 0}));
    for (int z = 0; z < 64; ++z) {
        EXPECT_EQ(panel.bypassed[z], z == 4) << z;
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PanelStatusWindowTest, RestoreSendsNothingThatWasNeverRead) {
    // Never shown: no initial status at all.
    Click("btnRestorePanel");
    EXPECT_EQ(panel.Count("SetPanelStatus"), 0);
    EXPECT_EQ(panel.Count("SetZoneStatus"), 0);

    // Shown with partitions read but no zone flags: only the partitions go back.
    PanelStatusRecord record = ReadRecord();
    // Zero bytes mean the zone flags were not read. Sending them back would clear the bypass of
    // zone 8, so the test sets that one in the panel and expects it to survive.
    std::memset(record.bypass, 0, sizeof(record.bypass));
    panel.bypassed[7] = true;
    window->DisplayStatus(&record);
    panel.calls.clear();
    Click("btnRestorePanel");
    EXPECT_EQ(panel.Count("SetPanelStatus"), 1);
    EXPECT_EQ(panel.Count("SetZoneStatus"), 0);
    EXPECT_TRUE(panel.bypassed[7]);
}

TEST_F(PanelStatusWindowTest, WhatARefreshDidNotReadShowsAsNotReadAndIsNotChangedAlone) {
    panel.arm[0] = 2;
    panel.bypassed[0] = true;
    panel.tamper[1] = true;
    Display();
    EXPECT_EQ(PartitionText(1), "Away Armed");

    // The away flags are still answered here, but a partition's state needs both flags, so a
    // missing stay answer is enough to make all eight unknown.
    panel.stayAnswers = false;
    panel.bypassAnswers = false;
    Click("btnRefreshStatus");
    for (int p = 1; p <= 8; ++p) {
        EXPECT_EQ(PartitionText(p), "Not read") << p;
    }
    EXPECT_EQ(Find<QCheckBox>("chkZone1")->checkState(), Qt::PartiallyChecked);
    // The tamper flags were read in the same refresh, so they keep showing real values next to the
    // bypass box, which is in its middle state.
    EXPECT_EQ(Find<QCheckBox>("chkZoneT2")->checkState(), Qt::Checked);
    EXPECT_EQ(Find<QCheckBox>("chkZoneT1")->checkState(), Qt::Unchecked);
    // One partition's or zone's change would send flags that were not read; the ALL commands
    // set every flag and stay offered.
    EXPECT_FALSE(Find("btnArm1")->isEnabled());
    EXPECT_FALSE(Find("btnByp1")->isEnabled());
    EXPECT_TRUE(Find("btnDisarmAll")->isEnabled());
    EXPECT_TRUE(Find("btnBypAll")->isEnabled());

    panel.stayAnswers = true;
    panel.bypassAnswers = true;
    Click("btnRefreshStatus");
    EXPECT_EQ(PartitionText(1), "Away Armed");
    EXPECT_EQ(Find<QCheckBox>("chkZone1")->checkState(), Qt::Checked);
    EXPECT_TRUE(AllButtonsEnabled());
    // Neither the incomplete refresh nor the complete one may send a change to the panel.
    EXPECT_EQ(panel.Count("SetPanelStatus") + panel.Count("SetZoneStatus"), 0);
}

TEST_F(PanelStatusWindowTest, CloseLeavesItDisabledUntilShownAgain) {
    Display();
    window->show();
    Click("btnPanelStatusClose");
    EXPECT_FALSE(window->isVisible());
    // Closing leaves the busy flag set on purpose: it blocks commands that arrive after the close
    // until the next showing clears it.
    EXPECT_TRUE(window->Busy());
    EXPECT_FALSE(Find(QString("btnRefreshStatus"))->isEnabled());
    Click("btnDisarmAll");  // disabled and busy: nothing happens
    // The direct call goes round the disabled button, so it is the busy flag alone that has to
    // stop the command.
    window->btnDisarmAllClick();
    EXPECT_EQ(panel.Count("SetPanelStatus"), 0);

    Display();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->Busy());
    EXPECT_TRUE(AllButtonsEnabled());
    EXPECT_EQ(Find<QLabel>("lblZone1")->text(), "Zone 1: ");
    Click("btnAwayArmAll");
    EXPECT_EQ(panel.arm[0], 2);
}

TEST_F(PanelStatusWindowTest, ClicksDuringAnOperationDoNothing) {
    Display();
    int reads = 0;
    // The fake panel calls this hook in the middle of a read, so the clicks inside it arrive while
    // the refresh is still running. The counter limits them to the first read.
    panel.duringRead = [&] {
        if (++reads == 1) {
            EXPECT_TRUE(window->Busy());
            EXPECT_FALSE(Find(QString("btnAwayArmAll"))->isEnabled());
            window->btnAwayArmAllClick();
            window->btnBypAllClick();
        }
    };
    Click("btnRefreshStatus");
    // The hook refers to a local of this test, so it is removed before that local goes away.
    panel.duringRead = nullptr;
    EXPECT_EQ(panel.Count("SetPanelStatus"), 0);
    EXPECT_EQ(panel.Count("SetZoneStatus"), 0);
    EXPECT_FALSE(window->Busy());
}

TEST_F(PanelStatusWindowTest, ACommandLeavesTheCursorItFound) {
    Display();
    Click("btnRefreshStatus");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A wait cursor the host holds outlives the window's own.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    Click("btnRefreshStatus");
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Taking off the host's cursor must leave none. If the window had left one of its own on Qt's
    // cursor stack, that one would still show here.
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PanelStatusWindowTest, AFailedFirstReadLeavesTheWindowUsable) {
    panel.duringRead = [] { throw std::runtime_error("port lost"); };
    PanelStatusRecord record = ReadRecord();
    // The exception goes through to the caller, yet the window must end up shown, enabled and idle
    // so that the user can refresh or close it.
    EXPECT_THROW(window->DisplayStatus(&record), std::runtime_error);
    panel.duringRead = nullptr;
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(window->Busy());
}

TEST_F(PanelStatusWindowTest, AProtocolFailureIsShownAndLeavesTheWindowIdle) {
    Display();
    panel.failSetPanelStatus = "Function pointer to SetPanelStatus in QOR*.DLL does not exist";
    // The failure of the send is turned into a single message box with the protocol's own text; it
    // does not leave the click as an exception.
    Click("btnAwayArmAll");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Last().text.toStdString(),
              "Function pointer to SetPanelStatus in QOR*.DLL does not exist");
    EXPECT_GE(panel.Count("GetPanelStatus"), 1);  // refreshed before passing it on
    EXPECT_FALSE(window->Busy());
    EXPECT_TRUE(AllButtonsEnabled());
}

TEST_F(PanelStatusWindowTest, PanelVersionDialogShowsTheIdentity) {
    // The identity is read by fixed positions: four characters at 0, four at 6, twelve at 12 and
    // four at 25. The copies add no end mark, so a field's length comes from its place.
    std::memcpy(panel.identity, "0103", 4);
    std::memcpy(panel.identity + 6, "0201", 4);
    std::memcpy(panel.identity + 12, "B00000001234", 12);
    std::memcpy(panel.identity + 25, "2.80", 4);
    const struct {
        std::function<TfrmPanelStatus*()> make;
        const char* caption;
    } cases[] = {
        {[] { return new TfrmPanelStatus(nullptr); }, "V90 Panel Version"},
        {[] { return new TfrmPanelStatusV40(nullptr); }, "V40 Panel Version"},
        {[] { return new TfrmPanelStatusV20(nullptr); }, "V20 Panel Version"},
    };
    for (const auto& c : cases) {
        window.reset(c.make());
        // A new window replaces the fixture's, so it needs the protocol set again before its first
        // command.
        window->SetProtocol(&panel);
        ModalDialogDriver dialogs;
        QString caption, hardware, bootloader, build, firmware;
        // The texts are copied out while the dialog is open, and they are compared once the click
        // has returned and the dialog is closed.
        dialogs.Expect([&](QWidget* d) {
            caption = d->windowTitle();
            hardware = d->findChild<QLabel*>("lblHWVer")->text();
            bootloader = d->findChild<QLabel*>("lblBootVer")->text();
            build = d->findChild<QLabel*>("lblBuildNo")->text();
            firmware = d->findChild<QLabel*>("lblFirmVer")->text();
            ModalDialogDriver::ClickButton(d, "btnOK");
        });
        Click("btnGetPanelVersion");
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(hardware, "0103");
        EXPECT_EQ(bootloader, "0201");
        EXPECT_EQ(build, "B00000001234");
        EXPECT_EQ(firmware, "2.80");
    }

    // No answer: no dialog (the driver fails the test on an unexpected one).
    panel.identityAnswers = false;
    ModalDialogDriver none;
    Click("btnGetPanelVersion");
    EXPECT_TRUE(none.UnexpectedDialogs().isEmpty());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PanelStatusWindowTest, EscapeLeavesTheWindowOpen) {
    // The window is not a dialog: only its Close button closes it.
    Display();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes straight to the window, so the test does not depend on which control has the
    // focus.
    QCoreApplication::sendEvent(window.get(), &escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->Busy());
    EXPECT_TRUE(AllButtonsEnabled());
}

}  // namespace
