// The reads of opening an account: the chosen account among many by its key, the door set of
// each card from one read of the account's levels, and the same blocks whether the reads run in
// one transaction or not.
#include "app/accountopen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/accountbuffers.h"
#include "app/readtransaction.h"
#include "common/security/basicencrypt.h"
#include "database/clientdatabase.h"
#include "tests/app/appdatabase.h"

namespace corvane::app {
namespace {

DorvoCard CardOfLevel(int64_t levelSeq) {
    DorvoCard card{};
    card.DorvoSeq = levelSeq;
    return card;
}

DorvoLevel Level(int64_t seq, const char* doorSeq) {
    DorvoLevel level{};
    level.Seq = seq;
    Latin1ToField(level.DoorSeq, std::size(level.DoorSeq), doorSeq);
    return level;
}

TEST(CardDoorSetsTest, EachCardTakesItsOwnLevelsDoorsAndZeroWithoutOne) {
    const std::vector<DorvoLevel> levels = {Level(4, "10000001"), Level(9, "11110000")};
    const struct {
        int64_t dorvoSeq;
        uint8_t doorSet;
    } cases[] = {{4, 0x81}, {9, 0xF0}, {5, 0}, {-1, 0}, {0, 0}};
    std::vector<DorvoCard> cards;
    for (const auto& c : cases) {
        cards.push_back(CardOfLevel(c.dorvoSeq));
    }
    const std::vector<uint8_t> sets = CardDoorSets(cards, levels);
    ASSERT_EQ(sets.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(sets[i], cases[i].doorSet) << "level " << cases[i].dorvoSeq;
    }
}

class AccountOpenReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three accounts; the middle one is chosen. Account 8 owns level 30, which a card of
        // account 7 names by mistake: a level of another account gives no doors.
        for (const int seq : {6, 7, 8}) {
            const std::string s = std::to_string(seq);
            database_.Exec("insert into Accounts (Seq, Panels_Seq, Code, Name, Firmware) values (" +
                           s + ", 1, 'C-" + s + "', 'Name " + s + "', '2.80')");
        }
        database_.Exec(
            "insert into DorvoLevel (Seq, AccountsSeq, Name, Description, DoorSeq) values "
            "(20, 7, 'All', '', '11111111'), (21, 7, 'Front', '', '10000000'), "
            "(30, 8, 'Other', '', '01010101')");
        connection_ = std::make_unique<database::ClientDatabase>(
            database::ClientDatabase::Open(database_.FilePath()));
    }

    sqlite3* Handle() const { return connection_->Handle(); }

    testing::AppDatabase database_;
    std::unique_ptr<database::ClientDatabase> connection_;
};

TEST_F(AccountOpenReadTest, TheChosenAccountAmongManyIsReadByItsKeyInClear) {
    // Stored scrambled, as the program writes it.
    database::CAccountHandler accounts(Handle());
    accounts.SelectBySeq(7);
    Account stored = accounts.Records.at(0);
    stored.IsScrambled = 0;
    security::ScrambleAccount(stored);
    ASSERT_TRUE(accounts.Update(stored));

    const std::optional<Account> chosen = ReadChosenAccount(accounts, 7);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->Seq, 7);
    EXPECT_EQ(std::u16string(chosen->Code), u"C-7");
    EXPECT_EQ(std::u16string(chosen->Name), u"Name 7");
    EXPECT_FALSE(ReadChosenAccount(accounts, 99).has_value());
}

TEST_F(AccountOpenReadTest, OneTransactionReadsTheSameBlocksAndKeepsTheDefaultCards) {
    std::vector<uint8_t> inOne;
    {
        ReadTransaction reads(Handle());
        ASSERT_TRUE(reads.Active());
        // The first open gives the account its default cards inside the transaction.
        inOne = ReadAccessBlock(Handle(), 7);
    }
    EXPECT_NE(sqlite3_get_autocommit(Handle()), 0);
    EXPECT_EQ(database_.QueryInt("select count(*) from DorvoCard where AccountsSeq = 7"), 128);

    database_.Exec(
        "update DorvoCard set DorvoSeq = 20, TagID = 258 where AccountsSeq = 7 and "
        "CardNo = 1");
    database_.Exec("update DorvoCard set DorvoSeq = 21 where AccountsSeq = 7 and CardNo = 2");
    database_.Exec("update DorvoCard set DorvoSeq = 30 where AccountsSeq = 7 and CardNo = 3");
    const std::vector<uint8_t> plain = ReadAccessBlock(Handle(), 7);
    {
        ReadTransaction reads(Handle());
        inOne = ReadAccessBlock(Handle(), 7);
    }
    EXPECT_EQ(inOne, plain);
    ASSERT_EQ(plain.size(), std::size_t(kAccessBlockLength));
    EXPECT_EQ(plain[3], 2);  // tag 258, big-endian
    EXPECT_EQ(plain[5], 0xFF);
    EXPECT_EQ(plain[9 + 5], 0x80);
    EXPECT_EQ(plain[18 + 5], 0);  // the level of account 8
    EXPECT_EQ(plain[27 + 5], 0);  // no level

    database_.Exec(
        "insert into SkyraRemote (Accounts_Seq, Hub_No, Remote_Index, Remote_ID, "
        "Remote_PN, User_Code, Btn_01_Cmd) values (7, 1, 2, '0A0B0C0D', '1234', "
        "'123456', '17')");
    const std::vector<uint8_t> remotesPlain = ReadRemoteBlock(Handle(), 7);
    ReadTransaction reads(Handle());
    EXPECT_EQ(ReadRemoteBlock(Handle(), 7), remotesPlain);
    EXPECT_EQ(remotesPlain[416 + 52], 0x0A);
    EXPECT_EQ(remotesPlain[416 + 52 + 10], 17);
}

TEST_F(AccountOpenReadTest, AReadTransactionLeavesAnOuterOneAlone) {
    ASSERT_EQ(sqlite3_exec(Handle(), "BEGIN TRANSACTION;", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        ReadTransaction reads(Handle());
        EXPECT_FALSE(reads.Active());
    }
    EXPECT_EQ(sqlite3_get_autocommit(Handle()), 0);  // the outer one is still open
    EXPECT_EQ(sqlite3_exec(Handle(), "END TRANSACTION;", nullptr, nullptr, nullptr), SQLITE_OK);
}

}  // namespace
}  // namespace corvane::app
