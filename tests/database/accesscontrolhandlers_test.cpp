// Cards with their tag names, doors and access levels of the access-control accounts.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "database/dorvocardhandler.h"
#include "database/dorvodoorhandler.h"
#include "database/dorvolevelhandler.h"
#include "database/fieldtext.h"
#include "tests/database/testdatabase.h"

namespace corvane::database {
namespace {

using testing::TestDatabase;

// Cards made here get no key, so a test that needs one sets Seq itself. The level goes in as
// given, -1 included, which lets a test see what the handler makes of it.
DorvoCard Card(int64_t account, int64_t cardNo, int32_t tag, int64_t level,
               const std::string& name = "", const std::string& comments = "",
               const std::string& userCode = "") {
    DorvoCard card{};
    card.AccountsSeq = account;
    card.CardNo = cardNo;
    card.TagID = tag;
    card.DorvoSeq = level;
    CopyToField16(card.Name, name);
    CopyToField16(card.Comments, comments);
    CopyToField16(card.UserCode, userCode);
    return card;
}

// The description is derived from the name, so a test that changes only the name can tell whether
// the description was left alone. The doors text is taken at any length; nothing here holds it to
// eight characters.
DorvoLevel Level(int64_t account, const std::string& name, const std::string& doors) {
    DorvoLevel level{};
    level.AccountsSeq = account;
    CopyToField16(level.Name, name);
    CopyToField16(level.Description, name + " doors");
    CopyToField16(level.DoorSeq, doors);
    return level;
}

// Searches the records of the last select, so a select has to come first. The reference points
// into Records and must not be used once another select has refilled them.
const DorvoCard& SlotOf(const CDorvoCardHandler& cards, int64_t cardNo) {
    for (const DorvoCard& card : cards.Records) {
        if (card.CardNo == cardNo) {
            return card;
        }
    }
    // Throwing lets callers read a field of the result directly; GoogleTest reports the exception
    // as a failure of the running test.
    throw std::runtime_error("no slot " + std::to_string(cardNo));
}

TEST(DorvoCardHandler, CreateDefaultCardsStoresTheAccountsBareSlots) {
    TestDatabase db;
    CDorvoCardHandler cards(db.Handle());
    const int64_t last = cards.CreateDefaultCards(7);
    ASSERT_GT(last, 0) << cards.LastError;
    EXPECT_EQ(last, db.QueryInt("SELECT max(Seq) FROM DorvoCard"));

    ASSERT_EQ(cards.SelectByAccount(7), 128);
    // Index and card number go together: record 0 is slot 1 and record 127 is slot 128, so the
    // select has to return the slots in card number order.
    for (int64_t i = 0; i < 128; ++i) {
        const DorvoCard& card = cards.Records[static_cast<size_t>(i)];
        EXPECT_EQ(card.CardNo, i + 1);
        EXPECT_EQ(card.AccountsSeq, 7);
        EXPECT_EQ(card.TagID, 0);
        EXPECT_EQ(card.DorvoSeq, 0);
        EXPECT_EQ(FieldToUtf8(card.Name), "");
        EXPECT_EQ(FieldToUtf8(card.UserCode), "");
    }
    // An account without cards answers 0 and also empties Records, so the 128 cards loaded above
    // must not linger.
    EXPECT_EQ(cards.SelectByAccount(8), 0);
    EXPECT_TRUE(cards.Records.empty());
}

TEST(DorvoCardHandler, CreateDefaultCardsReportsASlotThatWasNotStored) {
    TestDatabase db;
    // The trigger aborts the one insert for slot 64. SQLite undoes only that statement, so slots
    // already stored stay.
    db.Exec(
        "CREATE TRIGGER no_slot_64 BEFORE INSERT ON DorvoCard WHEN NEW.CardNo = 64 BEGIN SELECT "
        "RAISE(ABORT, 'slot 64 refused'); END");
    CDorvoCardHandler cards(db.Handle());
    // One refused slot is enough for the answer 0, even though other slots are stored and have
    // keys. LastError must still carry the refusal at the end, so a later insert that succeeds may
    // not clear it.
    EXPECT_EQ(cards.CreateDefaultCards(7), 0);
    EXPECT_STREQ(cards.LastError, "slot 64 refused");
    EXPECT_EQ(cards.SelectByAccount(7), 127);  // the others are still tried
}

TEST(DorvoCardHandler, CardRowsWithNullColumnsLoadAsEmptyAndZero) {
    TestDatabase db;
    db.Exec(
        "INSERT INTO DorvoCard (AccountsSeq, CardNo, TagID, DorvoSeq, UserCode) VALUES "
        "(3, 1, NULL, NULL, NULL), (3, 2, 77, 5, '1234'), (3, 3, 78, 5, '99')");
    // Only tag 77 gets a name row. A select that insisted on a matching name row would load one
    // slot and not the three expected below.
    db.Exec(
        "INSERT INTO DorvoCardName (AccountsSeq, TagID, Name, Comments) VALUES (3, 77, NULL, "
        "NULL)");
    CDorvoCardHandler cards(db.Handle());
    ASSERT_EQ(cards.SelectByAccount(3), 3);
    struct Expected {
        int64_t cardNo;
        int32_t tag;
        int64_t level;
        const char* userCode;
    };
    for (const Expected& e : std::vector<Expected>{{1, 0, 0, ""},        // every column NULL
                                                   {2, 77, 5, "1234"},   // name row of NULLs
                                                   {3, 78, 5, "99"}}) {  // no name row
        const DorvoCard& card = SlotOf(cards, e.cardNo);
        EXPECT_EQ(card.TagID, e.tag) << e.cardNo;
        EXPECT_EQ(card.DorvoSeq, e.level) << e.cardNo;
        EXPECT_EQ(FieldToUtf8(card.UserCode), e.userCode) << e.cardNo;
        EXPECT_EQ(FieldToUtf8(card.Name), "") << e.cardNo;
        EXPECT_EQ(FieldToUtf8(card.Comments), "") << e.cardNo;
    }
}

// The same level of -1 ends up as 0 through Insert and as -1 through Update, so moving a caller
// from one to the other changes what is stored.
TEST(DorvoCardHandler, InsertClampsTheLevelWhileUpdateStoresItAsGiven) {
    TestDatabase db;
    // Name rows of another account first, so that name keys and slot keys differ.
    db.Exec("INSERT INTO DorvoCardName (Seq, AccountsSeq, TagID, Name) VALUES (100, 9, 1, 'a')");
    CDorvoCardHandler cards(db.Handle());
    struct Case {
        int32_t tag;
        int64_t level;
        int64_t storedTag;
        int64_t storedLevel;
    };
    int64_t cardNo = 0;
    // Card numbers from 0x80000000 are negative tags and stay as they are.
    constexpr int32_t kHighNumber = int32_t(0x8A1B2C3Du);
    for (const Case& c :
         std::vector<Case>{{0, -1, 0, 0}, {kHighNumber, 0, kHighNumber, 0}, {4660, 3, 4660, 3}}) {
        ++cardNo;
        // The name "Tag" goes in with each card, the one with tag 0 too, so the count of name rows
        // below shows which names were written.
        const int64_t key = cards.Insert(Card(1, cardNo, c.tag, c.level, "Tag", "", "12"));
        ASSERT_GT(key, 0) << cards.LastError;
        // The answer is the slot's key, not that of the name row written after it.
        const std::string row = " FROM DorvoCard WHERE Seq = " + std::to_string(key);
        EXPECT_EQ(db.QueryInt("SELECT CardNo" + row), cardNo);
        EXPECT_EQ(db.QueryInt("SELECT TagID" + row), c.storedTag) << cardNo;
        EXPECT_EQ(db.QueryInt("SELECT DorvoSeq" + row), c.storedLevel) << cardNo;
    }
    // No name row for a card without a tag.
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM DorvoCardName WHERE AccountsSeq = 1"), 2);
    ASSERT_EQ(cards.SelectByAccount(1), 3);
    EXPECT_EQ(FieldToUtf8(SlotOf(cards, 1).Name), "");
    EXPECT_EQ(SlotOf(cards, 2).TagID, kHighNumber);
    EXPECT_EQ(FieldToUtf8(SlotOf(cards, 2).Name), "Tag");
    EXPECT_EQ(FieldToUtf8(SlotOf(cards, 3).Name), "Tag");

    // Seq is not set; account 1 and card number 1 alone lead Update to the row.
    DorvoCard card = Card(1, 1, 0, -1, "", "", "");
    EXPECT_TRUE(cards.Update(card));
    EXPECT_EQ(db.QueryInt("SELECT DorvoSeq FROM DorvoCard WHERE AccountsSeq = 1 AND CardNo = 1"),
              -1);
}

TEST(DorvoCardHandler, UpdateFindsTheSlotByAccountAndCardNumber) {
    TestDatabase db;
    CDorvoCardHandler cards(db.Handle());
    // Both accounts get a card number 5, so the number alone would not single out a row.
    cards.CreateDefaultCards(1);
    cards.CreateDefaultCards(2);
    DorvoCard card = Card(2, 5, 300, 4, "Front", "", "A1B2C3");
    card.Seq = 1;  // the first slot of account 1: not the row to change
    ASSERT_TRUE(cards.Update(card)) << cards.LastError;
    ASSERT_EQ(cards.SelectByAccount(2), 128);
    EXPECT_EQ(SlotOf(cards, 5).TagID, 300);
    EXPECT_EQ(FieldToUtf8(SlotOf(cards, 5).UserCode), "A1B2C3");
    EXPECT_EQ(FieldToUtf8(SlotOf(cards, 5).Name), "Front");
    ASSERT_EQ(cards.SelectByAccount(1), 128);
    // An update that went by Seq would have put tag 300 here.
    EXPECT_EQ(SlotOf(cards, 1).TagID, 0);
}

TEST(DorvoCardHandler, TheNameBelongsToTheTagAndIsSharedByItsSlots) {
    TestDatabase db;
    CDorvoCardHandler cards(db.Handle());
    cards.CreateDefaultCards(1);
    EXPECT_TRUE(cards.Update(Card(1, 1, 500, 0, "Gate", "first")));
    EXPECT_TRUE(cards.Update(Card(1, 9, 500, 0, "Gate", "first")));
    // Two slots with tag 500 share one row: the second update finds the row the first one wrote
    // and adds none.
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM DorvoCardName WHERE TagID = 500"), 1);

    // Only slot 9 is written, yet the new name must show in slot 1 as well, since both get it
    // through tag 500.
    EXPECT_TRUE(cards.Update(Card(1, 9, 500, 0, "Side gate", "renamed")));
    ASSERT_EQ(cards.SelectByAccount(1), 128);
    for (int64_t slot : {1, 9}) {
        EXPECT_EQ(FieldToUtf8(SlotOf(cards, slot).Name), "Side gate") << slot;
        EXPECT_EQ(FieldToUtf8(SlotOf(cards, slot).Comments), "renamed") << slot;
    }

    // The tag leaves its slots for slot 2 and keeps its name there.
    EXPECT_TRUE(cards.Update(Card(1, 1, 0, 0)));
    EXPECT_TRUE(cards.Update(Card(1, 9, 0, 0)));
    // Plain SQL changes the tag alone. Update would also store the name of the card it is given,
    // and the name read below would then no longer show that the old row survived.
    db.Exec("UPDATE DorvoCard SET TagID = 500 WHERE AccountsSeq = 1 AND CardNo = 2");
    ASSERT_EQ(cards.SelectByAccount(1), 128);
    EXPECT_EQ(FieldToUtf8(SlotOf(cards, 1).Name), "");
    EXPECT_EQ(FieldToUtf8(SlotOf(cards, 2).Name), "Side gate");
}

TEST(DorvoCardHandler, SaveCardNameAnswersWhetherTheNameWasStored) {
    TestDatabase db;
    CDorvoCardHandler cards(db.Handle());
    // Account 1 has no row for tag 42 yet, so the first call inserts one and the second finds it;
    // a card without a tag has nothing to file a name under and gets false.
    EXPECT_TRUE(cards.SaveCardName(Card(1, 1, 42, 0, "New")));      // inserted
    EXPECT_TRUE(cards.SaveCardName(Card(1, 1, 42, 0, "Renamed")));  // updated
    EXPECT_FALSE(cards.SaveCardName(Card(1, 1, 0, 0, "No tag")));   // nothing written
    // The names of the whole table are joined, so a second row for tag 42 would show as
    // "New,Renamed", and a row for the card without a tag would show too.
    EXPECT_EQ(db.QueryText("SELECT group_concat(Name) FROM DorvoCardName"), "Renamed");

    // Only updates are refused. Tag 42 already has its row, so saving it again has to change that
    // row and fails there.
    db.Exec(
        "CREATE TRIGGER keep_names BEFORE UPDATE ON DorvoCardName BEGIN SELECT RAISE(ABORT, "
        "'names are kept'); END");
    EXPECT_FALSE(cards.SaveCardName(Card(1, 1, 42, 0, "Again")));
    EXPECT_STREQ(cards.LastError, "names are kept");
    cards.CreateDefaultCards(1);
    EXPECT_FALSE(cards.Update(Card(1, 1, 42, 0, "Again")));  // the slot stored, the name not
    EXPECT_TRUE(cards.Update(Card(1, 2, 0, 0)));             // no tag, no name to keep

    // With the table gone the name can be neither changed nor added. The message is SQLite's own,
    // so the test looks for its fixed part and does not compare the whole text.
    db.Exec("DROP TABLE DorvoCardName");
    EXPECT_FALSE(cards.SaveCardName(Card(1, 1, 43, 0, "Lost")));
    EXPECT_NE(std::string(cards.LastError).find("no such table"), std::string::npos);
}

TEST(DorvoCardHandler, DeleteRemovesTheSlotAndTheNameOfItsTagOnly) {
    TestDatabase db;
    CDorvoCardHandler cards(db.Handle());
    const int64_t first = cards.Insert(Card(1, 1, 10, 0, "Ten"));
    ASSERT_GT(cards.Insert(Card(1, 2, 11, 0, "Eleven")), 0);
    // Tag 10 has a name row of its own in account 2, which deleting the card of account 1 must not
    // touch.
    ASSERT_GT(cards.Insert(Card(2, 1, 10, 0, "Other account")), 0);
    // Delete is given the slot's key together with the account and tag that lead to the name row.
    // The name text is left empty and plays no part.
    DorvoCard card = Card(1, 1, 10, 0);
    card.Seq = first;
    EXPECT_TRUE(cards.Delete(card)) << cards.LastError;
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM DorvoCard WHERE Seq = " + std::to_string(first)),
              0);
    // The inner select puts the rows in key order before the names are joined. "Ten" is gone,
    // while the same tag's name in account 2 is still there.
    EXPECT_EQ(db.QueryText("SELECT group_concat(Name, '|') FROM (SELECT Name FROM DorvoCardName "
                           "ORDER BY Seq)"),
              "Eleven|Other account");

