// The event-log windows of the M350 and M355 plug-ins: the panel's log read through the
// plug-in's reader, decoded with its times rebuilt, listed newest first; the log stored with the
// account; the manual time of an event before the newest power-up; printing through the host and
// export as CSV or HTML. What a read lists becomes the host's list, which the host stores when
// the window closes. The M355's window differs from the M350's in its columns (no sequence), its
// elapsed-time texts, its action states and its print title.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/platform/clock.h"
#include "plugin/eventlog/eventlogprocessorm350.h"
#include "plugin/eventlog/m35xeventrows.h"
#include "plugin/eventlog/viewer/eventlogwindow.h"

namespace corvane::eventlog {

// What a reader answers.
inline constexpr int32_t kLogReadFailed = 0;
inline constexpr int32_t kLogReadDone = 1;     // read and loaded, or cancelled
inline constexpr int32_t kLogReadRefused = 2;  // the panel refused (armed); it said so itself

class M35xEventLogWindow : public EventLogWindow {
public:
    using Reader = std::function<int32_t()>;
    struct ExportChoice {
        QString fileName;
        bool html = false;
    };
    using FileChooser = std::function<std::optional<ExportChoice>()>;
    using FileOpener = std::function<void(const QString& fileName)>;

    ~M35xEventLogWindow() override;

    M35xModel Model() const { return model_; }
    void SetReader(Reader reader) { reader_ = std::move(reader); }
    // Takes the host's list, texts and callbacks, empties the rows and shows the window.
    void ShowEventLog(const EventLogViewerHost& host);
    void SetConnected(bool connected);
    void SetDownloadTime(DateTime time) { downloadTime_ = time; }
    DateTime DownloadTime() const { return downloadTime_; }
    // Decodes a log the reader joined (its length in bytes) and lists it.
    void LoadPanelLog(const uint8_t* bytes, int32_t length);

    // The actions; printing is the shared window's.
    void ReceiveLog() override;
    void ViewPreviousLog() override;
    void SetSelectedEventTime() override;
    void ExportLog() override;
    // M350: sorts by a column (0 Sequence, 1 Time, 2 Event); the same column again reverses.
    void SortByColumn(int32_t column) override;

    // Writes the export file; false when it could not be written.
    bool WriteExport(const QString& fileName, bool html) const;
    // The export's file and kind (the save dialog when none is set) and what opens an HTML
    // export afterwards (the desktop's viewer when none is set).
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    void SetFileOpener(FileOpener opener) { openFile_ = std::move(opener); }

    std::vector<M35xRow> Rows() const;
    const EventLogProcessorM350& Processor() const { return processor_; }

protected:
    M35xEventLogWindow(M35xModel model, platform::Clock& clock, QWidget* parent);

private:
    void BuildForm();
    void PopulateEventList();
    void SetRows(const std::vector<M35xRow>& rows);

    const M35xModel model_;
    EventLogProcessorM350 processor_;
    DateTime downloadTime_ = 0;
    bool loaded_ = false;  // a log was decoded since the last Receive began
    Reader reader_;
    FileChooser chooseFile_;
    FileOpener openFile_;
};

class TfrmEventLogM350 final : public M35xEventLogWindow {
public:
    explicit TfrmEventLogM350(platform::Clock& clock, QWidget* parent = nullptr)
        : M35xEventLogWindow(M35xModel::M350, clock, parent) {}
};

class TfrmEventLogM355 final : public M35xEventLogWindow {
public:
    explicit TfrmEventLogM355(platform::Clock& clock, QWidget* parent = nullptr)
        : M35xEventLogWindow(M35xModel::M355, clock, parent) {}
};

}  // namespace corvane::eventlog
