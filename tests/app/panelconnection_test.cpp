/*
 * Drives the main window from the connection dialog to the disconnection and judges each run by
 * its message boxes, audit lines, plug-in calls and account state. A test sets the plug-in's
 * answers by call name, queues handlers for the dialogs and answers for the boxes, and only then
 * runs an action, because the dialogs run modally inside it. Tests that loop over a table clear
 * the shared log and box recorder between rows where they count, so that a count covers one row. A
 * lost link is reported by the watchdog itself in one test and by calling HandleLostLink with the
 * watchdog's current number in the others.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/formconnect.h"
#include "app/formmain.h"
#include "common/gui/messageboxflags.h"
#include "common/platform/clock.h"
#include "tests/app/appdatabase.h"
#include "tests/app/dialoganswers.h"
#include "tests/app/fakeguilayer.h"
#include "tests/app/fieldtext.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/kit/tempsettingsscope.h"

namespace corvane::app {
namespace {

using testing::Copy;
using testing::Text;
using testkit::ModalDialogDriver;

// Typed into the dialog as free text and expected back unchanged in the plug-in's log.
constexpr char kPort[] = "/dev/ttyS9";

// Connection handling of the main window over the fake plug-in: an open account (Seq 7, code
// "C7", client "Client") whose plug-in offers the direct link only unless a test says otherwise.
class PanelConnectionTest : public ::testing::Test {
protected:
    // The order counts: path and clock go into the environment before the window is built from it,
    // and the login handler is queued before the login that needs it. The audit mark and the
    // cleared recorder come last, so whatever the setup itself wrote or showed stays out of the
    // tests' checks.
    PanelConnectionTest() {
        environment_.databasePath = database_.FilePath();
        environment_.clock = &clock_;
        main_ = std::make_unique<TfrmMain>(environment_);
        testing::ExpectAdminLogin(dialogs_);
        EXPECT_TRUE(main_->LoginUser());
        log_ = std::make_shared<testing::FakePlugInLog>();
        // The window owns the fake layer, but the log is shared with the fixture, so a test can
        // still read the calls after the window has let the layer go.
        main_->GuiWrapper = std::make_unique<testing::FakeGUILayer>(log_);
        main_->AccountState().SessionState = kAccountOffline;
        main_->AccountState().OpenAccount.Seq = 7;
        Copy(main_->AccountState().OpenAccount.Code, u"C7");
        Copy(main_->AccountState().OpenAccount.Name, u"Client");
        Copy(main_->AccountState().OpenAccount.PanelTelNo, u"0123456789");
        // The account was put in place field by field and not through the window's own way of
        // opening one, so the actions are brought up to date by hand.
        main_->UpdateActions();
        auditStart_ = database_.LastAuditSeq();
        boxes_.Clear();
    }

    ~PanelConnectionTest() override {
        // Holds for each test without a check of its own: a handler left over means an expected
        // dialog never came, and an unexpected dialog is named in the failure.
        EXPECT_EQ(dialogs_.PendingHandlers(), 0u);
        EXPECT_TRUE(dialogs_.UnexpectedDialogs().isEmpty())
            << dialogs_.UnexpectedDialogs().join(";").toStdString();
    }

    // The next connection dialog: picks `kind` when given, types the port and connects.
    void ExpectConnectDialog(const QString& kind = QString(), bool doubleDial = false,
                             int rings = 2) {
        // The values are captured by copy, because the handler runs later, inside the modal
        // dialog, when this function has long returned.
        dialogs_.Expect([kind, doubleDial, rings](QWidget* dialog) {
            auto* kinds = dialog->findChild<QComboBox*>("cbxDeviceList");
            // Without a kind the dialog's own preselection stays, whatever it is.
            if (!kind.isEmpty()) {
                kinds->setCurrentIndex(kinds->findText(kind));
            }
            auto* ports = dialog->findChild<QComboBox*>("cbxPortList");
            ports->setEditText(QLatin1String(kPort));
            if (doubleDial) {
                dialog->findChild<QCheckBox*>("chkDoubleDial")->setChecked(true);
                dialog->findChild<QSpinBox*>("spnNumRings")->setValue(rings);
            }
            ModalDialogDriver::ClickButton(dialog, "btnPanelConnect");
        });
    }
    void ExpectCancelledDialog() {
        dialogs_.Expect(
            [](QWidget* dialog) { ModalDialogDriver::ClickButton(dialog, "btnConnectCancel"); });
    }

    std::vector<std::string> AuditLines() const { return database_.AuditLinesAfter(auditStart_); }
    std::vector<QString> Captions() const {
        std::vector<QString> captions;
        for (const auto& box : boxes_.Boxes()) {
            captions.push_back(box.caption);
        }
        return captions;
    }
    // Takes the permission from every group, not only the user's, and nothing puts it back: the
    // rest of the test runs without it. A table row that needs the right must therefore come
    // before one that removes it.
    void RemovePermission(const char* key) {
        database_.Exec(std::string("delete from UserGroupPermissions where Key = '") + key + "'");
    }
    // Lets queued reports reach the window until `done`. The watchdog's thread answers within
    // milliseconds, but a loaded host may not run it for a while: the bound is real time, as a
    // count of rounds passes in no time when no event is queued yet.
    void ProcessUntil(const std::function<bool()>& done) {
        // The steady clock is used because the window's own clock is a manual one that does not
        // advance by waiting. A passed deadline is not reported from here, so callers check the
        // awaited state themselves afterwards.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            std::this_thread::yield();
        }
    }

    // Members are destroyed in reverse order, so the window goes before the environment, dialog
    // driver, recorder, clock and database it works with. The environment holds the bare address
    // of the clock, which must not go first.
    testkit::TempSettingsScope settings_;
    testing::AppDatabase database_;
    platform::ManualClock clock_;
    testkit::MessageBoxRecorder boxes_;
    ModalDialogDriver dialogs_;
    AppEnvironment environment_ = DefaultEnvironment();
    std::unique_ptr<TfrmMain> main_;
    std::shared_ptr<testing::FakePlugInLog> log_;
    // Audit lines up to this number are left out of AuditLines; a table test moves the mark
    // forward to see one row's lines only.
    int64_t auditStart_ = 0;
};

// One way a connection attempt can end. The answers are keyed by plug-in call, and a call not
// named keeps the fake's default; throwing names the call that raises, or is empty. retried says
// that the connection dialog comes back after the failure and has to be cancelled.
struct OutcomeCase {
    const char* name;
    std::map<std::string, int> answers;
    std::string throwing;
    std::vector<QString> captions;
    std::vector<std::string> audit;
    int32_t state;
    int disconnects;
    bool retried;
};

TEST_F(PanelConnectionTest, EveryConnectOutcomeEndsAsItShould) {
    // Audit lines end with the account's number, code and name, parted by bars.
    const std::string tail = "7|C7|Client";
    const std::string ok = "Connection to panel succeeded " + tail;
    const std::string off = "Disconnection from panel " + tail;
    // A refused port is the one failure that closes no link, while a failed modem or a cancelled
    // attempt does. All answers to Authenticate other than success bring the dialog back; failures
    // before or after that step do not. Success is logged before the panel is identified, so a
    // missing panel ID leaves a success line, a failure line and a disconnection line in that
    // order.
    const std::vector<OutcomeCase> cases = {
        {"identified and valid",
         {{"RequiresIdentification", 1}},
         "",
         {},
         {ok},
         kConnected,
         0,
         false},
        {"no identification needed", {}, "", {}, {ok}, kConnected, 0, false},
        {"port failed",
         {{"ConnectPanel", 1}},
         "",
         {"Connect Failed"},
         {"Connection to panel failed (Comms failed) " + tail},
         kAccountOffline,
         0,
         false},
        {"modem failed",
         {{"ConnectPanel", 3}},
         "",
         {"Connect Failed"},
         {"Connection to panel failed (modem connect failed) " + tail, off},
         kAccountOffline,
         1,
         false},
        {"cancelled", {{"ConnectPanel", -1}}, "", {}, {off}, kAccountOffline, 1, false},
        {"codes refused",
         {{"Authenticate", 1}},
         "",
         {"Authentication Failed"},
         {"Connection to panel failed (Auth failed) " + tail, off},
         kAccountOffline,
         1,
         true},
        {"no reply",
         {{"Authenticate", 2}},
         "",
         {"Connect Failed"},
         {"Connection to panel failed (Unknown failure) " + tail, off},
         kAccountOffline,
         1,
         true},
        {"locked",
         {{"Authenticate", 3}},
         "",
         {"Authentication Failed Causing Panel Lock"},
         {"Connection to panel failed (Auth failed) and panel is now locked " + tail, off},
         kAccountOffline,
         1,
         true},
        {"installer busy",
         {{"Authenticate", 4}},
         "",
         {"Installer Busy"},
         {"Installer is busy on the panel " + tail, off},
         kAccountOffline,
         1,
         true},
        {"unknown answer still closes the link",
         {{"Authenticate", 9}},
         "",
         {},
         {off},
         kAccountOffline,
         1,
         true},
        {"no panel id",
         {{"RequiresIdentification", 1}, {"GetPanelID", 0}},
         "",
         {"Get panel ID Failed"},
         {ok, "Connection to panel failed (Get Panel ID failed) " + tail, off},
         kAccountOffline,
         1,
         false},
        {"panel refused",
         {{"RequiresIdentification", 1}, {"ValidatePanel", 0}},
         "",
         {},
         {ok, off},
         kAccountOffline,
         1,
         false},
        {"error after the link opened closes it",
         {},
         "Authenticate",
         {},
         {off},
         kAccountOffline,
         1,
         false},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        log_->answers = c.answers;
        log_->throwing = c.throwing;
        log_->calls.clear();
        boxes_.Clear();
        auditStart_ = database_.LastAuditSeq();
        // Set by hand so that each row starts offline, however the row before it ended.
        main_->AccountState().SessionState = kAccountOffline;
        main_->AccountState().PanelConnected = false;
        ExpectConnectDialog();
        // The dialog that comes back takes the second handler; without one it would count as
        // unexpected, and with one too many the pending check below would fail.
        if (c.retried) {
            ExpectCancelledDialog();
        }
        if (c.throwing.empty()) {
            main_->ConnectToPanel(false);
        } else {
            // The error reaches the caller, yet the checks below hold for it too: the link must be
            // closed, the status hidden and the window no longer busy by then.
            EXPECT_THROW(main_->ConnectToPanel(false), std::runtime_error);
        }
        EXPECT_EQ(Captions(), c.captions);
        EXPECT_EQ(AuditLines(), c.audit);
        EXPECT_EQ(main_->AccountState().SessionState, c.state);
        EXPECT_EQ(main_->AccountState().PanelConnected, c.state == kConnected);
        EXPECT_EQ(log_->Calls("DisconnectPanel"), c.disconnects);
        // The status is hidden once for each showing of the dialog, hence twice when it came back.
        EXPECT_EQ(log_->Calls("HideConnectStatus"), c.retried ? 2 : 1);
        EXPECT_FALSE(main_->Busy);
        EXPECT_EQ(dialogs_.PendingHandlers(), 0u);
        // A link left open here would meet the next row's connection attempt.
        if (main_->AccountState().PanelConnected) {
            main_->DisconnectFromPanel(0);
        }
    }
}

TEST_F(PanelConnectionTest, ValidatedConnectionReportsItsStepsAndStoresThePanelVersion) {
    log_->answers = {{"RequiresIdentification", 1}};
    // Places the version at its offset within the panel's identity, from where it has to find its
    // way into the account's PanelVersion.
    std::memcpy(log_->identity.text + PANEL_IDENTITY_VERSION_OFFSET, "2.80", 4);
    ExpectConnectDialog();
    main_->ConnectToPanel(false);
    EXPECT_EQ(QString::fromUtf16(main_->AccountState().OpenAccount.PanelVersion), "2.80");
    const std::vector<std::string> expected = {
        "Authenticating with the panel.",
        "Authentication successful.",
        "Retrieving the panel ID for validation.",
        "Updating the account information with panel version.",
        "Validating the panel version.",
        "Activating the Keep alive functionality.",
        "The panel is valid for this account."};
    // The whole vector is compared, so the order is part of the rule: the version is stored in the
    // account before the panel is validated, and the keep alive starts before the panel is
    // reported valid.
    EXPECT_EQ(log_->statusLines, expected);
    EXPECT_EQ(log_->Calls("ConnectedToPanel"), 1);
    EXPECT_EQ(log_->port, kPort);
    EXPECT_EQ(log_->params.directLink, 1);
    // The direct link runs at 19200 baud, whereas the modem test below expects 1200.
    EXPECT_EQ(log_->params.baudRate, 19200);
    EXPECT_EQ(main_->AccountState().ConnectionType, "Direct Connection");
    // The pause goes through the manual clock, which records it, so the test can check the half
    // second. A cancelled dialog makes the same single pause.
    EXPECT_EQ(clock_.Pauses(), std::vector<platform::Milliseconds>{platform::Milliseconds(500)});
}

// Both rows get the same answer from Authenticate. For M355 the firmware decides: 1.00 ends with a
// caption that has a full stop and with two status lines, 1.02 with the ordinary caption and one
// line more.
TEST_F(PanelConnectionTest, NoReplyAdviceDependsOnThePanel) {
    log_->answers = {{"Authenticate", 2}};
    const struct {
        const char* panel;
        const char16_t* firmware;
        QString caption;
        std::vector<std::string> status;
    } cases[] = {
        {"M355",
         u"1.00",
         "Connect Failed.",
         {"Authenticating with the panel.", "Panel communication error."}},
        {"M355",
         u"1.02",
         "Connect Failed",
         {"Authenticating with the panel.", "Panel returned unexpected response.",
          "Panel communication error."}},
    };
    for (const auto& c : cases) {
        std::strcpy(main_->AccountState().OpenPanel.Name, c.panel);
        Copy(main_->AccountState().OpenAccount.Firmware, c.firmware);
        // Status lines pile up in the log across attempts, so they are emptied for each row along
        // with the boxes.
        log_->statusLines.clear();
        boxes_.Clear();
        ExpectConnectDialog();
        // A missing reply brings the dialog back, as in the outcome table above.
        ExpectCancelledDialog();
        main_->ConnectToPanel(false);
        EXPECT_EQ(Captions(), std::vector<QString>{c.caption});
        EXPECT_EQ(log_->statusLines, c.status);
    }
}

TEST_F(PanelConnectionTest, ClosedDialogAsksOnlyTheCapabilitiesAndRestoresTheCursor) {
    ExpectCancelledDialog();
    main_->ConnectToPanel(false);
    // Works on a copy, so the log keeps its full sequence while the two unrelated calls are taken
    // out.
    std::vector<std::string> asked = log_->sequence;
    std::erase(asked, "CanBootloadPanel");  // the action rule's question
    std::erase(asked, "SetGUISize");        // the host panel's size as the layout settles
    // With the dialog cancelled, the plug-in is asked which link kinds it supports, in this order,
    // and is then told to hide the status. Any attempt to open a link would show up here as a
    // further call.
    EXPECT_EQ(asked,
              (std::vector<std::string>{"SupportsModemConnection", "SupportsDirectConnection",
                                        "SupportsNUBOConnection", "HideConnectStatus"}));
    EXPECT_TRUE(AuditLines().empty());
    // Qt keeps override cursors on a stack for the whole application, so one left behind would
    // cover every window until it is taken off.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(clock_.Pauses(), std::vector<platform::Milliseconds>{platform::Milliseconds(500)});
}

TEST_F(PanelConnectionTest, DefaultLinkKindPicksTheOfferedItem) {
    log_->answers = {{"SupportsModemConnection", 1}, {"SupportsNUBOConnection", 1}};
    const struct {
        int32_t defaultConn;
        QString selected;
    } cases[] = {{2, "NUBO Connection"}, {5, "KVR Modem"}, {-1, ""}};
    for (const auto& c : cases) {
        main_->AccountState().OpenAccount.DefaultConn = c.defaultConn;
        QString seen;
        QStringList offered;
        // Capturing by reference works here because the dialog is shown and closed within
        // ConnectToPanel, while both variables are still alive.
        dialogs_.Expect([&seen, &offered](QWidget* dialog) {
            auto* kinds = dialog->findChild<QComboBox*>("cbxDeviceList");
            seen = kinds->currentText();
            for (int i = 0; i < kinds->count(); ++i) {
                offered << kinds->itemText(i);
            }
            ModalDialogDriver::ClickButton(dialog, "btnConnectCancel");
        });
        main_->ConnectToPanel(false);
        EXPECT_EQ(seen, c.selected) << c.defaultConn;
        // The list is the same for each default and keeps a fixed order. The direct link is in it
        // without being named in the answers above.
        EXPECT_EQ(offered, QStringList({"KVR Modem", "Direct Connection", "NUBO Connection"}));
    }
}

TEST_F(PanelConnectionTest, CloudLinkNeedsAFifteenDigitImei) {
    log_->answers = {{"SupportsNUBOConnection", 1}};
    // Fourteen digits, sixteen digits, and fifteen characters of which the last is a letter are
    // refused: both the length and the kind of each character count.
    const struct {
        std::u16string imei;
        bool accepted;
    } cases[] = {{u"35345678901234", false},
                 {u"3534567890123456", false},
                 {u"35345678901234A", false},
                 {u"353456789012345", true}};
    for (const auto& c : cases) {
        Copy(main_->AccountState().OpenAccount.IMEINumber, c.imei);
        log_->calls.clear();
        boxes_.Clear();
        // One handler is enough for a refused number as well: the dialog does not come back after
        // the box.
        ExpectConnectDialog("NUBO Connection");
        main_->ConnectToPanel(false);
        // The number is checked before the link is opened, so a bad one never gets as far as
        // ConnectPanel.
        EXPECT_EQ(log_->Calls("ConnectPanel"), c.accepted ? 1 : 0);
        if (c.accepted) {
            EXPECT_EQ(log_->imei, "353456789012345");
            // This link kind is marked as slow for the plug-in.
            EXPECT_EQ(log_->params.slowLink, 1);
            // Closes the link so that the fixture ends the test offline.
            main_->DisconnectFromPanel(0);
        } else {
            EXPECT_EQ(boxes_.Last().caption, "Invalid IMEI Number");
        }
    }
}

TEST_F(PanelConnectionTest, RefusedCloudDestinationClosesTheLink) {
    log_->answers = {{"SupportsNUBOConnection", 1}, {"SetupNUBODestination", 0}};
    Copy(main_->AccountState().OpenAccount.IMEINumber, u"353456789012345");
    // ConnectPanel itself succeeds here; what fails is the step after it, so there is an open link
    // to close.
    ExpectConnectDialog("NUBO Connection");
    main_->ConnectToPanel(false);
    EXPECT_EQ(AuditLines(),
              (std::vector<std::string>{"Setting up of NUBO destination failed7|C7|Client",
                                        "Disconnection from panel 7|C7|Client"}));
    EXPECT_EQ(boxes_.Last().caption, "NUBO Setup Failed");
    // The destination is set up before the codes are sent, so a refusal ends the attempt without
    // any authentication.
    EXPECT_EQ(log_->Calls("Authenticate"), 0);
}

TEST_F(PanelConnectionTest, ModemLinkDialsOnlyAPlainTelephoneNumber) {
    log_->answers = {{"SupportsModemConnection", 1}};
    // In modem commands a carriage return ends the line, so text behind it would be read as
    // another command. Spaces, brackets, hyphens and the small letters w and p are refused as
    // well, while the last row passes with a plus sign, digits, a comma and a capital W.
    const struct {
        std::u16string number;
        bool dialled;
    } cases[] = {
        {u"0123;H0", false},
        {u"", false},
        {u"0123\rATZ", false},
        // What the protocol library would refuse to dial is refused here, by its own rule.
        {u"01234 567,89", false},
        {u"(01234)-567", false},
        {u"9w0123p4", false},
        {u"+4401234,567W89", true},
    };
    for (const auto& c : cases) {
        Copy(main_->AccountState().OpenAccount.PanelTelNo, c.number);
        log_->calls.clear();
        boxes_.Clear();
        // Five rings differ from the helper's default of two, so the count checked below must have
        // come from the dialog's field.
        ExpectConnectDialog("KVR Modem", true, 5);
        main_->ConnectToPanel(false);
        EXPECT_EQ(log_->Calls("ConnectPanel"), c.dialled ? 1 : 0);
        if (c.dialled) {
            EXPECT_STREQ(log_->params.telephone, "+4401234,567W89");
            // The plus sign, the comma and the letter count too: twelve digits and three signs
            // make 15.
            EXPECT_EQ(log_->params.telephoneLength, 15);
            EXPECT_EQ(log_->params.directLink, 0);
            EXPECT_EQ(log_->params.baudRate, 1200);
            EXPECT_EQ(log_->params.doubleDialRings, 5);
            main_->DisconnectFromPanel(0);
        } else {
            // A refused number is reported in a box and, like a bad IMEI, does not bring the
            // dialog back.
            EXPECT_EQ(boxes_.Last().caption, "Invalid Telephone Number");
        }
    }
}

TEST_F(PanelConnectionTest, WatchdogDisconnectsOnceWhenTheKeepAliveEnds) {
    // With these values the watchdog finds the keep alive ended and reports the loss unaided. The
    // tests below that start with 0 stay connected until they report a loss themselves.
    KeepAliveHandle keepAlive{1, 4};
    // The log holds the address of a local, so the connection has to be over before the test
    // returns.
    log_->keepAlive = &keepAlive;
    ExpectConnectDialog();
    main_->ConnectToPanel(false);
    ProcessUntil([this] { return !main_->AccountState().PanelConnected; });
    // Gives a second report the chance to arrive; without these rounds a doubled box or
    // disconnection could go unnoticed by the checks below.
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(main_->AccountState().SessionState, kAccountOffline);
    EXPECT_EQ(Captions(), std::vector<QString>{"Information"});
    EXPECT_EQ(boxes_.Last().text, "The panel disconnected unexpectedly.");
    EXPECT_EQ(log_->Calls("DisconnectPanel"), 1);
    EXPECT_EQ(AuditLines().back(), "Disconnection from panel 7|C7|Client");
    // The two actions change places with the connection: after the loss Connect is offered again
    // and Disconnect is hidden.
    EXPECT_TRUE(main_->Action("PnlConnectAction")->isVisible());
    EXPECT_FALSE(main_->Action("PnlDisconnectAction")->isVisible());
}

TEST_F(PanelConnectionTest, LostLinkWaitsForTheBusyWindowAndStaleReportsAreIgnored) {
    KeepAliveHandle keepAlive{0, 4};
    log_->keepAlive = &keepAlive;
    ExpectConnectDialog();
    main_->ConnectToPanel(false);
    // The number names this one connection's watch. It is 0 when nothing is watched, which would
    // make the stale report below meaningless, hence the assertion.
    const uint64_t first = main_->Watchdog->Current();
    ASSERT_NE(first, 0u);

    main_->SetBusy(true, false);
    // While the window is busy the report is only put off. Closing the link at once would pull it
    // from under the running work.
    main_->HandleLostLink(first);
    EXPECT_TRUE(main_->AccountState().PanelConnected);
    main_->SetBusy(false, false);
    // Leaving the busy state lets the report through, but it may come by way of the event queue,
    // so events are processed until it has been handled.
    ProcessUntil([this] { return !main_->AccountState().PanelConnected; });
    EXPECT_EQ(Captions(), std::vector<QString>{"Information"});

    ExpectConnectDialog();
    main_->ConnectToPanel(false);
    // The old number no longer matches the watch of the new connection, so a late report from the
    // first must not close the second.
    main_->HandleLostLink(first);
    EXPECT_TRUE(main_->AccountState().PanelConnected);
    main_->PnlDisconnectActionExecute();
    // The same late report after an ordinary disconnection must find nothing to close and show
    // nothing.
    main_->HandleLostLink(first);
    // One disconnection comes from the loss of the first link, the other from the user's action on
    // the second.
    EXPECT_EQ(log_->Calls("DisconnectPanel"), 2);
    EXPECT_EQ(Captions(), std::vector<QString>{"Information"});
}

// A transfer that fails because the link dropped: its failure is the one box; the lost link
// closes the connection without a second box on top of it.
TEST_F(PanelConnectionTest, ALinkLostDuringAFailedTransferClosesWithoutASecondBox) {
    KeepAliveHandle keepAlive{0, 4};
    log_->keepAlive = &keepAlive;
    ExpectConnectDialog();
    main_->ConnectToPanel(false);
    const uint64_t watch = main_->Watchdog->Current();
    ASSERT_NE(watch, 0u);
    // The loss arrives in the middle of the busy work, just before that work fails. It has to wait
    // for the end of the run, and the failure still has to reach the caller.
    EXPECT_THROW(main_->RunWhileBusy(false,
                                     [&] {
                                         main_->HandleLostLink(watch);
                                         throw std::runtime_error("An error occurred");
                                     }),
                 std::runtime_error);
    // The link is already closed when the failure comes out, before any further event is
    // processed.
    EXPECT_FALSE(main_->AccountState().PanelConnected);
    EXPECT_FALSE(main_->Busy);
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
    }
    // Not even the failure has a box here: RunWhileBusy passes the exception on, and showing it
    // would be up to its caller, which is this test.
    EXPECT_TRUE(Captions().empty());
    EXPECT_EQ(log_->Calls("DisconnectPanel"), 1);
}

// One course of the clock question at disconnection. set tells whether a clock was handed to the
// plug-in, which is also true when the panel refused it or the plug-in raised; captions lists the
// boxes in the order they were shown.
struct ClockOfferCase {
    const char* name;
    int supports;
    bool permitted;
    int answer;
    int setResult;  // -1: the plug-in raises
    std::vector<QString> captions;
    bool set;
};

TEST_F(PanelConnectionTest, DisconnectOffersTheComputersClockToPermittedUsers) {
    using namespace std::chrono;
    // 2026-03-04 10:15:59 local time.
    const QDateTime chosen(QDate(2026, 3, 4), QTime(10, 15, 59));
    // The question needs both the plug-in's support and the user's permission. The row without
    // permission stands last because RemovePermission cannot be undone within the test.
    const std::vector<ClockOfferCase> cases = {
        {"not supported", 0, true, IDYES, 1, {}, false},
        {"answered no", 1, true, IDNO, 1, {"Sync Panel Time"}, false},
        {"answered yes", 1, true, IDYES, 1, {"Sync Panel Time"}, true},
        {"panel refused", 1, true, IDYES, 0, {"Sync Panel Time", "Error"}, true},
        {"plug-in raised", 1, true, IDYES, -1, {"Sync Panel Time", "Error"}, true},
        {"no clock permission", 1, false, IDYES, 1, {}, false},
    };
    for (const ClockOfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.permitted) {
            RemovePermission(kSetTimePermission);
        }
        log_->answers = {{"SupportsDateTimeUpdate", c.supports}, {"SetPanelDateTime", c.setResult}};
        log_->throwing = c.setResult < 0 ? "SetPanelDateTime" : "";
        log_->clocks.clear();
        log_->calls.clear();
        // An answer queued for a question that was never asked must not survive into the next row:
        // the first row's yes would otherwise answer the second row's question.
        boxes_.Clear();
        ExpectConnectDialog();
        main_->ConnectToPanel(false);
        ASSERT_TRUE(main_->AccountState().PanelConnected);
        // The time is handed over as seconds since the epoch, which know no time zone, while the
        // check below expects the local hour, so the window has to convert it.
        clock_.SetWallTime(system_clock::time_point(seconds(chosen.toSecsSinceEpoch())));
        boxes_.QueueAnswer(c.answer);
        main_->PnlDisconnectActionExecute();
        EXPECT_EQ(Captions(), c.captions);
        // The link ends in each row, even when the clock was refused or setting it raised an
        // error.
        EXPECT_EQ(main_->AccountState().SessionState, kAccountOffline);
        EXPECT_EQ(log_->Calls("DisconnectPanel"), 1);
        ASSERT_EQ(log_->clocks.size(), c.set ? 1u : 0u);
        if (c.set) {
            const PanelDateTime& sent = log_->clocks.front();
            // The seconds do not round the minute up: 10:15:59 is sent as 10:15. Months count from
            // one, so March is 3.
            EXPECT_EQ((std::vector<int>{sent.hour, sent.minute, sent.day, sent.month, sent.year}),
                      (std::vector<int>{10, 15, 4, 3, 2026}));
        }
    }
}

TEST_F(PanelConnectionTest, DisconnectWithoutConnectRightIsRefusedExceptForTheFirmwareLink) {
    ExpectConnectDialog();
    main_->ConnectToPanel(false);
    // Taken away only once the link is open, so the refusal concerns the disconnection alone.
    RemovePermission(kConnectPermission);
    main_->PnlDisconnectActionExecute();
    EXPECT_TRUE(main_->AccountState().PanelConnected);
    EXPECT_EQ(boxes_.Last().text, "Access denied.");
    // The method behind the action does not ask for the right, so it can close the link that the
    // refused action left open.
    main_->DisconnectFromPanel(0);

    log_->canBootload = true;
    // The upgrade fails after its link was opened. That link must be closed although the user
    // still lacks the right to disconnect; otherwise nothing would end it.
    log_->throwing = "BootloadPanel";
    ExpectConnectDialog();
    EXPECT_THROW(main_->PnlFirmwareUpgradeActionExecute(), std::runtime_error);
    EXPECT_FALSE(main_->AccountState().PanelConnected);
    // The first is the direct call above, the second the end of the failed upgrade's link.
    EXPECT_EQ(log_->Calls("DisconnectPanel"), 2);
}

TEST_F(PanelConnectionTest, FirmwareUpgradeUsesABareDirectLink) {
    // The plug-in supports all three link kinds, so a list with one entry shows that the upgrade
    // itself narrows the choice.
    log_->answers = {{"SupportsModemConnection", 1}, {"SupportsNUBOConnection", 1}};
    log_->canBootload = true;
    QStringList offered;
    dialogs_.Expect([&offered](QWidget* dialog) {
        auto* kinds = dialog->findChild<QComboBox*>("cbxDeviceList");
        for (int i = 0; i < kinds->count(); ++i) {
            offered << kinds->itemText(i);
        }
        dialog->findChild<QComboBox*>("cbxPortList")->setEditText(QLatin1String(kPort));
        ModalDialogDriver::ClickButton(dialog, "btnPanelConnect");
    });
    main_->PnlFirmwareUpgradeActionExecute();
    EXPECT_EQ(offered, QStringList{"Direct Connection"});
    // The upgrade goes from the open link straight to BootloadPanel, without codes in between.
    EXPECT_EQ(log_->Calls("Authenticate"), 0);
    EXPECT_EQ(log_->Calls("BootloadPanel"), 1);
    EXPECT_EQ(log_->params.directOnly, 1);
    EXPECT_EQ(main_->Watchdog->Current(), 0u);
    EXPECT_EQ(main_->AccountState().SessionState, kAccountOffline);
    // The bare link leaves the same pair of audit lines as an ordinary connection.
    EXPECT_EQ(AuditLines(), (std::vector<std::string>{"Connection to panel succeeded 7|C7|Client",
                                                      "Disconnection from panel 7|C7|Client"}));

    log_->calls.clear();
    // Cancelling opens no link, so there is nothing to upgrade and nothing to close either.
    ExpectCancelledDialog();
    main_->PnlFirmwareUpgradeActionExecute();
    EXPECT_EQ(log_->Calls("BootloadPanel"), 0);
    EXPECT_EQ(log_->Calls("DisconnectPanel"), 0);

    // No dialog handler is queued: the refusal has to come before the dialog, which would
    // otherwise be reported as unexpected when the fixture ends.
    log_->canBootload = false;
    main_->PnlFirmwareUpgradeActionExecute();
    EXPECT_EQ(boxes_.Last().caption, "Firmware Upgrade not Supported.");
}

TEST_F(PanelConnectionTest, ClosingTheAccountClosesItsLinkFirst) {
    ExpectConnectDialog();
    main_->ConnectToPanel(false);
    // Closing the account has to end the link before the account is gone, since the audit line
    // still carries its number, code and name.
    main_->CloseClientAccount();
    EXPECT_EQ(log_->Calls("DisconnectPanel"), 1);
    EXPECT_EQ(AuditLines().back(), "Disconnection from panel 7|C7|Client");
    EXPECT_EQ(main_->AccountState().SessionState, kNoAccount);
}

// Also when the plug-in fails to close the link: nothing a panel or plug-in does keeps the
// program open.
TEST_F(PanelConnectionTest, ExitingWhileConnectedGoesThroughTheDisconnectAction) {
    log_->answers = {{"SupportsDateTimeUpdate", 1}};
    for (const char* throwing : {"", "DisconnectPanel"}) {
        SCOPED_TRACE(throwing);
        // The round before ended with no account open, so the state is put back to offline to
        // allow another connection.
        main_->AccountState().SessionState = kAccountOffline;
        // The fault is armed only after the connection stands, so it is cleared first and set
        // again below.
        log_->throwing.clear();
        log_->calls.clear();
        ExpectConnectDialog();
        main_->ConnectToPanel(false);
        ASSERT_TRUE(main_->AccountState().PanelConnected);
        log_->throwing = throwing;
        boxes_.Clear();
        // Answers are taken in the order they are queued, which has to match the order of the
        // boxes: leaving first, then the clock.
        boxes_.QueueAnswer(IDYES);  // exit with the account open
        boxes_.QueueAnswer(IDNO);   // keep the panel's clock
        // close returns true when the window accepted the closing, so a failing disconnection must
        // not turn it down.
        EXPECT_TRUE(main_->close());
        EXPECT_EQ(Captions(), (std::vector<QString>{"Question", "Sync Panel Time"}));
        // A failed disconnection is not tried again: there is one call in both rounds.
        EXPECT_EQ(log_->Calls("DisconnectPanel"), 1);
        EXPECT_EQ(main_->AccountState().SessionState, kNoAccount);
        // Gives the next round a fresh layer over the same log, as this closing ended the account
        // the old one served.
        main_->GuiWrapper = std::make_unique<testing::FakeGUILayer>(log_);
    }
}

// A plug-in whose disconnection fails (its goodbye went through a transport already let go)
// cannot keep the program connected: the link ends, the reason goes to the audit log, and
// Connect works as ever.
TEST_F(PanelConnectionTest, AFailedGoodbyeStillEndsTheConnection) {
    log_->answers = {{"SupportsDateTimeUpdate", 1}};
    ExpectConnectDialog();
    main_->ConnectToPanel(false);
    ASSERT_TRUE(main_->AccountState().PanelConnected);
    // Set after connecting, so that only the goodbye fails.
    log_->throwing = "DisconnectPanel";
    boxes_.Clear();
    boxes_.QueueAnswer(IDNO);
    EXPECT_NO_THROW(main_->PnlDisconnectActionExecute());
    // The clock question is the only box: the failed goodbye is not shown to the user.
    EXPECT_EQ(Captions(), std::vector<QString>{"Sync Panel Time"});
    EXPECT_EQ(main_->AccountState().SessionState, kAccountOffline);
    EXPECT_FALSE(main_->AccountState().PanelConnected);
    EXPECT_EQ(main_->Watchdog->Current(), 0u);
    EXPECT_TRUE(main_->Action("PnlConnectAction")->isVisible());
    // The usual disconnection line is written first and the reason for the failed goodbye after
    // it, with the plug-in's own message in brackets.
    EXPECT_EQ(AuditLines(), (std::vector<std::string>{
                                "Connection to panel succeeded 7|C7|Client",
                                "Disconnection from panel 7|C7|Client",
                                "Goodbye to panel failed (fault in DisconnectPanel) 7|C7|Client"}));

    // The next connection opens as the first did.
    log_->throwing.clear();
    ExpectConnectDialog();
    main_->ConnectToPanel(false);
    EXPECT_TRUE(main_->AccountState().PanelConnected);
}

// The boxes and the plug-in's disconnection process events: a lost link or a second Disconnect
// that arrives meanwhile closes nothing a second time, shows no box on top of another and
// writes one audit line.
TEST_F(PanelConnectionTest, ADisconnectionArrivingDuringAnotherClosesTheLinkOnce) {
    struct Case {
        const char* name;
        bool lostDuringQuestion;  // else: a second Disconnect inside the plug-in's disconnection
        int answer;
        std::vector<QString> captions;
    };
    // A link lost while the question is open makes its answer void: even a yes must not send a
    // clock, as there is no panel left to take it. The loss is told in a box of its own once the
    // question is closed.
    const Case cases[] = {
        {"link lost while asked, yes", true, IDYES, {"Sync Panel Time", "Information"}},
        {"link lost while asked, no", true, IDNO, {"Sync Panel Time", "Information"}},
        {"second disconnect", false, IDNO, {"Sync Panel Time"}},
    };
    log_->answers = {{"SupportsDateTimeUpdate", 1}};
    KeepAliveHandle keepAlive{0, 4};
    log_->keepAlive = &keepAlive;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectConnectDialog();
        main_->ConnectToPanel(false);
        ASSERT_TRUE(main_->AccountState().PanelConnected);
        // Each connection has a number of its own, so it is read again in each row.
        const uint64_t watch = main_->Watchdog->Current();
        log_->calls.clear();
        boxes_.Clear();
        auditStart_ = database_.LastAuditSeq();
        // Stops the callback from disconnecting again from within itself, which would never end if
        // the inner call reached the plug-in.
        bool again = false;
        if (c.lostDuringQuestion) {
            // The callback runs while a box is open, here to let the loss arrive before the
            // question has been answered.
            boxes_.WhileOpen([&](const testkit::RecordedMessageBox& box) {
                if (box.caption == "Sync Panel Time") {
                    main_->HandleLostLink(watch);
                }
            });
        } else {
            log_->onDisconnectPanel = [&] {
                if (!again) {
                    again = true;
                    // An answer stands ready in case the inner Disconnect asks about the clock;
                    // the captions below show that it does not.
                    boxes_.QueueAnswer(IDNO);
                    main_->PnlDisconnectActionExecute();
                }
            };
        }
        boxes_.QueueAnswer(c.answer);
        main_->PnlDisconnectActionExecute();
        // Both callbacks refer to variables of this loop round, so they are taken off before those
        // go out of scope.
        boxes_.WhileOpen(nullptr);
        log_->onDisconnectPanel = nullptr;

        EXPECT_EQ(Captions(), c.captions);
        for (const auto& box : boxes_.Boxes()) {
            // No other box was open when this one appeared; the loss waited for the question to
            // close.
            EXPECT_EQ(box.openBeneath, 0) << box.caption.toStdString();
        }
        EXPECT_EQ(log_->Calls("DisconnectPanel"), 1);
        EXPECT_EQ(log_->Calls("SetPanelDateTime"), 0);
        EXPECT_EQ(AuditLines(), std::vector<std::string>{"Disconnection from panel 7|C7|Client"});
        EXPECT_FALSE(main_->AccountState().PanelConnected);
        EXPECT_TRUE(main_->Action("PnlConnectAction")->isVisible());
    }
}

// The next connection is made and lost while the last loss's box is still open: that loss waits
// for the box, then closes the new link with a box of its own.
TEST_F(PanelConnectionTest, ALinkLostWhileTheLastLossIsShownClosesAfterIt) {
    KeepAliveHandle keepAlive{0, 4};
    log_->keepAlive = &keepAlive;
    ExpectConnectDialog();
    main_->ConnectToPanel(false);
    const uint64_t first = main_->Watchdog->Current();
    bool reconnected = false;
    // Acts on the first loss's box only. Without the flag the second loss's box would start a
    // third connection, and so on.
    boxes_.WhileOpen([&](const testkit::RecordedMessageBox& box) {
        if (box.caption == "Information" && !reconnected) {
            reconnected = true;
            ExpectConnectDialog();
            main_->ConnectToPanel(false);
            // The first box is still open at this point, so the report is put off and the new link
            // stays up for now.
            main_->HandleLostLink(main_->Watchdog->Current());
        }
    });
    main_->HandleLostLink(first);
    ASSERT_TRUE(reconnected);
    // By now the first box is closed; the loss that was put off gets its turn as events are
    // processed.
    ProcessUntil([this] { return !main_->AccountState().PanelConnected; });
    boxes_.WhileOpen(nullptr);
    EXPECT_FALSE(main_->AccountState().PanelConnected);
    EXPECT_EQ(Captions(), (std::vector<QString>{"Information", "Information"}));
    for (const auto& box : boxes_.Boxes()) {
        EXPECT_EQ(box.openBeneath, 0);
    }
    // One disconnection for each of the two links.
    EXPECT_EQ(log_->Calls("DisconnectPanel"), 2);
}

TEST_F(PanelConnectionTest, PanelActionsReachThePlugIn) {
    std::strcpy(main_->AccountState().OpenPanel.Name, "V90");
    Copy(main_->AccountState().OpenAccount.Firmware, u"2.80");
    // The event log opens without a connection; the plug-in is told so by connected being 0.
    main_->PnlEventLogActionExecute();
    EXPECT_EQ(log_->eventLog.connected, 0);
    EXPECT_EQ(log_->eventLog.accountSeq, 7);
    // The texts are passed by position, with the client's name first, then panel and firmware, and
    // the logged-in user before the account's code.
    EXPECT_EQ(log_->eventLogTexts,
              (std::vector<std::string>{"Client", "V90", "2.80", "", "admin", "C7"}));
    EXPECT_FALSE(main_->Busy);

    main_->PnlCheckPartialAreasActionExecute();
    main_->PnlUncheckAllPartialAreasActionExecute();
    // Checking and unchecking go through the same plug-in call, so the count covers both actions.
    EXPECT_EQ(log_->Calls("SetPartialCheckBoxes"), 2);
    main_->PnlStatusActionExecute();
    EXPECT_EQ(log_->Calls("DisplayPanelStatus"), 1);
    // Without the right the action stops before the plug-in, so the count below stays at 1.
    RemovePermission(kEditPanelPermission);
    main_->PnlStatusActionExecute();
    EXPECT_EQ(log_->Calls("DisplayPanelStatus"), 1);
    EXPECT_EQ(boxes_.Last().text, "Access denied.");
}

TEST_F(PanelConnectionTest, TheDebugCodesItemSaysWhetherTheCodesSectionIsTicked) {
    for (const auto& [answer, text] : {std::pair{1, "Checked"}, std::pair{0, "Unchecked"}}) {
        log_->answers = {{"AreCodesSelected", answer}};
        boxes_.Clear();
        main_->mnuDebugTestCodesSelectedClick();
        ASSERT_EQ(boxes_.Boxes().size(), 1u);
        EXPECT_EQ(boxes_.Last().text, QLatin1String(text));
    }
    // The log is not cleared between the rounds, so this is one question for each of them.
    EXPECT_EQ(log_->Calls("AreCodesSelected"), 2);
}

TEST_F(PanelConnectionTest, SetDateTimeActionAsksForRightAndSupportBeforeTheDialog) {
    log_->answers = {{"SupportsDateTimeUpdate", 0}};
    // No handler is queued yet: without the plug-in's support the action has to stop before its
    // dialog.
    main_->PnlSetDateTimeActionExecute();
    EXPECT_EQ(boxes_.Last().caption, "Remote Date/Time Update Not Supported");

    log_->answers = {{"SupportsDateTimeUpdate", 1}};
    bool shown = false;
    dialogs_.Expect([&shown](QWidget* dialog) {
        // Tells by the object name that the right dialog came up, then rejects it, which must set
        // nothing.
        shown = dialog->objectName() == "frmSetPanelTime";
        ModalDialogDriver::Reject(dialog);
    });
    main_->PnlSetDateTimeActionExecute();
    EXPECT_TRUE(shown);
    EXPECT_EQ(log_->Calls("SetPanelDateTime"), 0);

    // A plug-in failure while setting is shown and leaves the dialog open.
    log_->throwing = "SetPanelDateTime";
    bool stayedOpen = false;
    dialogs_.Expect([&stayedOpen](QWidget* dialog) {
        ModalDialogDriver::ClickButton(dialog, "btnPanelTimeSet");
        // Read right after the click, once the failure has been shown. The dialog is then rejected
        // by hand, because it would otherwise stay open and the action would not return.
        stayedOpen = dialog->isVisible();
        ModalDialogDriver::Reject(dialog);
    });
    main_->PnlSetDateTimeActionExecute();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxes_.Last().text, "fault in SetPanelDateTime");
    log_->throwing.clear();

    RemovePermission(kSetTimePermission);
    // Cleared so that the zero below speaks for the next call alone: the user's right is checked
    // before the plug-in is asked about its support.
    log_->calls.clear();
    main_->PnlSetDateTimeActionExecute();
    EXPECT_EQ(boxes_.Last().text, "Access denied.");
    EXPECT_EQ(log_->Calls("SupportsDateTimeUpdate"), 0);
}

}  // namespace
}  // namespace corvane::app
