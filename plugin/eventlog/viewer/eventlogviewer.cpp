/*
 * Runs the event-log window for a panel and its door interfaces: it builds the controls, has the
 * logs read, lists them, and exports, sorts and retimes the rows. ReceiveLog calls the reader
 * callbacks given through SetReaders and passes over one that is not set; LoadPanelLog and
 * LoadDorvoLogs turn raw buffers into entries and rows. Exports and sorting work on the list
 * itself, while panelEntries_ holds the decoded events behind the panel rows. Each row therefore
 * carries its source and an entry index, which tie a panel row to that vector after sorting.
 */
#include "plugin/eventlog/viewer/eventlogviewer.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "common/gui/messageboxflags.h"
#include "plugin/core/buildrules.h"
#include "plugin/eventlog/doorlogparser.h"
#include "plugin/eventlog/eventtimeformat.h"
#include "plugin/eventlog/paneleventlogparser.h"

namespace corvane::eventlog {

namespace {

constexpr int kSourceRole = Qt::UserRole;
constexpr int kEntryRole = Qt::UserRole + 1;
constexpr int kDoorItems = 9;  // "All Doors", then doors 1 to 8

// The order matches the cells of an EventRow, and SetSelectedEventTime writes Date and Time by
// position, as columns 1 and 2.
const QStringList kColumns = {"No",    "Date",       "Time",           "Type",
                              "Event", "Extra Info", "Partition Info", "Interface"};

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// A title bar: the caption on the panel, the tick box at its left. Firmware without a choice of
// logs hides only the box; a click on the bar ticks or unticks a box that shows.
class TitlePanel : public QFrame {
public:
    TitlePanel(const QString& caption, QCheckBox*& box, QWidget* parent) : QFrame(parent) {
        setFrameShape(QFrame::StyledPanel);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 2, 4, 2);
        box_ = box = new QCheckBox(this);
        box->setChecked(true);
        auto* text = new QLabel(caption, this);
        QFont bold = text->font();
        bold.setBold(true);
        text->setFont(bold);
        layout->addWidget(box);
        layout->addWidget(text, 1);
    }

protected:
    // QWidget ignores a press by default, and the bar would then not receive the matching release
    // that does the toggling.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    // Acts on a release inside the bar, so dragging off it before letting go cancels the click.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            box_->isVisible() && box_->isEnabled()) {
            box_->toggle();
        }
        QFrame::mouseReleaseEvent(event);
    }

private:
    QCheckBox* box_ = nullptr;
};

EventLogWindowLook VelaLook() {
    EventLogWindowLook look;
    look.objectName = "frmEventLogVela";
    look.printTitle = "Vela-Series Event Log Report";
    return look;
}

}  // namespace

TfrmEventLogVela::TfrmEventLogVela(platform::Clock& clock, QWidget* parent)
    : EventLogWindow(VelaLook(), clock, parent) {
    BuildForm();
    StartPickersNow(false);
}

TfrmEventLogVela::~TfrmEventLogVela() = default;

