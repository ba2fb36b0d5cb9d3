/*
 * Drives the main window through a panel session: it prepares an account, opens it, connects to
 * the simulator, works on the plug-in's pages, then saves and reopens to check what was kept. An
 * account comes either from database rows opened through the real plug-in or from a plug-in hosted
 * by the test and lent to the window. The steps share main_, the recorded message boxes and the
 * queued dialog answers, and an answer has to be queued before the action that asks for it.
 * Helpers with fatal assertions return early without stopping their caller, so callers test
 * HasFatalFailure() before going on.
 */
#include "tests/roadkit/roadwindowtest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <optional>

#include "app/formmain.h"
#include "binding/guiwrapper.h"
#include "common/gui/messageboxflags.h"
#include "common/security/basicencrypt.h"
#include "database/fieldtext.h"
#include "tests/app/borrowedguilayer.h"
#include "tests/app/dialoganswers.h"

namespace corvane::app::testing {

namespace {

// The boxes shown so far, for a failure's message.
std::string RoadBoxesShown(const testkit::MessageBoxRecorder& boxes) {
    std::string shown;
    for (const auto& box : boxes.Boxes()) {
        shown += " [" + box.caption.toStdString() + ": " + box.text.toStdString() + "]";
    }
    return shown;
}

}  // namespace

RoadValues RoadImageChanges(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
    RoadValues changes;
    // Stops at the shorter image and records the value from `after`: {1, 2, 3} against {1, 5}
    // gives {1: 5}.
    for (std::size_t a = 0; a < after.size() && a < before.size(); ++a) {
        if (after[a] != before[a]) {
            changes[int32_t(a)] = after[a];
        }
    }
    return changes;
}

// The rows go in before the window starts. The codes are then written through the window's own
// account handler, because they have to be scrambled first.
void RoadWindowTest::StartWindowWithAccount(const RoadAccount& road) {
    const std::string seq = std::to_string(kRoadAccountSeq);
    // Accounts refer to a panel by its Seq, so the name is resolved first; an unknown name gives
    // an empty text and ends the setup here.
    const std::string panel = database_.QueryText(
        std::string("select Seq from Panels where Name = '") + road.panel + "'");
    ASSERT_FALSE(panel.empty()) << road.panel;
    database_.Exec("insert into Accounts (Seq, Panels_Seq, Firmware, FirmwareDisplay) values (" +
                   seq + ", " + panel + ", '" + road.firmware + "', '" + road.firmware + "')");
    // The recursive query counts addresses from 0 to locations - 1, so 4 locations give rows 0, 1,
    // 2 and 3. `road.data` is inserted as SQL, not as a quoted value, which lets it compute a
    // different Data for each `a`.
    database_.Exec(
        "with recursive n(a) as (select 0 union all select a + 1 from n where a < " +
        std::to_string(road.locations - 1) +
        ") insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) select " + seq +
        ", a, " + road.data + ", 'D' from n");
    StartMainWindow();
    ASSERT_FALSE(HasFatalFailure());
    database::CAccountHandler& accounts = main_->Session()->Handlers().accounts;
    accounts.SelectAll();
    Account account = accounts.Records.at(0);
    // ScrambleAccount leaves an account already flagged as scrambled alone, so the flag is cleared
    // before clear text is written; otherwise the codes would be stored unscrambled.
    account.IsScrambled = 0;
    database::CopyToField16(account.Code, road.code);
    database::CopyToField16(account.Name, "Sim");
    database::CopyToField16(account.DownloadCode, road.download);
    database::CopyToField16(account.InstallerCode, road.installer);
    if (*road.telephone != '\0') {
        database::CopyToField16(account.PanelTelNo, road.telephone);
    }
    security::ScrambleAccount(account);
    accounts.Update(account);
    OpenThroughThePlugin(kRoadAccountSeq);
}

void RoadWindowTest::OpenThroughThePlugin(int64_t seq) {
    // `seq` is captured by value because the window calls this after the function has returned.
    main_->ChooseClientAccount = [seq](TfrmMain&) { return std::optional<int64_t>(seq); };
    // The module is released with its proxy, while the application still exists: the plug-in's
    // module-wide windows must not outlive it.
    main_->CreatePlugin = [](const std::string& tag) {
        return std::make_unique<GUIWrapper::CGUIWrapper>(tag, true);
    };
}

void RoadWindowTest::ConnectHostedAccount(const HostedRoadAccount& hosted) {
    const std::string firmware = hosted.firmware;
    database_.Exec(
        "insert into Accounts (Seq, Panels_Seq, Code, Name, Firmware, FirmwareDisplay) values (" +
        std::to_string(kRoadAccountSeq) + ", 1, '" + hosted.code + "', '" + hosted.name + "', '" +
        firmware + "', '" + firmware + "')");
    StartMainWindow();
    ASSERT_FALSE(HasFatalFailure());
    testhost::HostAccount account;
    account.moduleTag = hosted.moduleTag;
    account.firmware = firmware;
    account.imageLength = hosted.imageLength;
    // One zero byte for each location of the image.
    account.initialImage.assign(std::size_t(hosted.imageLength), 0);
    host_ = std::make_unique<testhost::PluginHost>(account);
    host_->Initialise();
    ASSERT_EQ(host_->Plugin().DisplayGUI(), 1);
    main_->GuiWrapper = std::make_unique<BorrowedGUILayer>(host_->Plugin());
    // The open action is not run on this path, so the state and the open account's fields that it
    // would lead to are set by hand. The download and installer codes exist only in this record;
    // the inserted row has none.
    main_->AccountState().SessionState = kAccountOffline;
    Account& open = main_->AccountState().OpenAccount;
    open.Seq = kRoadAccountSeq;
    open.Panels_Seq = 1;
    database::CopyToField16(open.Code, hosted.code);
    database::CopyToField16(open.Name, hosted.name);
    database::CopyToField16(open.Firmware, firmware);
    database::CopyToField16(open.DownloadCode, hosted.download);
    database::CopyToField16(open.InstallerCode, hosted.installer);
    main_->UpdateActions();
    // Queued first, since the dialog is answered while ConnectToPanel is still running.
    ExpectConnectDialog();
    main_->ConnectToPanel(false);
    ASSERT_EQ(main_->AccountState().SessionState, kConnected) << RoadBoxesShown(boxes_);
    // Drops the boxes shown while connecting, so a later ExpectNoBoxes reports only what the test
    // itself caused.
    boxes_.Clear();
}

QWidget* RoadWindowTest::TopLevelWindow(const char* name) {
    // Searches the whole application, not main_'s children, and includes hidden windows; the first
    // match wins.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name)) {
            return widget;
        }
    }
    return nullptr;
}

