// The M355 module's event-log window through the host proxy against the simulated M355: a read
// of the log to its last panel byte, stored whole with the host and shown again after reopening,
// an armed panel that refuses the read and leaves the host's list, and the weeks of events the
// simulated panel holds of its own. The modules run in simulated time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <set>

#include "tests/host/pluginhost.h"
#include "tests/host/simulatedmoduletime.h"
#include "tests/host/simulatorpeer.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/panelsim/panelsimfixture.h"

namespace corvane::testhost {
namespace {

// Drives the event-log window of the M355 module from the host's side and compares three things:
// the rows shown, the host's own vector of events, and the number of store callbacks. SetUp seeds
// the simulated panel's memory, starts it, then connects and logs in, so a test begins with a live
// session. Show passes the window a pointer to the fixture's vector, and the tests then click the
// window's buttons by object name. The callback takes no argument that could carry the fixture, so
// its count lives at file scope and is reset for each test.
int g_stores = 0;
void StoreEvents() {
    ++g_stores;
}

// Looks the window up afresh on each call. Button and List use the result unchecked, so Show has
// to come first.
QWidget* EventLogWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("frmEventLogM355")) {
            return widget;
        }
    }
    return nullptr;
}

class M355EventLogHostTest : public panelsim::PanelSimulatorTest {
protected:
    void SetUp() override {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::M355);
        // The memory must be complete before the options are moved into the simulator below. The
        // call is virtual, so a derived fixture can supply another log.
        WriteRing(options.state.m355Memory);
        SetPanelCodes(options.state, {"1234", "5678"});
        StartSimulator(std::move(options));
        TiePausesToSimulator(moduleTime_, Sim());

        HostAccount account;
        account.moduleTag = "M355102";
        account.panelName = u"M355";
        account.model = "M355";
        account.firmware = "1.02";
        account.imageLength = 260;
        account.pageKeys = {u"AM_SYSSET"};
        host_ = std::make_unique<PluginHost>(std::move(account));
        ASSERT_EQ(host_->Initialise(), GUI_INIT_DONE);
        host_->Panel().show();
        g_stores = 0;

        // Kept in a member because params.port points into its characters.
        port_ = DevicePath();
        PanelConnectionParams params{};
        params.directLink = 1;
        params.port = port_.c_str();
        params.baudRate = 19200;
        ASSERT_EQ(host_->Plugin().ConnectPanel(&params), PANEL_CONNECT_OK);
        // Set only once the link is up. A failed assertion leaves SetUp early, but TearDown still
        // runs and must not disconnect a link that never opened.
        connected_ = true;
        KeepAliveHandle* keepAlive = nullptr;
        ASSERT_EQ(host_->Plugin().Authenticate("1234", "5678", &keepAlive), PANEL_AUTH_ACCEPTED);
        host_->Plugin().HideConnectStatus();
        host_->Plugin().ConnectedToPanel(0);
    }

    // The ring: an arming, a disarming, the marker, empty slots, and a record in the last two
    // bytes of the panel's memory.
    virtual void WriteRing(std::array<uint8_t, panelsim::kM355Bytes>& memory) {
        // The 260 image locations are packed two to a byte and fill bytes 0 to 129, so the log
        // starts at byte 130. Records are byte pairs: 3, 31 at 130, then 10, 71 at 132, the 0, 0
        // marker at 134, and 7, 51 at 510.
        std::fill(memory.begin() + 130, memory.end(), 0xFF);
        const uint8_t ring[] = {3, 31, 10, 71, 0, 0};
        std::copy(std::begin(ring), std::end(ring), memory.begin() + 130);
        memory[510] = 7;
        memory[511] = 51;
    }

    // Undoes SetUp in reverse. The host goes before the fixture's members are destroyed, as its
    // window was given a pointer to events_.
    void TearDown() override {
        if (connected_) {
            host_->Plugin().DisconnectPanel();
        }
        host_.reset();
        moduleTime_.SetPeerQuiet(nullptr);
        PanelSimulatorTest::TearDown();
    }

    void Show(uint8_t connected) {
        EventLogWindowArgs args{};
        args.size = sizeof args;
        args.version = EVENT_LOG_WINDOW_ARGS_VERSION;
        args.events = &events_;
        args.accountSeq = 9;
        args.connected = connected;
        args.clientName = "Client";
        args.panelName = "M355";
        args.firmwareVersion = "1.02";
        args.panelVersion = "1.02";
        args.userName = "admin";
        args.accountCode = "C-2";
        args.storeEvents = StoreEvents;
        host_->Plugin().ShowEventLogWindow(&args);
    }

    QPushButton* Button(const char* name) {
        return EventLogWindow()->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    QTreeWidget* List() { return EventLogWindow()->findChild<QTreeWidget*>("lvwEvents"); }

    SimulatedModuleTime moduleTime_;
    // Declared after moduleTime_, which it refers to, so it is destroyed first.
    OfferedModuleClock offered_{moduleTime_};
    std::unique_ptr<PluginHost> host_;
    std::string port_;
    bool connected_ = false;
    std::vector<EventLog> events_;
};

