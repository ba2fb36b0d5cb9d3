/*
 * Shows log rows in a tree widget that serves as the only store of what is displayed. Ticking a
 * check box throws the items away and loads them again through the two borrowed handlers; clicking
 * a header reorders the existing items without touching the database. Sorting reads the texts back
 * from the items, gets a list of positions from order_ and puts the same items back in that order.
 * Printing hands over the widget itself, so the report starts from the current filter and order.
 * The constructor builds the controls at their design size and ends with the first load.
 */
#include "common/windows/formauditlogviewer.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "common/gui/messageboxsingleton.h"
#include "common/windows/anchors.h"
#include "common/windows/formstyle.h"
#include "common/windows/modalresult.h"

namespace corvane::windows {
namespace {

constexpr int kClientWidth = 575;
constexpr int kClientHeight = 500;

// A child widget normally lets its parent show through, so the palette colour has an effect only
// together with autoFillBackground.
void PaintGround(QWidget& widget, const QColor& colour) {
    QPalette ground = widget.palette();
    ground.setColor(QPalette::Window, colour);
    widget.setPalette(ground);
    widget.setAutoFillBackground(true);
}

void SetTextColour(QWidget& widget, const QColor& colour) {
    QPalette text = widget.palette();
    text.setColor(QPalette::WindowText, colour);
    widget.setPalette(text);
}

// Rebuilds a row from the displayed texts for sorting. The type is left at 0 because the
// comparison looks at the three text columns alone.
AuditLogRow RowOf(const QTreeWidgetItem& item) {
    return {item.text(kDescriptionColumn), item.text(kUserColumn), item.text(kDateColumn), 0};
}

}  // namespace

TfrmAuditLogViewer::TfrmAuditLogViewer(QWidget* owner,
                                       database::CActionLogHandler& actionLogHandler,
                                       database::CUserHandler& userHandler, ListPrinter printList,
                                       const QLocale& locale)
    : QDialog(owner),
      actionLogHandler_(actionLogHandler),
      userHandler_(userHandler),
      printList_(std::move(printList)),
      order_(locale),
      images_(MakeGridSmallImages()) {
    setObjectName(QStringLiteral("frmAuditLogViewer"));
    setWindowTitle(QStringLiteral("Audit Log Viewer"));
    ApplyFormFont(*this);
    // The coordinates below are meant for this client size, so it is set before any control is
    // placed or handed to the anchors.
    resize(kClientWidth, kClientHeight);
    auto* anchors = new AnchorKeeper(*this);

    anchors->Add(*BuildHeader(), kAnchorLeft | kAnchorTopRight);

    auto* tasks =
        Named(new QLabel(QStringLiteral("Show tasks performed by the:"), this), "lblAuditLogTasks");
    SetTextColour(*tasks, Qt::black);
    Place(*tasks, 16, 84);

    chkAuditLogUser_ = Named(new QCheckBox(QStringLiteral("User"), this), "chkAuditLogUser");
    chkAuditLogUser_->setChecked(true);
    // The boxes are as wide as their captions in the window's font.
    Place(*chkAuditLogUser_, 220, 82, 0, 20);
    chkAuditLogSystem_ = Named(new QCheckBox(QStringLiteral("System"), this), "chkAuditLogSystem");
    chkAuditLogSystem_->setChecked(true);
    Place(*chkAuditLogSystem_, 312, 82, 0, 20);
    // Both boxes share one handler, which reads the two states itself. The clicked signal comes
    // from the user's action and not from setChecked, so code that changes a box must call the
    // handler to refill the list.
    connect(chkAuditLogUser_, &QCheckBox::clicked, this, &TfrmAuditLogViewer::chkAuditLogUserClick);
    connect(chkAuditLogSystem_, &QCheckBox::clicked, this,
            &TfrmAuditLogViewer::chkAuditLogUserClick);

    auto* body = Named(new QFrame(this), "pnlAuditLogBody");
    body->setFrameShape(QFrame::NoFrame);
    // The body ends at y = 104 + 358 = 462, just above the buttons. Its margins of 5 leave the
    // list 565 by 348 pixels.
    Place(*body, 0, 104, 575, 358);
    anchors->Add(*body, kAnchorAll);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(5, 5, 5, 5);

    lvwAuditLog_ = Named(new gui::ListView(body), "lvwAuditLog");
    lvwAuditLog_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette colours = lvwAuditLog_->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    lvwAuditLog_->setPalette(colours);
    lvwAuditLog_->setColumnCount(3);
    lvwAuditLog_->setHeaderLabels(
        {QStringLiteral("Description"), QStringLiteral("User"), QStringLiteral("Date")});
    // Without this the Date column would grow to fill the list. The widths below add up to 250 +
    // 100 + 150 = 500, which fits in the 565 pixels available.
    lvwAuditLog_->header()->setStretchLastSection(false);
    // The header emits sectionClicked only while its sections are clickable; sorting depends on
    // that signal.
    lvwAuditLog_->header()->setSectionsClickable(true);
    lvwAuditLog_->setColumnWidth(kDescriptionColumn, 250);
    lvwAuditLog_->setColumnWidth(kUserColumn, 100);
    lvwAuditLog_->setColumnWidth(kDateColumn, 150);
    lvwAuditLog_->setIconSize(QSize(16, 16));
    bodyLayout->addWidget(lvwAuditLog_);
    connect(lvwAuditLog_->header(), &QHeaderView::sectionClicked, this,
            &TfrmAuditLogViewer::lvwAuditLogColumnClick);

    sButton1_ = Named(new QPushButton(QStringLiteral("Print Log"), this), "sButton1");
    // Push buttons in a QDialog are auto-default, so Enter could otherwise press this one, for
    // example while the list has the focus.
    sButton1_->setAutoDefault(false);
    Place(*sButton1_, 5, 467, 75, 25);
    anchors->Add(*sButton1_, kAnchorBottomRight);
    connect(sButton1_, &QPushButton::clicked, this, &TfrmAuditLogViewer::PrintActionLogClick);

    btnAuditLogClose_ = Named(new QPushButton(QStringLiteral("Close"), this), "btnAuditLogClose");
    btnAuditLogClose_->setAutoDefault(false);
    Place(*btnAuditLogClose_, 491, 466, 75, 25);
    anchors->Add(*btnAuditLogClose_, kAnchorBottomRight);
    connect(btnAuditLogClose_, &QPushButton::clicked, this,
            &TfrmAuditLogViewer::btnAuditLogCloseClick);

    // Each call links one pair, so the pairs must follow the chain from its start: list, Close,
    // User, System, Print Log. Creation order would give a different sequence.
    setTabOrder(lvwAuditLog_, btnAuditLogClose_);
    setTabOrder(btnAuditLogClose_, chkAuditLogUser_);
    setTabOrder(chkAuditLogUser_, chkAuditLogSystem_);
    setTabOrder(chkAuditLogSystem_, sButton1_);

    // The first load comes last because it reads both check boxes and writes to the list.
    chkAuditLogUserClick();
}

QWidget* TfrmAuditLogViewer::BuildHeader() {
    auto* header = Named(new QFrame(this), "pnlAuditLogHeader");
    header->setFrameShape(QFrame::NoFrame);
    PaintGround(*header, Qt::white);
    Place(*header, 0, 0, kClientWidth, 76);
    auto* headerAnchors = new AnchorKeeper(*header);

    // Siblings are stacked in order of creation. This white background is made first so that it
    // lies beneath the title, picture and detail text.
    auto* shape = Named(new QFrame(header), "shpAuditLog");
    PaintGround(*shape, Qt::white);
    Place(*shape, 0, 0, kClientWidth, 76);
    headerAnchors->Add(*shape, kAnchorAll);

    auto* title = Named(new QLabel(QStringLiteral("System audit log"), header), "lblAuditLogTitle");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    SetTextColour(*title, Qt::black);
    // Placed after the bold font is set, since the label takes its size from its hint and bold
    // text is wider.
    Place(*title, 18, 12);

    auto* picture = Named(new QLabel(header), "imgAuditLog");
    picture->setPixmap(AuditLogPicture());
    picture->setAlignment(Qt::AlignCenter);
    Place(*picture, 507, 8, 64, 64);
    headerAnchors->Add(*picture, kAnchorTopRight);

    auto* detail = Named(new QLabel(QStringLiteral("Corvane 2 keeps track of the important tasks "
                                                   "performed by the user and system."),
                                    header),
                         "lblAuditLogDetail");
    detail->setWordWrap(true);
    SetTextColour(*detail, Qt::black);
    // The text box ends at x = 46 + 443 = 489, clear of the picture that starts at 507; longer
    // text wraps.
    Place(*detail, 46, 31, 443, 27);
    return header;
}

void TfrmAuditLogViewer::chkAuditLogUserClick() {
    // Painting is held back until the new items are in, so the emptied list does not flash.
    lvwAuditLog_->setUpdatesEnabled(false);
    // Deletes the items, so no pointer to one may be kept across a refill. The header and sort_
    // are left as they are.
    lvwAuditLog_->clear();
    const std::vector<AuditLogRow> rows = LoadAuditLogRows(
        actionLogHandler_, userHandler_,
        ChooseAuditLogLines(chkAuditLogUser_->isChecked(), chkAuditLogSystem_->isChecked()));
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const AuditLogRow& row : rows) {
        auto* item = new QTreeWidgetItem(QStringList{row.description, row.user, row.occured});
        item->setIcon(kDescriptionColumn, ImageAt(images_, row.type));
        // An icon cannot tell which index it came from, so the index is stored beside it. The cast
        // gives QVariant an integer type it has a constructor for.
        item->setData(kDescriptionColumn, kImageIndexRole, static_cast<qlonglong>(row.type));
        items.append(item);
    }
    // Items are added in one batch and in the order loaded, which keeps the newest line first.
    lvwAuditLog_->addTopLevelItems(items);
    lvwAuditLog_->setUpdatesEnabled(true);
}

