// Saving an open account into a fixture database: every part written by key, and a failure part
// way leaving the stored account exactly as it was.
#include "app/accountsave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/accountbuffers.h"
#include "app/accountstamp.h"
#include "app/databasefiles.h"
#include "database/clientdatabase.h"
#include "tests/app/appdatabase.h"

namespace corvane::app {
namespace {

constexpr int64_t kAccount = 7;
constexpr int32_t kHighestAddress = 9;

class AccountSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        database_.Exec(
            "insert into Accounts (Seq, Panels_Seq, Code, Name, Firmware) values (7, 1, "
            "'C-7', 'Smith', '2.80')");
        database_.Exec("with recursive n(a) as (select 0 union all select a + 1 from n where a < " +
                       std::to_string(kHighestAddress) +
                       ") insert into AccountConfig (Accounts_Seq, EEPROM_Address, Data, Type) "
                       "select 7, a, a, 'D' from n");
        connection_ = std::make_unique<database::ClientDatabase>(
            database::ClientDatabase::Open(database_.FilePath()));
        sqlite3* handle = connection_->Handle();
        accounts_ = std::make_unique<database::CAccountHandler>(handle);
        locations_ = std::make_unique<database::CAccountConfigHandler>(handle);
        doors_ = std::make_unique<database::CDorvoDoorHandler>(handle);
        levels_ = std::make_unique<database::CDorvoLevelHandler>(handle);
        cards_ = std::make_unique<database::CDorvoCardHandler>(handle);

        accounts_->SelectAll();
        account_ = accounts_->Records.at(0);
        locations_->SelectByAccount(kAccount);
        image_ = BuildPanelImage(locations_->Records);
        doors_->CreateDefaultDoors(kAccount);
        doors_->SelectByAccount(kAccount);
        DorvoLevel added{};
        added.Seq = -1;
        added.AccountsSeq = kAccount;
        Latin1ToField(added.DoorSeq, 9, "10100000");
        levels_->Records.push_back(added);
        accessBlock_.assign(kAccessBlockLength + 1, 0);
        remoteBlock_.assign(kRemoteBlockLength + 1, 0);
    }

    std::vector<SavedPart> Save(AccountStamp* stamp = nullptr, bool overwriteChanges = false) {
        AccountSaveInput input;
        input.stamp = stamp;
        input.overwriteChanges = overwriteChanges;
        input.storedAccount = &account_;
        input.locations = &image_.locations;
        input.image = &image_.bytes;
        input.accessBlock = &accessBlock_;
        input.remoteBlock = &remoteBlock_;
        input.accessControl = true;
        input.wirelessRemotes = true;
        return SaveAccount(input, {connection_->Handle(), accounts_.get(), locations_.get(),
                                   doors_.get(), levels_.get(), cards_.get()});
    }

    // Everything stored for the account, one text per table.
    std::vector<std::string> StoredRows() const {
        return {
            database_.QueryText("select Code || Name from Accounts where Seq = 7"),
            database_.QueryText("select group_concat(EEPROM_Address || '=' || Data) from "
                                "(select * from AccountConfig where Accounts_Seq = 7 order by "
                                "EEPROM_Address)"),
            database_.QueryText("select group_concat(DoorNo || Name || StrikeTime) from "
                                "(select * from DorvoDoor where AccountsSeq = 7 order by DoorNo)"),
            database_.QueryText("select count(*) || ':' || ifnull(group_concat(DoorSeq), '') from "
                                "DorvoLevel where AccountsSeq = 7"),
            database_.QueryText("select count(*) || ':' || ifnull(group_concat(CardNo || '/' || "
                                "TagID || '/' || UserCode || '/' || DorvoSeq), '') from "
                                "(select * from DorvoCard where AccountsSeq = 7 order by CardNo)"),
            database_.QueryText("select count(*) || ':' || ifnull(group_concat(Remote_ID || "
                                "User_Code || Btn_01_Cmd), '') from (select * from SkyraRemote "
                                "where Accounts_Seq = 7 order by Hub_No, Remote_Index)"),
        };
    }

    testing::AppDatabase database_;
    std::unique_ptr<database::ClientDatabase> connection_;
    std::unique_ptr<database::CAccountHandler> accounts_;
    std::unique_ptr<database::CAccountConfigHandler> locations_;
    std::unique_ptr<database::CDorvoDoorHandler> doors_;
    std::unique_ptr<database::CDorvoLevelHandler> levels_;
    std::unique_ptr<database::CDorvoCardHandler> cards_;
    Account account_{};
    PanelImage image_;
    std::vector<uint8_t> accessBlock_;
    std::vector<uint8_t> remoteBlock_;
};

