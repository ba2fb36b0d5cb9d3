// The client account list without its window: every stored account as one row of the texts the
// list shows (unscrambled, with its panel model's name), the eight columns with their keys, the
// filter and the sort. Each row carries its account's Seq, so an action on a row reaches that
// very account, even when two accounts share a code.
#pragma once

#include <sqlite3.h>

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "abi/records.h"

namespace corvane::app {

inline constexpr int kClientColumnCount = 8;

struct ClientColumn {
    const char* caption;
    int width;
};

// Header caption and width of each column, in column order.
extern const std::array<ClientColumn, kClientColumnCount> kClientColumns;

// One account as the list shows it. The list keeps these instead of whole account records, so
// filling it with many accounts stays close to the cost of reading them.
struct ClientRow {
    int64_t seq = 0;
    std::array<std::u16string, kClientColumnCount> cells;  // the shown texts
    std::u16string firmware;  // the stored Firmware, by which column 5 filters and sorts
};

// The row of an unscrambled account; `panelName` is its panel model's name ("" for none).
ClientRow MakeClientRow(const Account& account, const char* panelName);

// The text a column shows.
QString ClientCellText(const ClientRow& row, int column);
// The text a column filters and sorts by (Firmware, not the shown FirmwareDisplay; Client Name
// upper-cased).
std::u16string ClientKey(const ClientRow& row, int column);

// Selects rows whose key text holds (or, with wholeText, equals) the pattern. An empty pattern
// matches nothing.
struct AccountTextMatch {
    std::u16string pattern;
    int column = 0;
    bool caseSensitive = false;
    bool wholeText = false;

    bool operator()(const ClientRow& row) const;
};

// Whether key `a` comes before key `b`: compared by code unit; largest first when `descending`.
bool CompareAccounts(const std::u16string& a, const std::u16string& b, bool descending);

class ClientList {
public:
    // Reloads every account from `connection` in the order of its stored (scrambled) code, with
    // the name of its panel row. A failed read leaves the list empty.
    void Load(sqlite3* connection);

    // The rows to show for a filter text: positions in Store(), filtered on the key column (case
    // ignored, anywhere in the key) and sorted by it.
    std::vector<int> Shown(const QString& filter) const;

    const std::vector<ClientRow>& Store() const { return store_; }
    const ClientRow& At(int position) const { return store_.at(std::size_t(position)); }

    // The column whose key both the filter and the sort use.
    int keyColumn = 0;
    // Largest key first.
    bool descending = true;

private:
    std::vector<ClientRow> store_;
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
