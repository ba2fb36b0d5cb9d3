/*
 * Builds the widgets that event-log windows have in common and keeps the values the host handed
 * over. A derived window calls BuildFrame first, because the other builders add to the column and
 * body it makes. TakeHost keeps a pointer to the host's own event list, and closeEvent calls the
 * host back to store it. The buttons lead to virtual actions supplied by each window, except
 * printing, which goes from here straight to the host.
 */
#include "plugin/eventlog/viewer/eventlogwindow.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/eventlog/eventlogrows.h"

namespace corvane::eventlog {

namespace {

constexpr std::size_t kPrintSubtitleField = 200;

// Header texts are cut to the host's fixed fields.
std::string Bounded(const char* text, std::size_t field) {
    // strnlen stops at the field's size, so a text that fills its field without a terminator is
    // not read past it.
    if (text == nullptr) {
        return {};
    }
    char copy[256] = {};
    CopyField(copy, std::min(field, sizeof copy), std::string_view(text, strnlen(text, field)));
    return copy;
}

}  // namespace

EventLogViewerHost HostFromArgs(const EventLogWindowArgs& args) {
    EventLogViewerHost host;
    // The pointer is copied, not the list: what a window writes through it lands in the host's own
    // events, which must outlive that use.
    host.events = args.events;
    host.accountSeq = args.accountSeq;
    host.connected = args.connected != 0;
    host.clientName = Bounded(args.clientName, 250);
    host.panelName = Bounded(args.panelName, 50);
    host.firmwareVersion = Bounded(args.firmwareVersion, 50);
    host.panelVersion = Bounded(args.panelVersion, 50);
    host.userName = Bounded(args.userName, 50);
    host.accountCode = Bounded(args.accountCode, 250);
    host.storeEvents = args.storeEvents;
    host.loadDoorEvents = args.loadDoorEvents;
    host.printList = args.printList;
    return host;
}

void ShowLogMessage(const QString& text, const char* caption, uint32_t icon) {
    gui::MessageBoxSingleton::Instance().Show(text, QString::fromUtf8(caption), MB_OK | icon);
}

bool WriteLogFile(const QString& fileName, const std::string& text) {
    QFile file(fileName);
    // No text mode is asked for, so line endings reach the file just as the caller built them.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    // write may leave bytes in QFile's buffer, so a full disk can show up only when close flushes
    // them; hence the error is read after close as well.
    const bool written = file.write(text.data(), qint64(text.size())) == qint64(text.size());
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

QString ExportStartFolder(const QString& documents, const QString& home) {
    // The documents folder is named even where it was never made; a dialog given a missing
    // folder falls back to the working folder.
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : home;
}

QString ExportStartFolder() {
    return ExportStartFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                             QDir::homePath());
}

QString WithDefaultExtension(const QString& fileName, const char* extension) {
    // Any suffix counts, not just the wanted one: with csv, "log" becomes "log.csv", while
    // "site.v2" stays because its suffix is "v2". An empty name would become ".csv", so test for
    // that before the call.
    return QFileInfo(fileName).suffix().isEmpty() ? fileName + '.' + QLatin1String(extension)
                                                  : fileName;
}

EventLogWindow::EventLogWindow(EventLogWindowLook look, platform::Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window), look_(std::move(look)), clock_(clock) {
    setObjectName(look_.objectName);
    setWindowTitle("Event Log Viewer");
}

// The host's list is not the window's: it is left to the host, which may have freed it already.
EventLogWindow::~EventLogWindow() = default;

// The column gets a QVBoxLayout, and AddActionButtons and AddTimePickers cast to that type, so the
// two must change together.
QGroupBox* EventLogWindow::BuildFrame() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    AddHeading(root);
    body_ = new QHBoxLayout;
    body_->setContentsMargins(6, 6, 6, 6);
    root->addLayout(body_, 1);
    auto* column = new QGroupBox(this);
    new QVBoxLayout(column);
    body_->addWidget(column);
    return column;
}

void EventLogWindow::AddHeading(QVBoxLayout* layout) {
    auto* header = new QFrame(this);
    // Without the automatic fill the white set in the palette would not be painted.
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, Qt::white);
    header->setPalette(palette);
    header->setMinimumHeight(81);
    auto* headerLayout = new QVBoxLayout(header);
    auto* title = new QLabel("View the event log", header);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* detail = new QLabel(
        "The panel event log documents a chronological sequence of major events that occur. This "
        "log can be exported to a text file for review at a later date.",
        header);
    detail->setWordWrap(true);
    if (look_.namedHeading) {
        header->setObjectName("Panel1");
        title->setObjectName("lblHeading");
        detail->setObjectName("lblText");
    }
    headerLayout->addWidget(title);
    headerLayout->addWidget(detail);
    layout->addWidget(header);
}

