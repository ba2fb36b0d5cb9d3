/*
 * Drives the event log window through its adaptor, with lambdas in place of the panel and door
 * readers and plain functions in place of the host's callbacks. A test usually shows the window
 * with Args, calls ReceiveLog, which makes the readers fill the adaptor's buffers and load them
 * back through the form, and then checks the rows, the message boxes and the host's event list.
 * The host's side lives in one HostSide object, reached through a global pointer that is valid
 * between SetUp and TearDown. Sorting, time setting, viewing stored events, printing and export
 * are tested on top of that path.
 */
#include "plugin/eventlog/viewer/eventlogviewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>

#include "plugin/builds/buildprofiles.h"
#include "plugin/core/adaptors/formeventlogadaptor.h"
#include "tests/eventlog/logbytes.h"
#include "tests/kit/messageboxrecorder.h"

namespace corvane::eventlog {
namespace {

using FormAdaptors::FormEventLogAdaptor;
using namespace corvane::eventlog::testing;

// The event tables of a build, as its plug-in selects them from its profile.
void SelectBuildTables(FormEventLogAdaptor& adaptor, const char* module) {
    // The record size travels with the tables, because the same bytes split differently under
    // another size: GUIV90280 reads 9-byte panel records, GUIV90210 6-byte ones.
    const plugin::BuildProfile& profile = plugin::RequireBuildProfile(module);
    adaptor.SelectEventTables(profile.rules.eventLayers, profile.panelEventRecordSize);
}

// What the host's callbacks saw; plain functions cannot carry a context.
struct HostSide {
    // The window gets a pointer to this vector in its arguments and appends the received records
    // to it.
    std::vector<EventLog> events;
    std::vector<EventLog> storedDoorEvents;  // handed back by LoadDoorEvents
    int stores = 0;
    std::vector<std::array<bool, 8>> doorLoads;
    std::string printTitle;
    std::string printSubtitle;
    // Starts at -1 so that a print of an empty list, which would record 0, can be told from no
    // print.
    int printedRows = -1;
};
// Set in SetUp and cleared in TearDown. The callbacks use it without a null check, so they may run
// just between those two.
HostSide* host = nullptr;

void StoreEvents() {
    ++host->stores;
}
void LoadDoorEvents(uint8_t d1, uint8_t d2, uint8_t d3, uint8_t d4, uint8_t d5, uint8_t d6,
                    uint8_t d7, uint8_t d8) {
    host->doorLoads.push_back(
        {d1 != 0, d2 != 0, d3 != 0, d4 != 0, d5 != 0, d6 != 0, d7 != 0, d8 != 0});
    // Replaces the host's whole list, so whatever the window adds after this call follows the
    // stored door events.
    host->events = host->storedDoorEvents;
}
void PrintList(const char* title, const char* subtitle, QTreeWidget* list) {
    host->printTitle = title;
    host->printSubtitle = subtitle;
    host->printedRows = list->topLevelItemCount();
}

// A dated 2.80 log: newest first, then empty records.
Bytes PanelLog() {
    // The size is 1000 records of 9 bytes. Four hold events and the 0xFF rest are empty: they give
    // no rows when received, yet still go into the host's list as records.
    return Padded(Join({Dated(26, 3, 14, 11, 0, 0, 2, 1, 3),  // OPEN - USER
                        Dated(26, 3, 14, 10, 30, 0, 78),      // TIME STAMP
                        Dated(26, 3, 14, 9, 5, 0, 1, 1, 3),   // STAY CLOSE - USER
                        Dated(26, 3, 14, 8, 0, 0, 47)}),      // POWER UP
                  9000, 0xFF);
}

class EventLogViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = &side;
        // A fixed time keeps the results the same on whatever day the tests run. It lies on 14
        // March 2026, the day of the newest events in the logs below.
        clock.SetWallTime(std::chrono::system_clock::from_time_t(1773500000));  // March 2026
        FormEventLogAdaptor::Readers readers;
        // Follows the order of a real read: fill the form's own buffer, then have the form parse
        // it. A refused read returns before touching the buffer, so no panel row appears.
        readers.panel = [this](plugin::IEventLogForm* form, bool) {
            ++panelReads;
            if (!panelReadAnswer) {
                return false;
            }
            const Bytes log = PanelLog();
            // The log is exactly as long as the panel buffer, 9000 bytes. A longer one would write
            // past its end.
            std::memcpy(form->PanelLogBuffer(), log.data(), log.size());
            form->LoadPanelLog(form->PanelLogBuffer(), 1000);
            return true;
        };
        // Puts two records into door 2's buffer, oldest first, and hands over the buffers of the
        // eight doors in one call. The card 4294967295 is the largest 32-bit value, which a signed
        // conversion on the way to the row would spoil.
        readers.doors = [this](plugin::IEventLogForm* form) {
            ++doorReads;
            const Bytes log =
                Join({Access(3, 14, 10, 0, 0, 0, 4294967295u), Access(3, 14, 10, 15, 0, 16, 77)});
            std::memcpy(form->DoorBuffer(2), log.data(), log.size());
            std::array<uint8_t*, 8> buffers;
            std::array<int32_t, 8> counts;
            for (int32_t door = 1; door <= 8; ++door) {
                buffers[std::size_t(door - 1)] = form->DoorBuffer(door);
                // The count is in records, not bytes: 23000 records of 10 bytes fill the 230000
                // bytes of a door buffer.
                counts[std::size_t(door - 1)] = 23000;
            }
            form->LoadDorvoLogs(buffers.data(), counts.data());
            return true;
        };
        // The adaptor takes ownership of the window. The 9 and 10 are the panel and access record
        // sizes from which its buffers are sized.
        adaptor = std::make_unique<FormEventLogAdaptor>(std::make_unique<TfrmEventLogVela>(clock),
                                                        9, 10, std::move(readers));
        SelectBuildTables(*adaptor, "GUIV90280");
        // Borrowed from the adaptor: it dangles once the adaptor is reset.
        viewer = adaptor->Viewer();
    }
    void TearDown() override { host = nullptr; }

