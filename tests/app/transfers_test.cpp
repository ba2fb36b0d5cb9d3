// Receiving, sending, the card and hub actions and the image dump of the main window over the
// fake plug-in: which plug-in calls run in which order, the audit lines, the codes read back into
// the account, and the guards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/formmain.h"
#include "common/gui/messageboxflags.h"
#include "common/platform/clock.h"
#include "common/security/basicencrypt.h"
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

// The account's Seq, Code and Name as the audit lines end with them. The window writes some
// messages with a blank after the Seq and others without, so both endings are kept and the
// expected lines are compared to the character.
constexpr char kTail[] = "7|C7|Client";
constexpr char kSpacedTail[] = "7 |C7|Client";
constexpr int32_t kImageLength = 10;

// Builds an expected audit line. For example Line("Upload to panel complete ") gives "Upload to
// panel complete 7|C7|Client"; the message brings its own trailing blank.
std::string Line(const std::string& message, bool spaced = false) {
    return message + (spaced ? kSpacedTail : kTail);
}

// A connected V90 account (Seq 7, code "C7", client "Client", codes 1111/2222 stored scrambled)
// with a 10-byte image and two more location rows than image bytes.
class TransfersTest : public ::testing::Test {
protected:
    // The database path and the clock go into the environment before the window is built from it,
    // and the login handler is queued before LoginUser opens the dialog it answers. Reset comes
    // last, so the calls and audit lines of the setup itself do not show up in a test.
    TransfersTest() {
        database_.Exec(
            "insert into Accounts (Seq, Panels_Seq, Code, Name, Firmware, FirmwareDisplay) "
            "values (7, 1, 'C7', 'Client', '2.80', '2.80')");
        environment_.databasePath = database_.FilePath();
        environment_.clock = &clock_;
        main_ = std::make_unique<TfrmMain>(environment_);
        testing::ExpectAdminLogin(dialogs_);
        EXPECT_TRUE(main_->LoginUser());
        // The log is shared with the fake plug-in: a test scripts answers through it and reads the
        // calls back from it. Its codes 4321 and 8765 differ from the account's 1111 and 2222, so
        // a read-back can be told from an untouched account.
        log_ = std::make_shared<testing::FakePlugInLog>();
        log_->installerCode = "4321";
        log_->downloadCode = "8765";
        main_->GuiWrapper = std::make_unique<testing::FakeGUILayer>(log_);
        Account& account = main_->AccountState().OpenAccount;
        account.Seq = 7;
        account.Panels_Seq = 1;
        Copy(account.Code, u"C7");
        Copy(account.Name, u"Client");
        Copy(account.Firmware, u"2.80");
        Copy(account.InstallerCode, u"1111");
        Copy(account.DownloadCode, u"2222");
        // A copy is scrambled and stored, so the row holds scrambled codes while OpenAccount stays
        // in clear. The tests compare the two separately.
        Account stored = account;
        security::ScrambleAccount(stored);
        main_->Session()->Handlers().accounts.Update(stored);
        const std::vector<uint8_t> image(kImageLength, 0);
        main_->AccountState().SetPanelData(image.data(), kImageLength);
        main_->AccountState().PanelDataLength = kImageLength;
        // 12 rows against 10 image bytes: code that sized its read by the rows would ask for 12
        // bytes and fail the GetCurrentData(10) expectations.
        main_->AccountState().Locations.resize(kImageLength + 2);
        const std::vector<uint8_t> dorvo(kDorvoDataLength, 0);
        main_->AccountState().SetDorvoData(dorvo.data());
        main_->AccountState().Skyra2Data.assign(2114, 0);
        main_->AccountState().SessionState = kConnected;
        main_->AccountState().PanelConnected = true;
        main_->UpdateActions();
        Reset();
    }

    // Runs for each test while the members are still alive. A queued dialog answer that was not
    // used, or a dialog that was not expected, fails the test even if its own checks passed.
    ~TransfersTest() override {
        EXPECT_EQ(dialogs_.PendingHandlers(), 0u);
        EXPECT_TRUE(dialogs_.UnexpectedDialogs().isEmpty())
            << dialogs_.UnexpectedDialogs().join(";").toStdString();
    }

    // Forgets the calls, boxes and lines so far.
    void Reset() {
        // The scripted answers, missing exports, throwing step and current image are left as they
        // are, so a loop that needs other ones must set them itself. Moving auditStart_ hides
        // older audit rows without deleting them.
        log_->sequence.clear();
        log_->transferCalls.clear();
        boxes_.Clear();
        auditStart_ = database_.LastAuditSeq();
    }

