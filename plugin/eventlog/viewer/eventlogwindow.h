// What every event-log window shares: the host's hand-over, the white heading, the action
// buttons, the event date/time pickers, the list, storing the log when the window closes,
// printing through the host, the export file and the column sort's direction. Each window builds
// its own layout from these pieces and keeps what is its own: its columns, readers and rows.
#pragma once

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "abi/guiplugin.h"
#include "common/platform/clock.h"
#include "plugin/eventlog/eventdatetime.h"

class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QTimeEdit;
class QTreeWidget;
class QVBoxLayout;

namespace corvane::eventlog {

// What the host hands over when it asks for the viewer. Texts are cut to their fields.
struct EventLogViewerHost {
    std::vector<EventLog>* events = nullptr;
    int64_t accountSeq = 0;
    bool connected = false;
    std::string clientName;
    std::string panelName;
    std::string firmwareVersion;
    std::string panelVersion;
    std::string userName;
    std::string accountCode;
    StoreEventsCallback storeEvents = nullptr;
    LoadDoorEventsCallback loadDoorEvents = nullptr;
    PrintListCallback printList = nullptr;
};

// The host's arguments as the viewer keeps them; null texts count as empty.
EventLogViewerHost HostFromArgs(const EventLogWindowArgs& args);

// What tells one window from another where the logic is the same.
struct EventLogWindowLook {
    const char* objectName = "";
    const char* printTitle = "";
    // Names for the heading's widgets; left unnamed when false.
    bool namedHeading = false;
    // Receive, export and print follow the connection and the rows; one row is not a log.
    bool actionsFollowState = true;
    QString receiveCaption = "Receive Log";
    QString exportCaption = "Export Log..";
    QString printCaption = "Print Log";
};

inline constexpr const char* kReadErrorText =
    "An error occurred and the event log could not be retrieved, please check the connection and "
    "try again.";
inline constexpr const char* kReadErrorCaption = "Data Read Error.";

// An OK box with the caption and icon given.
void ShowLogMessage(const QString& text, const char* caption, uint32_t icon);

// Writes `text` whole into the file; false when it could not.
bool WriteLogFile(const QString& fileName, const std::string& text);

// The folder an export's save dialog opens in: the user's documents folder when it exists, else
// the home folder; never the working folder, which may be the program's or the database's.
QString ExportStartFolder(const QString& documents, const QString& home);
// The same for this user.
QString ExportStartFolder();
// `fileName` with "." and `extension` added when it has no extension of its own.
QString WithDefaultExtension(const QString& fileName, const char* extension);

class EventLogWindow : public QWidget {
public:
    ~EventLogWindow() override;

    virtual void ReceiveLog() = 0;
    virtual void ExportLog() = 0;
    virtual void ViewPreviousLog() = 0;
    virtual void SetSelectedEventTime() = 0;
    virtual void SortByColumn(int32_t column) = 0;
    // Hands the list to the host's printer under the window's title and the client's name.
    void PrintLog();

    QTreeWidget* List() const { return list_; }
    QDateEdit* DateEdit() const { return date_; }
    QTimeEdit* TimeEdit() const { return time_; }
    QPushButton* ReceiveButton() const { return receive_; }
    QPushButton* ExportButton() const { return export_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* PreviousButton() const { return previous_; }

protected:
    EventLogWindow(EventLogWindowLook look, platform::Clock& clock, QWidget* parent);
    void closeEvent(QCloseEvent* event) override;

    // The frame: the white heading over the action column and the list. Answers the column;
    // the pieces below are added to its layout in the window's own order.
    QGroupBox* BuildFrame();
    void AddActionButtons(QGroupBox* column);
    void AddTimePickers(QGroupBox* column);
    // The list, right of the column.
    QTreeWidget* AddList();
    // The pickers start at the clock's moment; `latestTomorrow` stops the date a day ahead.
    void StartPickersNow(bool latestTomorrow);

    // Takes the host's values, empties the list and sets the actions; the caller shows it.
    void TakeHost(const EventLogViewerHost& host);
    void SetConnectedState(bool connected);
    void UpdateActions();
    // The pickers' moment.
    DateTime ChosenTime() const;
    DateTime Now() const;
    // The same column again reverses the order; another starts ascending. Shows the indicator
    // and answers whether the order is ascending.
    bool ToggleSort(int32_t column);

    const EventLogWindowLook look_;
    platform::Clock& clock_;
    EventLogViewerHost host_;
    bool connected_ = false;

    QTreeWidget* list_ = nullptr;
    QPushButton* receive_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* previous_ = nullptr;
    QDateEdit* date_ = nullptr;
    QTimeEdit* time_ = nullptr;

private:
    void AddHeading(QVBoxLayout* layout);

    QHBoxLayout* body_ = nullptr;
    int32_t sortColumn_ = -1;
    bool sortAscending_ = true;
};

}  // namespace corvane::eventlog