    // Describes a connected host with the list and callbacks of this fixture. The firmware is what
    // the tests vary; panelVersion stays at 2.80, so a hidden door part comes from firmwareVersion
    // alone.
    EventLogWindowArgs Args(const char* firmware = "2.80") {
        EventLogWindowArgs args{};
        args.size = sizeof args;
        args.version = EVENT_LOG_WINDOW_ARGS_VERSION;
        args.events = &side.events;
        args.accountSeq = 42;
        args.connected = 1;
        args.clientName = "Jane Doe";
        args.panelName = "V90";
        args.firmwareVersion = firmware;
        args.panelVersion = "2.80";
        args.userName = "admin";
        args.accountCode = "ACC-1";
        args.storeEvents = StoreEvents;
        args.loadDoorEvents = LoadDoorEvents;
        args.printList = PrintList;
        return args;
    }

    // Looks the row up by its event text (column 4) each time, because sorting and setting a time
    // can move rows. With duplicates it gives the first in the present order, and -1 if there is
    // none.
    int RowOf(const std::string& event) const {
        for (int i = 0; i < viewer->List()->topLevelItemCount(); ++i) {
            if (viewer->List()->topLevelItem(i)->text(4).toStdString() == event) {
                return i;
            }
        }
        return -1;
    }
    // The event must be in the list: for a missing one RowOf gives -1, topLevelItem gives null and
    // the call crashes.
    std::string Cell(const std::string& event, int column) const {
        return viewer->List()->topLevelItem(RowOf(event))->text(column).toStdString();
    }
    // A missing event selects nothing, since setting a null current item clears it.
    void Select(const std::string& event) {
        viewer->List()->setCurrentItem(viewer->List()->topLevelItem(RowOf(event)));
    }
    void SetPickers(int year, int month, int day, int hour, int minute) {
        viewer->DateEdit()->setDate(QDate(year, month, day));
        viewer->TimeEdit()->setTime(QTime(hour, minute));
    }