    // The plug-in calls in order, transfers with their arguments; the action-state refresh's
    // question about the firmware upload is left out.
    std::vector<std::string> Trace() const {
        // Merges two records of the same calls: sequence has the bare names, transferCalls the
        // transfers with arguments. With sequence ReadEEPROMData, SupportsDorvoControl and
        // transferCalls ReadEEPROMData(0,1), the result is ReadEEPROMData(0,1),
        // SupportsDorvoControl.
        std::vector<std::string> trace;
        std::size_t next = 0;
        for (const std::string& name : log_->sequence) {
            // The action rule's question and the host panel's size as the layout settles.
            if (name == "CanBootloadPanel" || name == "SetGUISize") {
                continue;
            }
            // next moves on only when the pending transfer matches, so both lists must be in call
            // order. The "(" in the prefix keeps a name from matching a longer one that begins
            // with it.
            if (next < log_->transferCalls.size() &&
                log_->transferCalls[next].rfind(name + "(", 0) == 0) {
                trace.push_back(log_->transferCalls[next++]);
            } else {
                trace.push_back(name);
            }
        }
        return trace;
    }

    std::vector<std::string> AuditLines() const { return database_.AuditLinesAfter(auditStart_); }

    std::vector<std::string> Boxes() const {
        // Joins caption and text as "caption: text", which is why the expected strings begin with
        // "Question: ", "Information: " or "Error: ".
        std::vector<std::string> boxes;
        for (const auto& box : boxes_.Boxes()) {
            boxes.push_back(box.caption.toStdString() + ": " + box.text.toStdString());
        }
        return boxes;
    }

    // The account row's installer code as stored (scrambled).
    std::string StoredInstallerCode() const {
        return database_.QueryText("select InstallerCode from Accounts where Seq = 7");
    }
    // Gives the text the row should hold for a code in clear. The other fields are left zero, so
    // comparing it with the stored row relies on the scrambled installer code not depending on
    // them.
    static std::string Scrambled(std::u16string_view code) {
        Account account{};
        Copy(account.InstallerCode, code);
        security::ScrambleAccount(account);
        return QString::fromStdU16String(Text(account.InstallerCode)).toStdString();
    }

    // Removes the key for whichever groups hold it. The key is pasted into the statement
    // unescaped, so pass plain literals without quotes. The constructor has already logged the
    // user in, so the refusals expected afterwards need the permission to be looked up when an
    // action runs.
    void RemovePermission(const char* key) {
        database_.Exec(std::string("delete from UserGroupPermissions where Key = '") + key + "'");
    }

    testkit::TempSettingsScope settings_;
    testing::AppDatabase database_;
    platform::ManualClock clock_;
    testkit::MessageBoxRecorder boxes_;
    ModalDialogDriver dialogs_;
    AppEnvironment environment_ = DefaultEnvironment();
    // Declared after the database, clock and environment, so it is destroyed before them. The
    // environment holds a plain pointer to clock_, which must outlive the window.
    std::unique_ptr<TfrmMain> main_;
    // Destroyed before main_, which does no harm: the fake was given its own shared pointer and
    // keeps the log alive until the window lets go of it.
    std::shared_ptr<testing::FakePlugInLog> log_;
    int64_t auditStart_ = 0;
};

const std::string kSendQuestion =
    "Question: This will overwrite all programmed locations on the Panel with Corvane location "
    "data! Do you want to continue?";
const std::string kSendCancelled =
    "Information: Sending to the panel was cancelled. The panel may hold only part of the data.";
const std::string kReceiveCancelled =
    "Information: Receiving from the panel was cancelled. The account's programming was not "
    "changed.";

// One transfer action with the plug-in's answers, and what must follow.
struct TransferCase {
    const char* name;
    void (TfrmMain::*action)();
    bool extended;
    // Keyed by plug-in call. For a transfer 1 is success, 0 failure and 2 a cancel; for a Supports
    // or Selected question 1 is yes. The cases rely on the defaults: an unlisted transfer succeeds
    // and an unlisted question is answered no.
    std::map<std::string, int> answers;
    std::vector<std::string> trace;
    std::vector<std::string> lines;
    std::vector<std::string> boxes;
    // True when the action must replace the installer code, both in the open account and in its
    // row.
    bool codesRead;
};

