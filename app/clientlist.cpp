/*
 * Reads the stored accounts into memory as rows of display text and answers filter and sort
 * requests from those rows without going back to the database. Load fills the store through
 * MakeClientRow; Shown then picks and orders positions in it, using ClientKey for the filter as
 * well as the sort. Positions are valid only until the next Load. Deleting an account works on the
 * database alone, so a loaded list keeps the row until it is reloaded.
 */
#include "app/clientlist.h"

#include <QChar>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "app/writetransaction.h"
#include "common/security/basicencrypt.h"
#include "database/qfieldtext.h"
#include "database/sqlitestatement.h"

namespace corvane::app {
namespace {

template <std::size_t N>
std::u16string Field(const char16_t (&field)[N]) {
    // The search ends at the array's end, so a field filled to its last unit without a terminator
    // is still read within bounds.
    return std::u16string(field, std::size_t(std::find(field, field + N, u'\0') - field));
}

// Each unit maps to exactly one unit, so the length never changes.
std::u16string MapUnits(std::u16string text, bool upper) {
    for (char16_t& unit : text) {
        const QChar c(unit);
        unit = upper ? c.toUpper().unicode() : c.toLower().unicode();
    }
    return text;
}

// The columns the list shows, in the order Load takes them; the panel codes are not read.
constexpr const char* kListColumns =
    "SELECT Seq, Panels_Seq, Code, Name, Address1, Telephone, Firmware, PanelVersion, CreateDate, "
    "FirmwareDisplay FROM Accounts ORDER BY Code";

}  // namespace

// The order must match the cells filled by MakeClientRow and the column numbers in ClientKey.
const std::array<ClientColumn, kClientColumnCount> kClientColumns{{
    {"Account Reference", 150},
    {"Client Name", 150},
    {"Address", 150},
    {"Telephone", 100},
    {"Panel Type", 100},
    {"Firmware", 100},
    {"Panel Version", 100},
    {"Created", 100},
}};

// DeleteClientAccount clears exactly these tables, so a table missing here would keep its rows
// after the account is gone. The account column is spelled in two ways, with and without the
// underscore.
const std::array<AccountChildTable, 8> kAccountChildTables{{
    {"AccountConfig", "Accounts_Seq"},
    {"EventLog", "Accounts_Seq"},
    {"DorvoCard", "AccountsSeq"},
    {"DorvoCardName", "AccountsSeq"},
    {"DorvoDoor", "AccountsSeq"},
    {"DorvoLevel", "AccountsSeq"},
    {"SkyraRemote", "Accounts_Seq"},
    {"UsersAccounts", "Accounts_Seq"},
}};

ClientRow MakeClientRow(const Account& account, const char* panelName) {
    ClientRow row;
    row.seq = account.Seq;
    row.cells = {
        Field(account.Code),         Field(account.Name),      Field(account.Address1),
        Field(account.Telephone),    std::u16string(),         Field(account.FirmwareDisplay),
        Field(account.PanelVersion), Field(account.CreateDate)};
    // Panel names are 8-bit model words, each character one unit.
    for (const char* c = panelName; c != nullptr && *c != '\0'; ++c) {
        // The cast to uint8_t prevents sign extension: byte 0xE9 becomes U+00E9, where a signed
        // char would give U+FFE9.
        row.cells[4].push_back(char16_t(uint8_t(*c)));
    }
    row.firmware = Field(account.Firmware);
    return row;
}

QString ClientCellText(const ClientRow& row, int column) {
    if (column < 0 || column >= kClientColumnCount) {
        return QString();
    }
    const std::u16string& text = row.cells[std::size_t(column)];
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

std::u16string ClientKey(const ClientRow& row, int column) {
    switch (column) {
        case 1:
            // Keys compare by code unit, where "b" (0x62) follows "C" (0x43). Upper-casing puts
            // "bell" before "Carr".
            return MapUnits(row.cells[1], true);
        case 5:
            return row.firmware;
        default:
            return column >= 0 && column < kClientColumnCount ? row.cells[std::size_t(column)]
                                                              : std::u16string();
    }
}

bool AccountTextMatch::operator()(const ClientRow& row) const {
    if (pattern.empty()) {
        return false;
    }
    std::u16string key = ClientKey(row, column);
    std::u16string wanted = pattern;
    // Both sides are lowered, so a typed "bell" also matches the upper-cased key of the name
    // column.
    if (!caseSensitive) {
        key = MapUnits(std::move(key), false);
        wanted = MapUnits(std::move(wanted), false);
    }
    return wholeText ? key == wanted : key.find(wanted) != std::u16string::npos;
}

bool CompareAccounts(const std::u16string& a, const std::u16string& b, bool descending) {
    // Descending swaps the operands instead of negating the result. Equal keys must give false in
    // both directions, as the sort requires a strict ordering.
    return descending ? b < a : a < b;
}

void ClientList::Load(sqlite3* connection) {
    store_.clear();
    // Panel names are collected first, so each account finds its model by a map lookup instead of
    // a further query.
    std::map<int64_t, std::string> panelNames;
    {
        database::Statement panels(connection, "SELECT Seq, Name FROM Panels ORDER BY Name");
        while (panels.Step() == SQLITE_ROW) {
            char name[sizeof(Panel::Name)] = {};
            panels.ColumnText(1, name);
            // The first row of a Seq names it.
            panelNames.emplace(panels.ColumnInt64(0), name);
        }
    }
    database::Statement accounts(connection, kListColumns);
    // One working record, read into as the handler reads (each text cut to its field) and
    // unscrambled; the unread protected fields stay empty.
    Account account{};
    while (accounts.Step() == SQLITE_ROW) {
        // Resetting the record keeps texts of the previous account from carrying over.
        account = Account{};
        account.Seq = accounts.ColumnInt64(0);
        account.Panels_Seq = accounts.ColumnInt64(1);
        accounts.ColumnText16(2, account.Code);
        accounts.ColumnText16(3, account.Name);
        accounts.ColumnText16(4, account.Address1);
        accounts.ColumnText16(5, account.Telephone);
        accounts.ColumnText16(6, account.Firmware);
        accounts.ColumnText16(7, account.PanelVersion);
        accounts.ColumnText16(8, account.CreateDate);
        accounts.ColumnText16(9, account.FirmwareDisplay);
        // The texts just read are in their stored form; the record is marked so and unscrambled
        // before MakeClientRow copies them.
        account.IsScrambled = 1;
        security::UnscrambleAccount(account);
        // An account whose panel row is missing is still listed, with an empty Panel Type.
        const auto panel = panelNames.find(account.Panels_Seq);
        store_.push_back(
            MakeClientRow(account, panel != panelNames.end() ? panel->second.c_str() : ""));
    }
}

std::vector<int> ClientList::Shown(const QString& filter) const {
    const AccountTextMatch match{filter.toStdU16String(), keyColumn, false, false};
    // Indexed by store position, not by place in `rows`, because the sort moves only the
    // positions. Entries of filtered-out rows stay empty and are not looked at.
    std::vector<std::u16string> keys(store_.size());
    std::vector<int> rows;
    rows.reserve(store_.size());
    for (std::size_t i = 0; i < store_.size(); ++i) {
        // The empty filter is tested here because the matcher refuses an empty pattern and would
        // hide every row.
        if (filter.isEmpty() || match(store_[i])) {
            keys[i] = ClientKey(store_[i], keyColumn);
            rows.push_back(int(i));
        }
    }
    // Keys "A", "C", "B" at positions 0, 1, 2 give 1, 2, 0 when descending. Rows with equal keys
    // keep their loaded order in either direction.
    std::stable_sort(rows.begin(), rows.end(), [this, &keys](int a, int b) {
        return CompareAccounts(keys[std::size_t(a)], keys[std::size_t(b)], descending);
    });
    return rows;
}

void DeleteClientAccount(sqlite3* connection, int64_t accountSeq) {
    WriteTransaction transaction(connection);
    const auto remove = [&](const std::string& sql) {
        database::Statement statement(connection, sql.c_str());
        statement.BindInt64(1, accountSeq);
        // A statement that could not be prepared is not run; either failure abandons the whole
        // deletion.
        if (!statement.Prepared() || !statement.Run()) {
            transaction.Fail(sql);
        }
    };
    // Table and column names come from the fixed table above, never from input.
    for (const AccountChildTable& child : kAccountChildTables) {
        remove(std::string("DELETE FROM ") + child.table + " WHERE " + child.accountColumn +
               " = ?;");
    }
    remove("DELETE FROM Accounts WHERE Seq = ?;");
    transaction.Commit();
}

}  // namespace corvane::app
