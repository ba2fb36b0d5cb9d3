// The client list's store, filter and sort, and the delete of one account with every row it has.
#include "app/clientlist.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "common/security/basicencrypt.h"
#include "database/accounthandler.h"
#include "database/clientdatabase.h"
#include "database/qfieldtext.h"
#include "tests/app/appdatabase.h"

namespace corvane::app {
namespace {

// Tests the client list against a real database, from stored accounts through to the rows shown.
// Accounts described as plain literals are scrambled and inserted with a row in every child table,
// then loaded into the list, which filters and sorts on its key column and answers row numbers to
// look up in its store. The delete tests compare row counts per table before and after, keyed by
// Seq and not by code. A list has to be loaded again after a delete, because its store is filled
// only by a load. The text match is tested alone, on a row built in memory.
struct StoredAccount {
    const char16_t* code;
    const char16_t* name;
    const char16_t* address;
    const char16_t* firmware;
    const char16_t* display;
    int64_t panelSeq;
};

// The account starts value-initialised, so whatever is not set here, Seq included, is zero. Texts
// are left in clear; a caller that stores the account as the program does must scramble it
// afterwards.
Account MakeAccount(const StoredAccount& fields) {
    Account account{};
    database::SetFieldQString(account.Code, QString::fromUtf16(fields.code));
    database::SetFieldQString(account.Name, QString::fromUtf16(fields.name));
    database::SetFieldQString(account.Address1, QString::fromUtf16(fields.address));
    database::SetFieldQString(account.Firmware, QString::fromUtf16(fields.firmware));
    database::SetFieldQString(account.FirmwareDisplay, QString::fromUtf16(fields.display));
    account.Panels_Seq = fields.panelSeq;
    return account;
}

// GoogleTest builds a new fixture for each test, so no test sees the list or connection of
// another.
class ClientListTest : public ::testing::Test {
protected:
    // Stores the account as the program does (protected fields scrambled) with one row in every
    // table that holds rows of an account; answers its Seq.
    int64_t Add(const StoredAccount& fields) {
        Account account = MakeAccount(fields);
        // Without this step the load test could not show that loading turns the stored texts back
        // into clear ones.
        security::ScrambleAccount(account);
        const int64_t seq = accounts_.Insert(account);
        EXPECT_GT(seq, 0) << accounts_.LastError;
        for (const AccountChildTable& child : kAccountChildTables) {
            const std::string table = child.table;
            // Further columns for tables that get more than the account's key. Each piece starts
            // with a comma because it is appended to the key column: for DorvoCard and Seq 7 the
            // columns end in ", CardNo" and the values read "(7, 1)".
            std::string extra = "";
            std::string values = "";
            if (table == "AccountConfig") {
                extra = ", EEPROM_Address";
                values = ", 0";
            } else if (table == "DorvoCard") {
                extra = ", CardNo";
                values = ", 1";
            } else if (table == "DorvoCardName") {
                extra = ", TagID";
                values = ", 1";
            } else if (table == "DorvoDoor") {
                extra = ", DoorNo";
                values = ", 1";
            } else if (table == "SkyraRemote") {
                extra = ", Hub_No, Remote_Index";
                values = ", 1, 1";
            } else if (table == "UsersAccounts") {
                extra = ", Users_Seq";
                values = ", 1";
            }
            database_.Exec("insert into " + table + " (" + child.accountColumn + extra +
                           ") values (" + std::to_string(seq) + values + ")");
        }
        return seq;
    }

    // The rows of the account in each child table and in Accounts, in table order.
    std::vector<int64_t> RowsOf(int64_t seq) const {
        // The result has one entry more than kAccountChildTables, the last being the Accounts row
        // itself, so expected vectors need that size plus one.
        std::vector<int64_t> counts;
        for (const AccountChildTable& child : kAccountChildTables) {
            counts.push_back(database_.QueryInt(std::string("select count(*) from ") + child.table +
                                                " where " + child.accountColumn + " = " +
                                                std::to_string(seq)));
        }
        counts.push_back(
            database_.QueryInt("select count(*) from Accounts where Seq = " + std::to_string(seq)));
        return counts;
    }

    std::vector<QString> Codes(const std::vector<int>& rows) const {
        std::vector<QString> codes;
        for (int row : rows) {
            codes.push_back(ClientCellText(list_.At(row), 0));
        }
        return codes;
    }