// The two directions treat the image step differently. A receive ends when the image read fails or
// is cancelled. A send ends on a cancel only: after a failed write it skips the codes but still
// sends hubs and cards. A cancelled image step also shows a box, while a cancelled card step is
// just marked in its audit line and the transfer goes on.
TEST_F(TransfersTest, EachTransferRunsItsStepsInOrderAndWritesItsLines) {
    const std::map<std::string, int> both = {{"SupportsDorvoControl", 1},
                                             {"SupportsSkyra2Control", 1}};
    // Map insert keeps keys that are already there, so an entry given in more wins over the one in
    // both.
    const auto with = [&both](std::map<std::string, int> more) {
        more.insert(both.begin(), both.end());
        return more;
    };
    // In the traces the first argument of the image transfers is 1 for a partial transfer and the
    // second follows NuboExtended: an extended full receive gives ReadEEPROMData(0,1), a plain
    // partial one ReadEEPROMData(1,0). The hub transfers carry the partial flag too, but the card
    // transfers get 0 even in a partial send.
    const auto receiveFull = &TfrmMain::PnlReceiveFullActionExecute;
    const auto receivePartial = &TfrmMain::PnlReceivePartialActionExecute;
    const auto sendFull = &TfrmMain::PnlSendFullActionExecute;
    const auto sendPartial = &TfrmMain::PnlSendPartialActionExecute;
    // The image step puts its result into the message, as in "Download from panel failed
    // 7|C7|Client". The card and hub steps keep one message and add " FAILED!" or " CANCELLED!"
    // after the account tail.
    const std::string received = Line("Download from panel complete ");
    const std::string receivedCards = Line("Download dorvo cards to panel ", true);
    const std::string receivedRemotes = Line("Download Remotes from  Sky-ra 2 Hub ");
    const std::string sent = Line("Upload to panel complete ");
    const std::string sentRemotes = Line("Upload Skyra 2 Remotes To Panel ", true);
    const std::string sentCards = Line("Upload dorvo cards to panel ", true);
    // The codes read back, then the account stored.
    const std::vector<std::string> codes = {"GetCurrentData(10)", "GetPanelCodes",
                                            "GetCurrentData(10)", "SupportsDorvoControl",
                                            "GetCurrentDorvoData"};
    // Appends b to a copy of a. The send cases use it to place the code read-back between the
    // image write and the hub and card steps, the point where it has to run.
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // clang-format off
    const std::vector<TransferCase> cases = {
        {"full receive asks no selection", receiveFull, true, both,
         {"ReadEEPROMData(0,1)", "SupportsDorvoControl", "ReadDorvoCardData(0)",
          "SupportsSkyra2Control", "BiDiReadData(0)", "GetCurrentSkyra2Data"},
         {received, receivedCards, receivedRemotes}, {}, false},
        {"partial receive skips the unticked cards; the hub read fails", receivePartial, false,
         with({{"isSkyraRemotesSelected", 1}, {"BiDiReadData", 0}}),
         {"ReadEEPROMData(1,0)", "SupportsDorvoControl", "isDorvoCardsSelected",
          "SupportsSkyra2Control", "isSkyraRemotesSelected", "BiDiReadData(1)",
          "GetCurrentSkyra2Data"},
         {received, receivedRemotes + " FAILED!"}, {}, false},
        {"receive without capabilities", receiveFull, false, {},
         {"ReadEEPROMData(0,0)", "SupportsDorvoControl", "SupportsSkyra2Control"},
         {received}, {}, false},
        {"failed image read ends the receive", receivePartial, false,
         with({{"ReadEEPROMData", 0}}),
         {"ReadEEPROMData(1,0)"},
         {Line("Download from panel failed ")}, {}, false},
        {"cancelled card read is marked", receiveFull, false,
         {{"SupportsDorvoControl", 1}, {"ReadDorvoCardData", 2}},
         {"ReadEEPROMData(0,0)", "SupportsDorvoControl", "ReadDorvoCardData(0)",
          "SupportsSkyra2Control"},
         {received, receivedCards + " CANCELLED!"}, {}, false},
        {"cancelled image read reads nothing more", receiveFull, false,
         with({{"ReadEEPROMData", 2}}),
         {"ReadEEPROMData(0,0)"},
         {Line("Download from panel cancelled ")}, {kReceiveCancelled}, false},
        {"full send: image, codes and row, hubs, cards", sendFull, true, both,
         join(join({"WriteEEPROMData(0,1)"}, codes),
              {"SupportsSkyra2Control", "BiDiWriteData(0)", "SupportsDorvoControl",
               "WriteDorvoCardData(0)"}),
         {sent, sentRemotes, sentCards}, {kSendQuestion}, true},
        {"partial send without codes; cards go in full; card write cancelled", sendPartial, false,
         with({{"isSkyraRemotesSelected", 1}, {"isDorvoCardsSelected", 1},
               {"WriteDorvoCardData", 2}}),
         {"WriteEEPROMData(1,0)", "AreCodesSelected", "SupportsSkyra2Control",
          "isSkyraRemotesSelected", "BiDiWriteData(1)", "SupportsDorvoControl",
          "isDorvoCardsSelected", "WriteDorvoCardData(0)"},
         {sent, sentRemotes, sentCards + " CANCELLED!"}, {kSendQuestion}, false},
        {"partial send with the codes ticked", sendPartial, false, with({{"AreCodesSelected", 1}}),
         join(join({"WriteEEPROMData(1,0)", "AreCodesSelected"}, codes),
              {"SupportsSkyra2Control", "isSkyraRemotesSelected", "SupportsDorvoControl",
               "isDorvoCardsSelected"}),
         {sent}, {kSendQuestion}, true},
        {"failed image write still sends hubs and cards", sendFull, false,
         with({{"WriteEEPROMData", 0}}),
         {"WriteEEPROMData(0,0)", "SupportsSkyra2Control", "BiDiWriteData(0)",
          "SupportsDorvoControl", "WriteDorvoCardData(0)"},
         {Line("Upload to panel failed "), sentRemotes, sentCards}, {kSendQuestion}, false},
        {"cancelled image write sends nothing more and reads no codes", sendFull, false,
         with({{"WriteEEPROMData", 2}}),
         {"WriteEEPROMData(0,0)"},
         {Line("Upload to panel cancelled ")}, {kSendQuestion, kSendCancelled}, false},
    };
    // clang-format on
    for (const TransferCase& c : cases) {
        SCOPED_TRACE(c.name);
        log_->answers = c.answers;
        // An earlier case may have left 4321 in the open account, which would hide a wrong
        // read-back in this one. The row is not put back; its present value is kept in
        // storedBefore, so a case without a read-back must leave it exactly as found.
        Copy(main_->AccountState().OpenAccount.InstallerCode, u"1111");
        const std::string storedBefore = StoredInstallerCode();
        main_->AccountState().NuboExtended = c.extended;
        Reset();
        ((*main_).*c.action)();
        EXPECT_EQ(Trace(), c.trace);
        EXPECT_EQ(AuditLines(), c.lines);
        // No answer is queued for the send question, and the expected traces rely on the
        // recorder's default letting the send go ahead.
        EXPECT_EQ(Boxes(), c.boxes);
        EXPECT_FALSE(main_->Busy);
        EXPECT_EQ(Text(main_->AccountState().OpenAccount.InstallerCode),
                  c.codesRead ? u"4321" : u"1111");
        EXPECT_EQ(StoredInstallerCode(), c.codesRead ? Scrambled(u"4321") : storedBefore);
    }
    // The download code is not put back between cases, so one check at the end is enough to show
    // that a send read it from the plug-in.
    EXPECT_EQ(Text(main_->AccountState().OpenAccount.DownloadCode), u"8765");
}