void TfrmEventLogVela::BuildForm() {
    resize(984, 535);
    QGroupBox* column = BuildFrame();
    column->setFixedWidth(180);
    auto* columnLayout = static_cast<QVBoxLayout*>(column->layout());

    doorPanel_ = new QFrame(column);
    auto* doorLayout = new QVBoxLayout(doorPanel_);
    doorLayout->setContentsMargins(0, 0, 0, 0);
    auto* doorTitle = new TitlePanel("Dorvo Log Actions", doorLogs_, doorPanel_);
    doorTitle->setObjectName("lblAccessLogActions");
    doorLayout->addWidget(doorTitle);
    doorLogs_->setObjectName("chkDorvoLogs");
    doors_ = new QListWidget(doorPanel_);
    doors_->setObjectName("chkDoorInterfaces");
    for (int i = 0; i < kDoorItems; ++i) {
        auto* item =
            new QListWidgetItem(i == 0 ? QString("All Doors") : QString("Door %1").arg(i), doors_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Connected after the items are filled in, so that setting their first check state does not
    // call DoorItemChanged.
    connect(doors_, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { DoorItemChanged(doors_->row(item)); });
    doorLayout->addWidget(doors_);
    columnLayout->addWidget(doorPanel_);

    auto* panelTitle = new TitlePanel("Event Log Actions", panelLog_, column);
    panelTitle->setObjectName("lblEventLogActions");
    columnLayout->addWidget(panelTitle);
    panelLog_->setObjectName("chkEventLogs");
    AddActionButtons(column);
    columnLayout->addStretch(1);

    AddTimePickers(column);

    AddList();
    list_->setHeaderLabels(kColumns);
    list_->header()->setSectionsClickable(true);
    list_->header()->setSortIndicatorShown(false);
    list_->setColumnWidth(0, 50);
    list_->setColumnWidth(1, 80);
    list_->setColumnWidth(2, 70);
    list_->setColumnWidth(3, 70);
    list_->setColumnWidth(4, 200);
    list_->setColumnWidth(5, 120);
    list_->setColumnWidth(6, 120);
    list_->setColumnWidth(7, 60);
    connect(list_->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { SortByColumn(c); });
    UpdateActions();
}

// Keeps the extended flag for the next ReceiveLog, which passes it to the panel reader.
void TfrmEventLogVela::SetConnected(bool connected, bool extended) {
    extendedLog_ = extended;
    SetConnectedState(connected);
}

// Door numbers equal list rows, because row 0 is the item for all doors; that row and numbers
// outside 1 to 8 give false.
bool TfrmEventLogVela::IsDoorChecked(int32_t door) const {
    if (door < 1 || door >= kDoorItems) {
        return false;
    }
    return doors_->item(door)->checkState() == Qt::Checked;
}

void TfrmEventLogVela::SetReaders(PanelReader panel, DoorReader doors) {
    readPanelLog_ = std::move(panel);
    readDorvoLogs_ = std::move(doors);
}

// Keeps the first item and the eight doors in step. Setting a check state emits itemChanged again,
// so changingDoors_ stops the nested calls; without it, ticking the first item would have door 1
// clear it again while the other doors are still unticked.
void TfrmEventLogVela::DoorItemChanged(int32_t item) {
    if (changingDoors_) {
        return;
    }
    changingDoors_ = true;
    if (item == 0) {
        const Qt::CheckState all = doors_->item(0)->checkState();
        for (int i = 1; i < kDoorItems; ++i) {
            doors_->item(i)->setCheckState(all);
        }
    } else {
        bool every = true;
        for (int i = 1; i < kDoorItems; ++i) {
            every = every && doors_->item(i)->checkState() == Qt::Checked;
        }
        doors_->item(0)->setCheckState(every ? Qt::Checked : Qt::Unchecked);
    }
    changingDoors_ = false;
}

void TfrmEventLogVela::ShowEventLog(const EventLogViewerHost& host) {
    // The host comes first, since the layout depends on its firmware version.
    TakeHost(host);
    // Also when the window is up already, where showing it changes nothing.
    ApplyFirmwareLayout();
    show();
}

void TfrmEventLogVela::showEvent(QShowEvent* event) {
    ApplyFirmwareLayout();
    QWidget::showEvent(event);
}

// Shows or hides the door controls by firmware version. The panel-log box is only hidden and keeps
// its tick; ReceiveLog treats a hidden box as a request for the panel log.
void TfrmEventLogVela::ApplyFirmwareLayout() {
    const bool doorLogs = corvane::plugin::ShowsDoorLogControls(host_.firmwareVersion);
    doorPanel_->setVisible(doorLogs);
    panelLog_->setVisible(doorLogs);
    doorLogs_->setChecked(doorLogs);
}

// Given to the parsers as the end of the download. In a counter log this becomes the time of the
// newest event, from which the older ones are counted back.
DateTime TfrmEventLogVela::ReadTime() const {
    return Now();
}

void TfrmEventLogVela::AddRow(const EventRow& row) {
    QStringList cells;
    for (const std::string& cell : row.Cells) {
        cells << Utf8(cell);
    }
    auto* item = new QTreeWidgetItem(cells);
    item->setData(0, kSourceRole, int(row.Source));
    item->setData(0, kEntryRole, row.EntryIndex);
    list_->addTopLevelItem(item);
}

// Reads the cells back from the list, so an export has the rows as sorted and with any times the
// user has set.
std::vector<RowCells> TfrmEventLogVela::Rows() const {
    std::vector<RowCells> rows;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        RowCells cells;
        for (int c = 0; c < kRowColumns; ++c) {
            cells[std::size_t(c)] = list_->topLevelItem(i)->text(c).toStdString();
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

// The buffer must hold count records of panelRecordSize_ bytes, as the span is built from these
// two numbers; a negative count is read as none. Row numbers go on from rowNumber_, so panel rows
// follow door rows listed earlier in the same read.
void TfrmEventLogVela::LoadPanelLog(const uint8_t* buffer, int32_t count) {
    panelEntries_.clear();
    const std::size_t bytes = std::size_t(std::max(count, 0)) * std::size_t(panelRecordSize_);
    PanelEventLogParser parser(count, std::span<const uint8_t>(buffer, bytes), tables_.CodeNames,
                               tables_.ArmMethodNames, panelRecordSize_, ReadTime());
    parser.ResolveEventTimes(panelEntries_);
    bool unknownCode = false;
    for (std::size_t i = 0; i < panelEntries_.size(); ++i) {
        const EventLogEntry& entry = panelEntries_[i];
        // Empty records and entries of a door interface get no row but stay in panelEntries_, so i
        // is stored as the index: if entry 1 is skipped, entry 2 becomes the second row yet keeps
        // index 2.
        if (entry.Code == kEmptyRecordCode || entry.DoorInterface > 0) {
            continue;
        }
        AddRow(PanelEntryRow(rowNumber_++, entry, int32_t(i)));
        // An event with an unknown code is still listed; the flag holds the message back so that
        // it appears once, after the loop.
        unknownCode = unknownCode || !tables_.CodeNames.contains(entry.Code);
    }
    UpdateActions();
    if (unknownCode) {
        ShowLogMessage(
            "There was an error within the event log and some events could not be parsed. If "
            "this error continues, please contact your Velmar branch for help.",
            "Data Read Error.", MB_ICONERROR);
    }
}

// Both arrays need kDoorInterfaceCount elements, and each buffer must hold its count of records.
// The host gets a record for every entry, while empty entries and those without a door interface
// are left out of the list.
void TfrmEventLogVela::LoadDorvoLogs(uint8_t* const* buffers, const int32_t* counts) {
    dorvoEntries_.clear();
    std::array<DoorLogBuffer, kDoorInterfaceCount> doors;
    for (int32_t i = 0; i < kDoorInterfaceCount; ++i) {
        const int32_t records = std::max(counts[i], 0);
        doors[std::size_t(i)] = {
            records, std::span<const uint8_t>(
                         buffers[i], std::size_t(records) * std::size_t(kDoorAccessRecordSize))};
    }
    const DorvoLogParser parser(doors, tables_.AccessNames, kDoorAccessRecordSize, ReadTime());
    std::vector<EventLogEntry> entries;
    parser.AppendReversedWithNames(entries);
    dorvoEntries_ = std::move(entries);
    if (host_.events != nullptr) {
        for (const EventLogEntry& entry : dorvoEntries_) {
            host_.events->push_back(MakeAccessRecord(entry, host_.accountSeq));
        }
    }
    if (host_.loadDoorEvents != nullptr) {
        host_.loadDoorEvents(IsDoorChecked(1), IsDoorChecked(2), IsDoorChecked(3), IsDoorChecked(4),
                             IsDoorChecked(5), IsDoorChecked(6), IsDoorChecked(7),
                             IsDoorChecked(8));
    }
    for (const EventLogEntry& entry : dorvoEntries_) {
        if (entry.Code != kEmptyRecordCode && entry.DoorInterface > 0) {
            AddRow(DoorEntryRow(rowNumber_++, entry));
        }
    }
    UpdateActions();
}

void TfrmEventLogVela::MergeStoredDorvoEvents() {
    if (host_.events == nullptr) {
        return;
    }
    for (const EventLog& record : *host_.events) {
        AddRow(StoredRecordRow(rowNumber_++, record));
    }
    for (const EventLogEntry& entry : dorvoEntries_) {
        host_.events->push_back(MakeAccessRecord(entry, host_.accountSeq));
    }
    UpdateActions();
}

// Starts a fresh read: window hidden, numbering back at 1, host records and list emptied, then
// door logs before the panel log so that the numbering runs through both. A door reader that
// returns false is passed over; a panel reader that does so is reported.
void TfrmEventLogVela::ReceiveLog() {
    hide();
    rowNumber_ = 1;
    if (host_.events != nullptr) {
        host_.events->clear();
    }
    list_->setUpdatesEnabled(false);
    list_->clear();
    try {
        // isVisibleTo asks whether the control would show if the window did; isVisible would be
        // false here, because the window has just been hidden.
        if (doorLogs_->isChecked() && doorPanel_->isVisibleTo(this) && readDorvoLogs_ &&
            readDorvoLogs_()) {
            MergeStoredDorvoEvents();
        }
        // Where the box is hidden the user has no choice of logs, so the panel log is read
        // whatever its tick.
        if ((panelLog_->isChecked() || !panelLog_->isVisibleTo(this)) && readPanelLog_) {
            if (readPanelLog_(extendedLog_)) {
                if (host_.events != nullptr) {
                    for (const EventLogEntry& entry : panelEntries_) {
                        host_.events->push_back(MakePanelRecord(entry, host_.accountSeq));
                    }
                }
            } else {
                ShowLogMessage(kReadErrorText, kReadErrorCaption, MB_ICONERROR);
            }
        }
    } catch (...) {
        // Undoes the update lock and the hiding before passing the exception on; otherwise the
        // user would be left without a window.
        list_->setUpdatesEnabled(true);
        show();
        throw;
    }
    list_->setUpdatesEnabled(true);
    UpdateActions();
    show();
}

void TfrmEventLogVela::ExportLog() {
    // A file dialog can change the process's working folder, so it is noted here and restored at
    // the end.
    const QString current = QDir::currentPath();
    QFileDialog dialog(this, "Export Event Log...");
    dialog.setObjectName("dlgSave");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({"Text Files (*.csv)", "All Files (*.*)"});
    dialog.setDirectory(ExportStartFolder());
    QString fileName;
    // When set, chooseFile_ replaces running the dialog. A cancelled dialog leaves the name empty,
    // and then nothing is written or reported.
    if (chooseFile_) {
        fileName = chooseFile_(dialog);
    } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        fileName = dialog.selectedFiles().front();
    }
    // The default extension goes only to a name without one (the dialog adds none itself).
    if (!fileName.isEmpty()) {
        fileName = WithDefaultExtension(fileName, "CSV");
    }
    if (!fileName.isEmpty() && !WriteCsvFile(fileName)) {
        ShowLogMessage(
            ("The event log could not be written to \"" + fileName.toStdString() + "\".").c_str(),
            "Export Event Log", MB_ICONERROR);
    }
    QDir::setCurrent(current);
}

bool TfrmEventLogVela::WriteCsvFile(const QString& fileName) const {
    return WriteLogFile(fileName,
                        CsvText({host_.clientName, host_.panelName, host_.panelVersion}, Rows()));
}

// Lists the host's records, numbered from 1. panelEntries_ is not touched, so SetSelectedEventTime
// must look at a row's source as well as at that vector.
void TfrmEventLogVela::ViewPreviousLog() {
    list_->clear();
    rowNumber_ = 1;
    if (host_.events != nullptr) {
        list_->setUpdatesEnabled(false);
        for (const EventLog& record : *host_.events) {
            AddRow(StoredRecordRow(rowNumber_++, record));
        }
        list_->setUpdatesEnabled(true);
    }
    UpdateActions();
}

void TfrmEventLogVela::SortByColumn(int32_t column) {
    const bool ascending = ToggleSort(column);
    std::vector<QTreeWidgetItem*> items;
    // Taking an item out hands it over without deleting it, so its data roles survive the sort;
    // adding it again returns ownership to the list.
    while (list_->topLevelItemCount() > 0) {
        items.push_back(list_->takeTopLevelItem(0));
    }
    const auto cellsOf = [](const QTreeWidgetItem* item) {
        RowCells cells;
        for (int c = 0; c < kRowColumns; ++c) {
            cells[std::size_t(c)] = item->text(c).toStdString();
        }
        return cells;
    };
    // Rows that compare equal keep their present order in both directions, because descending
    // swaps the test instead of reversing the result.
    std::stable_sort(items.begin(), items.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        const int r = CompareRows(cellsOf(a), cellsOf(b), column);
        return ascending ? r < 0 : r > 0;
    });
    for (QTreeWidgetItem* item : items) {
        list_->addTopLevelItem(item);
    }
}

// Sets the chosen date and time on the selected panel event, moves the related events with it and
// updates their rows. A counter event of unknown time has its period rebuilt from the gaps, a
// dated event shifts its neighbours, and a counter event whose time is chained from the download
// is refused.
void TfrmEventLogVela::SetSelectedEventTime() {
    const QDateTime chosen(date_->date(), time_->time());
    date_->setDate(chosen.date());
    if (panelEntries_.empty()) {
        ShowLogMessage(
            "You cannot set pre-power up times on non-current event log data. To set the time for "
            "events that occur before a power up, download a new event log and try again.",
            "Cannot modify outdated event log.", MB_ICONWARNING);
        return;
    }
    QTreeWidgetItem* item = list_->currentItem();
    if (item == nullptr) {
        return;
    }
    // A row's position differs from its entry's index once rows are sorted or entries skipped, so
    // the stored index is used, and only for rows from the panel log.
    const int index = item->data(0, kEntryRole).toInt();
    if (RowSource(item->data(0, kSourceRole).toInt()) != RowSource::PanelEntry || index < 0 ||
        std::size_t(index) >= panelEntries_.size()) {
        ShowLogMessage(
            "You cannot specify a date/time at the selected event - it is not an event of the "
            "panel log just received.",
            "Error", MB_ICONWARNING);
        return;
    }
    const QDate d = chosen.date();
    const QTime t = chosen.time();
    const DateTime when =
        EncodeDate(d.year(), d.month(), d.day()) + EncodeTime(t.hour(), t.minute(), t.second());
    // The setters work on a copy: a refusal leaves the entries as they were.
    std::vector<EventLogEntry> entries = panelEntries_;
    ChangedEntries changed;
    try {
        // The setters leave TimeUnknown as it is, so the time of the same period can be set again.
        if (entries[std::size_t(index)].TimeUnknown) {
            changed = SetCounterEventTime(std::size_t(index), when, entries);
        } else if (panelRecordSize_ == kPanelEventRecordSize) {
            changed = SetEventTime(std::size_t(index), entries, when);
        } else {
            ShowLogMessage(
                "You cannot specify a date/time at the selected event - the exact power-up "
                "time is known.",
                "Error", MB_ICONWARNING);
            return;
        }
    } catch (const std::exception& error) {
        ShowLogMessage(error.what(), "Error", MB_ICONWARNING);
        return;
    }
    const FixedEventTimeFormat format;
    // The range is inclusive: First 2 and Last 4 reformat three entries. In a counter log this
    // replaces the elapsed-time and "unknown" texts.
    for (std::size_t i = changed.First; i <= changed.Last && i < entries.size(); ++i) {
        entries[i].DateText = format.DateText(entries[i].EventTime);
        entries[i].TimeText = format.TimeText(entries[i].EventTime);
    }
    panelEntries_ = std::move(entries);
    // Every row is checked because sorting may have scattered the changed entries; the source test
    // keeps rows from other logs untouched.
    for (int r = 0; r < list_->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = list_->topLevelItem(r);
        const int entry = row->data(0, kEntryRole).toInt();
        if (RowSource(row->data(0, kSourceRole).toInt()) == RowSource::PanelEntry &&
            entry >= int(changed.First) && entry <= int(changed.Last)) {
            row->setText(1, Utf8(panelEntries_[std::size_t(entry)].DateText));
            row->setText(2, Utf8(panelEntries_[std::size_t(entry)].TimeText));
        }
    }
}

}  // namespace corvane::eventlog
