// The event log from the main window through the real plug-in build GUIV90280 to the panel
// simulator: a panel log of known events and a door's access log are received into the viewer,
// sorted, one event's time is set, and closing stores the events, which the viewer shows again
// when it is reopened; and the weeks of events a simulated panel holds of its own.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTreeWidget>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/formmain.h"
#include "common/report/reportpreview.h"
#include "tests/app/dialoganswers.h"
#include "tests/eventlog/logbytes.h"
#include "tests/report/pdftext.h"
#include "tests/roadkit/roadwindowtest.h"

namespace corvane::app {
namespace {

using namespace corvane::eventlog::testing;

constexpr int32_t kImageLength = 6621;

// The viewer a road test reads the log into, and its rows.
class EventLogViewerRoad : public testing::RoadWindowTest {
protected:
    static QWidget* Viewer() { return TopLevelWindow("frmEventLogVela"); }
    QTreeWidget* List() const { return Viewer()->findChild<QTreeWidget*>("lvwEvents"); }
    void Click(const char* button) const {
        Viewer()->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
    std::vector<std::string> Column(int column) const {
        std::vector<std::string> cells;
        for (int i = 0; i < List()->topLevelItemCount(); ++i) {
            cells.push_back(List()->topLevelItem(i)->text(column).toStdString());
        }
        return cells;
    }
};

class EventLogRoadTest : public EventLogViewerRoad {
protected:
    void SetUp() override {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::V90);
        // Newest first, as the panel's ring sends it; the rest of the ring is empty.
        options.state.eventLog =
            Padded(Join({Dated(26, 3, 14, 11, 0, 0, 2, 1, 3), Dated(26, 3, 14, 10, 30, 0, 78),
                         Dated(26, 3, 14, 9, 5, 0, 1, 1, 3), Dated(26, 3, 14, 8, 0, 0, 47)}),
                   9000, 0xFF);
        options.state.doors[0].enrolled = true;
        options.state.doors[0].transactions =
            Join({Access(3, 14, 10, 0, 0, 0, 4294967295u), Access(3, 14, 10, 15, 0, 16, 77)});
        SetPanelCodes(options.state, {"1234", "123456"});
        StartSimulator(std::move(options));

        ConnectHostedAccount({.imageLength = kImageLength});
    }