// A build that controls access through its pages but exports no card transfer: the full
// transfers leave the cards out and say so once, and no card operation is called.
TEST_F(TransfersTest, ABuildWithoutCardTransfersGetsANoteInsteadOfACall) {
    log_->answers = {{"SupportsDorvoControl", 1}};
    // The build still answers yes to SupportsDorvoControl, so having access control and having the
    // card transfer are two separate conditions here. The second one must be checked before the
    // call.
    log_->cardTransfers = false;
    const struct {
        void (TfrmMain::*action)();
        std::vector<std::string> boxes;
    } cases[] = {
        {&TfrmMain::PnlReceiveFullActionExecute,
         {"Information: The access cards were not received: the panel module of this firmware "
          "version has no card transfer. The account's doors and cards are kept as they are."}},
        {&TfrmMain::PnlSendFullActionExecute,
         {kSendQuestion,
          "Information: The access cards were not sent: the panel module of this firmware "
          "version has no card transfer."}},
    };
    for (const auto& c : cases) {
        Reset();
        ((*main_).*c.action)();
        EXPECT_EQ(Boxes(), c.boxes);
        for (const std::string& call : Trace()) {
            // The fragment matches both ReadDorvoCardData and WriteDorvoCardData, so one search
            // covers both directions.
            EXPECT_EQ(call.find("DorvoCardData"), std::string::npos) << call;
        }
        // Just the image step writes a line; the left-out cards are told to the user in the box
        // and leave no audit line.
        EXPECT_EQ(AuditLines().size(), 1u);
        EXPECT_FALSE(main_->Busy);
    }
}