// Only queues the answer, so it must come before ConnectToPanel. The texts are captured by value
// because the handler runs later, when the dialog is up.
void RoadWindowTest::ExpectLink(const char* link) {
    const QString port = QString::fromStdString(DevicePath());
    const QString kind = QString::fromLatin1(link);
    dialogs_.Expect([port, kind](QWidget* dialog) {
        auto* kinds = dialog->findChild<QComboBox*>("cbxDeviceList");
        // An unknown link gives index -1, which leaves no device kind selected.
        kinds->setCurrentIndex(kinds->findText(kind));
        // Typed into the edit line, so the simulator's device need not be among the listed ports.
        dialog->findChild<QComboBox*>("cbxPortList")->setEditText(port);
        testkit::ModalDialogDriver::ClickButton(dialog, "btnPanelConnect");
    });
}

void RoadWindowTest::OpenAccount() {
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
}

void RoadWindowTest::Connect(const char* link) {
    ExpectLink(link);
    main_->ConnectToPanel(false);
    ASSERT_EQ(main_->AccountState().SessionState, kConnected) << RoadBoxesShown(boxes_);
}

void RoadWindowTest::OpenConnectAndReceive(const char* mainForm, const char* link) {
    OpenAccount();
    ASSERT_FALSE(HasFatalFailure());
    if (mainForm != nullptr) {
        ASSERT_NE(main_->findChild<QWidget*>(QString::fromLatin1(mainForm)), nullptr) << mainForm;
    }
    Connect(link);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(main_->GuiWrapper->ReadEEPROMData(0, 0), 1);
}

