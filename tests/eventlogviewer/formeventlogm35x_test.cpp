// The M350 and M355 event-log windows over a scripted reader on the offscreen platform: what a
// read, a failed, cancelled or refused read and the close leave in the host's list, the stored
// log, the manual time and its guard (also after a sort), the sort, print, export and the M355's
// action states.
#include "plugin/eventlog/viewer/formeventlogm35x.h"

#include <gtest/gtest.h>

#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTreeWidget>

#include "plugin/eventlog/m35xlogexport.h"
#include "tests/kit/messageboxrecorder.h"

namespace corvane::eventlog {
namespace {

using Bytes = std::vector<uint8_t>;

// The date and the time of day are added into one DateTime, which counts in days, so an omitted
// time means midnight.
DateTime At(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s);
}

// The 30 seconds are not zero on purpose of the check below: the newest row is expected at
// 12:00:00, on the whole minute.
const DateTime kDownload = At(2024, 5, 10, 12, 0, 30);
// Two power-ups: the events before the newer one have no calendar time yet.
const Bytes kTwoPowerUps = {40, 31, 2, 103, 30, 32, 5, 103, 10, 71, 0, 0};

// Records what the window hands back to the host. printedRows starts at -1 so that a print of an
// empty list, 0 rows, differs from no print at all.
struct HostSide {
    std::vector<EventLog> events;
    int stores = 0;
    std::string printTitle;
    std::string printSubtitle;
    int printedRows = -1;
};
// The two callbacks below take no context argument, so they find the running test's HostSide here.
// It must be set before the window can call either of them.
HostSide* host = nullptr;

void StoreEvents() {
    ++host->stores;
}
void PrintList(const char* title, const char* subtitle, QTreeWidget* list) {
    host->printTitle = title;
    host->printSubtitle = subtitle;
    host->printedRows = list->topLevelItemCount();
}

// The record starts zeroed, so Seq and Accounts_Seq stay 0. strcpy checks no length: the texts
// must fit the record's fixed fields.
EventLog Stored(const char* time, const char* text) {
    EventLog record{};
    std::strcpy(record.DateTime, time);
    std::strcpy(record.EventType, "PANEL");
    std::strcpy(record.EventDescription, text);
    return record;
}

// Runs the same setup for either window type. The window works on side_.events through a pointer,
// so a test sees the window's changes to the host's list directly and can also replace its
// contents.
template <typename Window>
class M35xWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = &side_;
        clock_.SetWallTime(std::chrono::system_clock::now());
        side_.events = {Stored("01/05/2024 10:00:00", "Stored One (31)"),
                        Stored("01/05/2024 09:00:00", "Stored Two (71)")};
        window_ = std::make_unique<Window>(clock_);
        EventLogViewerHost h;
        h.events = &side_.events;
        h.accountSeq = 42;
        h.connected = true;
        // The angle brackets and the ampersand let the export test tell escaped HTML from the
        // plain text of the CSV file and the print subtitle.
        h.clientName = "Acme <Alarms> & Co";
        h.panelName = "M350";
        h.firmwareVersion = "1.04";
        h.panelVersion = "1.02";
        h.userName = "admin";
        h.accountCode = "R-7";
        h.storeEvents = StoreEvents;
        h.printList = PrintList;
        window_->ShowEventLog(h);
    }
    // The window is still alive here and goes only with the fixture, so a test that expects a
    // store closes the window in its own body, while the callbacks still have a HostSide.
    void TearDown() override { host = nullptr; }

    // A reader that loads `log` as the plug-in's reader would.
    void ReadGives(Bytes log, int32_t result = kLogReadDone) {
        // The reader runs at the click on Receive, not here, so the log is captured by value. An
        // empty log loads nothing and hands over only the result code, which is how the tests play
        // a failure, a cancel or a refusal.
        window_->SetReader([this, log, result] {
            if (!log.empty()) {
                window_->SetDownloadTime(kDownload);
                window_->LoadPanelLog(log.data(), int32_t(log.size()));
            }
            return result;
        });
    }

    // Reads the cells from top to bottom as displayed, so the result follows the current sort
    // order.
    std::vector<std::string> Column(int c) const {
        std::vector<std::string> cells;
        for (int r = 0; r < window_->List()->topLevelItemCount(); ++r) {
            cells.push_back(window_->List()->topLevelItem(r)->text(c).toStdString());
        }
        return cells;
    }

    // The old selection is cleared first so that only this row stays selected. The row must exist,
    // because topLevelItem returns null outside the list.
    void Select(int row) {
        window_->List()->clearSelection();
        window_->List()->topLevelItem(row)->setSelected(true);
    }

    void SetPicker(DateTime when) {
        const CivilDateTime c = DecodeDateTime(when);
        window_->DateEdit()->setDate(QDate(c.Year, c.Month, c.Day));
        window_->TimeEdit()->setTime(QTime(c.Hour, c.Minute, c.Second));
    }

    // Members are destroyed in reverse order, so the window goes before the clock and the host
    // list it was given. Keep window_ below both.
    HostSide side_;
    platform::ManualClock clock_;
    std::unique_ptr<Window> window_;
    testkit::MessageBoxRecorder boxes_;
};

