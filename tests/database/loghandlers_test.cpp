// The stored event logs and the audit log.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/actionloghandler.h"
#include "database/eventloghandler.h"
#include "database/fieldtext.h"
#include "tests/database/testdatabase.h"

namespace corvane::database {
namespace {

using testing::TestDatabase;

// Builds an event with fixed code, time and card. The braces zero the rest, so Seq is 0 and the
// reserve texts are empty until a test sets them.
EventLog Event(int64_t account, const char* type, int32_t door, const std::string& text) {
    EventLog e{};
    e.Accounts_Seq = account;
    CopyToField(e.EventType, type);
    e.DoorInterface = door;
    e.EventCode = 17;
    CopyToField(e.EventDescription, text);
    CopyToField(e.DateTime, "01/02/2026 10:11:12");
    CopyToField(e.DorvoCard, "00001234");
    return e;
}

// Reduces the events to their descriptions in loaded order, so one comparison checks both which
// events came back and how they were sorted.
std::vector<std::string> Descriptions(const std::vector<EventLog>& events) {
    std::vector<std::string> texts;
    for (const EventLog& e : events) {
        texts.emplace_back(e.EventDescription);
    }
    return texts;
}

TEST(EventLogHandler, RoundTripsAnEventAndUpdatesEveryColumn) {
    TestDatabase db;
    CEventLogHandler events(db.Handle());
    EventLog e = Event(1, "DORVO", 3, "Access granted");
    CopyToField(e.Reserve1, "r1");
    CopyToField(e.Reserve2, "r2");
    CopyToField(e.Reserve3, "r3");
    // Insert returns the new key, and the test stores it in the record itself so that the later
    // Update and Delete refer to this row.
    e.Seq = events.Insert(e);
    ASSERT_GT(e.Seq, 0) << events.LastError;

    CopyToField(e.DorvoCard, "4294967295");  // the largest card number, ten digits
    CopyToField(e.Reserve3, "changed");
    e.EventCode = 200;
    ASSERT_TRUE(events.Update(e));
    ASSERT_EQ(events.SelectByAccount(1), 1);
    // Refers into Records, so it is read only before the next select replaces them.
    const EventLog& loaded = events.Records.front();
    EXPECT_EQ(loaded.Seq, e.Seq);
    EXPECT_STREQ(loaded.DateTime, "01/02/2026 10:11:12");
    EXPECT_STREQ(loaded.EventType, "DORVO");
    EXPECT_EQ(loaded.EventCode, 200);
    EXPECT_STREQ(loaded.EventDescription, "Access granted");
    EXPECT_STREQ(loaded.Reserve1, "r1");
    EXPECT_STREQ(loaded.Reserve2, "r2");
    EXPECT_STREQ(loaded.Reserve3, "changed");
    EXPECT_EQ(loaded.DoorInterface, 3);
    EXPECT_STREQ(loaded.DorvoCard, "4294967295");

    EXPECT_TRUE(events.Delete(e));
    EXPECT_EQ(events.SelectByAccount(1), 0);
}

TEST(EventLogHandler, StoredTextsLoadCutToTheirFieldsAndNullsAsEmpty) {
    TestDatabase db;
    // é takes two bytes in UTF-8, which makes 250 bytes. A cut after 249 would keep half of it, so
    // the whole character is dropped and 248 bytes remain.
    const std::string longText = std::string(248, 'x') + "é";  // é would straddle the cut
    // Written with plain SQL to get texts longer than the fields, and NULLs, into the table
    // without passing through the handler's Insert.
    db.Exec(
        "INSERT INTO EventLog (Accounts_Seq, DateTime, EventDescription, EventType, "
        "EventCode, DoorInterface, DorvoCard) VALUES (2, '" +
        longText + "', '" + std::string(300, 'd') + "', 'DORVO-LONG', NULL, NULL, '12345678901')");
    CEventLogHandler events(db.Handle());
    ASSERT_EQ(events.SelectByAccount(2), 1);
    const EventLog& e = events.Records.front();
    EXPECT_EQ(std::string(e.DateTime), std::string(248, 'x'));
    EXPECT_EQ(std::string(e.EventDescription), std::string(249, 'd'));
    // The ten characters of DORVO-LONG are cut to nine, and the eleven digits of the card number
    // to ten.
    EXPECT_STREQ(e.EventType, "DORVO-LON");
    EXPECT_STREQ(e.DorvoCard, "1234567890");
    EXPECT_STREQ(e.Reserve1, "");
    EXPECT_EQ(e.EventCode, 0);
    EXPECT_EQ(e.DoorInterface, 0);
}

TEST(EventLogHandler, DoorEventsOfTheChosenDoorsAreAppendedByDoorNewestFirst) {
    TestDatabase db;
    CEventLogHandler events(db.Handle());
    for (const EventLog& e : {Event(1, "DORVO", 5, "d5 old"), Event(1, "DORVO", 2, "d2 old"),
                              Event(1, "PANEL", 2, "panel on door 2"), Event(1, "DORVO", 3, "d3"),
                              Event(2, "DORVO", 2, "other account"), Event(1, "DORVO", 5, "d5 new"),
                              Event(1, "DORVO", 2, "d2 new")}) {
        ASSERT_GT(events.Insert(e), 0);
    }
    // Loads the event of account 2 first, so that the next call can be seen to append to Records
    // instead of replacing them.
    ASSERT_EQ(events.SelectByAccount(2), 1);
    // The flags stand for doors 1 to 8 in order, so doors 2 and 5 are chosen. The result counts
    // the 4 events added, not the 5 now held. The panel event on door 2, the event of door 3 and
    // the other account's event are left out.
    EXPECT_EQ(events.SelectDoorEvents(1, false, true, false, false, true, false, false, false), 4);
    // All events carry the same DateTime, so newest first can only come from the order in which
    // they were inserted.
    EXPECT_EQ(Descriptions(events.Records),
              (std::vector<std::string>{"other account", "d2 new", "d2 old", "d5 new", "d5 old"}));

    // With no door chosen nothing runs: not even against a missing table.
    db.Exec("DROP TABLE EventLog");
    // The table is gone, so any query would set LastError. That it still reads "No Error" shows
    // that none was run.
    EXPECT_EQ(events.SelectDoorEvents(1, false, false, false, false, false, false, false, false),
              0);
    EXPECT_EQ(events.Records.size(), 5u);
    EXPECT_STREQ(events.LastError, "No Error");
    // A failed query returns 0 just as an empty result does. Only LastError tells them apart, and
    // the records loaded before are kept.
    EXPECT_EQ(events.SelectDoorEvents(1, true, false, false, false, false, false, false, true), 0);
    EXPECT_NE(std::string(events.LastError).find("no such table"), std::string::npos);
    EXPECT_EQ(events.Records.size(), 5u);
}

TEST(EventLogHandler, ReplacingThePanelEventsKeepsDoorEventsAndOtherAccounts) {
    TestDatabase db;
    CEventLogHandler events(db.Handle());
    for (const EventLog& e :
         {Event(1, "PANEL", 0, "p1"), Event(1, "DORVO", 1, "d1"), Event(2, "PANEL", 0, "p2")}) {
        events.Insert(e);
    }
    // The store replaces them in one unit: a rolled-back replacement leaves the old rows.
    ASSERT_EQ(events.BeginTransaction(), SQLITE_OK);
    // The delete and the insert belong in one transaction. Otherwise a failure between them would
    // lose the old panel events without storing the new ones.
    EXPECT_TRUE(events.DeleteByAccountAndType(kPanelEventType, 1));
    events.Insert(Event(1, "PANEL", 0, "p1 new"));
    ASSERT_EQ(events.RollbackTransaction(), SQLITE_OK);
    events.SelectByAccount(1);
    EXPECT_EQ(Descriptions(events.Records), (std::vector<std::string>{"p1", "d1"}));

    ASSERT_EQ(events.BeginTransaction(), SQLITE_OK);
    EXPECT_TRUE(events.DeleteByAccountAndType(kPanelEventType, 1));
    events.Insert(Event(1, "PANEL", 0, "p1 new"));
    ASSERT_EQ(events.EndTransaction(), SQLITE_OK);
    events.SelectByAccount(1);
    // The replacement comes after d1 because it is a new row, whereas after the rollback p1 was
    // back in its old place.
    EXPECT_EQ(Descriptions(events.Records), (std::vector<std::string>{"d1", "p1 new"}));
    events.SelectByAccount(2);
    EXPECT_EQ(Descriptions(events.Records), (std::vector<std::string>{"p2"}));

    // Without a type the delete takes the account's door and panel events alike, and account 2
    // keeps its own.
    EXPECT_TRUE(events.DeleteByAccount(1));
    EXPECT_EQ(events.SelectByAccount(1), 0);
    EXPECT_EQ(events.SelectByAccount(2), 1);
}

TEST(ActionLogHandler, AddEntryKeepsTextsThatFitAndCutsLongerOnesAtACharacter) {
    struct Case {
        std::string description;
        std::string occured;
        std::string storedDescription;
        std::string storedOccured;
    };
    const std::string date = "16/12/2026 09:30:00";
    // The description holds 199 bytes and the time text 24. In the third case 198 letters and the
    // 3-byte € make 201 bytes. Only one byte of the € would fit, so it is left out whole and 198
    // remain.
    const std::vector<Case> cases = {
        {std::string(199, 'a'), date, std::string(199, 'a'), date},
        {std::string(260, 'b'), std::string(30, '9'), std::string(199, 'b'), std::string(24, '9')},
        {std::string(198, 'c') + "€", date, std::string(198, 'c'), date},  // € is 3 bytes
        {"", "", "", ""},
    };
    TestDatabase db;
    CActionLogHandler log(db.Handle());
    for (const Case& c : cases) {
        const int64_t key = log.AddEntry(c.description.c_str(), 4, c.occured.c_str(), kUserLine);
        ASSERT_GT(key, 0) << log.LastError;
        // Reads the row back with plain SQL, so the check sees what AddEntry stored and not a text
        // cut again while loading.
        const std::string row = " FROM ActionLog WHERE Seq = " + std::to_string(key);
        EXPECT_EQ(db.QueryText("SELECT Description" + row), c.storedDescription);
        EXPECT_EQ(db.QueryText("SELECT Occured" + row), c.storedOccured);
        EXPECT_EQ(db.QueryInt("SELECT Users_Seq" + row), 4);
        EXPECT_EQ(db.QueryInt("SELECT Type" + row), kUserLine);
    }
    // Null texts are accepted too, and the line still gets a key.
    EXPECT_GT(log.AddEntry(nullptr, 0, nullptr, kSystemLine), 0);
}

TEST(ActionLogHandler, ListsLinesNewestFirstAndByType) {
    TestDatabase db;
    CActionLogHandler log(db.Handle());
    // The three lines share one date, so the order expected below must follow their insertion.
    const int64_t start = log.AddEntry("Start-up", 0, "16/12/2026", kSystemLine);
    const int64_t login = log.AddEntry("Login", 1, "16/12/2026", kUserLine);
    const int64_t stop = log.AddEntry("Shutdown", 1, "16/12/2026", kSystemLine);
    ASSERT_EQ(log.SelectAll(), 3);
    std::vector<int64_t> keys;
    for (const ActionLog& line : log.Records) {
        keys.push_back(line.Seq);
    }
    EXPECT_EQ(keys, (std::vector<int64_t>{stop, login, start}));
    EXPECT_STREQ(log.Records[1].Description, "Login");
    EXPECT_EQ(log.Records[1].Users_Seq, 1);

    ASSERT_EQ(log.SelectByType(static_cast<int32_t>(kSystemLine)), 2);
    EXPECT_STREQ(log.Records[0].Description, "Shutdown");
    EXPECT_STREQ(log.Records[1].Description, "Start-up");

    // A copy, because the selects below refill Records. With its type changed, the start-up line
    // now counts as a user line beside Login.
    ActionLog changed = log.Records[1];
    std::strcpy(changed.Description, "Start-up (changed)");
    changed.Type = kUserLine;
    EXPECT_TRUE(log.Update(changed));
    EXPECT_EQ(log.SelectByType(static_cast<int32_t>(kUserLine)), 2);
    EXPECT_TRUE(log.Delete(changed));
    EXPECT_EQ(log.SelectAll(), 2);

    db.Exec("DROP TABLE ActionLog");
    // The two selects differ when the query fails: SelectAll keeps the lines loaded before, while
    // SelectByType leaves Records empty. Both return 0.
    EXPECT_EQ(log.SelectAll(), 0);
    EXPECT_EQ(log.Records.size(), 2u);  // the lines loaded before stay
    EXPECT_EQ(log.SelectByType(0), 0);
    EXPECT_TRUE(log.Records.empty());
    // A failed insert returns 0 in place of a key, which is why the tests treat only keys above 0
    // as success.
    EXPECT_EQ(log.AddEntry("lost", 0, "", kSystemLine), 0);
}

}  // namespace
}  // namespace corvane::database
