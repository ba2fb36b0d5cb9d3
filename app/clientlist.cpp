#include "app/clientlist.h"

#include <QChar>
#include <algorithm>
#include <cstring>
#include <string>

#include "app/writetransaction.h"
#include "common/security/basicencrypt.h"
#include "database/qfieldtext.h"
#include "database/sqlitestatement.h"

namespace corvane::app {
namespace {

using database::FieldQString;

template <std::size_t N>
std::u16string Field(const char16_t (&field)[N]) {
    return std::u16string(field, std::size_t(std::find(field, field + N, u'\0') - field));
}

std::u16string MapUnits(std::u16string text, bool upper) {
    for (char16_t& unit : text) {
        const QChar c(unit);
        unit = upper ? c.toUpper().unicode() : c.toLower().unicode();
    }
    return text;
}

}  // namespace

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

QString ClientCellText(const Account& account, int column) {
    switch (column) {
        case 0:
            return FieldQString(account.Code);
        case 1:
            return FieldQString(account.Name);
        case 2:
            return FieldQString(account.Address1);
        case 3:
            return FieldQString(account.Telephone);
        case 4:
            return QString::fromLatin1(
                account.PanelTypeName,
                qsizetype(strnlen(account.PanelTypeName, sizeof account.PanelTypeName)));
        case 5:
            return FieldQString(account.FirmwareDisplay);
        case 6:
            return FieldQString(account.PanelVersion);
        case 7:
            return FieldQString(account.CreateDate);
        default:
            return QString();
    }
}

std::u16string ClientKey(const Account& account, int column) {
    switch (column) {
        case 0:
            return Field(account.Code);
        case 1:
            return MapUnits(Field(account.Name), true);
        case 2:
            return Field(account.Address1);
        case 3:
            return Field(account.Telephone);
        case 4: {
            std::u16string key;
            for (std::size_t i = 0;
                 i < sizeof account.PanelTypeName && account.PanelTypeName[i] != '\0'; ++i) {
                key.push_back(char16_t(uint8_t(account.PanelTypeName[i])));
            }
            return key;
        }
        case 5:
            return Field(account.Firmware);
        case 6:
            return Field(account.PanelVersion);
        case 7:
            return Field(account.CreateDate);
        default:
            return std::u16string();
    }
}

bool AccountTextMatch::operator()(const Account& account) const {
    if (pattern.empty()) {
        return false;
    }
    std::u16string key = ClientKey(account, column);
    std::u16string wanted = pattern;
    if (!caseSensitive) {
        key = MapUnits(std::move(key), false);
        wanted = MapUnits(std::move(wanted), false);
    }
    return wholeText ? key == wanted : key.find(wanted) != std::u16string::npos;
}

bool CompareAccounts(const std::u16string& a, const std::u16string& b, bool descending) {
    return descending ? b < a : a < b;
}

void ClientList::Load(database::CAccountHandler& accounts, database::CPanelHandler& panels) {
    panels.SelectAll();
    // The rows are whole records: the handler fills the store's own storage, sized up front, so
    // no reload moves them again while it grows.
    accounts.Records.swap(store_);
    accounts.Records.clear();
    database::Statement count(accounts.Database, "SELECT COUNT(*) FROM Accounts");
    if (count.Step() == SQLITE_ROW) {
        accounts.Records.reserve(std::size_t(std::max<int64_t>(0, count.ColumnInt64(0))));
    }
    accounts.SelectAll();
    store_.swap(accounts.Records);
    accounts.Records.clear();
    for (Account& account : store_) {
        std::memset(account.PanelTypeName, 0, sizeof account.PanelTypeName);
        const auto panel =
            std::find_if(panels.Records.begin(), panels.Records.end(),
                         [&account](const Panel& row) { return row.Seq == account.Panels_Seq; });
        if (panel != panels.Records.end()) {
            std::memcpy(account.PanelTypeName, panel->Name,
                        strnlen(panel->Name, sizeof account.PanelTypeName - 1));
        }
        security::UnscrambleAccount(account);
    }
}

std::vector<int> ClientList::Shown(const QString& filter) const {
    const AccountTextMatch match{filter.toStdU16String(), keyColumn, false, false};
    std::vector<std::u16string> keys(store_.size());
    std::vector<int> rows;
    rows.reserve(store_.size());
    for (std::size_t i = 0; i < store_.size(); ++i) {
        if (filter.isEmpty() || match(store_[i])) {
            keys[i] = ClientKey(store_[i], keyColumn);
            rows.push_back(int(i));
        }
    }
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