using M350WindowTest = M35xWindowTest<TfrmEventLogM350>;
using M355WindowTest = M35xWindowTest<TfrmEventLogM355>;

TEST_F(M350WindowTest, AReadReplacesTheHostListWithEveryRowTheOldestIncluded) {
    ReadGives(kTwoPowerUps);
    window_->ReceiveButton()->click();
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // The log holds pairs of minutes and event code, oldest first, and the minutes count on within
    // a power-up's segment. The newest event (10, 71) gets the download's minute, 12:00, and its
    // power-up (5, 103) lies 10 - 5 = 5 minutes earlier, at 11:55. Older segments show only their
    // counts.
    EXPECT_EQ(Column(1), (std::vector<std::string>{"10/05/2024 12:00:00", "10/05/2024 11:55:00",
                                                   "00h:30m ", "00h:02m ", "00h:40m "}));
    ASSERT_EQ(side_.events.size(), 5u);
    EXPECT_STREQ(side_.events.front().EventDescription, "User1 Disarmed Event (71)");
    EXPECT_STREQ(side_.events.back().EventDescription, "User1 Armed Event (31)");
    EXPECT_STREQ(side_.events.back().DateTime, "00h:40m ");
    // The M350 numbers the host's records from 1 like its first column, so the oldest of five gets
    // 5.
    EXPECT_EQ(side_.events.back().Seq, 5);
    EXPECT_EQ(side_.events.back().Accounts_Seq, 42);
    EXPECT_EQ(side_.events.back().EventCode, -1);
    EXPECT_TRUE(boxes_.Boxes().empty());

    window_->close();
    EXPECT_EQ(side_.stores, 1);
}

TEST_F(M350WindowTest, AFailedOrCancelledReadLeavesTheHostListAndItsStore) {
    const std::vector<EventLog> stored = side_.events;
    struct Case {
        int32_t result;
        const char* caption;  // the box shown; none for ""
    };
    for (const Case& c : {Case{kLogReadFailed, "Data Read Error."},
                          Case{kLogReadDone, "No Data or User Cancelled."}}) {
        // Without this, the box of the previous case could satisfy the check on the next one.
        boxes_.Clear();
        ReadGives({}, c.result);
        window_->ReceiveButton()->click();
        EXPECT_EQ(boxes_.Last().caption, c.caption);
        EXPECT_EQ(side_.events.size(), stored.size());
    }
    // A cancel after a read keeps the rows and leaves the list as the read made it.
    ReadGives(kTwoPowerUps);
    window_->ReceiveButton()->click();
    const std::vector<EventLog> afterRead = side_.events;
    ReadGives({}, kLogReadDone);
    // Puts the two stored events back, so a cancel that copied the five displayed rows to the host
    // again would show in the size.
    side_.events = stored;
    window_->ReceiveButton()->click();
    EXPECT_EQ(window_->List()->topLevelItemCount(), 5);
    EXPECT_EQ(side_.events.size(), stored.size());

    window_->close();
    // The count covers the whole test: all the reads and the close together store once, and what
    // the host holds then is its own list, not the rows on screen.
    EXPECT_EQ(side_.stores, 1);
    EXPECT_STREQ(side_.events.front().EventDescription, "Stored One (31)");
}