// Builds whose row leaves exports out: the firmware 1.00 forwarder has neither access control nor
// remotes, the V40 2.60 forwarder controls access but cannot say whether the cards' section is
// ticked. No transfer calls an export the build lacks, each completes, and the send stores the
// codes it read back; a partial transfer leaves out a section whose tick cannot be asked.
TEST_F(TransfersTest, NoTransferCallsAnExportTheBuildLeavesOut) {
    const struct {
        const char* name;
        std::map<std::string, int> answers;
        // The transparent comparator lets contains look up a plain string literal without building
        // a std::string first.
        std::set<std::string, std::less<>> missing;
        // The card transfers expected over all four actions together, in the order of the actions
        // table. Only the two full transfers may contribute: the V40 build therefore lists one
        // read and one write, although the partial actions run as well.
        std::vector<std::string> fullCardCalls;
    } builds[] = {
        {"firmware 1.00 forwarder",
         {{"AreCodesSelected", 1}},
         {"GetCurrentDorvoData", "GetCurrentSkyra2Data", "isDorvoCardsSelected",
          "isSkyraRemotesSelected", "ReadDorvoCardData", "WriteDorvoCardData", "BiDiReadData",
          "BiDiWriteData"},
         {}},
        {"V40 2.60 forwarder",
         {{"AreCodesSelected", 1}, {"SupportsDorvoControl", 1}},
         {"isDorvoCardsSelected", "isSkyraRemotesSelected"},
         {"ReadDorvoCardData(0)", "WriteDorvoCardData(0)"}},
    };
    const std::pair<void (TfrmMain::*)(), const char*> actions[] = {
        {&TfrmMain::PnlReceiveFullActionExecute, "Download from panel complete "},
        {&TfrmMain::PnlReceivePartialActionExecute, "Download from panel complete "},
        {&TfrmMain::PnlSendFullActionExecute, "Upload to panel complete "},
        {&TfrmMain::PnlSendPartialActionExecute, "Upload to panel complete "},
    };
    for (const auto& build : builds) {
        SCOPED_TRACE(build.name);
        log_->answers = build.answers;
        log_->missing = build.missing;
        // Derived from the missing set so that the two settings cannot disagree: false for the
        // firmware 1.00 build, true for the V40 one.
        log_->cardTransfers = !build.missing.contains("ReadDorvoCardData");
        std::vector<std::string> cardCalls;
        for (const auto& [action, line] : actions) {
            // Put back before each action, so the 4321 found after the loop comes from the last
            // one, the partial send with its codes ticked.
            Copy(main_->AccountState().OpenAccount.InstallerCode, u"1111");
            Reset();
            // An exception is recorded as a failure of this action, and the remaining actions
            // still run.
            EXPECT_NO_THROW(((*main_).*action)());
            // Must stop the test here, because front() on an empty vector is undefined.
            ASSERT_FALSE(AuditLines().empty());
            // Only the first line is compared. The image step writes it in both builds, whereas
            // later lines depend on whether the build transfers cards.
            EXPECT_EQ(AuditLines().front(), Line(line));
            for (const std::string& call : Trace()) {
                if (call.find("DorvoCardData") != std::string::npos) {
                    cardCalls.push_back(call);
                }
            }
            EXPECT_FALSE(main_->Busy);
        }
        EXPECT_EQ(cardCalls, build.fullCardCalls);
        EXPECT_EQ(Text(main_->AccountState().OpenAccount.InstallerCode), u"4321");
        EXPECT_EQ(StoredInstallerCode(), Scrambled(u"4321"));
    }
}

// Both keys are removed so that one loop can cover receiving and sending. Exactly one box is
// expected, so the refusal has to come before the overwrite question of the send and hub actions,
// not after it.
TEST_F(TransfersTest, ARefusedKeyShowsOnlyAccessDenied) {
    RemovePermission("DL_CONFIG_PANEL");
    RemovePermission("UL_CONFIG_PANEL");
    log_->answers = {{"SupportsDorvoControl", 1}, {"SupportsSkyra2Control", 1}};
    for (void (TfrmMain::*handler)() :
         {&TfrmMain::PnlReceiveFullActionExecute, &TfrmMain::PnlReceivePartialActionExecute,
          &TfrmMain::PnlSendFullActionExecute, &TfrmMain::PnlSendPartialActionExecute,
          &TfrmMain::PnlSendDorvoCardsActionExecute, &TfrmMain::PnlReceiveDorvoCardsActionExecute,
          &TfrmMain::PnlSendBiDiActionExecute, &TfrmMain::PnlReceiveBiDiActionExecute}) {
        Reset();
        ((*main_).*handler)();
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Error: Access denied."});
        EXPECT_EQ(boxes_.Last().flags, MB_ICONERROR);
        EXPECT_TRUE(Trace().empty());
        EXPECT_TRUE(AuditLines().empty());
        EXPECT_FALSE(main_->Busy);
    }
}

TEST_F(TransfersTest, NoAtTheQuestionLeavesEverythingAlone) {
    log_->answers = {{"SupportsDorvoControl", 1}, {"SupportsSkyra2Control", 1}};
    struct Case {
        void (TfrmMain::*handler)();
        std::string question;
    };
    const std::vector<Case> cases = {
        {&TfrmMain::PnlSendFullActionExecute, kSendQuestion},
        {&TfrmMain::PnlReceiveBiDiActionExecute,
         "Question: This will overwrite all the existing backup with the current details the Sky "
         "ra 2 Hubs! Do you want to continue?"},
    };
    for (const Case& c : cases) {
        Reset();
        // Without this answer the recorder would let the action go ahead, as the other tests rely
        // on.
        boxes_.QueueAnswer(IDNO);
        ((*main_).*c.handler)();
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.question});
        EXPECT_EQ(boxes_.Last().flags, MB_YESNO | MB_ICONWARNING);
        EXPECT_TRUE(Trace().empty());
        EXPECT_TRUE(AuditLines().empty());
        EXPECT_EQ(Text(main_->AccountState().OpenAccount.InstallerCode), u"1111");
    }
}

