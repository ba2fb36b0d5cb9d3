// The client account list without its window: every stored account (unscrambled, with its panel
// model's name), the eight columns with their cell texts and keys, the filter and the sort. Each
// shown row refers to its stored account by position, so an action on a row reaches that very
// account (its Seq), even when two accounts share a code.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "abi/records.h"
#include "database/accounthandler.h"
#include "database/panelhandler.h"

namespace corvane::app {

inline constexpr int kClientColumnCount = 8;

struct ClientColumn {
    const char* caption;
    int width;
};

// Header caption and width of each column, in column order.
extern const std::array<ClientColumn, kClientColumnCount> kClientColumns;

// The text a column shows for an account.
QString ClientCellText(const Account& account, int column);
// The text a column filters and sorts by (Firmware, not the shown FirmwareDisplay; Client Name
// upper-cased).
std::u16string ClientKey(const Account& account, int column);

// Selects accounts whose key text holds (or, with wholeText, equals) the pattern. An empty
// pattern matches nothing.
struct AccountTextMatch {
    std::u16string pattern;
    int column = 0;
    bool caseSensitive = false;
    bool wholeText = false;

    bool operator()(const Account& account) const;
};

// Whether `a` comes before `b`: keys compared by code unit; largest first when `descending`.
bool CompareAccounts(const std::u16string& a, const std::u16string& b, bool descending);

class ClientList {
public:
    // Reloads every panel and every account (unscrambled, with PanelTypeName) from the handlers.
    void Load(database::CAccountHandler& accounts, database::CPanelHandler& panels);

    // The rows to show for a filter text: positions in Store(), filtered on the key column (case
    // ignored, anywhere in the key) and sorted by it.
    std::vector<int> Shown(const QString& filter) const;

    const std::vector<Account>& Store() const { return store_; }
    const Account& At(int position) const { return store_.at(std::size_t(position)); }

    // The column whose key both the filter and the sort use.
    int keyColumn = 0;
    // Largest key first.
    bool descending = true;

private:
    std::vector<Account> store_;
};

// Every row of the account in every table that holds rows of an account, the account row last,
// in one transaction on `connection`. Throws std::runtime_error with the engine's message after
// rolling back when a statement fails; nothing is removed then.
void DeleteClientAccount(sqlite3* connection, int64_t accountSeq);

// The tables that hold rows of an account, with the column that names it.
struct AccountChildTable {
    const char* table;
    const char* accountColumn;
};
extern const std::array<AccountChildTable, 8> kAccountChildTables;

}  // namespace corvane::app
