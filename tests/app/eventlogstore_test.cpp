// Storing the event-log window's list: panel events replaced as a whole, door events stored once
// however often the panel's log is read, and no half-written store when a row fails.
#include "app/eventlogstore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "database/clientdatabase.h"
#include "tests/app/appdatabase.h"

namespace corvane::app {
namespace {

constexpr int64_t kAccount = 7;
constexpr int64_t kOtherAccount = 8;

EventLog Event(const char* type, const char* description, int32_t door = 0,
               int64_t account = kAccount) {
    EventLog e{};
    e.Accounts_Seq = account;
    std::strncpy(e.EventType, type, sizeof e.EventType - 1);
    std::strncpy(e.EventDescription, description, sizeof e.EventDescription - 1);
    std::strncpy(e.DateTime, "01/02/2026 10:11:12", sizeof e.DateTime - 1);
    e.EventCode = 3;
    e.DoorInterface = door;
    return e;
}

class EventLogStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        connection_ = std::make_unique<database::ClientDatabase>(
            database::ClientDatabase::Open(database_.FilePath()));
        handler_ = std::make_unique<database::CEventLogHandler>(connection_->Handle());
    }

    void Stored(const EventLog& e) { ASSERT_NE(handler_->Insert(e), 0); }

    // The account's stored rows as "type:description" in key order.
    std::string StoredRows(int64_t account = kAccount) const {
        return database_.QueryText(
            "select ifnull(group_concat(EventType || ':' || EventDescription, ','), '') from "
            "(select * from EventLog where Accounts_Seq = " +
            std::to_string(account) + " order by Seq)");
    }
    std::string Listed() const {
        std::string text;
        for (const EventLog& e : handler_->Records) {
            text += (text.empty() ? "" : ",") + std::string(e.EventType) + ":" + e.EventDescription;
        }
        return text;
    }
    // Makes every insert of `description` fail inside the engine.
    void FailInsertsOf(const std::string& description) {
        database_.Exec(
            "create trigger refuse before insert on EventLog when "
            "new.EventDescription = '" +
            description + "' begin select raise(abort, 'refused row'); end");
    }

    testing::AppDatabase database_;
    std::unique_ptr<database::ClientDatabase> connection_;
    std::unique_ptr<database::CEventLogHandler> handler_;
};

TEST_F(EventLogStoreTest, PanelEventsReplaceTheStoredOnesAndLeaveDoorEvents) {
    Stored(Event("PANEL", "old"));
    Stored(Event("DORVO", "door", 2));
    Stored(Event("PANEL", "other account", 0, kOtherAccount));
    handler_->Records = {Event("PANEL", "a"), Event("DORVO", "listed door", 1),
                         Event("PANEL", "b")};

    EXPECT_TRUE(StorePanelEvents(*handler_, kAccount).ok);

    EXPECT_EQ(StoredRows(), "DORVO:door,PANEL:a,PANEL:b");
    EXPECT_EQ(StoredRows(kOtherAccount), "PANEL:other account");
}

TEST_F(EventLogStoreTest, AListWithoutPanelEventsChangesNothing) {
    Stored(Event("PANEL", "old"));
    for (const auto& list : {std::vector<EventLog>{}, {Event("DORVO", "door", 1)}}) {
        handler_->Records = list;
        EXPECT_TRUE(StorePanelEvents(*handler_, kAccount).ok);
        EXPECT_EQ(StoredRows(), "PANEL:old");
    }
}

TEST_F(EventLogStoreTest, AFailedPanelRowLeavesTheStoredEventsAsTheyWere) {
    Stored(Event("PANEL", "old"));
    FailInsertsOf("bad");
    handler_->Records = {Event("PANEL", "a"), Event("PANEL", "bad")};

    const StoreOutcome outcome = StorePanelEvents(*handler_, kAccount);

    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.error.find("refused row"), std::string::npos);
    EXPECT_EQ(StoredRows(), "PANEL:old");
    // The connection is usable again: no transaction was left open.
    handler_->Records = {Event("PANEL", "c")};
    EXPECT_TRUE(StorePanelEvents(*handler_, kAccount).ok);
    EXPECT_EQ(StoredRows(), "PANEL:c");
}

TEST_F(EventLogStoreTest, DoorEventsReadTwiceAreStoredOnce) {
    Stored(Event("DORVO", "earlier", 1));
    // First read: the window appends what the panel holds to the list it has.
    handler_->Records = {Event("DORVO", "x", 1), Event("DORVO", "y", 2), Event("DORVO", "y", 2)};
    ASSERT_TRUE(LoadDoorEvents(*handler_, kAccount, {true, true}).ok);
    EXPECT_EQ(Listed(), "DORVO:earlier");  // the events stored before this read

    // Second read of the same log, appended to the list the first load handed back.
    handler_->Records.insert(handler_->Records.end(),
                             {Event("DORVO", "x", 1), Event("DORVO", "y", 2),
                              Event("DORVO", "y", 2), Event("DORVO", "z", 1)});
    ASSERT_TRUE(LoadDoorEvents(*handler_, kAccount, {true, true}).ok);

    EXPECT_EQ(StoredRows(), "DORVO:earlier,DORVO:x,DORVO:y,DORVO:y,DORVO:z");
    // By door, newest first within a door.
    EXPECT_EQ(Listed(), "DORVO:x,DORVO:earlier,DORVO:y,DORVO:y");
}

// Cards that differ only in their tenth digit are two events, and each keeps its number.
TEST_F(EventLogStoreTest, DoorEventsOfTenDigitCardsAreStoredWhole) {
    std::vector<EventLog> read;
    for (const char* card : {"4294967290", "4294967291", "4294967290"}) {
        read.push_back(Event("DORVO", "PERMITTED", 1));
        std::strncpy(read.back().DorvoCard, card, sizeof read.back().DorvoCard - 1);
    }
    handler_->Records = read;
    ASSERT_TRUE(LoadDoorEvents(*handler_, kAccount, {true}).ok);
    handler_->Records = {read[0], read[1]};  // read again: nothing new
    ASSERT_TRUE(LoadDoorEvents(*handler_, kAccount, {true}).ok);

    EXPECT_EQ(database_.QueryText("select group_concat(DorvoCard, ',') from (select DorvoCard "
                                  "from EventLog order by Seq)"),
              "4294967290,4294967291,4294967290");
    std::multiset<std::string> listed;
    for (const EventLog& e : handler_->Records) {
        listed.insert(e.DorvoCard);
    }
    EXPECT_EQ(listed, (std::multiset<std::string>{"4294967290", "4294967290", "4294967291"}));
}

TEST_F(EventLogStoreTest, NoDoorChosenEmptiesTheListAndStillStoresTheReadEvents) {
    Stored(Event("DORVO", "earlier", 1));
    handler_->Records = {Event("DORVO", "new", 3)};

    ASSERT_TRUE(LoadDoorEvents(*handler_, kAccount, {}).ok);

    EXPECT_TRUE(handler_->Records.empty());
    EXPECT_EQ(StoredRows(), "DORVO:earlier,DORVO:new");
}

TEST_F(EventLogStoreTest, AFailedDoorRowStoresNoneOfTheRead) {
    FailInsertsOf("bad");
    Stored(Event("DORVO", "earlier", 1));
    handler_->Records = {Event("DORVO", "good", 1), Event("DORVO", "bad", 1)};

    const StoreOutcome outcome = LoadDoorEvents(*handler_, kAccount, {true});

    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(StoredRows(), "DORVO:earlier");
    EXPECT_EQ(Listed(), "DORVO:earlier");
}

}  // namespace
}  // namespace corvane::app