TEST_F(M355EventLogHostTest, TheLogIsReadToItsLastByteStoredWholeAndShownAgain) {
    Show(1);
    testkit::MessageBoxRecorder boxes;
    Button("btnreceiveLog")->click();
    EXPECT_TRUE(boxes.Boxes().empty());
    // Rows run backwards from the marker and wrap round to the end of memory: 71, then 31, then
    // 51.
    ASSERT_EQ(List()->topLevelItemCount(), 3);
    EXPECT_EQ(List()->topLevelItem(0)->text(1), "User1 Disarmed Event (71)");
    EXPECT_EQ(List()->topLevelItem(2)->text(1), "User1 Stay-Armed Event (51)");
    ASSERT_EQ(events_.size(), 3u);
    EXPECT_STREQ(events_.back().EventDescription, "User1 Stay-Armed Event (51)");
    EventLogWindow()->close();
    EXPECT_EQ(g_stores, 1);

    Show(1);
    // A reopened window starts empty; the three rows return from events_ without another read.
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    Button("btnViewPreviousLog")->click();
    ASSERT_EQ(List()->topLevelItemCount(), 3);
    EXPECT_EQ(List()->topLevelItem(2)->text(1), "User1 Stay-Armed Event (51)");
}

TEST_F(M355EventLogHostTest, AnArmedPanelRefusesTheReadAndTheListStays) {
    events_.resize(2);
    std::strcpy(events_[0].EventDescription, "Stored");
    Sim().WithState([](panelsim::PanelState& s) { s.m355Away = true; });
    Show(1);
    testkit::MessageBoxRecorder boxes;
    Button("btnreceiveLog")->click();
    ASSERT_EQ(boxes.Boxes().size(), 1u) << "only the armed panel's message";
    EXPECT_EQ(events_.size(), 2u);
    EXPECT_STREQ(events_[0].EventDescription, "Stored");
    EventLogWindow()->close();
    // Closing after a refused read still leaves one store call.
    EXPECT_EQ(g_stores, 1);
}

// The log the simulated panel holds of its weeks of use: the window lists weeks of varied events,
// the installer's connection newest.
class M355SimulatedLogHostTest : public M355EventLogHostTest {
protected:
    // Leaves the log that MakePanelState put in memory.
    void WriteRing(std::array<uint8_t, panelsim::kM355Bytes>&) override {}
};

TEST_F(M355SimulatedLogHostTest, TheWindowListsWeeksOfVariedEvents) {
    Show(1);
    testkit::MessageBoxRecorder boxes;
    Button("btnreceiveLog")->click();
    EXPECT_TRUE(boxes.Boxes().empty());
    const int rows = List()->topLevelItemCount();
    ASSERT_GT(rows, 60);
    EXPECT_EQ(List()->topLevelItem(0)->text(1), "Panel Connection Event (112)");
    std::set<QString> texts;
    for (int i = 0; i < rows; ++i) {
        texts.insert(List()->topLevelItem(i)->text(1));
    }
    EXPECT_GE(texts.size(), 12u);
    const auto day = [&](int row) {
        return QDateTime::fromString(List()->topLevelItem(row)->text(0), "dd/MM/yyyy hh:mm:ss");
    };
    // Row 0 is the newest, so the count is positive. A date that failed to parse would give 0 days
    // and fail here.
    EXPECT_GE(day(rows - 1).daysTo(day(0)), 14);
    EventLogWindow()->close();
}

}  // namespace
}  // namespace corvane::testhost
