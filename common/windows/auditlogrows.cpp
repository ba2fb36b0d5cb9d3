/*
 * Turns audit log records into display rows and orders them by a chosen column. Loading runs the
 * query for the selected kind of line, finds the user names by sequence number and copies the
 * texts, so the rows do not depend on the handlers' records afterwards. Sorting reduces a row to a
 * key for the column and answers positions, leaving the rows where they are. Dates stay text in
 * the rows and are parsed when a key is built.
 */
#include "common/windows/auditlogrows.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "common/core/datetimeformat.h"
#include "common/core/formatsettings.h"

namespace corvane::windows {
namespace {

// strnlen stops at N, so a field filled to its end without a NUL is read whole and no further.
template <size_t N>
QString FieldText(const char (&field)[N]) {
    return QString::fromUtf8(field, static_cast<qsizetype>(strnlen(field, N)));
}

// The lambda fills the settings once, on first use, and lets them be const from then on.
const common::FormatSettings& WrittenDateFormat() {
    static const common::FormatSettings settings = [] {
        common::FormatSettings made;
        common::MakeStandardFormatSettings(made);
        return made;
    }();
    return settings;
}

}  // namespace

// Both boxes ticked and neither ticked mean the same: no filter.
AuditLogSelection ChooseAuditLogLines(bool userTicked, bool systemTicked) {
    if (userTicked && !systemTicked) {
        return AuditLogSelection::kUserLines;
    }
    if (systemTicked && !userTicked) {
        return AuditLogSelection::kSystemLines;
    }
    return AuditLogSelection::kAll;
}

std::vector<AuditLogRow> LoadAuditLogRows(database::CActionLogHandler& actionLog,
                                          database::CUserHandler& users,
                                          AuditLogSelection selection) {
    int32_t lineCount = 0;
    switch (selection) {
        case AuditLogSelection::kUserLines:
            lineCount = actionLog.SelectByType(static_cast<int32_t>(database::kUserLine));
            break;
        case AuditLogSelection::kSystemLines:
            lineCount = actionLog.SelectByType(static_cast<int32_t>(database::kSystemLine));
            break;
        case AuditLogSelection::kAll:
            lineCount = actionLog.SelectAll();
            break;
    }
    // Only the lines this query returned: a failed query may leave older rows behind.
    const size_t lines =
        std::min(static_cast<size_t>(std::max(lineCount, 0)), actionLog.Records.size());
    // As with the line count above, a negative answer becomes 0 before the cast, which would turn
    // -1 into a huge size. Without users the lines still load, with empty user names.
    const int32_t userCount = std::max(users.SelectAll(), 0);
    const size_t knownUsers = std::min(static_cast<size_t>(userCount), users.Records.size());

    std::vector<AuditLogRow> rows;
    rows.reserve(lines);
    for (size_t i = 0; i < lines; ++i) {
        const ActionLog& line = actionLog.Records[i];
        AuditLogRow row;
        row.description = FieldText(line.Description);
        // The search does not stop at a match, so the last of several users with the same Seq
        // gives the name. A line whose user is not found keeps an empty one.
        for (size_t u = 0; u < knownUsers; ++u) {
            if (users.Records[u].Seq == line.Users_Seq) {
                row.user = FieldText(users.Records[u].Name);
            }
        }
        row.occured = FieldText(line.Occured);
        row.type = line.Type;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<QDate> ReadOccuredDate(const QString& occured) {
    QDate date;
    if (!common::TryStrToDate(occured, date, WrittenDateFormat())) {
        return std::nullopt;
    }
    return date;
}

AuditLogOrder::AuditLogOrder(const QLocale& locale) : collator_(locale) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

// An unknown column gives an empty key, and CompareKeys answers 0 for it, so sorting by such a
// column keeps the given order.
AuditLogOrder::Key AuditLogOrder::KeyOf(const AuditLogRow& row, int column) {
    switch (column) {
        case kDescriptionColumn:
            return {row.description, std::nullopt};
        case kUserColumn:
            return {row.user, std::nullopt};
        case kDateColumn:
            return {row.occured, ReadOccuredDate(row.occured)};
        default:
            return {};
    }
}

int AuditLogOrder::CompareTexts(const QString& first, const QString& second) const {
    if (first == second) {
        return 0;
    }
    // Empty texts are placed here without asking the collator: they come before any other text
    // when ascending.
    if (first.isEmpty() || second.isEmpty()) {
        return first.isEmpty() ? -1 : 1;
    }
    const int order = collator_.compare(first, second);
    // Cut to -1, 0 or 1, so that Compare can negate the answer without overflow whatever number
    // the collator gives.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int AuditLogOrder::CompareKeys(const Key& first, const Key& second, int column) const {
    switch (column) {
        case kDescriptionColumn:
        case kUserColumn:
            return CompareTexts(first.text, second.text);
        case kDateColumn:
            if (first.date && second.date) {
                return *first.date < *second.date ? -1 : (*second.date < *first.date ? 1 : 0);
            }
            // A row without a readable date ranks below a dated one, so such rows lead when
            // ascending and trail when descending. Between two of them the raw text decides.
            if (first.date || second.date) {
                return first.date ? 1 : -1;
            }
            return CompareTexts(first.text, second.text);
        default:
            return 0;
    }
}

int AuditLogOrder::Compare(const AuditLogRow& first, const AuditLogRow& second, int column,
                           bool ascending) const {
    const int order = CompareKeys(KeyOf(first, column), KeyOf(second, column), column);
    return ascending ? order : -order;
}

std::vector<size_t> AuditLogOrder::SortedPositions(const std::vector<AuditLogRow>& rows, int column,
                                                   bool ascending) const {
    // Built once per row, because the sort compares a row many times and would otherwise parse its
    // date each time.
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (const AuditLogRow& row : rows) {
        keys.push_back(KeyOf(row, column));
    }
    std::vector<size_t> positions(rows.size());
    std::iota(positions.begin(), positions.end(), size_t{0});
    // Descending swaps the test instead of reversing an ascending result, so equal rows keep their
    // loaded order both ways. Dates 2, 1, 2 give positions 1, 0, 2 ascending and 0, 2, 1
    // descending. The tests must stay strict, as std::stable_sort requires.
    std::stable_sort(positions.begin(), positions.end(), [&](size_t a, size_t b) {
        const int order = CompareKeys(keys[a], keys[b], column);
        return ascending ? order < 0 : order > 0;
    });
    return positions;
}

AuditLogSort NextAuditLogSort(AuditLogSort last, int column) {
    // Choosing the same column again flips the direction, another column starts ascending: after
    // {1, true}, column 1 gives {1, false} and column 2 gives {2, true}.
    return {column, column == last.column ? !last.ascending : true};
}

}  // namespace corvane::windows
