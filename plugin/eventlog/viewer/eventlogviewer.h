// The event-log viewer: one window listing the panel's event log and the door interfaces' access
// logs, with receive, export, print, the previously stored log and the manual time of an event.
// The plug-in's readers and the host's list and callbacks are handed in; the rows are the plain
// values of eventlogrows.h.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "abi/guiplugin.h"
#include "common/platform/clock.h"
#include "plugin/eventlog/eventcodetables.h"
#include "plugin/eventlog/eventlogentry.h"
#include "plugin/eventlog/eventlogrows.h"

class QCheckBox;
class QDateEdit;
class QFrame;
class QListWidget;
class QPushButton;
class QTimeEdit;
class QTreeWidget;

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

class TfrmEventLogVela : public QWidget {
public:
    using PanelReader = std::function<bool(bool extended)>;
    using DoorReader = std::function<bool()>;
    using FileChooser = std::function<QString()>;

    TfrmEventLogVela(platform::Clock& clock, QWidget* parent = nullptr);
    ~TfrmEventLogVela() override;

    EventTables& Tables() { return tables_; }
    void SetConnected(bool connected, bool extended);
    void SetPanelRecordSize(int32_t size) { panelRecordSize_ = size; }
    void SetAccessRecordSize(int32_t size) { accessRecordSize_ = size; }
    int32_t ParsedPanelRecordSize() const { return panelRecordSize_; }
    bool IsDoorChecked(int32_t door) const;
    void SetReaders(PanelReader panel, DoorReader doors);
    // Takes the host's values, empties the list and shows the window.
    void ShowEventLog(const EventLogViewerHost& host);

    void LoadPanelLog(const uint8_t* buffer, int32_t count);
    void LoadDorvoLogs(uint8_t* const* buffers, const int32_t* counts);
    void MergeStoredDorvoEvents();

    // The actions.
    void ReceiveLog();
    void ExportLog();
    bool WriteCsvFile(const QString& fileName) const;
    void PrintLog();
    void ViewPreviousLog();
    void SortByColumn(int32_t column);
    void SetSelectedEventTime();

    // The export's file name; the save dialog when none is set.
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    QTreeWidget* List() const { return list_; }
    std::vector<RowCells> Rows() const;
    const std::vector<EventLogEntry>& PanelEntries() const { return panelEntries_; }
    QDateEdit* DateEdit() const { return date_; }
    QTimeEdit* TimeEdit() const { return time_; }
    QListWidget* DoorList() const { return doors_; }
    QCheckBox* DoorLogsBox() const { return doorLogs_; }
    QCheckBox* PanelLogBox() const { return panelLog_; }
    QPushButton* ReceiveButton() const { return receive_; }
    QPushButton* PreviousButton() const { return previous_; }
    QPushButton* ExportButton() const { return export_; }
    QPushButton* PrintButton() const { return print_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildForm();
    // The door part exists from firmware 2.60 on; the boxes return to their start at every show.
    void ApplyFirmwareLayout();
    void AddRow(const EventRow& row);
    void UpdateActions();
    void DoorItemChanged(int32_t item);
    DateTime ReadTime() const;

    platform::Clock& clock_;
    EventTables tables_;
    std::vector<EventLogEntry> panelEntries_;
    std::vector<EventLogEntry> dorvoEntries_;
    int32_t rowNumber_ = 0;
    int32_t panelRecordSize_ = 0;
    int32_t accessRecordSize_ = 0;
    bool sortAscending_ = false;
    int32_t sortColumn_ = 0;
    bool connected_ = false;
    bool extendedLog_ = false;
    bool changingDoors_ = false;
    EventLogViewerHost host_;
    PanelReader readPanelLog_;
    DoorReader readDorvoLogs_;
    FileChooser chooseFile_;

    QFrame* doorPanel_ = nullptr;
    QCheckBox* doorLogs_ = nullptr;
    QListWidget* doors_ = nullptr;
    QCheckBox* panelLog_ = nullptr;
    QPushButton* receive_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* previous_ = nullptr;
    QDateEdit* date_ = nullptr;
    QTimeEdit* time_ = nullptr;
    QTreeWidget* list_ = nullptr;
};

}  // namespace corvane::eventlog