void EventLogWindow::AddActionButtons(QGroupBox* column) {
    auto* layout = static_cast<QVBoxLayout*>(column->layout());
    receive_ = new QPushButton(look_.receiveCaption, column);
    export_ = new QPushButton(look_.exportCaption, column);
    print_ = new QPushButton(look_.printCaption, column);
    previous_ = new QPushButton("View Previous Log", column);
    receive_->setObjectName("btnreceiveLog");
    export_->setObjectName("btnExportLog");
    print_->setObjectName("btnPrintLog");
    previous_->setObjectName("btnViewPreviousLog");
    for (QPushButton* button : {receive_, export_, print_, previous_}) {
        layout->addWidget(button);
    }
    // The lambdas call virtual methods, so a click runs the action of the window actually built.
    connect(receive_, &QPushButton::clicked, this, [this] { ReceiveLog(); });
    connect(export_, &QPushButton::clicked, this, [this] { ExportLog(); });
    connect(print_, &QPushButton::clicked, this, [this] { PrintLog(); });
    connect(previous_, &QPushButton::clicked, this, [this] { ViewPreviousLog(); });
}

void EventLogWindow::AddTimePickers(QGroupBox* column) {
    auto* layout = static_cast<QVBoxLayout*>(column->layout());
    date_ = new QDateEdit(column);
    date_->setObjectName("dtpDate");
    date_->setDisplayFormat("dd/MM/yyyy");
    date_->setCalendarPopup(true);
    time_ = new QTimeEdit(column);
    time_->setObjectName("dtpTime");
    time_->setDisplayFormat("HH:mm:ss");
    auto* set = new QPushButton("Set Event Date/Time", column);
    set->setObjectName("btnSet");
    connect(set, &QPushButton::clicked, this, [this] { SetSelectedEventTime(); });
    layout->addWidget(date_);
    layout->addWidget(time_);
    layout->addWidget(set);
}

QTreeWidget* EventLogWindow::AddList() {
    list_ = new QTreeWidget(this);
    list_->setObjectName("lvwEvents");
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    body_->addWidget(list_, 1);
    return list_;
}

// Needs the pickers from AddTimePickers. Fractions of a second are dropped and the moment is shown
// in local time. With the limit on, a window opened on 14 May takes dates up to 15 May.
void EventLogWindow::StartPickersNow(bool latestTomorrow) {
    const QDateTime now = QDateTime::fromSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::seconds>(clock_.WallNow().time_since_epoch())
            .count());
    if (latestTomorrow) {
        date_->setMaximumDate(now.date().addDays(1));
    }
    date_->setDate(now.date());
    time_->setTime(now.time());
}

void EventLogWindow::TakeHost(const EventLogViewerHost& host) {
    host_ = host;
    list_->clear();
    connected_ = host.connected;
    // Set directly because UpdateActions returns at once for a window whose actions do not follow
    // the state.
    receive_->setEnabled(connected_);
    // UpdateActions leaves this button alone, so it reflects the host's list as it stood at the
    // hand-over.
    previous_->setEnabled(host.events != nullptr && !host.events->empty());
    UpdateActions();
}

void EventLogWindow::SetConnectedState(bool connected) {
    connected_ = connected;
    UpdateActions();
}

void EventLogWindow::UpdateActions() {
    if (!look_.actionsFollowState) {
        return;
    }
    receive_->setEnabled(connected_);
    const bool rows = list_->topLevelItemCount() > 1;
    export_->setEnabled(rows);
    print_->setEnabled(rows);
}

DateTime EventLogWindow::ChosenTime() const {
    const QDate d = date_->date();
    const QTime t = time_->time();
    return EncodeDate(d.year(), d.month(), d.day()) + EncodeTime(t.hour(), t.minute(), t.second());
}

DateTime EventLogWindow::Now() const {
    return LocalDateTime(clock_.WallNow());
}

bool EventLogWindow::ToggleSort(int32_t column) {
    // sortColumn_ starts at -1, so a first click sorts ascending: clicks on columns 1, 1, 0 give
    // ascending, descending, ascending. The rows themselves are reordered by the caller.
    sortAscending_ = column == sortColumn_ ? !sortAscending_ : true;
    sortColumn_ = column;
    list_->header()->setSortIndicatorShown(true);
    list_->header()->setSortIndicator(column,
                                      sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    return sortAscending_;
}

void EventLogWindow::PrintLog() {
    // Tested here too, because a window whose actions do not follow the state can have its print
    // button enabled over an empty list.
    if (list_->topLevelItemCount() == 0) {
        ShowLogMessage("there is no event log to print", "No Information", MB_ICONERROR);
        return;
    }
    if (host_.printList == nullptr) {
        return;
    }
    char subtitle[kPrintSubtitleField] = {};
    // The name leads, so a text too long for the field loses its end, the account code. The buffer
    // is local and valid for the host only during the call.
    CopyField(subtitle, sizeof subtitle, host_.clientName + " [" + host_.accountCode + "]");
    host_.printList(look_.printTitle, subtitle, list_);
}

void EventLogWindow::closeEvent(QCloseEvent* event) {
    // The callback gets no rows, so a new log must be in the host's list before the window closes.
    // It runs at every close, whether or not anything was received.
    if (host_.storeEvents != nullptr) {
        host_.storeEvents();
    }
    QWidget::closeEvent(event);
}

}  // namespace corvane::eventlog