    testkit::MessageBoxRecorder boxes;
    platform::ManualClock clock;
    HostSide side;
    int panelReads = 0;
    int doorReads = 0;
    bool panelReadAnswer = true;
    // Declared after the host side, the counters and the clock, so it is destroyed before them.
    // The reader lambdas hold a pointer to this fixture.
    std::unique_ptr<FormEventLogAdaptor> adaptor;
    TfrmEventLogVela* viewer = nullptr;
};

TEST_F(EventLogViewerTest, AdaptorSizesItsBuffersAndPicksTablesByVersion) {
    EXPECT_EQ(adaptor->PanelRecordSize(), 9);
    EXPECT_EQ(adaptor->AccessRecordSize(), 10);
    // 1000 records of 9 bytes, and below, 23000 records of 10 bytes for one door.
    EXPECT_EQ(adaptor->PanelBufferSize(), 9000u);
    EXPECT_EQ(adaptor->DoorBufferSize(), 230000u);
    // Doors are numbered from 1 to 8; a number outside that range gives null instead of a
    // neighbour's buffer.
    EXPECT_EQ(adaptor->DoorBuffer(0), nullptr);
    EXPECT_EQ(adaptor->DoorBuffer(9), nullptr);
    EXPECT_FALSE(viewer->Tables().AccessNames.empty());

    // A profile naming no layers changes nothing.
    adaptor->SelectEventTables({}, 6);
    EXPECT_EQ(viewer->ParsedPanelRecordSize(), 9);
    SelectBuildTables(*adaptor, "GUIV90210");
    EXPECT_EQ(viewer->ParsedPanelRecordSize(), 6);
    // The size used for parsing follows the tables, but the adaptor's own record size stays as
    // constructed.
    EXPECT_EQ(adaptor->PanelRecordSize(), 9);
}