TEST_F(AccountSaveTest, WritesEveryPartByKeyAndAddsNoSlotTwice) {
    // Three slots exist already, out of order: the save adds only the 125 missing ones.
    database_.Exec(
        "insert into DorvoCard (AccountsSeq, CardNo, TagID, UserCode, DorvoSeq) "
        "values (7, 3, 0, '', 0), (7, 1, 0, '', 0), (7, 2, 0, '', 0)");
    image_.bytes[4] = 200;
    Latin1ToField(account_.Name, 101, "Jones");
    const uint8_t card[9] = {0, 0, 0, 42, 0, 0xA0, 0, 0x43, 0x21};
    std::copy(std::begin(card), std::end(card), accessBlock_.begin() + 9);  // CardNo 2
    const char doorName[] = "Back door";
    std::copy(std::begin(doorName), std::end(doorName), accessBlock_.begin() + kDoorNamesOffset);
    const uint8_t remote[10] = {0, 0, 0, 9, 0x90, 0, 0, 0xAB, 0xCD, 0xEF};
    std::copy(std::begin(remote), std::end(remote), remoteBlock_.begin() + 26);
    remoteBlock_[26 + 10] = 5;

    EXPECT_EQ(Save(), (std::vector<SavedPart>{SavedPart::kPanelConfig, SavedPart::kDoors,
                                              SavedPart::kCards, SavedPart::kRemotes}));

    const std::vector<std::string> rows = StoredRows();
    EXPECT_EQ(rows[0], "C-7Jones");
    EXPECT_EQ(rows[1], "0=0,1=1,2=2,3=3,4=200,5=5,6=6,7=7,8=8,9=9");
    EXPECT_EQ(rows[2].substr(0, 11), "1Back door0");
    // The plug-in's default level stays in memory: no row, and the card keeps no level key.
    EXPECT_EQ(rows[3], "0:");
    ASSERT_EQ(levels_->Records.size(), 1u);
    EXPECT_EQ(levels_->Records[0].Seq, -1);
    EXPECT_EQ(database_.QueryInt("select count(distinct CardNo) from DorvoCard where "
                                 "AccountsSeq = 7"),
              128);
    EXPECT_EQ(rows[4].substr(0, 4), "128:");
    EXPECT_NE(rows[4].find("2/42/123400/-1"), std::string::npos);
    EXPECT_EQ(rows[5].substr(0, 3), "64:");
    EXPECT_NE(rows[5].find("00000009ABCDEF005"), std::string::npos);
    EXPECT_NE(rows[5].find("00000000000000000"), std::string::npos);
}

// Card numbers are unsigned 32-bit: a number with the top bit set keeps its number and its
// name through the save and the block built again from the stored rows.
TEST_F(AccountSaveTest, HighCardNumbersKeepNumberAndNameThroughSaveAndReopen) {
    const uint32_t numbers[] = {2147483648u, 4294967294u, 268435456u};
    for (size_t i = 0; i < std::size(numbers); ++i) {
        uint8_t* record = accessBlock_.data() + 9 * i;
        record[0] = uint8_t(numbers[i] >> 24);
        record[1] = uint8_t(numbers[i] >> 16);
        record[2] = uint8_t(numbers[i] >> 8);
        record[3] = uint8_t(numbers[i]);
        const std::string name = "Fob " + std::to_string(i + 1);
        std::copy(name.begin(), name.end(), accessBlock_.begin() + 1152 + 30 * long(i));
    }
    Save();
    ASSERT_EQ(cards_->SelectByAccount(kAccount), 128);
    const std::vector<uint8_t> reopened = BuildAccessBlock(cards_->Records, {}, {});
    for (size_t i = 0; i < std::size(numbers); ++i) {
        SCOPED_TRACE(numbers[i]);
        EXPECT_TRUE(std::equal(reopened.begin() + 9 * long(i), reopened.begin() + 9 * long(i) + 4,
                               accessBlock_.begin() + 9 * long(i)));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(reopened.data() + 1152 + 30 * i)),
                  "Fob " + std::to_string(i + 1));
    }
}

