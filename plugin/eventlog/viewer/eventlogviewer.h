// The event-log viewer: one window listing the panel's event log and the door interfaces' access
// logs, with receive, export, print, the previously stored log and the manual time of an event.
// The plug-in's readers and the host's list and callbacks are handed in; the rows are the plain
// values of eventlogrows.h.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "abi/guiplugin.h"
#include "common/platform/clock.h"
#include "plugin/eventlog/eventcodetables.h"
#include "plugin/eventlog/eventlogentry.h"
#include "plugin/eventlog/eventlogrows.h"
#include "plugin/eventlog/viewer/eventlogwindow.h"

class QCheckBox;
class QFileDialog;
class QFrame;
class QListWidget;

namespace corvane::eventlog {

class TfrmEventLogVela : public EventLogWindow {
public:
    using PanelReader = std::function<bool(bool extended)>;
    using DoorReader = std::function<bool()>;
    // Runs the export's save dialog and answers the chosen file name (empty: none).
    using FileChooser = std::function<QString(QFileDialog& dialog)>;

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

    // The actions; printing is the shared window's.
    void ReceiveLog() override;
    void ExportLog() override;
    bool WriteCsvFile(const QString& fileName) const;
    void ViewPreviousLog() override;
    void SortByColumn(int32_t column) override;
    void SetSelectedEventTime() override;

    // How the export's save dialog is answered; the user when none is set.
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    std::vector<RowCells> Rows() const;
    const std::vector<EventLogEntry>& PanelEntries() const { return panelEntries_; }
    QListWidget* DoorList() const { return doors_; }
    QCheckBox* DoorLogsBox() const { return doorLogs_; }
    QCheckBox* PanelLogBox() const { return panelLog_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    // The door part exists from firmware 2.60 on; the boxes return to their start at every show.
    void ApplyFirmwareLayout();
    void AddRow(const EventRow& row);
    void DoorItemChanged(int32_t item);
    DateTime ReadTime() const;

    EventTables tables_;
    std::vector<EventLogEntry> panelEntries_;
    std::vector<EventLogEntry> dorvoEntries_;
    int32_t rowNumber_ = 0;
    int32_t panelRecordSize_ = 0;
    int32_t accessRecordSize_ = 0;
    bool extendedLog_ = false;
    bool changingDoors_ = false;
    PanelReader readPanelLog_;
    DoorReader readDorvoLogs_;
    FileChooser chooseFile_;

    QFrame* doorPanel_ = nullptr;
    QCheckBox* doorLogs_ = nullptr;
    QListWidget* doors_ = nullptr;
    QCheckBox* panelLog_ = nullptr;
};

}  // namespace corvane::eventlog