TEST_F(EventLogViewerTest, DoorListTicksAllOrEach) {
    QListWidget* doors = viewer->DoorList();
    // Item 0 stands for all doors, so the index of each other item equals its door number.
    ASSERT_EQ(doors->count(), 9);
    EXPECT_EQ(doors->item(0)->text(), "All Doors");
    for (int32_t door = 1; door <= 8; ++door) {
        EXPECT_FALSE(adaptor->IsDoorChecked(door));
    }
    doors->item(0)->setCheckState(Qt::Checked);
    for (int32_t door = 1; door <= 8; ++door) {
        EXPECT_TRUE(adaptor->IsDoorChecked(door));
    }
    // Unticking one door also clears "All Doors", but must not pass that on to the other doors:
    // door 4 stays ticked.
    doors->item(3)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(doors->item(0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(adaptor->IsDoorChecked(3));
    EXPECT_TRUE(adaptor->IsDoorChecked(4));
    // Door 3 was the last one missing, so ticking it brings the "All Doors" tick back.
    doors->item(3)->setCheckState(Qt::Checked);
    EXPECT_EQ(doors->item(0)->checkState(), Qt::Checked);
}

TEST_F(EventLogViewerTest, ShowingTakesTheHostsValuesBoundedAndSetsTheButtons) {
    EventLogWindowArgs args = Args();
    args.connected = 0;
    // Twice the length that is kept: the subtitle takes 199 characters. The null account code
    // below must be accepted too.
    const std::string longName(400, 'n');
    args.clientName = longName.c_str();
    args.accountCode = nullptr;
    adaptor->ShowEventLog(args);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_FALSE(viewer->ReceiveButton()->isEnabled());
    EXPECT_FALSE(viewer->PreviousButton()->isEnabled());
    viewer->ViewPreviousLog();
    // Printing an empty list shows a message and does not reach the host, so a row is added by
    // hand to get the titles through.
    viewer->List()->addTopLevelItem(new QTreeWidgetItem(QStringList{"0001"}));
    viewer->PrintLog();
    EXPECT_EQ(side.printSubtitle, std::string(199, 'n'));  // cut to the subtitle's buffer
    EXPECT_EQ(side.printTitle, "Vela-Series Event Log Report");

    // One stored event is enough to enable the Previous button, which was disabled above while the
    // host's list was empty.
    side.events.push_back(EventLog{});
    args.connected = 1;
    adaptor->ShowEventLog(args);
    EXPECT_TRUE(viewer->ReceiveButton()->isEnabled());
    EXPECT_TRUE(viewer->PreviousButton()->isEnabled());
    // Showing the window again clears the rows left from the last time, including the one added by
    // hand.
    EXPECT_EQ(viewer->List()->topLevelItemCount(), 0);
    viewer->PrintLog();
    EXPECT_EQ(boxes.Last().text, "there is no event log to print");

    // Firmware without door logs hides the door part and reads the panel log alone.
    adaptor->ShowEventLog(Args("2.50"));
    EXPECT_FALSE(viewer->DoorLogsBox()->isChecked());
    // With the door part hidden the panel tick box no longer counts: it is cleared here and the
    // panel log is still read once.
    viewer->PanelLogBox()->setChecked(false);
    viewer->ReceiveLog();
    EXPECT_EQ(doorReads, 0);
    EXPECT_EQ(panelReads, 1);
}

// The caption stays on its title bar on every firmware; those without a choice of logs (no door
// logs, the M360's 1.xx) hide only the tick box. A click on a bar ticks or unticks its box.
TEST_F(EventLogViewerTest, TheTitleBarKeepsItsCaptionWhereTheBoxIsHidden) {
    const struct {
        const char* firmware;
        bool box;
    } cases[] = {{"2.80", true}, {"2.60", true}, {"2.50", false}, {"2.10", false}, {"1.00", false}};
    // The bar is found by its object name, so renaming the widget breaks this lookup. The caption
    // is a label inside the bar, not the text of the tick box, which is why it can outlive the
    // box.
    auto* bar = viewer->findChild<QFrame*>("lblEventLogActions");
    ASSERT_NE(bar, nullptr);
    auto* caption = bar->findChild<QLabel*>();
    ASSERT_NE(caption, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        adaptor->ShowEventLog(Args(c.firmware));
        EXPECT_EQ(caption->text(), "Event Log Actions");
        EXPECT_TRUE(caption->isVisible());
        // A widget can count as visible and still be clipped away by its parents; a non-empty
        // region shows that part of it can really be seen.
        EXPECT_FALSE(caption->visibleRegion().isEmpty());
        EXPECT_EQ(viewer->PanelLogBox()->isVisible(), c.box);
        EXPECT_EQ(viewer->DoorList()->isVisible(), c.box);
    }
    // Sends a press and a release straight to the widget, without a real pointer. The release
    // carries no held buttons, because by then the left one is up.
    const auto click = [](QWidget* target) {
        const QPointF at = QRectF(target->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    };
    adaptor->ShowEventLog(Args("2.80"));
    ASSERT_TRUE(viewer->PanelLogBox()->isChecked());
    click(caption);
    EXPECT_FALSE(viewer->PanelLogBox()->isChecked());
    click(caption);
    EXPECT_TRUE(viewer->PanelLogBox()->isChecked());
    auto* doorCaption = viewer->findChild<QFrame*>("lblAccessLogActions")->findChild<QLabel*>();
    EXPECT_EQ(doorCaption->text(), "Dorvo Log Actions");
    click(doorCaption);
    EXPECT_FALSE(viewer->DoorLogsBox()->isChecked());
    adaptor->ShowEventLog(Args("1.00"));
    // The box was left ticked by the second click above, so a click that still toggled it would
    // show here as unticked.
    click(caption);
    EXPECT_TRUE(viewer->PanelLogBox()->isChecked()) << "a hidden box keeps its tick";
}

TEST_F(EventLogViewerTest, ReceiveListsDoorThenPanelRowsAndHandsTheRecordsOver) {
    // An older door event that the host already has. LoadDoorEvents puts it into the host's list
    // during the receive, so it must turn up among the fresh rows without being read from a door.
    EventLog stored{};
    std::strcpy(stored.DateTime, "13/03/2026 07:00:00");
    std::strcpy(stored.EventType, "DORVO");
    std::strcpy(stored.EventDescription, "UNKNOWN CARD");
    std::strcpy(stored.DorvoCard, "5");
    std::strcpy(stored.Reserve2, "n/a");
    stored.DoorInterface = 2;
    side.storedDoorEvents = {stored};
    adaptor->ShowEventLog(Args());
    viewer->DoorList()->item(2)->setCheckState(Qt::Checked);
    viewer->ReceiveLog();

    EXPECT_EQ(side.doorLoads.size(), 1u);
    // The callback's flags count from 0, so index 1 is door 2, the one ticked above.
    EXPECT_TRUE(side.doorLoads[0][1]);
    const std::vector<RowCells> rows = viewer->Rows();
    // Two fresh door events, newest first, then the stored one, then the four panel events. The
    // numbering runs on across the three groups, so the first panel row is "0004".
    ASSERT_EQ(rows.size(), 2u + 1u + 4u);
    EXPECT_EQ(rows[0],
              MakeRowCells(1, "14/03/2026", "10:15:00", 1, "UNKNOWN CARD", "77", "n/a", 2));
    EXPECT_EQ(rows[1][5], "4294967295");
    EXPECT_EQ(rows[2], MakeRowCells(3, "13/03/2026", "07:00:00", 1, "UNKNOWN CARD", "5", "n/a", 2));
    EXPECT_EQ(rows[3][0], "0004");
    EXPECT_EQ(rows[3][4], "OPEN - USER");
    EXPECT_EQ(rows[3][7], "n/a");
    EXPECT_TRUE(boxes.Boxes().empty());

    // The host's list: the stored door event, the fresh ones, then every panel record.
    ASSERT_GE(side.events.size(), 1u + 1000u);
    EXPECT_STREQ(side.events[0].EventDescription, "UNKNOWN CARD");
    EXPECT_EQ(std::string(side.events[1].EventType), "DORVO");
    EXPECT_EQ(std::string(side.events.back().EventType), "PANEL");
    EXPECT_EQ(side.events.back().Accounts_Seq, 42);
    EXPECT_TRUE(viewer->ExportButton()->isEnabled());

    // Closing the window is what asks the host to store the events; receiving them does not.
    viewer->close();
    EXPECT_EQ(side.stores, 1);
}

TEST_F(EventLogViewerTest, SettingATimeActsOnTheChosenEventAfterSorting) {
    adaptor->ShowEventLog(Args());
    viewer->DoorList()->item(0)->setCheckState(Qt::Checked);
    viewer->ReceiveLog();
    viewer->SortByColumn(4);  // by event name: door and panel rows interleave
    // Rows now stand in another order than the entries behind them. Setting a time must therefore
    // find the entry that belongs to the chosen row, not the one at the same position.
    viewer->SortByColumn(4);  // descending
    EXPECT_EQ(viewer->Rows().front()[4], "UNKNOWN CARD");

    // 11:00 OPEN and 09:05 STAY CLOSE hang on the TIME STAMP between them; OPEN moves alone.
    Select("OPEN - USER");
    SetPickers(2026, 10, 15, 9, 30);
    viewer->SetSelectedEventTime();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(Cell("OPEN - USER", 1), "15/10/2026");
    EXPECT_EQ(Cell("OPEN - USER", 2), "09:30:00");
    EXPECT_EQ(Cell("STAY CLOSE - USER", 2), "09:05:00");
    EXPECT_EQ(Cell("PERMITTED", 2), "10:00:00");

    // Refusals change nothing: a TIME STAMP, a door row.
    const std::vector<EventLogEntry> before = viewer->PanelEntries();
    const std::vector<RowCells> rowsBefore = viewer->Rows();
    Select("TIME STAMP");
    viewer->SetSelectedEventTime();
    EXPECT_EQ(boxes.Last().text,
              "You cannot specify a date/time at the selected event - the event is a timestamp.");
    EXPECT_EQ(boxes.Last().caption, "Error");
    // Door events bring their own date and time, so a choice among them is refused with the same
    // caption.
    Select("PERMITTED");
    viewer->SetSelectedEventTime();
    EXPECT_EQ(boxes.Last().caption, "Error");
    EXPECT_EQ(viewer->Rows(), rowsBefore);
    ASSERT_EQ(viewer->PanelEntries().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(viewer->PanelEntries()[i].EventTime, before[i].EventTime);
    }

    // Stored rows of View Previous Log are refused too.
    viewer->ViewPreviousLog();
    Select("OPEN - USER");
    const std::vector<RowCells> storedRows = viewer->Rows();
    // The refusals above left an "Error" box as the last one. Without clearing, the check below
    // would pass on that old box.
    boxes.Clear();
    viewer->SetSelectedEventTime();
    EXPECT_EQ(boxes.Last().caption, "Error");
    EXPECT_EQ(viewer->Rows(), storedRows);
}

TEST_F(EventLogViewerTest, SettingATimeNeedsAFreshLogAndASelection) {
    adaptor->ShowEventLog(Args());
    // No log has been received since the window was shown, so there is nothing fresh to change and
    // the request is refused.
    viewer->SetSelectedEventTime();
    EXPECT_EQ(boxes.Last().caption, "Cannot modify outdated event log.");
    viewer->ReceiveLog();
    boxes.Clear();
    // With no current row the request is dropped without a message, unlike the outdated log above.
    viewer->List()->setCurrentItem(nullptr);
    viewer->SetSelectedEventTime();
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(EventLogViewerTest, ViewPreviousLogShowsTheStoredEvents) {
    adaptor->ShowEventLog(Args());
    viewer->ReceiveLog();
    const std::size_t records = side.events.size();
    viewer->ViewPreviousLog();
    // One row for each stored record, empty ones included, so this is far longer than the list
    // after a receive.
    EXPECT_EQ(std::size_t(viewer->List()->topLevelItemCount()), records);
    // A stored panel record keeps its door as the number 0, where the freshly received row shows
    // "n/a".
    EXPECT_EQ(Cell("OPEN - USER", 7), "0");
    EXPECT_EQ(Cell("OPEN - USER", 1), "14/03/2026");
    EXPECT_EQ(Cell("OPEN - USER", 2), "11:00:00");
}

TEST_F(EventLogViewerTest, UnknownCodesGiveOneMessageAfterAllRows) {
    SelectBuildTables(*adaptor, "GUIV90280");
    // Neither 200 nor 201 is named in the tables of this build. Both still get a row, with the
    // number in place of a name, and the two together raise one message.
    const Bytes log = Padded(
        Join({Dated(26, 3, 14, 11, 0, 0, 200), Dated(26, 3, 14, 10, 0, 0, 201)}), 9000, 0xFF);
    adaptor->LoadPanelLog(log.data(), 1000);
    EXPECT_EQ(viewer->List()->topLevelItemCount(), 2);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Last().caption, "Data Read Error.");
    EXPECT_EQ(viewer->Rows()[0][4], "Event Code: 200");
}

TEST_F(EventLogViewerTest, ExportWritesTheListOrSaysItCouldNot) {
    adaptor->ShowEventLog(Args());
    viewer->ReceiveLog();
    QTemporaryDir dir;
    const QString path = dir.filePath("log.csv");
    // Takes the place of the save dialog, which would otherwise wait for a user. The path it
    // returns is the file to write.
    viewer->SetFileChooser([&](QFileDialog&) { return path; });
    const QString current = QDir::currentPath();
    viewer->ExportLog();
    // Export must leave the working folder of the process as it was, since other code may rely on
    // relative paths.
    EXPECT_EQ(QDir::currentPath(), current);
    QFile file(path);
    // Opened without text mode, so the bytes are compared as written, CR line ends included.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string bytes = file.readAll().toStdString();
    EXPECT_EQ(bytes, CsvText({"Jane Doe", "V90", "2.80"}, viewer->Rows()));
    EXPECT_TRUE(boxes.Boxes().empty());

    // The folder "missing" does not exist, so the file cannot be created and the user must be
    // told.
    viewer->SetFileChooser([&](QFileDialog&) { return dir.filePath("missing/log.csv"); });
    viewer->ExportLog();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Last().text.startsWith("The event log could not be written"));
}

// The save dialog opens in the user's documents folder; ".CSV" goes only to a name without an
// extension; the lines end in CR alone.
TEST_F(EventLogViewerTest, ExportStartsInTheDocumentsAndAddsTheExtensionOnlyToANameWithout) {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    // The folder has to exist, because the export falls back to the home folder when it does not.
    QDir(home.path()).mkpath("Documents");
    adaptor->ShowEventLog(Args());
    viewer->ReceiveLog();
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"log.csv", "log.csv"}, {"log", "log.CSV"}, {"log.txt", "log.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QString folder;
        viewer->SetFileChooser([&](QFileDialog& dialog) {
            folder = dialog.directory().absolutePath();
            EXPECT_EQ(dialog.windowTitle(), "Export Event Log...");
            return home.filePath(c.typed);
        });
        viewer->ExportLog();
        EXPECT_EQ(folder, QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                              .absolutePath());
        // Exactly one matching file may exist: "log" must give "log.CSV" and leave no bare "log"
        // beside it. This is why the file is removed at the end of each pass.
        EXPECT_EQ(QDir(home.path()).entryList({"log*"}, QDir::Files),
                  QStringList{QString::fromLatin1(c.written)});
        QFile file(home.filePath(c.written));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::string bytes = file.readAll().toStdString();
        EXPECT_EQ(bytes.find('\n'), std::string::npos);
        // Two header lines come before the rows and each line ends in one CR, so six received
        // events would give eight.
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 2 + int(viewer->Rows().size()));
        file.remove();
    }
    // The environment belongs to the whole process, so the tests that run later need the old value
    // back.
    qputenv("HOME", oldHome);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The export starts in the documents folder only where there is one, else in the home folder;
// never in the working folder, which may be the program's or the database's.
TEST(ExportStartFolder, IsTheDocumentsFolderWhereItExistsElseHome) {
    QTemporaryDir home;
    const QString documents = home.filePath("Documents");
    EXPECT_EQ(ExportStartFolder(documents, home.path()), home.path());
    // An empty path, as from a system that names no documents folder, counts as missing.
    EXPECT_EQ(ExportStartFolder(QString(), home.path()), home.path());
    QFile plain(documents);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));  // a file of that name is no folder
    plain.close();
    EXPECT_EQ(ExportStartFolder(documents, home.path()), home.path());
    // The plain file has to go first, since a folder of the same name cannot be created beside it.
    ASSERT_TRUE(plain.remove());
    ASSERT_TRUE(QDir(home.path()).mkdir("Documents"));
    EXPECT_EQ(ExportStartFolder(documents, home.path()), documents);
}