TEST_F(AccountSaveTest, AFailureHalfWayLeavesTheStoredAccountAsItWas) {
    cards_->CreateDefaultCards(kAccount);
    // A location of the model's image that the account did not hold yet: the failed save stores
    // it and rolls it back, so it stays one to be added.
    AccountConfig added{};
    added.Accounts_Seq = kAccount;
    added.EEPROM_Address = kHighestAddress + 1;
    added.Type[0] = 'D';
    image_.locations.push_back(added);
    image_.bytes.assign(std::size_t(kHighestAddress) + 3, 0);
    image_.bytes[std::size_t(kHighestAddress) + 1] = 77;
    // A door the save has to add; the failed save adds it and rolls it back.
    database_.Exec("delete from DorvoDoor where AccountsSeq = 7 and DoorNo = 8");
    doors_->SelectByAccount(kAccount);
    const std::vector<std::string> before = StoredRows();
    database_.Exec(
        "create trigger refuse before update on DorvoCard begin select "
        "raise(abort, 'refused by test'); end");
    image_.bytes[4] = 200;
    Latin1ToField(account_.Name, 101, "Jones");
    try {
        Save();
        FAIL() << "the save went on";
    } catch (const AccountSaveError& error) {
        EXPECT_NE(std::string(error.what()).find("card 1"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("refused by test"), std::string::npos);
    }
    EXPECT_EQ(StoredRows(), before);
    ASSERT_EQ(levels_->Records.size(), 1u);
    EXPECT_EQ(levels_->Records[0].Seq, -1);
    EXPECT_EQ(image_.locations.back().Seq, 0);

    // Once the trouble is gone the next save stores what the failed one rolled back.
    database_.Exec("drop trigger refuse");
    Save();
    EXPECT_EQ(database_.QueryInt("select count(*) from DorvoDoor where AccountsSeq = 7"), 8);
    EXPECT_EQ(database_.QueryInt("select count(*) from DorvoLevel where AccountsSeq = 7"), 0);
    EXPECT_EQ(database_.QueryText("select Data from AccountConfig where Accounts_Seq = 7 and "
                                  "EEPROM_Address = " +
                                  std::to_string(kHighestAddress + 1)),
              "77");
    EXPECT_GT(image_.locations.back().Seq, 0);
    // Stored once: the next save rewrites it by its key.
    Save();
    EXPECT_EQ(database_.QueryInt("select count(*) from AccountConfig where Accounts_Seq = 7"),
              kHighestAddress + 2);
}

// Another instance of the program writes the account on the same database file (its own
// connection) after this one read it: the save writes nothing until the user chooses to.
TEST_F(AccountSaveTest, WhatAnotherInstanceStoredMeanwhileIsNeverOverwrittenSilently) {
    cards_->CreateDefaultCards(kAccount);
    database_.Exec("insert into SkyraRemote (Accounts_Seq, Hub_No, Remote_Index) values (7, 0, 0)");
    image_.bytes[4] = 200;
    for (const char* elsewhere : {
             "update AccountConfig set Data = '99' where Accounts_Seq = 7 and EEPROM_Address = 2",
             "update Accounts set Telephone = '555 0100' where Seq = 7",
             "update DorvoDoor set Name = 'Gate' where AccountsSeq = 7 and DoorNo = 3",
             "update DorvoCard set UserCode = '1234' where AccountsSeq = 7 and CardNo = 5",
             "update SkyraRemote set User_Code = '7' where Accounts_Seq = 7",
             "delete from AccountConfig where Accounts_Seq = 7 and EEPROM_Address = 9",
         }) {
        SCOPED_TRACE(elsewhere);
        AccountStamp stamp = ReadAccountStamp(connection_->Handle(), kAccount);
        const AccountStamp opened = stamp;
        database_.Exec(elsewhere);
        const std::vector<std::string> before = StoredRows();
        EXPECT_THROW(Save(&stamp), AccountChangedError);
        EXPECT_EQ(StoredRows(), before);
        EXPECT_EQ(stamp.locations, opened.locations);
        EXPECT_EQ(stamp.otherPageRows, opened.otherPageRows);
        EXPECT_EQ(stamp.accountRow, opened.accountRow);
    }

    // Chosen by the user: written over, and the stamp is what is stored now.
    AccountStamp stamp = ReadAccountStamp(connection_->Handle(), kAccount);
    database_.Exec(
        "update AccountConfig set Data = '98' where Accounts_Seq = 7 and "
        "EEPROM_Address = 4");
    Save(&stamp, true);
    EXPECT_EQ(database_.QueryText(
                  "select Data from AccountConfig where Accounts_Seq = 7 and EEPROM_Address = 4"),
              "200");
    const AccountStamp now = ReadAccountStamp(connection_->Handle(), kAccount);
    EXPECT_EQ(stamp.accountRow, now.accountRow);
    EXPECT_EQ(stamp.locations, now.locations);
    EXPECT_EQ(stamp.otherPageRows, now.otherPageRows);

    // What is not another's work passes: the save's own rows, a row stored as this window holds
    // it (a send stores the open account's codes), and the access levels the cards page writes.
    Save(&stamp);
    Latin1ToField(account_.Name, 101, "Jones");
    database::CAccountHandler(connection_->Handle()).Update(account_);
    database_.Exec("insert into DorvoLevel (AccountsSeq, DoorSeq) values (7, '11000000')");
    EXPECT_NO_THROW(Save(&stamp));
    EXPECT_EQ(database_.QueryText("select Name from Accounts where Seq = 7"), "Jones");
}

// A restore in another instance puts a new file in place of the one this connection opened: the
// connection still reads the old one and cannot write, and the save says why.
TEST_F(AccountSaveTest, ADatabaseRestoredElsewhereIsToldApartAndNothingIsWritten) {
    AccountStamp stamp = ReadAccountStamp(connection_->Handle(), kAccount);
    EXPECT_FALSE(DatabaseFileReplaced(connection_->Handle()));
    const std::filesystem::path backup = database_.Folder() / "backup.db";
    ASSERT_TRUE(BackupDatabase(connection_->Handle(), backup).ok);
    ASSERT_TRUE(ReplaceDatabaseFile(backup, database_.FilePath()).ok);
    EXPECT_TRUE(DatabaseFileReplaced(connection_->Handle()));
    image_.bytes[4] = 200;
    EXPECT_THROW(Save(&stamp), DatabaseReplacedError);
    EXPECT_EQ(database_.QueryText(
                  "select Data from AccountConfig where Accounts_Seq = 7 and EEPROM_Address = 4"),
              "4");
}

}  // namespace
}  // namespace corvane::app
