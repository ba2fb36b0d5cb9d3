/*
 * Drives the connect dialog and the set-panel-time dialog as objects, filling their public widgets
 * and then clicking buttons or calling handlers directly. What the connect dialog remembers passes
 * through the settings store, so a test writes or reads settings around it, or builds a second
 * dialog to see what the first one left. The time dialog gets a hand-set clock and a fake plug-in
 * whose log records what was sent and supplies the answers. Refusals are read from the recorded
 * message boxes.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDir>
#include <QGuiApplication>
#include <QTimeEdit>
#include <chrono>

#include "app/formconnect.h"
#include "app/formsetpaneltime.h"
#include "common/platform/settingsstore.h"
#include "tests/app/fakeguilayer.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/tempsettingsscope.h"

namespace corvane::app {
namespace {

// The first and last entries are equal on purpose: a lookup of /dev/ttyS0 could give index 0 or 2,
// and a test below pins which.
const QStringList kPorts = {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyS0"};

class ConnectDialogTest : public ::testing::Test {
protected:
    testkit::TempSettingsScope settings_;
    testkit::MessageBoxRecorder boxes_;
};

// The direct kind's own setting is empty and /dev/gone is not in the list, so the expected index
// is 1 throughout, the place of LastComm's /dev/ttyUSB0.
TEST_F(ConnectDialogTest, KindPreselectsItsRememberedPortFallingBackToTheLastOne) {
    platform::WriteSetting("LastComm", "/dev/ttyUSB0");
    platform::WriteSetting("LastDirectComm", "");
    platform::WriteSetting("LastNUBOComm", "/dev/gone");
    TfrmConnect dialog(nullptr, kPorts);
    EXPECT_EQ(dialog.cbxPortList->currentIndex(), -1);
    dialog.cbxDeviceList->addItems({kModemLink, kDirectLink, kCloudLink});
    const struct {
        const char* kind;
        int port;
        bool doubleDial;
    } cases[] = {{kModemLink, 1, true}, {kCloudLink, 1, false}, {kDirectLink, 1, false}};
    for (const auto& c : cases) {
        dialog.cbxDeviceList->setCurrentText(c.kind);
        // The handler is called by hand after the selection, so the expectations do not depend on
        // which combo box signal is connected.
        dialog.cbxDeviceListChange();
        EXPECT_EQ(dialog.cbxPortList->currentIndex(), c.port) << c.kind;
        EXPECT_EQ(dialog.chkDoubleDial->isEnabled(), c.doubleDial) << c.kind;
    }
    platform::WriteSetting("LastDirectComm", "/dev/ttyS0");
    // A new dialog is needed here because a port box that already holds text keeps it when the
    // kind changes.
    TfrmConnect again(nullptr, kPorts);
    again.cbxDeviceList->addItem(kDirectLink);
    again.cbxDeviceListChange();
    EXPECT_EQ(again.cbxPortList->currentIndex(), 2);  // the last equal item
}

TEST_F(ConnectDialogTest, ASettingsStoreThatCannotBeWrittenIsShownAndTheDialogStaysOpen) {
    // The settings file's place is taken by a folder.
    ASSERT_TRUE(QDir().mkpath(settings_.ConfigFolder() + "/Velmar/Corvane2.conf"));
    TfrmConnect dialog(nullptr, kPorts);
    dialog.cbxDeviceList->addItem(kDirectLink);
    dialog.cbxDeviceList->setCurrentIndex(0);
    dialog.cbxPortList->setEditText("/dev/ttyS0");
    // Without this the dialog would be invisible anyway, and the visibility check after the click
    // would prove nothing.
    dialog.show();
    dialog.btnPanelConnect->click();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ConnectDialogTest, ConnectChecksKindAndPortAndRemembersTheChoice) {
    TfrmConnect dialog(nullptr, kPorts);
    dialog.cbxDeviceList->addItems({kModemLink, kDirectLink});
    // Qt selects the first item added to an empty combo box, so the selection is cleared to reach
    // the check for a missing kind.
    dialog.cbxDeviceList->setCurrentIndex(-1);
    dialog.btnPanelConnect->click();
    EXPECT_EQ(boxes_.Last().text, "Please select the connection method.");
    dialog.cbxDeviceList->setCurrentIndex(0);
    dialog.btnPanelConnect->click();
    EXPECT_EQ(boxes_.Last().caption, "No port specified.");
    EXPECT_EQ(dialog.result(), 0);
    // Both refused clicks must leave the settings untouched; the port is stored only with an
    // accepted choice.
    EXPECT_TRUE(platform::ReadSetting("LastComm").isEmpty());

    dialog.cbxPortList->setEditText("/dev/ttyACM7");
    dialog.btnPanelConnect->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(platform::ReadSetting("LastModemComm"), "/dev/ttyACM7");
    EXPECT_EQ(platform::ReadSetting("LastComm"), "/dev/ttyACM7");
    EXPECT_TRUE(platform::ReadSetting("LastDirectComm").isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ConnectDialogTest, ATypedPortThatIsNotListedIsOfferedAgainForItsKind) {
    {
        // This dialog is destroyed before the next one is built, so the typed port can reach the
        // second only through the settings.
        TfrmConnect dialog(nullptr, kPorts);
        dialog.cbxDeviceList->addItems({kModemLink, kDirectLink});
        dialog.cbxDeviceList->setCurrentIndex(1);
        dialog.cbxDeviceListChange();
        dialog.cbxPortList->setEditText("/dev/pts/7");
        dialog.btnPanelConnect->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    TfrmConnect again(nullptr, kPorts);
    again.cbxDeviceList->addItems({kModemLink, kDirectLink});
    again.cbxDeviceList->setCurrentIndex(1);
    again.cbxDeviceListChange();
    EXPECT_EQ(again.cbxPortList->currentText(), "/dev/pts/7");
    // A box the user filled already keeps its text.
    again.cbxPortList->setEditText("/dev/ttyS9");
    again.cbxDeviceList->setCurrentIndex(0);
    again.cbxDeviceListChange();
    EXPECT_EQ(again.cbxPortList->currentText(), "/dev/ttyS9");
}

TEST_F(ConnectDialogTest, DoubleDialTickSurvivesAChangeOfKind) {
    TfrmConnect dialog(nullptr, kPorts);
    dialog.cbxDeviceList->addItems({kModemLink, kDirectLink});
    dialog.cbxDeviceList->setCurrentIndex(0);
    dialog.cbxDeviceListChange();
    // click() does nothing on a disabled box, so the modem kind has to be chosen first.
    dialog.chkDoubleDial->click();
    EXPECT_TRUE(dialog.spnNumRings->isEnabled());
    dialog.cbxDeviceList->setCurrentIndex(1);
    dialog.cbxDeviceListChange();
    EXPECT_TRUE(dialog.chkDoubleDial->isChecked());
    EXPECT_FALSE(dialog.chkDoubleDial->isEnabled());
    // The ring count follows the tick, which is kept, and not the enabled state of the tick box.
    EXPECT_TRUE(dialog.spnNumRings->isEnabled());
}

TEST_F(ConnectDialogTest, SetPanelTimeSendsHourMinuteAndFullDateAndShowsWhatWasSet) {
    using namespace std::chrono;
    auto log = std::make_shared<testing::FakePlugInLog>();
    testing::FakeGUILayer plugin(log);
    platform::ManualClock clock;
    // The 59 seconds show that the time is cut and not rounded: 10:15:59 is sent and displayed as
    // 10:15.
    const QDateTime now(QDate(2026, 3, 4), QTime(10, 15, 59));
    clock.SetWallTime(system_clock::time_point(seconds(now.toSecsSinceEpoch())));
    TfrmSetPanelTime dialog(nullptr, plugin, clock);
    dialog.FormShow();
    dialog.btnPanelTimeSet->click();
    ASSERT_EQ(log->clocks.size(), 1u);
    const PanelDateTime& sent = log->clocks[0];
    EXPECT_EQ((std::vector<int>{sent.hour, sent.minute, sent.day, sent.month, sent.year}),
              (std::vector<int>{10, 15, 4, 3, 2026}));
    EXPECT_EQ(dialog.txtPanelTimeCurrentTime->text(), "10:15");
    EXPECT_EQ(dialog.txtPanelTimeCurrentDate->text(), "04/03/26");

    dialog.dtpPanelTimeSelect->setTime(QTime(23, 5));
    dialog.dtpPanelTimeDateSelect->setSelectedDate(QDate(2027, 12, 31));
    // An answer of 0 makes the plug-in call fail. The displayed time must then stay at 10:15,
    // although 23:05 is selected.
    log->answers["SetPanelDateTime"] = 0;
    dialog.btnPanelTimeSet->click();
    EXPECT_EQ(boxes_.Last().caption, "Error setting panel time");
    EXPECT_EQ(dialog.txtPanelTimeCurrentTime->text(), "10:15");
    log->answers["SetPanelDateTime"] = 1;
    dialog.btnPanelTimeSet->click();
    // The refused attempt is logged too: one first set, one failure and one success make three.
    EXPECT_EQ(log->clocks.size(), 3u);
    EXPECT_EQ(dialog.txtPanelTimeCurrentDate->text(), "31/12/27");

    // Reset puts the selectors back to the clock's time, which has not moved, and sends nothing,
    // so the log still holds three entries.
    dialog.btnPanelTimeResetClick();
    EXPECT_EQ(dialog.dtpPanelTimeSelect->time().hour(), 10);
    EXPECT_EQ(dialog.dtpPanelTimeDateSelect->selectedDate(), QDate(2026, 3, 4));
    EXPECT_EQ(log->clocks.size(), 3u);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace corvane::app