TEST_F(EventLogViewerTest, ExportWithoutADocumentsFolderStartsAtHomeNotInTheWorkingFolder) {
    QTemporaryDir home;
    // Home and working folder are two different places, so the folder seen by the dialog shows
    // which of them was used.
    QTemporaryDir working;
    const QByteArray oldHome = qgetenv("HOME");
    const QString oldWorking = QDir::currentPath();
    qputenv("HOME", home.path().toLocal8Bit());
    QDir::setCurrent(working.path());
    adaptor->ShowEventLog(Args());
    QString folder;
    viewer->SetFileChooser([&](QFileDialog& dialog) {
        folder = dialog.directory().absolutePath();
        // An empty path stands for a cancelled dialog: nothing is written and no message appears.
        return QString();
    });
    viewer->ExportLog();
    // Done before the temporary folders are removed at the end of the test, so that the process is
    // not left in a deleted folder.
    QDir::setCurrent(oldWorking);
    qputenv("HOME", oldHome);
    EXPECT_EQ(folder, QDir(home.path()).absolutePath());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(EventLogViewerTest, AFailedPanelReadSaysSoAndClosingLeavesTheHostListAlone) {
    adaptor->ShowEventLog(Args());
    // The door read still works, so its two records reach the host's list before the panel read
    // fails.
    panelReadAnswer = false;
    viewer->ReceiveLog();
    EXPECT_EQ(boxes.Last().caption, "Data Read Error.");
    EXPECT_TRUE(viewer->isVisible());
    side.events.push_back(EventLog{});
    // Destroys the window with its adaptor, so the viewer pointer must not be used after this
    // line.
    adaptor.reset();
    EXPECT_EQ(side.events.size(), 1u + 2u);  // door records and the one pushed stay the host's
}

TEST_F(EventLogViewerTest, CounterLogsSetOnlyEventsOfUnknownTime) {
    SelectBuildTables(*adaptor, "GUIV90210");
    // Newest first: an event after the last POWER UP (time known from the download), then
    // one before it, of unknown time, down to the older POWER UP.
    const Bytes log = Padded(
        Join({Counter(600, 2, 1, 3), Counter(3600, 47), Counter(60, 1, 1, 3), Counter(120, 47)}),
        6000, 0xFF);
    adaptor->LoadPanelLog(log.data(), 1000);
    const std::vector<EventLogEntry> entries = viewer->PanelEntries();
    ASSERT_GE(entries.size(), 4u);
    // Makes sure that the log really holds one event of each kind; otherwise the refusal and the
    // change below would prove nothing.
    ASSERT_FALSE(entries[0].TimeUnknown);
    ASSERT_TRUE(entries[2].TimeUnknown);

    Select("OPEN - USER");
    viewer->SetSelectedEventTime();
    EXPECT_EQ(boxes.Last().text,
              "You cannot specify a date/time at the selected event - the "
              "exact power-up time is known.");
    // Compared with the copy taken before, since the refusal must leave the entry itself alone and
    // not just show a message.
    EXPECT_EQ(viewer->PanelEntries()[0].EventTime, entries[0].EventTime);

    Select("STAY CLOSE - USER");
    SetPickers(2026, 10, 15, 9, 30);
    boxes.Clear();
    viewer->SetSelectedEventTime();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(Cell("STAY CLOSE - USER", 1), "15/10/2026");
    EXPECT_EQ(Cell("STAY CLOSE - USER", 2), "09:30:00");
}

TEST_F(EventLogViewerTest, RendersAtItsDefaultSize) {
    adaptor->ShowEventLog(Args());
    viewer->DoorList()->item(0)->setCheckState(Qt::Checked);
    viewer->ReceiveLog();
    const QImage image = viewer->grab().toImage();
    // Checks the size in pixels, not the content. The size of a grabbed image is in device pixels,
    // so this holds at a display scale of 1.
    EXPECT_EQ(image.size(), QSize(984, 535));
    // With CORVANE_LOOKS_DIR set, the picture is kept there to look at.
    if (const QString folder = qEnvironmentVariable("CORVANE_LOOKS_DIR"); !folder.isEmpty()) {
        image.save(folder + QStringLiteral("/eventlogviewer.png"));
    }
}

}  // namespace
}  // namespace corvane::eventlog
