// The audit-log list without its window: which lines the two check boxes choose, the row shown
// for each line, and the order of a column sort.
#pragma once

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "database/actionloghandler.h"
#include "database/usershandler.h"

namespace corvane::windows {

// The list's columns.
inline constexpr int kDescriptionColumn = 0;
inline constexpr int kUserColumn = 1;
inline constexpr int kDateColumn = 2;

// One line of the list: the line's description, the name of its user (empty when no user has
// the line's Users_Seq), the day it was written and its type (the image index).
struct AuditLogRow {
    QString description;
    QString user;
    QString occured;
    int64_t type = 0;
};

// The lines the check boxes choose: user lines alone, system lines alone, or all of them when
// both or neither are ticked.
enum class AuditLogSelection { kAll, kUserLines, kSystemLines };
AuditLogSelection ChooseAuditLogLines(bool userTicked, bool systemTicked);

// Loads the chosen lines, newest first, with their users' names. The handlers' rows are
// reloaded; a query that fails gives no rows.
std::vector<AuditLogRow> LoadAuditLogRows(database::CActionLogHandler& actionLog,
                                          database::CUserHandler& users,
                                          AuditLogSelection selection);

// The day of an Occured text, read in the one form the log writes ("dd/MM/yyyy") whatever the
// user's locale; empty when the text is not such a date.
std::optional<QDate> ReadOccuredDate(const QString& occured);

// The sort comparison of the list. Description and user compare as texts, case ignored, in the
// collation of `locale`, an empty text lowest. The date column compares days; texts that are not
// dates come before every date and compare among themselves as texts, so the order stays
// consistent for any mix. Other columns compare equal.
class AuditLogOrder {
public:
    explicit AuditLogOrder(const QLocale& locale = QLocale());

    // Negative, 0 or positive as `first` goes before, with or after `second` in ascending order;
    // the opposite when `ascending` is false.
    int Compare(const AuditLogRow& first, const AuditLogRow& second, int column,
                bool ascending) const;

    // The positions of `rows` in sorted order; rows that compare equal keep their order.
    std::vector<size_t> SortedPositions(const std::vector<AuditLogRow>& rows, int column,
                                        bool ascending) const;

private:
    struct Key {
        QString text;
        std::optional<QDate> date;
    };
    static Key KeyOf(const AuditLogRow& row, int column);
    int CompareKeys(const Key& first, const Key& second, int column) const;
    int CompareTexts(const QString& first, const QString& second) const;

    QCollator collator_;
};

// The sort state kept between header clicks: the column sorted last and its direction.
struct AuditLogSort {
    int column = 0;
    bool ascending = false;
};
// A click on `column`: the same column reverses the direction, another one sorts ascending.
AuditLogSort NextAuditLogSort(AuditLogSort last, int column);

}  // namespace corvane::windows