// A step that throws is treated more strictly than one that returns 0: after a 0 from the card or
// hub read the transfer continues, while an exception ends it. The handler must still write the
// failed step's line, clear Busy and the wait cursor, and let the exception through to the caller.
TEST_F(TransfersTest, AFailingStepEndsTheBusyStateKeepsEarlierLinesWritesItsOwnAndPassesOn) {
    log_->answers = {{"SupportsDorvoControl", 1}, {"SupportsSkyra2Control", 1}};
    struct Case {
        void (TfrmMain::*handler)();
        // The plug-in call that throws, and below it the later call that must not be made once it
        // has.
        const char* throwing;
        std::vector<std::string> lines;
        const char* notReached;
        const char* textEnd;  // how the text that passes on ends
    };
    // Only a failed image read has to end its text with this sentence. By the time a card or hub
    // read throws, the image has already been received.
    const char* const kUnchanged = "The account's programming was not changed.";
    const std::vector<Case> cases = {
        {&TfrmMain::PnlReceiveFullActionExecute,
         "ReadEEPROMData",
         {Line("Download from panel failed ")},
         "ReadDorvoCardData",
         kUnchanged},
        {&TfrmMain::PnlReceiveFullActionExecute,
         "ReadDorvoCardData",
         {Line("Download from panel complete "),
          Line("Download dorvo cards to panel ", true) + " FAILED!"},
         "BiDiReadData",
         ""},
        {&TfrmMain::PnlReceiveFullActionExecute,
         "BiDiReadData",
         {Line("Download from panel complete "), Line("Download dorvo cards to panel ", true),
          Line("Download Remotes from  Sky-ra 2 Hub ") + " FAILED!"},
         "GetCurrentSkyra2Data",
         ""},
        {&TfrmMain::PnlSendFullActionExecute,
         "WriteEEPROMData",
         {Line("Upload to panel failed ")},
         "BiDiWriteData",
         ""},
        {&TfrmMain::PnlSendFullActionExecute,
         "BiDiWriteData",
         {Line("Upload to panel complete "),
          Line("Upload Skyra 2 Remotes To Panel ", true) + " FAILED!"},
         "WriteDorvoCardData",
         ""},
        {&TfrmMain::PnlSendDorvoCardsActionExecute,
         "WriteDorvoCardData",
         {Line("Upload dorvo cards to panel ", true) + " FAILED!"},
         "",
         ""},
        {&TfrmMain::PnlReceiveBiDiActionExecute,
         "BiDiReadData",
         {Line("Backup Skyra 2 detectors and remotes setting to database.", true) + " FAILED!"},
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.throwing);
        Reset();
        // Set anew for each case, since Reset does not clear it.
        log_->throwing = c.throwing;
        try {
            ((*main_).*c.handler)();
            // Reached only when the handler swallowed the exception. An exception of another type
            // is not caught here and fails the test by itself.
            ADD_FAILURE() << "nothing passed on";
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(std::string(error.what()).ends_with(c.textEnd)) << error.what();
        }
        EXPECT_EQ(AuditLines(), c.lines);
        EXPECT_EQ(log_->Calls(c.notReached), 0);
        EXPECT_FALSE(main_->Busy);
        // overrideCursor returns null when no override is set, so either none at all or one of
        // another shape counts as restored.
        const QCursor* cursor = QGuiApplication::overrideCursor();
        EXPECT_TRUE(cursor == nullptr || cursor->shape() != Qt::WaitCursor);
    }
    // What the send stored before the failure stands.
    EXPECT_EQ(Text(main_->AccountState().OpenAccount.InstallerCode), u"4321");
    EXPECT_EQ(StoredInstallerCode(), Scrambled(u"4321"));
}

TEST_F(TransfersTest, StoreCurrentDataStaysInsideTheImageAndScramblesOnlyTheRow) {
    log_->answers = {{"SupportsDorvoControl", 1}};  // the access block is taken too
    for (int i = 0; i < 30; ++i) {
        // 30 bytes, 100 to 129, against an image of 10: a store that took more than its length
        // would be seen in the image compared at the end.
        log_->currentImage.push_back(uint8_t(100 + i));
    }
    // Works on a copy with a new Code, so the test can tell that the record passed in is stored
    // and not the window's OpenAccount.
    Account account = main_->AccountState().OpenAccount;
    Copy(account.Code, u"C-New");
    security::ScrambleAccount(account);  // a scrambled record comes back in clear
    main_->StoreCurrentData(account);

    EXPECT_EQ(account.IsScrambled, 0);
    EXPECT_EQ(Text(account.Code), u"C-New");
    // Still 1111 although the plug-in offers 4321: storing alone does not read the codes back, the
    // send does that as a step of its own before it stores.
    EXPECT_EQ(Text(account.InstallerCode), u"1111");
    // The record is in clear again by now, so it is scrambled once more to get the text the row
    // must hold. This needs the scrambling to give the same output for the same input.
    Account expected = account;
    security::ScrambleAccount(expected);
    EXPECT_EQ(database_.QueryText("select Code from Accounts where Seq = 7"),
              QString::fromStdU16String(Text(expected.Code)).toStdString());
    // The image takes as many bytes as it has, though there are more location rows.
    EXPECT_EQ(log_->transferCalls, (std::vector<std::string>{"GetCurrentData(10)"}));
    EXPECT_EQ(log_->Calls("GetCurrentDorvoData"), 1);
    // Bytes 100 to 109, then one zero: PanelData keeps a zero byte behind the image, so it is 11
    // bytes long for a length of 10.
    std::vector<uint8_t> image(log_->currentImage.begin(), log_->currentImage.begin() + 10);
    image.push_back(0);
    EXPECT_EQ(main_->AccountState().PanelData, image);
}

