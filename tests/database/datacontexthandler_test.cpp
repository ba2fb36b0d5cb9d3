// What every handler shares: last-error text, failed statements, transactions.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "database/accountconfighandler.h"
#include "database/accounthandler.h"
#include "database/actionloghandler.h"
#include "database/dorvocardhandler.h"
#include "database/dorvodoorhandler.h"
#include "database/dorvolevelhandler.h"
#include "database/eventloghandler.h"
#include "database/metadatahandler.h"
#include "database/panelconfighandler.h"
#include "database/panelhandler.h"
#include "database/skyra2remotehandler.h"
#include "database/templatedatahandler.h"
#include "database/templatehandler.h"
#include "database/useraccountshandler.h"
#include "database/usergrouppermissionshandler.h"
#include "database/usergroupshandler.h"
#include "database/usergroupsugpshandler.h"
#include "database/usershandler.h"
#include "tests/database/testdatabase.h"

namespace corvane::database {
namespace {

using testing::TestDatabase;

// Looks for a part of a message, so that a test does not depend on the engine's full wording. Both
// pointers must be non-null.
bool Contains(const char* text, const char* part) {
    return std::strstr(text, part) != nullptr;
}

// LastError is written on failure and left alone by later successes. Callers therefore have to
// judge a call by its return value, because the text may belong to an earlier one.
TEST(DataContextHandler, KeepsTheLastFailureAcrossLaterSuccesses) {
    TestDatabase db;
    CAccountHandler accounts(db.Handle());
    EXPECT_STREQ(accounts.LastError, "No Error");
    EXPECT_EQ(accounts.SelectAll(), 0);
    EXPECT_STREQ(accounts.LastError, "No Error");

    // Without its table a statement can no longer be prepared. SelectAll then returns 0, just as
    // it did for the empty table above, and LastError alone tells the two apart.
    db.Exec("DROP TABLE Accounts");
    EXPECT_EQ(accounts.SelectAll(), 0);
    EXPECT_TRUE(Contains(accounts.LastError, "no such table: Accounts")) << accounts.LastError;
    // A failed Insert returns 0 in place of a row key, and a failed delete returns false.
    EXPECT_EQ(accounts.Insert(Account{}), 0);
    EXPECT_FALSE(accounts.DeleteBySeq(1));

    // LastError belongs to the handler, not to the connection: a second handler on the same
    // database starts with "No Error" and leaves the text of the first untouched.
    CPanelHandler panels(db.Handle());
    EXPECT_EQ(panels.SelectAll(), 6);
    EXPECT_STREQ(panels.LastError, "No Error");
    EXPECT_TRUE(Contains(accounts.LastError, "no such table"));
}

TEST(DataContextHandler, UpdateAndDeleteReportAStatementThatDidNotComplete) {
    TestDatabase db;
    // The trigger lets the DELETE prepare normally and aborts it while it runs. A handler that
    // checked just the preparation would report success here.
    db.Exec(
        "CREATE TRIGGER keep_panels BEFORE DELETE ON Panels BEGIN SELECT RAISE(ABORT, "
        "'panels are kept'); END");
    CPanelHandler panels(db.Handle());
    ASSERT_EQ(panels.SelectAll(), 6);
    EXPECT_FALSE(panels.Delete(panels.Records.front()));
    EXPECT_STREQ(panels.LastError, "panels are kept");
    EXPECT_EQ(panels.SelectAll(), 6);

    // The change is made on a copy, and the name of the second row makes the UPDATE break the
    // unique rule while it runs.
    Panel renamed = panels.Records[0];
    std::strcpy(renamed.Name, panels.Records[1].Name);  // Name is unique
    EXPECT_FALSE(panels.Update(renamed));
    EXPECT_TRUE(Contains(panels.LastError, "UNIQUE")) << panels.LastError;
}

TEST(DataContextHandler, ALockedDatabaseFailsTheWriteWithTheEnginesMessage) {
    TestDatabase db;
    sqlite3* other = nullptr;
    // A second connection to the same file plays another program. The flags leave out
    // SQLITE_OPEN_CREATE, so a wrong path fails here instead of making a new file.
    ASSERT_EQ(sqlite3_open_v2(db.FilePath().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once and the transaction stays open, so a write on
    // the first connection is blocked until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO MetaData (Version) VALUES ('x');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The write waits for the lock no longer than it takes to fail here.
    sqlite3_busy_timeout(db.Handle(), 1);
    CAccountConfigHandler config(db.Handle());
    AccountConfig row{};
    row.Accounts_Seq = 1;
    EXPECT_EQ(config.Insert(row), 0);
    EXPECT_TRUE(Contains(config.LastError, "locked")) << config.LastError;
    // The text of the failed Insert would stay in LastError and satisfy the next check too.
    // Emptying it proves that DeleteByAccount wrote its own message.
    std::strcpy(config.LastError, "");
    EXPECT_FALSE(config.DeleteByAccount(1));
    EXPECT_TRUE(Contains(config.LastError, "locked")) << config.LastError;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

// The engine's files with one change: the first time a connection waits for a lock, `onWait`
// runs before the wait. Made the default while the object lives.
class WaitWatch {
public:
    // Copies the current default file layer, replaces its sleep function and registers the copy as
    // the default. A connection picks its file layer when it opens, so the object has to exist
    // before the database that is to be watched.
    explicit WaitWatch(std::function<void()> onWait) {
        base_ = sqlite3_vfs_find(nullptr);
        onWait_ = std::move(onWait);
        vfs_ = *base_;
        // The copy needs a name of its own to stand beside the original. pNext is the link SQLite
        // uses for its list of file layers, and the copied value would point into that list.
        vfs_.zName = "corvane-wait-watch";
        vfs_.pNext = nullptr;
        vfs_.xSleep = [](sqlite3_vfs*, int microseconds) {
            // The callback is taken out before it runs, so it runs once: at the first wait onWait_
            // becomes empty, and a second wait goes straight to the sleep.
            if (std::function<void()> first = std::exchange(onWait_, {})) {
                first();
            }
            // The sleep is passed on with the original layer, since base_'s function expects its
            // own object.
            return base_->xSleep(base_, microseconds);
        };
        // The 1 makes this layer the default, which connections that name no layer will use.
        sqlite3_vfs_register(&vfs_, 1);
    }
    // The callback may refer to local variables of a test, so it is dropped first. Registering
    // base_ again with 1 makes it the default once more, because SQLite makes no promise about
    // which layer follows a removed default. Connections opened through this layer must be closed
    // before this runs.
    ~WaitWatch() {
        onWait_ = {};
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    // SQLite keeps the address of vfs_, and the destructor unregisters it, so a copy would undo a
    // registration it never made.
    WaitWatch(const WaitWatch&) = delete;
    WaitWatch& operator=(const WaitWatch&) = delete;

private:
    // xSleep is a plain function pointer, so its lambda cannot capture anything and has to find
    // its state in static members. They are shared, so two objects must not live at the same time.
    static inline sqlite3_vfs* base_ = nullptr;
    static inline std::function<void()> onWait_;
    sqlite3_vfs vfs_{};
};

// Another program instance on the same file holds the write lock and ends its transaction while
// the program's write waits: the write goes through, and both are stored.
TEST(DataContextHandler, AWriteWaitsOutAShortLockOfAnotherInstance) {
    // The callback holds this variable by reference, so it sees the connection that is opened
    // further down.
    sqlite3* other = nullptr;
    bool released = false;
    // Declared before db, the watch is in place when the connections open and is destroyed after
    // db.
    const WaitWatch watch([&other, &released] {
        // The commit runs inside the wait of the blocked Insert, on the same thread. The lock is
        // thus released at a fixed point, with no second thread and no timing to rely on.
        released = sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    });
    TestDatabase db;
    ASSERT_EQ(sqlite3_open_v2(db.FilePath().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO MetaData (Version) VALUES ('x');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    CAccountConfigHandler config(db.Handle());
    AccountConfig row{};
    row.Accounts_Seq = 1;
    EXPECT_GT(config.Insert(row), 0) << config.LastError;
    // Shows that the Insert really had to wait: without a wait the callback would not have run and
    // released would still be false.
    EXPECT_TRUE(released);
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM MetaData WHERE Version = 'x'"), 1);
    // After the commit there is no transaction left and the error of this call is ignored. It
    // matters when the callback did not run, as it then ends the open transaction before the
    // close.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

// A transaction belongs to the connection, not to the handler that began it. One handler begins it
// here and another ends it, and the rows of both share its fate.
TEST(DataContextHandler, ARolledBackTransactionLeavesNothingOfAnyHandler) {
    TestDatabase db;
    CAccountHandler accounts(db.Handle());
    CAccountConfigHandler config(db.Handle());
    ASSERT_EQ(accounts.BeginTransaction(), SQLITE_OK);
    const int64_t account = accounts.Insert(Account{});
    ASSERT_GT(account, 0);
    AccountConfig row{};
    row.Accounts_Seq = account;
    ASSERT_GT(config.Insert(row), 0);
    ASSERT_EQ(config.RollbackTransaction(), SQLITE_OK);
    EXPECT_EQ(accounts.SelectAll(), 0);
    EXPECT_EQ(config.SelectByAccount(account), 0);

    ASSERT_EQ(config.BeginTransaction(), SQLITE_OK);
    ASSERT_GT(accounts.Insert(Account{}), 0);
    ASSERT_EQ(accounts.EndTransaction(), SQLITE_OK);
    EXPECT_EQ(accounts.SelectAll(), 1);
    // Ending a transaction that is not open returns an error code but leaves LastError alone, so
    // callers must check the code.
    EXPECT_NE(accounts.EndTransaction(), SQLITE_OK);  // none open
    EXPECT_STREQ(accounts.LastError, "No Error");
}

TEST(DataContextHandler, ClearEmptiesTheRowsAndKeepsTheirStorage) {
    TestDatabase db;
    CUserGroupsHandler groups(db.Handle());
    // Clearing before anything was selected must be harmless.
    groups.Clear();
    ASSERT_EQ(groups.SelectAll(), 1);
    // Measured while a row is loaded, so the later comparison shows that Clear kept the memory for
    // the next select.
    const size_t capacity = groups.Records.capacity();
    groups.Clear();
    EXPECT_TRUE(groups.Records.empty());
    EXPECT_EQ(groups.Records.capacity(), capacity);
}

// Runs every operation of a handler on the shipped schema; none may leave an engine message.
template <typename Handler>
void ExpectEveryOperationRuns(sqlite3* db, const char* name,
                              std::function<void(Handler&)> queries) {
    Handler handler(db);
    using Record = typename decltype(handler.Records)::value_type;
    // An empty record is enough, since the aim is to run each statement and not to store useful
    // data. Its type is taken from the handler's Records.
    Record record{};
    queries(handler);
    record.Seq = handler.Insert(record);
    handler.Update(record);
    handler.Delete(record);
    handler.Clear();
    // The results of the calls above are not checked one by one. LastError keeps a failure across
    // later successes, so a single look at the end covers them.
    EXPECT_STREQ(handler.LastError, "No Error") << name;
}

// A statement naming a table or column that the schema lacks fails when it is prepared and leaves
// a message. A new handler or query needs its line here to be covered.
TEST(DataContextHandler, EveryStatementPreparesAgainstTheShippedSchema) {
    TestDatabase db;
    auto* h = db.Handle();
    ExpectEveryOperationRuns<CAccountHandler>(h, "Accounts", [](auto& x) {
        x.SelectAll();
        x.DeleteBySeq(1);
    });
    ExpectEveryOperationRuns<CAccountConfigHandler>(h, "AccountConfig", [](auto& x) {
        x.SelectByAccount(1);
        x.DeleteByAccount(1);
    });
    ExpectEveryOperationRuns<CPanelHandler>(h, "Panels", [](auto& x) {
        x.SelectAll();
        x.SelectBySeq(1);
    });
    ExpectEveryOperationRuns<CPanelConfigHandler>(h, "PanelConfig", [](auto& x) {
        x.SelectByPanelAndVersion(1, "2.80");
        x.SelectByModelAndVersion("V90", "2.80");
    });
    ExpectEveryOperationRuns<CMetaDataHandler>(h, "MetaData", [](auto& x) { x.SelectAll(); });
    ExpectEveryOperationRuns<CUserGroupsHandler>(h, "UserGroups", [](auto& x) {
        x.SelectAll();
        x.SelectByName("x");
        x.SelectBySeq(1);
    });
    ExpectEveryOperationRuns<CUserGroupPermissionHandler>(h, "UserGroupPermissions", [](auto& x) {
        x.SelectAll();
        x.SelectByKey("x");
    });
    ExpectEveryOperationRuns<CUserGroupsUGPsHandler>(h, "UserGroups_UGPs",
                                                     [](auto& x) { x.SelectByGroup(1); });
    ExpectEveryOperationRuns<CUserAccountHandler>(h, "UsersAccounts", [](auto&) {});
    // The default cards have to be created and selected first, because front() on empty Records is
    // undefined.
    ExpectEveryOperationRuns<CDorvoCardHandler>(h, "DorvoCard", [](auto& x) {
        x.CreateDefaultCards(1);
        x.SelectByAccount(1);
        x.SaveCardName(x.Records.front());
        x.DeleteByAccount(1);
    });
    ExpectEveryOperationRuns<CDorvoDoorHandler>(h, "DorvoDoor", [](auto& x) {
        x.CreateDefaultDoors(1);
        x.SelectByAccount(1);
        x.DeleteByAccount(1);
    });
    ExpectEveryOperationRuns<CDorvoLevelHandler>(h, "DorvoLevel", [](auto& x) {
        x.SelectByAccount(1);
        x.SelectBySeq(1, 1);
    });
    ExpectEveryOperationRuns<CSkyra2RemoteHandler>(h, "SkyraRemote", [](auto& x) {
        x.InsertDefaults(1);
        x.SelectByAccount(1);
    });
    ExpectEveryOperationRuns<CEventLogHandler>(h, "EventLog", [](auto& x) {
        x.SelectByAccount(1);
        x.SelectDoorEvents(1, true, true, true, true, true, true, true, true);
        x.DeleteByAccountAndType(kPanelEventType, 1);
        x.DeleteByAccount(1);
    });
    ExpectEveryOperationRuns<CActionLogHandler>(h, "ActionLog", [](auto& x) {
        x.AddEntry("Start-up", 0, "16/12/2026", kSystemLine);
        x.SelectAll();
        x.SelectByType(0);
    });
    ExpectEveryOperationRuns<CTemplateHandler>(h, "Templates", [](auto& x) {
        x.SelectAll();
        x.SelectNonSystem();
    });
    ExpectEveryOperationRuns<CTemplateDataHandler>(h, "TemplateData",
                                                   [](auto& x) { x.SelectByTemplate(1); });

    // Users need a name and a password to be stored at all.
    CUserHandler users(h);
    // ExpectEveryOperationRuns inserts an empty record, which is no use for this table, so the
    // user operations are written out here.
    User user{};
    std::strcpy(user.Name, "someone");
    std::strcpy(user.Password, "$h1$stored");
    users.SelectAll();
    users.SelectByName("someone");
    EXPECT_TRUE(users.TableExists());
    user.Seq = users.Insert(user);
    EXPECT_GT(user.Seq, 0);
    EXPECT_TRUE(users.Update(user));
    EXPECT_TRUE(users.Delete(user));
    EXPECT_STREQ(users.LastError, "No Error");
}

// Both keys are too large for a signed 32-bit number. Cut to 32 bits, 5000000000 would turn into
// 705032704 and 4000000000 into -294967296.
TEST(DataContextHandler, RowKeysBeyondThirtyTwoBitsLoadWhole) {
    TestDatabase db;
    db.Exec(
        "INSERT INTO AccountConfig (Seq, Accounts_Seq, EEPROM_Address, Data, Type) VALUES "
        "(5000000000, 4000000000, 1, '1', 'D')");
    CAccountConfigHandler config(db.Handle());
    ASSERT_EQ(config.SelectByAccount(4000000000), 1);
    EXPECT_EQ(config.Records.front().Seq, 5000000000);
    EXPECT_EQ(config.Records.front().Accounts_Seq, 4000000000);
}

// Pins the memory layout of a handler: Records directly behind the vtable pointer, then Database,
// then LastError with 1024 bytes. Moving a member or adding one in front of Records breaks this
// test.
TEST(DataContextHandler, KeepsItsMembersInTheSharedOrder) {
    TestDatabase db;
    CPanelHandler panels(db.Handle());
    // Byte pointers make the differences below offsets in bytes.
    const auto* base = reinterpret_cast<const char*>(&panels);
    const auto* records = reinterpret_cast<const char*>(&panels.Records);
    const auto* database = reinterpret_cast<const char*>(&panels.Database);
    const auto* lastError = reinterpret_cast<const char*>(&panels.LastError);
    EXPECT_EQ(records - base, static_cast<std::ptrdiff_t>(sizeof(void*)));  // after the vtable
    EXPECT_LT(records, database);
    EXPECT_LT(database, lastError);
    EXPECT_EQ(sizeof(panels.LastError), 1024u);
    EXPECT_EQ(panels.Database, db.Handle());
}

}  // namespace
}  // namespace corvane::database
