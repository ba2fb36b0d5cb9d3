// The event-log window's callbacks as the plug-in gets them: they reach the main window's event
// list and open account, report a failed store to the user, and print a list view.
#include "app/eventlogcallbacks.h"

#include <gtest/gtest.h>

#include <QPrintPreviewDialog>
#include <QTreeWidget>
#include <cstring>
#include <memory>
#include <string>

#include "app/formmain.h"
#include "tests/app/appdatabase.h"
#include "tests/app/dialoganswers.h"
#include "tests/app/fakeguilayer.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/kit/tempsettingsscope.h"

namespace corvane::app {
namespace {

using testkit::ModalDialogDriver;

EventLog Event(const char* type, const char* description, int32_t door = 0) {
    // Zeroing the struct and copying at most one byte less than each array leaves the texts
    // terminated, even when one is cut short.
    EventLog e{};
    e.Accounts_Seq = 7;
    std::strncpy(e.EventType, type, sizeof e.EventType - 1);
    std::strncpy(e.EventDescription, description, sizeof e.EventDescription - 1);
    e.DoorInterface = door;
    return e;
}

// Logs in, opens account 7 and opens its event log through a real TfrmMain, with a fake plug-in
// layer that records what the window is given. Tests then call the recorded callbacks as a plug-in
// would and look at the database, the message boxes and the shared list.
class EventLogCallbacksTest : public ::testing::Test {
protected:
    EventLogCallbacksTest() {
        database_.Exec(
            "insert into Accounts (Seq, Panels_Seq, Code, Name, Firmware, FirmwareDisplay) "
            "values (7, 1, 'C-7', 'Smith', '2.80', '2.80')");
        database_.Exec(
            "insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) values (7, 0, "
            "0, 'D')");
        database_.Exec(
            "insert into EventLog (Accounts_Seq, EventType, EventDescription) values (7, "
            "'PANEL', 'stored panel'), (7, 'DORVO', 'stored door')");
        // The path has to be set before the main window is built from this environment.
        environment_.databasePath = database_.FilePath();
        main_ = std::make_unique<TfrmMain>(environment_);
        // Queued before LoginUser, since the modal login window blocks that call until something
        // answers it.
        testing::ExpectAdminLogin(dialogs_);
        // Not an ASSERT, because GoogleTest's fatal assertions return from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(main_->LoginUser());
        main_->ChooseClientAccount = [](TfrmMain&) { return std::optional<int64_t>(7); };
        main_->CreatePlugin = [this](const std::string&) {
            // log_ is null until the main window asks for its plug-in, so List() and the recorded
            // callbacks can be used only after that.
            log_ = std::make_shared<testing::FakePlugInLog>();
            return std::make_unique<testing::FakeGUILayer>(log_);
        };
        main_->AccOpenActionExecute();
        main_->PnlEventLogActionExecute();
        // Forgets boxes shown during the setup, so that a test counts just its own.
        boxes_.Clear();
    }

    std::string StoredRows() const {
        return database_.QueryText(
            "select group_concat(EventType || ':' || EventDescription, ',') from (select * from "
            "EventLog where Accounts_Seq = 7 order by Seq)");
    }
    // This is the list the callbacks work on, not a copy: appending to it stands for the plug-in
    // adding events it has received.
    std::vector<EventLog>& List() { return *log_->eventLog.events; }

    testkit::TempSettingsScope settings_;
    testing::AppDatabase database_;
    testkit::MessageBoxRecorder boxes_;
    ModalDialogDriver dialogs_;
    AppEnvironment environment_ = DefaultEnvironment();
    // Declared after the database and the dialog helpers, so the window is destroyed before them.
    std::unique_ptr<TfrmMain> main_;
    std::shared_ptr<testing::FakePlugInLog> log_;
};

TEST_F(EventLogCallbacksTest, TheWindowsCallbacksStoreForTheOpenAccount) {
    ASSERT_NE(log_->eventLog.storeEvents, nullptr);
    ASSERT_NE(log_->eventLog.loadDoorEvents, nullptr);
    ASSERT_EQ(List().size(), 2u);  // the account's stored events, handed to the window

    List().push_back(Event("PANEL", "read panel"));
    log_->eventLog.storeEvents();
    // The door event now comes first because storing replaces the account's panel rows: the old
    // one is removed and written again from the list under a later key, while the door row stays
    // in place.
    EXPECT_EQ(StoredRows(), "DORVO:stored door,PANEL:stored panel,PANEL:read panel");

    List().push_back(Event("DORVO", "read door", 1));
    log_->eventLog.loadDoorEvents(1, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(StoredRows(),
              "DORVO:stored door,PANEL:stored panel,PANEL:read panel,DORVO:read door");
    // The event just read is for door 1, the chosen one, yet it is absent too: the list comes back
    // with what was stored before this load.
    ASSERT_EQ(List().size(), 0u);  // the stored door event has door interface 0
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(EventLogCallbacksTest, AFailedStoreIsReportedAndStoresNothing) {
    // Refuses every insert from here on; the fixture's two rows are already in the table.
    database_.Exec(
        "create trigger refuse before insert on EventLog begin select raise(abort, 'disk "
        "full'); end");
    List().push_back(Event("PANEL", "read panel"));

    log_->eventLog.storeEvents();

    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().caption, "Error");
    EXPECT_TRUE(boxes_.Last().text.contains("disk full"));
    // The panel row still stands before the door row, unlike after a successful store, so its
    // removal was undone along with the failed insert.
    EXPECT_EQ(StoredRows(), "PANEL:stored panel,DORVO:stored door");
}

TEST_F(EventLogCallbacksTest, PrintingAListOpensItsPreview) {
    QTreeWidget list;
    list.setHeaderLabels({"Event"});
    auto* item = new QTreeWidgetItem(QStringList{"Alarm"});
    item->setCheckState(0, Qt::Checked);
    // The list takes ownership of the item, so nothing here deletes it.
    list.addTopLevelItem(item);
    QString shown;
    // The answer must be queued before printList, which opens the preview as a modal dialog;
    // closing it lets that call return.
    dialogs_.Expect([&shown](QWidget* dialog) {
        shown = dialog->metaObject()->className();
        dialog->close();
    });

    log_->eventLog.printList("Event Log", "Smith", &list);

    EXPECT_EQ(shown, "corvane::report::ReportPreviewDialog");
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(EventLogCallbacksTest, CallbacksAfterTheWindowWentDoNothing) {
    // Copied while the window exists, so the calls below use the very callbacks a plug-in would
    // still be holding after the window is gone.
    const ::StoreEventsCallback store = log_->eventLog.storeEvents;
    const ::PrintListCallback print = log_->eventLog.printList;
    main_.reset();
    store();
    // The null list shows that the call gives up before it touches its arguments.
    print("T", "", nullptr);
    EXPECT_EQ(EventLogCallbackWindow(), nullptr);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

}  // namespace
}  // namespace corvane::app
