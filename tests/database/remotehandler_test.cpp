// The wireless remotes: 4 hubs of 16 slots per account.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/fieldtext.h"
#include "database/skyra2remotehandler.h"
#include "tests/database/testdatabase.h"

namespace corvane::database {
namespace {

using testing::TestDatabase;

// Tests the remotes table through its handler: default rows, insert, update, delete and the select
// by account. Each test has its own database and reads the outcome from the return value, from
// Records, which holds the rows of the last select that worked, and from LastError. Buttons
// flattens a row's button texts so that they compare in one step: the command of button n is at
// index 2(n - 1), with its parameter right after it.
std::vector<std::string> Buttons(const Skyra2Remote& r) {
    std::vector<std::string> texts;
    for (const char16_t* field :
         {r.Btn_01_Cmd, r.Btn_01_Param, r.Btn_02_Cmd, r.Btn_02_Param, r.Btn_03_Cmd, r.Btn_03_Param,
          r.Btn_04_Cmd, r.Btn_04_Param, r.Btn_05_Cmd, r.Btn_05_Param, r.Btn_06_Cmd, r.Btn_06_Param,
          r.Btn_07_Cmd, r.Btn_07_Param, r.Btn_08_Cmd, r.Btn_08_Param}) {
        // The list holds plain pointers, which no longer carry the array size, so the field length
        // of 4 is passed by hand.
        texts.push_back(FieldToUtf8(field, 4));
    }
    return texts;
}

TEST(Skyra2RemoteHandler, DefaultsAreSixtyFourEmptySlotsHubByHub) {
    TestDatabase db;
    CSkyra2RemoteHandler remotes(db.Handle());
    remotes.InsertDefaults(3);
    // A second account's rows prove that the select for account 3 filters; the count at the end
    // shows that they were stored.
    remotes.InsertDefaults(4);
    EXPECT_STREQ(remotes.LastError, "No Error");
    ASSERT_EQ(remotes.SelectByAccount(3), 64);
    int64_t previousKey = 0;
    for (int32_t i = 0; i < 64; ++i) {
        const Skyra2Remote& r = remotes.Records[static_cast<size_t>(i)];
        EXPECT_EQ(r.Accounts_Seq, 3);
        // Rows must come back by hub, then by slot: row 37 is hub 2, slot 5. The rising Seq shows
        // that they were also inserted in that order.
        EXPECT_EQ(r.Hub_No, i / 16);
        EXPECT_EQ(r.Remote_Index, i % 16);
        EXPECT_GT(r.Seq, previousKey);
        previousKey = r.Seq;
        EXPECT_EQ(FieldToUtf8(r.Remote_ID), "00000000");
        EXPECT_EQ(FieldToUtf8(r.Remote_PN), "00000");
        EXPECT_EQ(FieldToUtf8(r.User_Code), "");
        EXPECT_EQ(Buttons(r), std::vector<std::string>(16, "000"));
    }
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM SkyraRemote WHERE Accounts_Seq = 4"), 64);
}

TEST(Skyra2RemoteHandler, ASlotThatIsNotStoredIsSkippedWithItsMessage) {
    TestDatabase db;
    db.Exec(
        "CREATE TRIGGER no_hub_2 BEFORE INSERT ON SkyraRemote WHEN NEW.Hub_No = 2 BEGIN SELECT "
        "RAISE(ABORT, 'hub 2 refused'); END");
    CSkyra2RemoteHandler remotes(db.Handle());
    remotes.InsertDefaults(3);
    // The refusal's message must survive the inserts for hub 3 that succeed after it. Sixteen of
    // the 64 slots are missing, which leaves 48.
    EXPECT_STREQ(remotes.LastError, "hub 2 refused");
    ASSERT_EQ(remotes.SelectByAccount(3), 48);
    EXPECT_EQ(remotes.Records.back().Hub_No, 3);
}

TEST(Skyra2RemoteHandler, AnEmptyIdentityIsStoredAsAnEmptySlot) {
    TestDatabase db;
    CSkyra2RemoteHandler remotes(db.Handle());
    struct Case {
        int32_t hub;
        const char* id;
        const char* stored;
    };
    // Only an empty identity becomes eight zeros; "0" is stored as given, without padding. Each
    // case has its own hub, in rising order, so the rows selected at the end line up with the
    // cases by index.
    const std::vector<Case> cases = {
        {0, "", "00000000"}, {1, "1A2B3C4D", "1A2B3C4D"}, {2, "0", "0"}, {3, "", "00000000"}};
    for (const Case& c : cases) {
        Skyra2Remote r{};
        r.Accounts_Seq = 5;
        r.Hub_No = c.hub;
        r.Remote_Index = 15;
        CopyToField16(r.Remote_ID, c.id);
        CopyToField16(r.Remote_PN, "12345");
        CopyToField16(r.User_Code, "A1B2C3");
        CopyToField16(r.Btn_01_Cmd, "001");
        CopyToField16(r.Btn_08_Param, "255");
        // Insert returns the new row's key; it is kept in the record so that the Update below
        // changes this same row.
        r.Seq = remotes.Insert(r);
        ASSERT_GT(r.Seq, 0) << remotes.LastError;
        EXPECT_EQ(
            db.QueryText("SELECT Remote_ID FROM SkyraRemote WHERE Seq = " + std::to_string(r.Seq)),
            c.stored);
        // Update follows the same rule.
        CopyToField16(r.Remote_ID, "");
        CopyToField16(r.Btn_04_Cmd, "128");
        ASSERT_TRUE(remotes.Update(r));
        EXPECT_EQ(
            db.QueryText("SELECT Remote_ID FROM SkyraRemote WHERE Seq = " + std::to_string(r.Seq)),
            "00000000");
    }
    ASSERT_EQ(remotes.SelectByAccount(5), 4);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Skyra2Remote& r = remotes.Records[i];
        EXPECT_EQ(r.Hub_No, cases[i].hub);
        EXPECT_EQ(r.Remote_Index, 15);
        EXPECT_EQ(FieldToUtf8(r.Remote_PN), "12345");
        EXPECT_EQ(FieldToUtf8(r.User_Code), "A1B2C3");
        // Texts never set stay empty here, as only InsertDefaults writes "000". Index 6 is the
        // command of button 4, set by the update, and index 15 is the parameter of button 8.
        std::vector<std::string> expected(16, "");
        expected[0] = "001";
        expected[6] = "128";
        expected[15] = "255";
        EXPECT_EQ(Buttons(r), expected);
    }
}

TEST(Skyra2RemoteHandler, DeleteRemovesOnlyItsRowAndAFailedQueryKeepsTheRows) {
    TestDatabase db;
    CSkyra2RemoteHandler remotes(db.Handle());
    remotes.InsertDefaults(1);
    ASSERT_EQ(remotes.SelectByAccount(1), 64);
    // A copy, because the next select replaces the rows in Records.
    const Skyra2Remote gone = remotes.Records[20];
    EXPECT_TRUE(remotes.Delete(gone));
    ASSERT_EQ(remotes.SelectByAccount(1), 63);
    for (const Skyra2Remote& r : remotes.Records) {
        EXPECT_NE(r.Seq, gone.Seq);
    }

    db.Exec("DROP TABLE SkyraRemote");
    // A failed query returns 0 but leaves the former 63 rows in place, so a caller must go by the
    // return value and LastError, not by the size of Records.
    EXPECT_EQ(remotes.SelectByAccount(1), 0);
    EXPECT_EQ(remotes.Records.size(), 63u);
    EXPECT_NE(std::string(remotes.LastError).find("no such table"), std::string::npos);
}

}  // namespace
}  // namespace corvane::database