TEST_F(TransfersTest, AnAccountRowThatCannotBeStoredIsReported) {
    database_.Exec(
        "create trigger refuse before update on Accounts begin select raise(abort, 'disk "
        "full'); end");
    // The open account itself is passed in. It must be in clear again after the failed update, or
    // the window would go on working with scrambled codes.
    main_->StoreCurrentData(main_->AccountState().OpenAccount);
    // Stops the test if there is no box, since the checks below read the last one.
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().caption, "Error");
    EXPECT_TRUE(boxes_.Last().text.contains("disk full"));
    EXPECT_EQ(main_->AccountState().OpenAccount.IsScrambled, 0);
}

// A card or hub action run on its own, with the single transfer it must make and its audit line
// before any mark. Shared by the two tests that follow.
struct DeviceCase {
    void (TfrmMain::*handler)();
    const char* call;
    std::string line;
};

// The hub actions have wordings of their own here, different from the lines the hub steps write
// inside a full or partial transfer.
std::vector<DeviceCase> DeviceCases() {
    return {
        {&TfrmMain::PnlSendDorvoCardsActionExecute, "WriteDorvoCardData(0)",
         Line("Upload dorvo cards to panel ", true)},
        {&TfrmMain::PnlReceiveDorvoCardsActionExecute, "ReadDorvoCardData(0)",
         Line("Download dorvo cards to panel ", true)},
        {&TfrmMain::PnlSendBiDiActionExecute, "BiDiWriteData(0)",
         Line("Upload Skyra 2 settings to the Hubs ", true)},
        {&TfrmMain::PnlReceiveBiDiActionExecute, "BiDiReadData(0)",
         Line("Backup Skyra 2 detectors and remotes setting to database.", true)},
    };
}

TEST_F(TransfersTest, CardAndHubActionsWriteTheirLineAndMarkACancel) {
    for (const DeviceCase& c : DeviceCases()) {
        SCOPED_TRACE(c.call);
        // Success, failure and cancel. Run on its own, an action that gets 0 writes the same line
        // as on success and only a 2 adds a mark, unlike the hub step of a receive, which marks a
        // 0 as " FAILED!".
        for (const int answer : {1, 0, 2}) {
            Reset();
            // Cuts the call at its bracket to get the key, so "BiDiReadData(0)" becomes
            // "BiDiReadData"; each call in the table must therefore contain one. No Supports
            // answer is given, and the actions are still expected to run.
            log_->answers = {{std::string(c.call, std::strchr(c.call, '(')), answer}};
            ((*main_).*c.handler)();
            EXPECT_EQ(log_->transferCalls, std::vector<std::string>{c.call});
            EXPECT_EQ(AuditLines(),
                      std::vector<std::string>{c.line + (answer == 2 ? " CANCELLED!" : "")});
            EXPECT_FALSE(main_->Busy);
        }
    }
}

TEST_F(TransfersTest, CardAndHubActionsNeedAConnectedIdleWindow) {
    const std::string notConnected = "Error: Connect to the panel first.";
    for (const DeviceCase& c : DeviceCases()) {
        SCOPED_TRACE(c.call);
        Reset();
        // A busy window ignores the action silently, whereas an unconnected one explains itself in
        // a box. The test clears the flag by hand because it set it.
        main_->Busy = true;  // inside another transfer
        ((*main_).*c.handler)();
        main_->Busy = false;
        EXPECT_TRUE(Boxes().empty());
        EXPECT_TRUE(log_->transferCalls.empty());

        for (const int32_t state : {kAccountOffline, kNoAccount}) {
            Reset();
            main_->AccountState().SessionState = state;
            main_->AccountState().PanelConnected = false;
            ((*main_).*c.handler)();
            EXPECT_EQ(Boxes(), std::vector<std::string>{notConnected});
            EXPECT_TRUE(log_->transferCalls.empty());
            EXPECT_TRUE(AuditLines().empty());
        }
        // Put back for the next device, whose busy check is meant to run on a connected window.
        main_->AccountState().SessionState = kConnected;
        main_->AccountState().PanelConnected = true;
    }

    // Without a plug-in only the busy state comes and goes.
    main_->GuiWrapper.reset();
    // The plug-in has been released by now, so the handlers must cope with a null GuiWrapper: no
    // audit line, and Busy false again at the end.
    for (const DeviceCase& c : DeviceCases()) {
        Reset();
        ((*main_).*c.handler)();
        EXPECT_TRUE(AuditLines().empty());
        EXPECT_FALSE(main_->Busy);
    }
}