// Sets the header's icon and the recorded index together so that they agree; -1 stands for no
// image.
void TfrmAuditLogViewer::SetColumnImage(int column, int imageIndex) {
    QTreeWidgetItem* header = lvwAuditLog_->headerItem();
    header->setIcon(column, ImageAt(images_, imageIndex));
    header->setData(column, kImageIndexRole, imageIndex);
}

void TfrmAuditLogViewer::lvwAuditLogColumnClick(int column) {
    const int previous = sort_.column;
    // sort_ starts as column 0, descending, so the first click on any column sorts ascending,
    // Description included.
    sort_ = NextAuditLogSort(sort_, column);
    // The old mark is cleared before the new one is set. When the same column is clicked again,
    // the opposite order would wipe out the new arrow.
    SetColumnImage(previous, -1);
    SetColumnImage(column, sort_.ascending ? kImageSortedAscending : kImageSortedDescending);

    std::vector<QTreeWidgetItem*> items;
    std::vector<AuditLogRow> rows;
    const int count = lvwAuditLog_->topLevelItemCount();
    items.reserve(static_cast<size_t>(count));
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* item = lvwAuditLog_->topLevelItem(i);
        items.push_back(item);
        rows.push_back(RowOf(*item));
    }
    // Each entry is an index into items: positions {2, 0, 1} put the third item first. Equal rows
    // keep their present order, so sorting by date and then by user leaves each user's lines in
    // date order.
    const std::vector<size_t> positions = order_.SortedPositions(rows, column, sort_.ascending);

    lvwAuditLog_->setUpdatesEnabled(false);
    // takeTopLevelItem removes an item without deleting it, so the pointers in items stay valid
    // until they are added again. Going from the end keeps the remaining indexes correct.
    for (int i = count - 1; i >= 0; --i) {
        lvwAuditLog_->takeTopLevelItem(i);
    }
    QList<QTreeWidgetItem*> sorted;
    sorted.reserve(count);
    for (size_t position : positions) {
        sorted.append(items[position]);
    }
    lvwAuditLog_->addTopLevelItems(sorted);
    lvwAuditLog_->setUpdatesEnabled(true);
}

void TfrmAuditLogViewer::PrintActionLogClick() {
    if (lvwAuditLog_->topLevelItemCount() == 0) {
        gui::MessageBoxSingleton::Instance().Show(QLatin1String(kNoAuditLogText),
                                                  QLatin1String(kNoAuditLogCaption), MB_ICONERROR);
        return;
    }
    // Calling an empty std::function would throw, so without a printer the click does nothing.
    if (printList_) {
        printList_(QLatin1String(kAuditLogReportTitle), QString(), *lvwAuditLog_);
    }
}

void TfrmAuditLogViewer::btnAuditLogCloseClick() {
    done(mrOk);
}

}  // namespace corvane::windows
