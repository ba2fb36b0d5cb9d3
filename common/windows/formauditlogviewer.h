// The audit-log window: the lines of the audit log with the name of the user who caused each,
// filtered to user lines, system lines or both, sorted by a column when its header is clicked,
// and printed as shown.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLocale>
#include <QPushButton>
#include <QString>
#include <functional>

#include "common/gui/listview.h"
#include "common/windows/auditlogrows.h"
#include "common/windows/pictures.h"
#include "database/actionloghandler.h"
#include "database/usershandler.h"

namespace corvane::windows {

inline constexpr char kAuditLogReportTitle[] = "Audit Log Report";
inline constexpr char kNoAuditLogText[] = "there is no audit log to print";
inline constexpr char kNoAuditLogCaption[] = "No Information";

// The image index an item (column 0) or a column header shows; -1 or absent when none.
inline constexpr int kImageIndexRole = Qt::UserRole + 1;

class TfrmAuditLogViewer : public QDialog {
    Q_OBJECT
public:
    // The main window's list printing: builds the report of `list` and shows its preview.
    using ListPrinter =
        std::function<void(const QString& title, const QString& subTitle, gui::ListView& list)>;

    // Borrows both handlers, which must outlive the window, and fills the list with every line.
    // `locale` is the user's, whose collation orders the text columns.
    TfrmAuditLogViewer(QWidget* owner, database::CActionLogHandler& actionLogHandler,
                       database::CUserHandler& userHandler, ListPrinter printList,
                       const QLocale& locale = QLocale());

    int ShowModal() { return exec(); }

    gui::ListView* lvwAuditLog() const { return lvwAuditLog_; }

    // Refills the list from the database as the two check boxes choose; the list shows the
    // newest line first, whatever the sort state.
    void chkAuditLogUserClick();
    // Sorts by `column`: ascending, or reversed when it is the column sorted last.
    void lvwAuditLogColumnClick(int column);
    // Prints the list as shown; an empty list is refused with a message.
    void PrintActionLogClick();
    void btnAuditLogCloseClick();

private:
    // The white strip at the top with the title, the explanation and the picture.
    QWidget* BuildHeader();
    void SetColumnImage(int column, int imageIndex);

    database::CActionLogHandler& actionLogHandler_;
    database::CUserHandler& userHandler_;
    ListPrinter printList_;
    AuditLogOrder order_;
    // The column sorted last (the list's Tag) and the direction of that sort.
    AuditLogSort sort_;
    GridSmallImageList images_;

    QCheckBox* chkAuditLogUser_;
    QCheckBox* chkAuditLogSystem_;
    gui::ListView* lvwAuditLog_;
    QPushButton* sButton1_;
    QPushButton* btnAuditLogClose_;
};

}  // namespace corvane::windows