TEST_F(M350WindowTest, TheStoredLogAndItsGuardOnTheTime) {
    EXPECT_TRUE(window_->PreviousButton()->isEnabled());
    window_->PreviousButton()->click();
    // Stored rows are numbered from 0 in the order of the host's list, whereas rows from a read
    // start at 1.
    EXPECT_EQ(Column(0), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"Stored One (31)", "Stored Two (71)"}));
    Select(0);
    window_->SetSelectedEventTime();
    EXPECT_EQ(boxes_.Last().caption, "Cannot modify outdated event log.");
}

TEST_F(M350WindowTest, TheManualTimeMovesOneOlderSegmentEvenAfterASort) {
    ReadGives(kTwoPowerUps);
    window_->ReceiveButton()->click();
    // Sorted by Event, the newest power-up is no longer the first such row from the top.
    window_->SortByColumn(2);
    // Taken after the sort, since row() turns a position in this copy into a list row. It goes
    // stale once the list is rebuilt.
    const std::vector<std::string> events = Column(2);
    // Gives the first match from the top; both power-ups share one text. A text that is absent
    // would give a row past the end, which Select cannot take.
    const auto row = [&](const std::string& text) {
        return int(std::find(events.begin(), events.end(), text) - events.begin());
    };
    // This time is before the download, so the refusals in the loop come from the selected row and
    // not from the time.
    SetPicker(At(2024, 5, 9, 8, 0));
    for (const char* anchored : {"System Power-up Event (103)", "User1 Disarmed Event (71)"}) {
        Select(row(anchored));
        window_->SetSelectedEventTime();
        EXPECT_EQ(boxes_.Last().text, "You cannot set the date/time at the selected event.")
            << anchored;
    }
    Select(row("User2 Armed Event (32)"));
    // A DateTime counts days, so 1.0 / 1440 is one minute past the download. The selected row
    // itself may be set, which leaves the time as the only reason to refuse.
    SetPicker(kDownload + 1.0 / 1440);
    window_->SetSelectedEventTime();
    EXPECT_EQ(boxes_.Last().text, "Enter a date/time before the event log download date/time.");

    boxes_.Clear();
    SetPicker(At(2024, 5, 9, 8, 0));
    window_->SetSelectedEventTime();
    EXPECT_TRUE(boxes_.Boxes().empty());
    // The list is rebuilt newest first: the segment of the older power-up now has dates.
    EXPECT_EQ(Column(1),
              (std::vector<std::string>{"10/05/2024 12:00:00", "10/05/2024 11:55:00",
                                        "09/05/2024 08:00:00", "09/05/2024 07:32:00", "00h:40m "}));
}