    db.Exec("DROP TABLE DorvoCardName");
    card.Seq = cards.Insert(Card(1, 3, 12, 0));
    // The card in memory still has tag 10, so Delete has a name row to remove and must answer
    // false when that fails.
    EXPECT_FALSE(cards.Delete(card));
    EXPECT_NE(std::string(cards.LastError).find("no such table"), std::string::npos);
}

TEST(DorvoCardHandler, DeleteByAccountKeepsTheNameRows) {
    TestDatabase db;
    CDorvoCardHandler cards(db.Handle());
    cards.CreateDefaultCards(1);
    cards.CreateDefaultCards(2);
    cards.Update(Card(1, 1, 10, 0, "Kept"));
    // Unlike Delete, which takes the name of its card along, this removes the slots alone. A tag
    // that is assigned again in the account can find its old name.
    EXPECT_TRUE(cards.DeleteByAccount(1));
    EXPECT_EQ(cards.SelectByAccount(1), 0);
    EXPECT_EQ(cards.SelectByAccount(2), 128);
    EXPECT_EQ(db.QueryText("SELECT Name FROM DorvoCardName WHERE AccountsSeq = 1"), "Kept");
}

TEST(DorvoDoorHandler, DefaultDoorsAreNewDoorsNumberedOneToEight) {
    TestDatabase db;
    CDorvoDoorHandler doors(db.Handle());
    const int64_t last = doors.CreateDefaultDoors(4);
    ASSERT_GT(last, 0) << doors.LastError;
    EXPECT_EQ(last, db.QueryInt("SELECT max(Seq) FROM DorvoDoor"));
    ASSERT_EQ(doors.SelectByAccount(4), 8);
    // Built with the defaults the struct itself gives, this door is the reference for the stored
    // ones.
    const DorvoDoor fresh{};
    for (int32_t i = 0; i < 8; ++i) {
        const DorvoDoor& door = doors.Records[static_cast<size_t>(i)];
        EXPECT_EQ(door.DoorNo, i + 1);
        EXPECT_EQ(FieldToUtf8(door.Name), "Door " + std::to_string(i + 1));
        EXPECT_EQ(door.Partition, -1);
        EXPECT_EQ(door.Zone, -1);
        EXPECT_EQ(door.NodeNumber, 0);
        EXPECT_EQ(door.StrikeTime, 10);
        EXPECT_EQ(door.AlarmTime, 120);
        // A stored new door and one built in memory carry the same options.
        const uint8_t DorvoDoor::*options[] = {
            &DorvoDoor::DoorSwitch,    &DorvoDoor::DisableBeep,  &DorvoDoor::ArmedDeny,
            &DorvoDoor::AccessReader,  &DorvoDoor::ArmReader,    &DorvoDoor::FireDoor,
            &DorvoDoor::OfflineAccess, &DorvoDoor::LeftOpenBeep, &DorvoDoor::ForcedOpenAlarm};
        // Pointers to members let one loop compare nine options. A new option is covered only once
        // it is added to the array above.
        for (const auto option : options) {
            EXPECT_EQ(door.*option, fresh.*option) << "door " << i + 1;
        }
    }
    // The loop above would still pass if the struct and the stored defaults changed together, so
    // the values are pinned here as well. A sum of 0 needs all three options of the second group
    // to be off.
    EXPECT_EQ(fresh.AccessReader + fresh.FireDoor + fresh.LeftOpenBeep, 3);
    EXPECT_EQ(fresh.ArmReader + fresh.ForcedOpenAlarm + fresh.DoorSwitch, 0);
}

TEST(DorvoDoorHandler, DefaultDoorsReportADoorThatWasNotStored) {
    TestDatabase db;
    db.Exec(
        "CREATE TRIGGER no_door_5 BEFORE INSERT ON DorvoDoor WHEN NEW.DoorNo = 5 BEGIN SELECT "
        "RAISE(ABORT, 'door 5 refused'); END");
    CDorvoDoorHandler doors(db.Handle());
    // Eight doors are tried and door 5 is refused: seven remain, the answer is 0, and the reason
    // is still in LastError when the call returns.
    EXPECT_EQ(doors.CreateDefaultDoors(4), 0);
    EXPECT_STREQ(doors.LastError, "door 5 refused");
    EXPECT_EQ(doors.SelectByAccount(4), 7);
}

TEST(DorvoDoorHandler, RoundTripsEveryFieldAndTruncatesStoredTimes) {
    TestDatabase db;
    CDorvoDoorHandler doors(db.Handle());
    DorvoDoor door{};
    door.AccountsSeq = 2;
    // The same 44 characters are expected on loading, so a field or column that cuts names shorter
    // than that fails the test.
    CopyToField16(door.Name, std::string(44, 'n'));
    door.DoorNo = 3;
    door.Partition = 7;
    door.Zone = 64;
    door.NodeNumber = 16;
    door.StrikeTime = 63;
    door.AlarmTime = 30;
    door.DoorSwitch = 1;
    door.ArmedDeny = 2;  // any non-zero flag is stored as 1
    door.OfflineAccess = 1;
    door.AccessReader = 0;
    // The key is kept in the door, both to compare it with the loaded record and for the Update
    // further down.
    door.Seq = doors.Insert(door);
    ASSERT_GT(door.Seq, 0) << doors.LastError;
    EXPECT_EQ(db.QueryInt("SELECT ArmedDeny FROM DorvoDoor"), 1);
    ASSERT_EQ(doors.SelectByAccount(2), 1);
    // Refers into Records, so it is good only until the next select; after that the test reads
    // Records.front() afresh.
    const DorvoDoor& loaded = doors.Records.front();
    EXPECT_EQ(loaded.Seq, door.Seq);
    EXPECT_EQ(FieldToUtf8(loaded.Name), std::string(44, 'n'));
    EXPECT_EQ(loaded.DoorNo, 3);
    EXPECT_EQ(loaded.Partition, 7);
    EXPECT_EQ(loaded.Zone, 64);
    EXPECT_EQ(loaded.NodeNumber, 16);
    EXPECT_EQ(loaded.StrikeTime, 63);
    EXPECT_EQ(loaded.AlarmTime, 30);
    const std::vector<uint8_t> flags = {
        loaded.DoorSwitch,    loaded.DisableBeep,  loaded.ArmedDeny,
        loaded.AccessReader,  loaded.ArmReader,    loaded.FireDoor,
        loaded.OfflineAccess, loaded.LeftOpenBeep, loaded.ForcedOpenAlarm};
    // In the order of the list above: ArmedDeny went in as 2 and comes back as 1, AccessReader was
    // switched off by the test, and FireDoor and LeftOpenBeep are 1 from the defaults of a new
    // door.
    EXPECT_EQ(flags, (std::vector<uint8_t>{1, 0, 1, 0, 0, 1, 1, 1, 0}));

    // Partition 0 is a value of its own and must not come back as the -1 of a default door.
    door.Partition = 0;
    CopyToField16(door.Name, "Renamed");
    ASSERT_TRUE(doors.Update(door));
    ASSERT_EQ(doors.SelectByAccount(2), 1);
    EXPECT_EQ(doors.Records.front().Partition, 0);
    EXPECT_EQ(FieldToUtf8(doors.Records.front().Name), "Renamed");

    // The value is SQL text pasted into the statement, so "NULL" stores a null and not a word.
    struct Stored {
        const char* value;
        int32_t loaded;
    };
    // Fractions are cut toward zero: -2.5 gives -2, where rounding down would give -3. Numbers
    // beyond 32 bits stop at the nearer limit, so 1e12 loads as 2147483647. The lowest value is
    // written as a subtraction because 2147483648 does not fit an int.
    for (const Stored& s : std::vector<Stored>{{"2.75", 2},
                                               {"-2.5", -2},
                                               {"1e12", 2147483647},
                                               {"-1e12", -2147483647 - 1},
                                               {"NULL", 0}}) {
        // There is no WHERE clause, so the update reaches the whole table, which holds just the
        // one door.
        db.Exec(std::string("UPDATE DorvoDoor SET StrikeTime = ") + s.value);
        ASSERT_EQ(doors.SelectByAccount(2), 1);
        EXPECT_EQ(doors.Records.front().StrikeTime, s.loaded) << s.value;
    }
}

TEST(DorvoDoorHandler, DeleteAndDeleteByAccountRemoveTheRowsTheyName) {
    TestDatabase db;
    CDorvoDoorHandler doors(db.Handle());
    doors.CreateDefaultDoors(1);
    doors.CreateDefaultDoors(2);
    ASSERT_EQ(doors.SelectByAccount(1), 8);
    // Index 3 is door 4. Once it is gone the later doors move up in Records, so index 3 then holds
    // door 5; the stored door numbers keep their gap.
    EXPECT_TRUE(doors.Delete(doors.Records[3]));
    ASSERT_EQ(doors.SelectByAccount(1), 7);
    EXPECT_EQ(doors.Records[3].DoorNo, 5);
    EXPECT_TRUE(doors.DeleteByAccount(1));
    EXPECT_EQ(doors.SelectByAccount(1), 0);
    EXPECT_EQ(doors.SelectByAccount(2), 8);
}

TEST(DorvoLevelHandler, InsertAppendsTheStoredLevelWithItsKey) {
    TestDatabase db;
    CDorvoLevelHandler levels(db.Handle());
    levels.Insert(Level(1, "Staff", "11110000"));
    const int64_t key = levels.Insert(Level(1, "Nachtdienst ü", "00000001"));
    ASSERT_GT(key, 0) << levels.LastError;
    // No select has run yet, so both levels are here only because Insert adds what it stored to
    // Records.
    ASSERT_EQ(levels.Records.size(), 2u);
    EXPECT_EQ(levels.Records.back().Seq, key);
    EXPECT_EQ(FieldToUtf8(levels.Records.back().Name), "Nachtdienst ü");

    // A copy and not a reference, because SelectBySeq replaces the records it was taken from.
    DorvoLevel changed = levels.Records.back();
    CopyToField16(changed.Name, "Night ✓");
    CopyToField16(changed.DoorSeq, "00000011");
    EXPECT_TRUE(levels.Update(changed));
    ASSERT_EQ(levels.SelectBySeq(1, key), 1);
    EXPECT_EQ(FieldToUtf8(levels.Records.front().Name), "Night ✓");
    // Update was handed the description that Level() built from the first name, so it still
    // carries the old name.
    EXPECT_EQ(FieldToUtf8(levels.Records.front().Description), "Nachtdienst ü doors");
    EXPECT_EQ(FieldToUtf8(levels.Records.front().DoorSeq), "00000011");
    EXPECT_EQ(levels.SelectBySeq(2, key), 0);  // another account's key
    ASSERT_EQ(levels.SelectByAccount(1), 2);
    // The select returns the levels in key order, so the one stored first comes first.
    EXPECT_LT(levels.Records[0].Seq, levels.Records[1].Seq);
}

TEST(DorvoLevelHandler, ALevelInUseByACardOfItsAccountIsNotDeleted) {
    struct Case {
        const char* what;
        int64_t cardAccount;
        bool deleted;
    };
    for (const Case& c : std::vector<Case>{{"a card of the same account", 1, false},
                                           {"a card of another account only", 2, true}}) {
        // Each case gets a database of its own, so the card of one case cannot hold up the
        // deletion in the other.
        TestDatabase db;
        CDorvoLevelHandler levels(db.Handle());
        CDorvoCardHandler cards(db.Handle());
        DorvoLevel level = Level(1, "Staff", "10000000");
        level.Seq = levels.Insert(level);
        // The card refers to the level by its key. In the second case the card belongs to account
        // 2 and the level to account 1, so a check by key alone would refuse a deletion that has
        // to succeed.
        ASSERT_GT(cards.Insert(Card(c.cardAccount, 1, 99, level.Seq)), 0);
        EXPECT_EQ(levels.Delete(level), c.deleted) << c.what;
        // The answer and the table must agree: a refused level is still found under its key, a
        // deleted one is not.
        EXPECT_EQ(levels.SelectBySeq(1, level.Seq), c.deleted ? 0 : 1) << c.what;
        if (!c.deleted) {
            EXPECT_STREQ(levels.LastError, "The access level is used and cannot be deleted.");
        }
    }
}

TEST(DorvoLevelHandler, DeletionIsRefusedWhenItsUseCannotBeChecked) {
    TestDatabase db;
    CDorvoLevelHandler levels(db.Handle());
    DorvoLevel level = Level(1, "Staff", "10000000");
    level.Seq = levels.Insert(level);
    // Without this table the search for cards that use the level ends in an SQL error. That must
    // not count as "no card uses it", or a level still in use could be lost.
    db.Exec("DROP TABLE DorvoCard");
    EXPECT_FALSE(levels.Delete(level));
    EXPECT_NE(std::string(levels.LastError).find("no such table: DorvoCard"), std::string::npos)
        << levels.LastError;
    EXPECT_EQ(levels.SelectBySeq(1, level.Seq), 1);
}

TEST(DorvoLevelHandler, FindByDoorSeqMatchesTheWholeTextOfTheFirstLoadedLevel) {
    TestDatabase db;
    CDorvoLevelHandler levels(db.Handle());
    EXPECT_EQ(levels.FindByDoorSeq("00000101"), -1);  // nothing loaded
    // Insert appends to Records, so A to D sit at indexes 0 to 3 without a select.
    levels.Insert(Level(1, "A", "11111111"));
    levels.Insert(Level(1, "B", "00000101"));
    levels.Insert(Level(1, "C", "00000101"));
    levels.Insert(Level(1, "D", "0000010"));
    struct Case {
        const char* text;
        int32_t index;
    };
    // B and C have the same text, and B at index 1 wins as the first. "0000010" is D's whole text
    // but also the start of B's, so a prefix match would give 1 and not 3. "000001" and
    // "000001010" only resemble loaded texts and give -1, as do empty and null text.
    for (const Case& c : std::vector<Case>{{"00000101", 1},
                                           {"0000010", 3},
                                           {"000001", -1},
                                           {"000001010", -1},
                                           {"", -1},
                                           {nullptr, -1}}) {
        EXPECT_EQ(levels.FindByDoorSeq(c.text), c.index) << (c.text ? c.text : "null");
    }
}

}  // namespace
}  // namespace corvane::database