    QTreeWidgetItem* Row(const char* event) const {
        const auto items = List()->findItems(QString::fromLatin1(event), Qt::MatchExactly, 4);
        return items.isEmpty() ? nullptr : items.front();
    }
    std::string Count(const char* type) const {
        return database_.QueryText(
            std::string("select count(*) from EventLog where Accounts_Seq = 3 and EventType = '") +
            type + "'");
    }
};

TEST_F(EventLogRoadTest, ReceivedEventsAreListedSortedRetimedStoredAndShownAgain) {
    main_->PnlEventLogActionExecute();
    ASSERT_NE(Viewer(), nullptr);
    ASSERT_TRUE(Viewer()->isVisible());
    Viewer()->findChild<QListWidget*>("chkDoorInterfaces")->item(1)->setCheckState(Qt::Checked);
    Click("btnreceiveLog");
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_EQ(Column(4), (std::vector<std::string>{"UNKNOWN CARD", "PERMITTED", "OPEN - USER",
                                                   "TIME STAMP", "STAY CLOSE - USER", "POWER UP"}));
    EXPECT_EQ(Column(5)[1], "4294967295");

    // Sorted by time: the events of the day in the order they happened.
    emit List()->header()->sectionClicked(2);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"08:00:00", "09:05:00", "10:00:00", "10:15:00",
                                                   "10:30:00", "11:00:00"}));

    List()->setCurrentItem(Row("OPEN - USER"));
    Viewer()->findChild<QDateEdit*>("dtpDate")->setDate(QDate(2026, 3, 14));
    Viewer()->findChild<QTimeEdit*>("dtpTime")->setTime(QTime(12, 45));
    Click("btnSet");
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_EQ(Row("OPEN - USER")->text(2), "12:45:00");
    EXPECT_EQ(Row("STAY CLOSE - USER")->text(2), "09:05:00");

    Viewer()->close();
    EXPECT_EQ(Count("PANEL"), "1000");
    EXPECT_EQ(Count("DORVO"), "2");

    // Printed through the host's report: the preview saves it as PDF.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("events.pdf");
    dialogs_.Expect([&](QWidget* dialog) {
        auto* preview = qobject_cast<report::ReportPreviewDialog*>(dialog);
        ASSERT_NE(preview, nullptr);
        preview->SetPdfFileChooser([&](QWidget*) { return pdf; });
        preview->SaveAsPdfAction()->trigger();
        testkit::ModalDialogDriver::Reject(dialog);
    });
    Click("btnPrintLog");
    const QStringList pages = testkit::PdfPageTexts(pdf);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages[0].contains("Vela-Series Event Log Report"));
    EXPECT_TRUE(pages[0].contains("Sim")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("S3"));
    EXPECT_TRUE(pages[0].contains("12:45:00"));
    EXPECT_TRUE(pages[0].contains("4294967295"));

    // A second receive of the door log alone stores the same access events once and leaves the
    // stored panel log as it was.
    main_->PnlEventLogActionExecute();
    Viewer()->findChild<QCheckBox*>("chkEventLogs")->setChecked(false);
    Click("btnreceiveLog");
    EXPECT_EQ(Column(4).size(), 2u + 2u);
    Viewer()->close();
    EXPECT_EQ(Count("DORVO"), "2");
    EXPECT_EQ(Count("PANEL"), "1000");

    main_->PnlEventLogActionExecute();
    auto* previous = Viewer()->findChild<QPushButton*>("btnViewPreviousLog");
    ASSERT_TRUE(previous->isEnabled());
    previous->click();
    ASSERT_NE(Row("OPEN - USER"), nullptr);
    EXPECT_EQ(Row("OPEN - USER")->text(1), "14/03/2026");
    EXPECT_EQ(Row("OPEN - USER")->text(2), "11:00:00");  // the host stores the time as received
    EXPECT_EQ(List()->topLevelItemCount(), 1000 + 2);
    Viewer()->close();
}

// The log a simulated panel holds of its weeks of use, received as a user receives it: events of
// many kinds over weeks, in dated and in 6-byte records, the installer's download newest.
struct SimulatedLogBuild {
    const char* moduleTag;
    const char* firmware;
    int32_t imageLength;
};

void PrintTo(const SimulatedLogBuild& build, std::ostream* out) {
    *out << build.moduleTag;
}

class SimulatedLogRoadTest : public EventLogViewerRoad,
                             public ::testing::WithParamInterface<SimulatedLogBuild> {
protected:
    void SetUp() override {
        const SimulatedLogBuild& build = GetParam();
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::V90, build.firmware);
        SetPanelCodes(options.state, {"1234", "123456"});
        StartSimulator(std::move(options));
        ConnectHostedAccount({.moduleTag = build.moduleTag,
                              .firmware = build.firmware,
                              .imageLength = build.imageLength});
    }
};

TEST_P(SimulatedLogRoadTest, ShowsWeeksOfVariedEventsNewestFirst) {
    main_->PnlEventLogActionExecute();
    ASSERT_NE(Viewer(), nullptr);
    Click("btnreceiveLog");
    EXPECT_TRUE(boxes_.Boxes().empty());
    const std::vector<std::string> events = Column(4);
    ASSERT_GT(events.size(), 150u);
    EXPECT_EQ(events.front(), "DOWNLOAD");
    EXPECT_GE(std::set<std::string>(events.begin(), events.end()).size(), 20u);
    const std::vector<std::string> dates = Column(1);
    const QDate newest = QDate::fromString(QString::fromStdString(dates.front()), "dd/MM/yyyy");
    const QDate oldest = QDate::fromString(QString::fromStdString(dates.back()), "dd/MM/yyyy");
    EXPECT_GE(oldest.daysTo(newest), 7 * 7) << dates.back() << " to " << dates.front();
    Viewer()->close();
}

INSTANTIATE_TEST_SUITE_P(Builds, SimulatedLogRoadTest,
                         ::testing::Values(SimulatedLogBuild{"V90280", "2.80", kImageLength},
                                           SimulatedLogBuild{"V90210", "2.10", 6080}));

}  // namespace
}  // namespace corvane::app