// Leaves the account open but offline; a test that goes on to send or receive must connect again.
void RoadWindowTest::ReopenAfterClosing(const char* mainForm) {
    main_->DisconnectFromPanel(0);
    boxes_.Clear();
    // The save question is asked inside the close action, so its answer has to be waiting already.
    boxes_.QueueAnswer(IDYES);
    main_->AccCloseActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kNoAccount);
    if (mainForm != nullptr) {
        // The plug-in's form must no longer be found under the main window once the account is
        // closed.
        EXPECT_EQ(main_->findChild<QWidget*>(QString::fromLatin1(mainForm)), nullptr) << mainForm;
    }
    boxes_.Clear();
    OpenAccount();
}

void RoadWindowTest::ShowPages(std::initializer_list<const char*> buttons) {
    for (const char* button : buttons) {
        auto* pageButton = main_->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(pageButton, nullptr) << button;
        ASSERT_TRUE(pageButton->isEnabled()) << button;
        pageButton->click();
    }
}

// Fatal assertions need a void function, so a missing button is reported with EXPECT and null is
// returned. A disabled button is reported too, but its click does nothing, and the page lookup
// that follows may then fail as well.
QWidget* RoadWindowTest::ShowPage(const char* button, const std::string& page) {
    auto* pageButton = main_->findChild<QPushButton*>(QLatin1String(button));
    EXPECT_NE(pageButton, nullptr) << button;
    if (pageButton == nullptr) {
        return nullptr;
    }
    EXPECT_TRUE(pageButton->isEnabled()) << button;
    pageButton->click();
    auto* shown = main_->findChild<QWidget*>(QString::fromStdString(page));
    EXPECT_NE(shown, nullptr) << page;
    return shown;
}

void RoadWindowTest::Edit(const char* page, const char* name, const char* text) {
    // Control finds nothing until the page has been built, so the page must be shown first.
    auto* line = Control<QLineEdit>(page, name);
    ASSERT_NE(line, nullptr) << name;
    // setText emits textChanged but not textEdited, so handlers tied to typing alone do not run.
    line->setText(QString::fromLatin1(text));
}

void RoadWindowTest::Tick(const char* page, const char* name, bool ticked) {
    auto* box = Control<QCheckBox>(page, name);
    ASSERT_NE(box, nullptr) << name;
    // Emits toggled, not clicked, and nothing at all when the box already has this state.
    box->setChecked(ticked);
}

void RoadWindowTest::ExpectNoBoxes() {
    for (const auto& box : boxes_.Boxes()) {
        // Non-fatal, so all the boxes are listed; clearing afterwards keeps a later call from
        // reporting them again.
        ADD_FAILURE() << box.caption.toStdString() << ": " << box.text.toStdString();
    }
    boxes_.Clear();
}

std::string RoadWindowTest::StoredAt(int32_t address) const {
    return database_.QueryText(
        "select Data from AccountConfig where Accounts_Seq = " + std::to_string(kRoadAccountSeq) +
        " and EEPROM_Address = " + std::to_string(address));
}

// Compares the image loaded by the reopened account, so the values must have survived the save and
// the load. Addresses outside `kept` are not checked.
void RoadWindowTest::ExpectKeptAfterReopening(const RoadValues& kept) {
    main_->AccSaveActionExecute();
    ReopenAfterClosing();
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& [address, value] : kept) {
        EXPECT_EQ(main_->AccountState().PanelData[std::size_t(address)], value)
            << "kept at " << address;
    }
}

}  // namespace corvane::app::testing