// The image has 6621 bytes but only 2000 location rows, and a dump line has one slot for each row,
// not for each byte. The panel name and configuration are set first, as this test needs a V90
// panel at version 2.80 and not just the small default image.
TEST_F(TransfersTest, DumpAppendsOneMaskedLineADumpAndRefreshesTheImage) {
    constexpr int32_t kLength = 6621;
    constexpr int32_t kRows = 2000;
    std::strcpy(main_->AccountState().OpenPanel.Name, "V90");
    main_->Session()->Handlers().panelConfig.SelectByPanelAndVersion(1, "2.80");
    // Starts from an all-zero image, so the bytes found in PanelData afterwards must have come
    // from the plug-in.
    const std::vector<uint8_t> stale(kLength, 0);
    main_->AccountState().SetPanelData(stale.data(), kLength);
    main_->AccountState().PanelDataLength = kLength;
    main_->AccountState().Locations.resize(kRows);
    for (int32_t i = 0; i < kLength; ++i) {
        // Values run from 1 to 200 and are never zero, so each expected slot can be worked out
        // from its index: slot 1271 is 1271 % 200 + 1 = 72.
        log_->currentImage.push_back(uint8_t(i % 200 + 1));
    }
    const QString file = settings_.DataFolder() + "/Corvane/Log/EPROM_Dump.log";

    main_->actDumpEEPROMExecute();
    // The second dump must add to the log file and not replace it.
    main_->actDumpEEPROMExecute();

    EXPECT_EQ(log_->transferCalls,
              (std::vector<std::string>{"GetCurrentData(6621)", "GetCurrentData(6621)"}));
    EXPECT_TRUE(std::equal(log_->currentImage.begin(), log_->currentImage.end(),
                           main_->AccountState().PanelData.begin()));
    QFile dump(file);
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = dump.readAll().split('\r');
    ASSERT_EQ(lines.size(), 3);  // two lines, each ended by a carriage return
    EXPECT_TRUE(lines[2].isEmpty());
    constexpr int kStamp = 20;  // "dd/mm/yyyy hh:mm:ss "
    // The length is given because the text contains zero bytes; without it the array would end
    // after the star.
    const QByteArray masked("*\0\0\0", 4);
    for (int l = 0; l < 2; ++l) {
        const QByteArray& line = lines[l];
        // 20 + 4 * 2000 = 8020 bytes. Checked before the slots are cut out, since mid past the end
        // would return a short piece.
        ASSERT_EQ(line.size(), kStamp + 4 * kRows);
        // A slot is the value in decimal, filled up with zero bytes to four. The index counts from
        // 0.
        const auto slot = [&line](int index) { return line.mid(kStamp + 4 * index, 4); };
        EXPECT_EQ(slot(0), QByteArray("1\0\0\0", 4));
        EXPECT_EQ(slot(1271), QByteArray("72\0\0", 4));  // the code length: no secret
        // Installer, download and maintenance codes, first and last user-code bytes.
        for (const int secret : {1275, 1277, 1278, 1279, 1363, 1365, 1594, 1977}) {
            EXPECT_EQ(slot(secret), masked) << secret;
        }
        // The first slot after the user codes is open again: 1978 % 200 + 1 = 179. Together with
        // the masked slot 1977 it fixes where the masking ends.
        EXPECT_EQ(slot(1978), QByteArray("179\0", 4));
    }
}

// The Receive and Send buttons look as at rest after a transfer chosen from their drop-down
// menu, also when the button was left marked under the pointer as the pointer went on to the
// menu: the busy spell hides and shows the buttons, which clears no such mark by itself.
TEST_F(TransfersTest, TheDropDownButtonsRestAfterATransferFromTheirMenu) {
    // The window must be shown and its events handled first, so that the buttons have their final
    // size and place for the pictures and the clicks.
    main_->show();
    QCoreApplication::processEvents();
    const struct {
        const char* button;
        const char* item;
        const char* call;
    } cases[] = {{"btnReceive", "PnlReceiveFullAction", "ReadEEPROMData(0,0)"},
                 {"btnSend", "PnlSendPartialAction", "WriteEEPROMData(1,0)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto* button = main_->findChild<QToolButton*>(QLatin1String(c.button));
        ASSERT_NE(button, nullptr);
        // Taken before the pointer event, as the picture the button must return to.
        const QImage rest = button->grab().toImage();
        // A made-up enter event leaves the button marked as under the pointer without moving a
        // real one. No leave event is sent, so the mark stays until the window clears it.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(button, &enter);
        ASSERT_TRUE(button->underMouse());
        Reset();
        QAction* item = main_->findChild<QAction*>(QLatin1String(c.item));
        // Queued before the click because the open menu runs its own event loop: the click on the
        // button does not return until the menu closes, so only a timer can choose the item.
        QTimer::singleShot(0, [item] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(item).center());
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(log_->transferCalls.front(), c.call);
        EXPECT_FALSE(button->underMouse());
        EXPECT_FALSE(button->isDown());
        // Compares the pictures pixel by pixel, which also catches a highlight that the two flags
        // above do not show.
        EXPECT_TRUE(button->grab().toImage() == rest);
    }
}

}  // namespace
}  // namespace corvane::app