TEST_F(M350WindowTest, SortsByValueAndReversesOnTheSameColumn) {
    ReadGives(kTwoPowerUps);
    window_->ReceiveButton()->click();
    window_->SortByColumn(1);
    // Rows that have only a count come before the dated ones: 2, 30 and 40 minutes, then 11:55 and
    // 12:00.
    EXPECT_EQ(Column(0), (std::vector<std::string>{"4", "3", "5", "2", "1"}));
    window_->SortByColumn(1);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "5", "3", "4"}));
    // Changing the column starts ascending again, although the last sort was reversed.
    window_->SortByColumn(0);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(M350WindowTest, PrintsAndExportsTheRowsAsShown) {
    // The host's two stored events do not count here: nothing has been loaded into the list yet.
    window_->PrintButton()->click();
    EXPECT_EQ(boxes_.Last().text, "there is no event log to print");
    ReadGives(kTwoPowerUps);
    window_->ReceiveButton()->click();
    window_->PrintButton()->click();
    EXPECT_EQ(side_.printTitle, "M350 Event Log Report");
    EXPECT_EQ(side_.printSubtitle, "Acme <Alarms> & Co [R-7]");
    EXPECT_EQ(side_.printedRows, 5);

    QTemporaryDir dir;
    std::vector<QString> opened;
    window_->SetFileOpener([&](const QString& name) { opened.push_back(name); });
    // Exports without a dialog and returns the file's contents, or an empty string when the file
    // cannot be opened, which the failed write below relies on.
    const auto exportTo = [&](const QString& name, bool html) {
        window_->SetFileChooser([=] { return M35xEventLogWindow::ExportChoice{name, html}; });
        window_->ExportButton()->click();
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    };
    // The first sort gives 1 to 5 and the second reverses it, so the export must begin with row 5
    // if it follows the display.
    window_->SortByColumn(0);
    window_->SortByColumn(0);
    const std::string csv = exportTo(dir.filePath("log.csv"), false);
    // The heading line with its line end is 16 characters long. Searching on from there finds the
    // end of the first data row, so the comparison covers the title, the heading and that one row.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n", csv.find("Seq,Time,Event\r\n") + 16)),
              "Acme <Alarms> & Co M350 1.04\r\n\r\nSeq,Time,Event\r\n5,00h:40m ,User1 Armed Event "
              "(31)");
    EXPECT_TRUE(opened.empty());
    const std::string html = exportTo(dir.filePath("log.html"), true);
    EXPECT_NE(html.find("<td>Acme &lt;Alarms&gt; &amp; Co</td>"), std::string::npos);
    EXPECT_EQ(opened, std::vector<QString>{dir.filePath("log.html")});

    boxes_.Clear();
    // The folder "missing" is never created, so the file cannot be written.
    EXPECT_EQ(exportTo(dir.filePath("missing/log.html"), true), "");
    EXPECT_EQ(boxes_.Last().caption, "Export Event Log");
    EXPECT_EQ(opened.size(), 1u) << "nothing is opened after a failed write";
}

TEST_F(M355WindowTest, TwoColumnsElapsedDaysAndActionsThatFollowTheLog) {
    EXPECT_EQ(window_->List()->columnCount(), 2);
    EXPECT_TRUE(window_->ReceiveButton()->isEnabled());
    window_->SetConnected(false);
    EXPECT_FALSE(window_->ReceiveButton()->isEnabled());
    window_->SetConnected(true);
    // The host's stored events do not enable the export; it waits for rows in the window.
    EXPECT_FALSE(window_->ExportButton()->isEnabled());

    ReadGives({}, kLogReadRefused);
    window_->ReceiveButton()->click();
    EXPECT_TRUE(boxes_.Boxes().empty()) << "the armed panel's message is the reader's";
    // A panel without events says so, as the M350 does, and the host's list stays.
    ReadGives({}, kLogReadDone);
    window_->ReceiveButton()->click();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().caption, "No Data or User Cancelled.");
    EXPECT_EQ(boxes_.Last().text, "No event log data could be retrieved or the user cancelled.");
    boxes_.Clear();
    EXPECT_EQ(side_.events.size(), 2u);

    ReadGives(kTwoPowerUps);
    window_->ReceiveButton()->click();
    // The M355 has no number column, so the time is column 0, and its counts show days, hours and
    // minutes.
    EXPECT_EQ(Column(0), (std::vector<std::string>{"10/05/2024 12:00:00", "10/05/2024 11:55:00",
                                                   "0 d 00:30 ", "0 d 00:02 ", "0 d 00:40 "}));
    EXPECT_TRUE(window_->ExportButton()->isEnabled());
    EXPECT_TRUE(window_->PrintButton()->isEnabled());
    ASSERT_EQ(side_.events.size(), 5u);
    // Unlike the M350, the M355 leaves the records it gives the host unnumbered.
    EXPECT_EQ(side_.events.back().Seq, 0);
    window_->PrintButton()->click();
    EXPECT_EQ(side_.printTitle, "M355 Event Log Report");
}

}  // namespace
}  // namespace corvane::eventlog
