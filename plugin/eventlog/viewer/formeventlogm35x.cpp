/*
 * Shows, sorts, exports and corrects the times of an M350 or M355 event log, with the model fixing
 * columns and captions. ReceiveLog runs the reader it was given, LoadPanelLog decodes the bytes
 * into processor_, and PopulateEventList turns the decoded events into list rows. Rows then reads
 * the list back for sorting, export and the copy into the host's events. Time changes go through
 * processor_ instead and rebuild the list from it.
 */
#include "plugin/eventlog/viewer/formeventlogm35x.h"

#include <QDateEdit>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "common/gui/messageboxflags.h"
#include "plugin/eventlog/eventlogrows.h"
#include "plugin/eventlog/eventtimeformat.h"
#include "plugin/eventlog/m35xlogexport.h"

namespace corvane::eventlog {

namespace {

// Both roles sit on column 0 of each item and carry the event's index and value, which Rows could
// not get back from the visible texts.
constexpr int kIndexRole = Qt::UserRole;
constexpr int kValueRole = Qt::UserRole + 1;
constexpr int kColumnMargin = 35;

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// SetRows and Rows both lay out their cells by this, and must agree with the headers BuildForm
// sets: three columns with the sequence, two without.
bool HasSequence(M35xModel model) {
    return model == M35xModel::M350;
}

// The M350's captions are padded as its panel software always showed them; the M350's actions
// keep the state they were shown with.
EventLogWindowLook M35xLook(M35xModel model) {
    const bool m350 = model == M35xModel::M350;
    EventLogWindowLook look;
    look.objectName = m350 ? "frmEventLogM350" : "frmEventLogM355";
    look.printTitle = m350 ? "M350 Event Log Report" : "M355 Event Log Report";
    look.namedHeading = true;
    look.actionsFollowState = !m350;
    look.receiveCaption = m350 ? "   Receive Log..  " : "Receive Log";
    look.exportCaption = m350 ? "   Export Log..    " : "Export Log...";
    look.printCaption = m350 ? "   Print Log..      " : "Print Log...";
    return look;
}

}  // namespace

M35xEventLogWindow::M35xEventLogWindow(M35xModel model, platform::Clock& clock, QWidget* parent)
    : EventLogWindow(M35xLook(model), clock, parent), model_(model) {
    // Creates the pickers, so it has to run before StartPickersNow.
    BuildForm();
    StartPickersNow(true);
}

M35xEventLogWindow::~M35xEventLogWindow() = default;

void M35xEventLogWindow::BuildForm() {
    const bool m350 = model_ == M35xModel::M350;
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(589, 608);
    resize(780, 608);
    QGroupBox* column = BuildFrame();
    auto* columnLayout = static_cast<QVBoxLayout*>(column->layout());
    auto* menuHeader = new QLabel("Event Log Actions", column);
    menuHeader->setObjectName("lblMenuHeader");
    QFont bold = menuHeader->font();
    bold.setBold(true);
    menuHeader->setFont(bold);
    menuHeader->setFrameShape(QFrame::StyledPanel);
    menuHeader->setAlignment(Qt::AlignCenter);
    columnLayout->addWidget(menuHeader);
    AddActionButtons(column);
    columnLayout->addSpacing(12);

    AddTimePickers(column);
    columnLayout->addStretch(1);

    AddList();
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (m350) {
        list_->setHeaderLabels({"Sequence", "Time", "Event"});
        list_->setColumnWidth(1, 200);
        // A tree's header is not clickable by default and would not emit sectionClicked without
        // this.
        list_->header()->setSectionsClickable(true);
        connect(list_->header(), &QHeaderView::sectionClicked, this,
                [this](int c) { SortByColumn(c); });
    } else {
        list_->setHeaderLabels({"Time", "Event"});
        list_->setColumnWidth(0, 200);
    }
    list_->header()->setStretchLastSection(true);
    // Comes last because it reads the list and sets the buttons; the M355 starts with receive,
    // export and print off, having no connection and no rows yet.
    UpdateActions();
}

void M35xEventLogWindow::ShowEventLog(const EventLogViewerHost& host) {
    TakeHost(host);
    show();
}

void M35xEventLogWindow::SetConnected(bool connected) {
    // The M350's receive button keeps the state it was shown with.
    if (model_ == M35xModel::M355) {
        SetConnectedState(connected);
    }
}

void M35xEventLogWindow::LoadPanelLog(const uint8_t* bytes, int32_t length) {
    // Returning here leaves loaded_ false during a receive, so the host's list is kept. A length
    // of 0 with a valid pointer is decoded as an empty log.
    if (bytes == nullptr || length < 0) {
        return;
    }
    // The decoder rotates what it is given; the reader's bytes stay as they came.
    std::vector<uint8_t> log(bytes, bytes + length);
    processor_.ParseEventLogM350(log, downloadTime_);
    loaded_ = true;
    PopulateEventList();
}

void M35xEventLogWindow::SetRows(const std::vector<M35xRow>& rows) {
    const bool sequence = HasSequence(model_);
    list_->setUpdatesEnabled(false);
    list_->clear();
    for (const M35xRow& row : rows) {
        QStringList cells;
        if (sequence) {
            cells << Utf8(row.Sequence);
        }
        cells << Utf8(row.Time) << Utf8(row.Event);
        auto* item = new QTreeWidgetItem(cells);
        item->setData(0, kIndexRole, row.EventIndex);
        item->setData(0, kValueRole, row.Value);
        list_->addTopLevelItem(item);
    }
    list_->setUpdatesEnabled(true);
    UpdateActions();
}

void M35xEventLogWindow::PopulateEventList() {
    // With no current item the index is -1, which becomes row 0. The position is remembered, not
    // the item, because SetRows deletes the items.
    const int remembered = std::max(list_->indexOfTopLevelItem(list_->currentItem()), 0);
    SetRows(BuildEventRows(processor_, Now(), model_));
    if (remembered < list_->topLevelItemCount()) {
        // NoUpdate makes the row current without selecting it, so SetSelectedEventTime needs a row
        // to be picked again after a rebuild.
        list_->selectionModel()->setCurrentIndex(list_->model()->index(remembered, 0),
                                                 QItemSelectionModel::NoUpdate);
    }
    const QFontMetrics metrics(list_->font());
    // The last column is left out because it stretches. The others fit their widest text or header
    // plus the margin: 120 pixels give 155.
    for (int c = 0; c + 1 < list_->columnCount(); ++c) {
        int width = metrics.horizontalAdvance(list_->headerItem()->text(c));
        for (int r = 0; r < list_->topLevelItemCount(); ++r) {
            width = std::max(width, metrics.horizontalAdvance(list_->topLevelItem(r)->text(c)));
        }
        list_->setColumnWidth(c, width + kColumnMargin);
    }
}

// Rows come in the order shown, so an export follows the current sort.
std::vector<M35xRow> M35xEventLogWindow::Rows() const {
    const bool sequence = HasSequence(model_);
    std::vector<M35xRow> rows;
    for (int r = 0; r < list_->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = list_->topLevelItem(r);
        M35xRow row;
        int c = 0;
        if (sequence) {
            row.Sequence = item->text(c++).toStdString();
        }
        row.Time = item->text(c++).toStdString();
        row.Event = item->text(c).toStdString();
        row.EventIndex = item->data(0, kIndexRole).toInt();
        row.Value = item->data(0, kValueRole).toDouble();
        rows.push_back(std::move(row));
    }
    return rows;
}

void M35xEventLogWindow::ReceiveLog() {
    // Cleared before the read, so that it is true afterwards only if LoadPanelLog took a log
    // meanwhile. A missing reader counts as a failed read.
    loaded_ = false;
    const int32_t result = reader_ ? reader_() : kLogReadFailed;
    if (result == kLogReadRefused) {
        return;
    }
    if (result == kLogReadFailed) {
        // The host's list keeps what it held, so closing the window stores nothing new.
        ShowLogMessage(kReadErrorText, kReadErrorCaption, MB_ICONERROR);
        return;
    }
    const std::vector<M35xRow> rows = Rows();
    // These may still be the old rows: a read cancelled over a list of 40 gives no message and
    // stops at the loaded_ test below. An empty list gives the message, whether the read was
    // cancelled or the log held no events.
    if (rows.empty()) {
        ShowLogMessage("No event log data could be retrieved or the user cancelled.",
                       "No Data or User Cancelled.", MB_ICONERROR);
        return;
    }
    // A cancelled read changed nothing, so the host's list stays as it was. A new log replaces
    // it whole, its oldest event included.
    if (!loaded_ || host_.events == nullptr) {
        return;
    }
    host_.events->clear();
    for (const M35xRow& row : rows) {
        host_.events->push_back(MakeStoredEventRecord(row, host_.accountSeq));
    }
}

void M35xEventLogWindow::ViewPreviousLog() {
    list_->clear();
    if (host_.events != nullptr) {
        SetRows(StoredLogRows(*host_.events, model_));
    }
    // SetRows has done this already unless the host gave no list; then the emptied list still
    // needs it.
    UpdateActions();
}

void M35xEventLogWindow::SetSelectedEventTime() {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    QTreeWidgetItem* item = selected.isEmpty() ? nullptr : selected.front();
    // With a decoded log, a missing selection ends quietly. With none decoded, the index becomes
    // -1 and CheckTimeSetting decides what is said.
    if (processor_.EventCount() > 0 && item == nullptr) {
        return;
    }
    const int32_t index = item == nullptr ? -1 : item->data(0, kIndexRole).toInt();
    switch (CheckTimeSetting(processor_, index)) {
        case TimeSettingRefusal::OutdatedLog:
            ShowLogMessage(
                "You cannot set pre-powerup times on non-current event log data. To set the time "
                "for events that occur before a power up, download a new event log and try "
                "again.",
                "Cannot modify outdated event log.", MB_ICONWARNING);
            return;
        case TimeSettingRefusal::AnchoredSegment:
            ShowLogMessage("You cannot set the date/time at the selected event.", "Error",
                           MB_ICONWARNING);
            return;
        case TimeSettingRefusal::None:
            break;
    }
    // The time goes into the decoded log, not into the cells, so a positive result rebuilds every
    // row from it. A result of 0 changes nothing on screen and shows no message.
    const int32_t result = processor_.ShiftEventTimes(index, ChosenTime());
    if (result > 0) {
        PopulateEventList();
    } else if (result == -1) {
        ShowLogMessage("Enter a date/time before the event log download date/time.", "Error",
                       MB_ICONWARNING);
    }
}

void M35xEventLogWindow::SortByColumn(int32_t column) {
    if (model_ != M35xModel::M350) {
        return;
    }
    const bool ascending = ToggleSort(column);
    std::vector<M35xRow> rows = Rows();
    // Both directions compare strictly, so equal rows keep their present order either way;
    // reversing an ascending result would turn them round.
    std::stable_sort(rows.begin(), rows.end(), [&](const M35xRow& a, const M35xRow& b) {
        const int r = CompareM350Rows(a, b, column);
        return ascending ? r < 0 : r > 0;
    });
    SetRows(rows);
}

void M35xEventLogWindow::ExportLog() {
    std::optional<ExportChoice> choice;
    if (chooseFile_) {
        choice = chooseFile_();
    } else {
        const QString csv = "Text Files (*.csv)";
        const QString html = "HTML File (*.html)";
        // The dialog writes the picked filter back here, and that alone sets the format: "log"
        // under the HTML filter becomes "log.html", while a typed "log.txt" keeps its name and
        // gets HTML.
        QString filter = csv;
        const QString name = QFileDialog::getSaveFileName(this, "Export Log", ExportStartFolder(),
                                                          csv + ";;" + html, &filter);
        if (!name.isEmpty()) {
            const bool asHtml = filter == html;
            choice = ExportChoice{WithDefaultExtension(name, asHtml ? "html" : "csv"), asHtml};
        }
    }
    // Covers a cancelled dialog, which leaves choice unset, and a chooser that answers nothing or
    // an empty name.
    if (!choice || choice->fileName.isEmpty()) {
        return;
    }
    if (!WriteExport(choice->fileName, choice->html)) {
        ShowLogMessage("The event log could not be written to \"" + choice->fileName + "\".",
                       "Export Event Log", MB_ICONERROR);
        return;
    }
    if (choice->html) {
        if (openFile_) {
            openFile_(choice->fileName);
        } else {
            QDesktopServices::openUrl(QUrl::fromLocalFile(choice->fileName));
        }
    }
}

bool M35xEventLogWindow::WriteExport(const QString& fileName, bool html) const {
    const FixedEventTimeFormat format;
    // Read once so that the date and the time text belong to the same moment, even around
    // midnight.
    const DateTime now = Now();
    M35xExportHeading heading;
    heading.ClientName = host_.clientName;
    heading.ClientRef = host_.accountCode;
    heading.PanelType = host_.panelName;
    // The version comes from a different host field for each model, so both must be filled by the
    // hand-over.
    heading.Firmware = model_ == M35xModel::M350 ? host_.firmwareVersion : host_.panelVersion;
    heading.UserName = host_.userName;
    heading.Now = format.DateText(now) + " " + format.TimeText(now);
    const std::vector<M35xRow> rows = Rows();
    return WriteLogFile(
        fileName, html ? M35xHtmlText(heading, rows, model_) : M35xCsvText(heading, rows, model_));
}

}  // namespace corvane::eventlog