    // The order of these members matters: the connection opens the path of database_, and
    // accounts_ uses the connection's handle. Destruction runs the other way, so each goes before
    // what it depends on.
    testing::AppDatabase database_;
    database::ClientDatabase connection_ = database::ClientDatabase::Open(database_.FilePath());
    database::CAccountHandler accounts_{connection_.Handle()};
    ClientList list_;
};

TEST(AccountTextMatchTest, MatchesAsItsFlagsSay) {
    // Firmware "2.80" and display text "2.8x" differ on purpose, so the cases can tell which of
    // the two column 5 is matched on.
    const ClientRow account =
        MakeClientRow(MakeAccount({u"Ref-7", u"Abbey Road", u"", u"2.80", u"2.8x", 1}), "V90");
    struct Case {
        const char16_t* pattern;
        int column;
        bool caseSensitive;
        bool wholeText;
        bool matches;
    };
    // Column 0 keeps the case of its key while column 1 holds "ABBEY ROAD", so a case-sensitive
    // pattern has to be upper case to match the name.
    const Case cases[] = {
        {u"ab", 1, false, false, true},  // any mix of case, anywhere
        {u"AB", 1, false, false, true},
        {u"ab", 1, true, false, false},  // the name key is upper case
        {u"ABBEY ROAD", 1, true, true, true},
        {u"Ref-7", 0, true, true, true},
        {u"ref-7", 0, true, true, false},
        {u"Ref", 0, true, true, false},  // whole text only
        {u"", 0, false, false, false},   // an empty pattern matches nothing
        {u"", 0, true, true, false},
        {u"2.80", 5, false, false, true},  // Firmware, not the shown text
        {u"2.8x", 5, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.pattern).toStdString() + " column " +
                     std::to_string(c.column));
        EXPECT_EQ((AccountTextMatch{c.pattern, c.column, c.caseSensitive, c.wholeText}(account)),
                  c.matches);
    }
}

TEST_F(ClientListTest, LoadsInClearAndShowsRowsFilteredAndSortedOnTheKeyColumn) {
    Add({u"b-2", u"carol", u"Elm", u"2.70", u"2.7x", 1});
    Add({u"Z-1", u"alice", u"Oak", u"2.80", u"2.80", 1});
    Add({u"a-3", u"Bob", u"Ash", u"1.06", u"1.0x", 999});  // no such panel
    list_.Load(connection_.Handle());
    ASSERT_EQ(list_.Store().size(), 3u);

    struct Case {
        int column;
        bool descending;
        QString filter;
        std::vector<QString> codes;
    };
    // 'Z' (0x5A) comes before 'a' (0x61), which puts Z-1 first in ascending codes. Filter "A" on
    // column 2 keeps Oak and Ash, as both contain the letter in some case, and drops Elm.
    const std::vector<Case> cases = {
        {0, true, "", {"b-2", "a-3", "Z-1"}},  // by code unit: capitals first
        {0, false, "", {"Z-1", "a-3", "b-2"}},
        {1, false, "", {"alice", "Bob", "carol"}},  // case ignored
        {5, false, "", {"a-3", "b-2", "Z-1"}},
        {5, false, "x", {}},  // the shown "x" is not the key
        {2, true, "A", {"Oak", "Ash"}},
        {0, false, "nothing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.column) + " filter " + c.filter.toStdString());
        // Shown reads the key column and direction from the list, so both are set before the call;
        // the filter applies to that same column.
        list_.keyColumn = c.column;
        list_.descending = c.descending;
        std::vector<QString> shown;
        for (int row : list_.Shown(c.filter)) {
            // Column 5 displays a text other than its key, so its rows are identified by code;
            // columns 1 and 2 are compared by their own text.
            shown.push_back(
                ClientCellText(list_.At(row), c.column == 0 || c.column == 5 ? 0 : c.column));
        }
        EXPECT_EQ(shown, c.codes);
    }
    list_.keyColumn = 4;
    list_.descending = false;
    // Account a-3 names panel 999, which does not exist, so its empty panel name sorts ahead of
    // "V90".
    const std::vector<int> byPanel = list_.Shown("");
    EXPECT_EQ(ClientCellText(list_.At(byPanel.front()), 4), "");  // missing panel row
    EXPECT_EQ(ClientCellText(list_.At(byPanel.back()), 4), "V90");
    for (const ClientRow& row : list_.Store()) {
        if (ClientCellText(row, 0) == "b-2") {
            EXPECT_EQ(ClientCellText(row, 1), "carol");  // in clear
            EXPECT_EQ(ClientCellText(row, 5), "2.7x");   // the shown firmware text
        }
    }
}

TEST_F(ClientListTest, DeleteRemovesEveryRowOfTheChosenAccountAndNoneOfItsTwin) {
    // The twins share a code and differ in Seq, so a delete that went by code would take both.
    const int64_t first = Add({u"DUP", u"First", u"", u"2.80", u"2.80", 1});
    const int64_t second = Add({u"DUP", u"Second", u"", u"2.80", u"2.80", 1});
    list_.Load(connection_.Handle());
    const std::vector<int> rows = list_.Shown("");
    ASSERT_EQ(Codes(rows), (std::vector<QString>{"DUP", "DUP"}));
    // Add stores one row per table, so an untouched account counts 1 everywhere and a deleted one
    // 0.
    const std::vector<int64_t> all(kAccountChildTables.size() + 1, 1);
    const std::vector<int64_t> none(kAccountChildTables.size() + 1, 0);

    DeleteClientAccount(connection_.Handle(), second);

    EXPECT_EQ(RowsOf(second), none);
    EXPECT_EQ(RowsOf(first), all);
    list_.Load(connection_.Handle());
    ASSERT_EQ(list_.Store().size(), 1u);
    EXPECT_EQ(list_.Store().front().seq, first);
    // A new account never takes the deleted key, so it inherits nothing.
    EXPECT_GT(accounts_.Insert(MakeAccount({u"N", u"New", u"", u"2.80", u"2.80", 1})), second);
}

TEST_F(ClientListTest, AFailedDeleteLeavesTheAccountWhole) {
    const int64_t seq = Add({u"K", u"Kept", u"", u"2.80", u"2.80", 1});
    // In SQLite, raise(abort) undoes only the failing statement and leaves an open transaction
    // open, so rows already deleted from other tables come back only if the delete rolls back as a
    // whole. The trigger fires per row, and Add has stored the one SkyraRemote row it needs.
    database_.Exec(
        "create trigger refuse before delete on SkyraRemote begin select raise(abort, "
        "'refused'); end");
    EXPECT_THROW(DeleteClientAccount(connection_.Handle(), seq), std::runtime_error);
    EXPECT_EQ(RowsOf(seq), std::vector<int64_t>(kAccountChildTables.size() + 1, 1));
}

}  // namespace
}  // namespace corvane::app
