// The M350 module's event-log window through the host proxy: ShowEventLogWindow binds it to the
// host's list, a read that fails leaves that list (and so the stored log) as it was, closing hands
// the list to the host's store, and reopening shows the stored log. The whole road of a read runs
// over a stand-in protocol library beside a copy of the module, which answers at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstring>
#include <filesystem>
#include <memory>

#include "common/platform/moduleloader.h"
#include "plugin/core/windows/pagerights.h"
#include "tests/host/pluginhost.h"
#include "tests/kit/messageboxrecorder.h"

namespace corvane::testhost {
namespace {

// StoreEvents takes no argument and so has nowhere else to leave its count. Start sets it back to
// zero, so each test counts only its own closes.
int g_stores = 0;
void StoreEvents() {
    ++g_stores;
}

// The record starts zeroed, so Accounts_Seq stays 0 here. Both texts must fit the record's arrays,
// since strcpy checks no length.
EventLog Stored(const char* time, const char* text) {
    EventLog record{};
    std::strcpy(record.DateTime, time);
    std::strcpy(record.EventType, "PANEL");
    std::strcpy(record.EventDescription, text);
    return record;
}

// Hidden windows are found too, because topLevelWidgets lists them as well; a result that is not
// null does not mean the window is showing.
QWidget* EventLogWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("frmEventLogM350")) {
            return widget;
        }
    }
    return nullptr;
}

class M350EventLogHostTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    // Kept apart from SetUp so that a derived fixture can prepare the module folder before the
    // host is created.
    void Start() {
        HostAccount account;
        account.moduleTag = "M350104";
        account.panelName = u"M350";
        account.model = "M350";
        account.firmware = "1.04";
        account.pageKeys.clear();
        for (const plugin::PageRight& right : plugin::kPageRights) {
            const std::string key = right.key;
            account.pageKeys.emplace_back(key.begin(), key.end());
        }
        host_ = std::make_unique<PluginHost>(std::move(account));
        // A failure here leaves only Start, but gtest then skips the test body, so no test runs on
        // a host that did not initialise.
        ASSERT_EQ(host_->Initialise(), GUI_INIT_DONE);
        g_stores = 0;
        events_ = {Stored("01/05/2024 10:00:00", "User1 Armed Event (31)"),
                   Stored("01/05/2024 09:00:00", "User1 Disarmed Event (71)")};
    }

    void Show(uint8_t connected) {
        EventLogWindowArgs args{};
        args.size = sizeof args;
        args.version = EVENT_LOG_WINDOW_ARGS_VERSION;
        // The window gets the address of the fixture's own vector, which is why the tests can
        // check the outcome of a read in events_ directly.
        args.events = &events_;
        args.accountSeq = 7;
        args.connected = connected;
        args.clientName = "Client";
        args.panelName = "M350";
        args.firmwareVersion = "1.04";
        args.panelVersion = "1.04";
        args.userName = "admin";
        args.accountCode = "C-1";
        args.storeEvents = StoreEvents;
        host_->Plugin().ShowEventLogWindow(&args);
    }

    // Show must have run first: the window is used without a null check.
    QPushButton* Button(const char* name) {
        return EventLogWindow()->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    std::unique_ptr<PluginHost> host_;
    std::vector<EventLog> events_;
};

TEST_F(M350EventLogHostTest, AFailedReadKeepsTheStoredLogAndReopeningShowsIt) {
    Show(0);
    QWidget* window = EventLogWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(Button("btnreceiveLog")->isEnabled());
    EXPECT_TRUE(Button("btnViewPreviousLog")->isEnabled());
    window->close();
    // Closing stores once even though nothing was read.
    EXPECT_EQ(g_stores, 1);

    // Shown as connected while no panel answers: the read fails.
    Show(1);
    // In place before the click, so that the error box is answered rather than left waiting for a
    // user.
    testkit::MessageBoxRecorder boxes;
    Button("btnreceiveLog")->click();
    EXPECT_EQ(boxes.Last().caption, "Data Read Error.");
    EXPECT_TRUE(EventLogWindow()->isVisible());
    ASSERT_EQ(events_.size(), 2u);
    EventLogWindow()->close();
    EXPECT_EQ(g_stores, 2);

    Show(0);
    Button("btnViewPreviousLog")->click();
    // Column 1 holds the time and column 2 the description, with rows in the order of events_.
    auto* list = EventLogWindow()->findChild<QTreeWidget*>(QStringLiteral("lvwEvents"));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(2), "User1 Armed Event (31)");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "01/05/2024 09:00:00");
}

// The plug-in and the host's default module, copied beside the stand-in library.
class M350EventLogRoadTest : public M350EventLogHostTest {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        ASSERT_TRUE(folder_.isValid());
        const fs::path to = folder_.path().toStdString();
        for (const char* module : {"GUIM350104.so", "Ovrbase.so"}) {
            fs::copy_file(BinFolder() / module, to / module);
        }
        fs::copy_file(fs::path(M350_LOG_STUB_DIR) / "QORM350.so", to / "QORM350.so");
        platform::SetModuleFolder(to);
        Start();
    }
    void TearDown() override {
        // The host goes first, while its modules' folder still exists: folder_ belongs to the
        // derived class and would otherwise be destroyed before the base's host_.
        host_.reset();
        platform::SetModuleFolder({});
    }

    QTemporaryDir folder_;
};

TEST_F(M350EventLogRoadTest, AReadIsStoredWholeAndShownAgainAfterReopening) {
    KeepAliveHandle* keepAlive = nullptr;
    ASSERT_EQ(host_->Plugin().Authenticate("1234", "5678", &keepAlive), PANEL_AUTH_ACCEPTED);
    Show(1);
    testkit::MessageBoxRecorder boxes;
    Button("btnreceiveLog")->click();
    EXPECT_TRUE(boxes.Boxes().empty());
    auto* list = EventLogWindow()->findChild<QTreeWidget*>(QStringLiteral("lvwEvents"));
    ASSERT_EQ(list->topLevelItemCount(), 5);
    EXPECT_EQ(list->topLevelItem(0)->text(2), "User1 Disarmed Event (71)");
    EXPECT_EQ(list->topLevelItem(4)->text(1), "00h:40m ");
    // Every row reaches the host, the oldest included.
    ASSERT_EQ(events_.size(), 5u);
    EXPECT_STREQ(events_.back().EventDescription, "User1 Armed Event (31)");
    // The number Show passed as accountSeq.
    EXPECT_EQ(events_.back().Accounts_Seq, 7);
    EventLogWindow()->close();
    EXPECT_EQ(g_stores, 1);

    Show(0);
    // Reopening starts with an empty list until the stored log is asked for. The pointer taken
    // before the close is used again, so this relies on the window outliving its closing.
    EXPECT_EQ(list->topLevelItemCount(), 0);
    Button("btnViewPreviousLog")->click();
    ASSERT_EQ(list->topLevelItemCount(), 5);
    EXPECT_EQ(list->topLevelItem(4)->text(2), "User1 Armed Event (31)");
    EXPECT_EQ(list->topLevelItem(4)->text(1), "00h:40m ");
}

}  // namespace
}  // namespace corvane::testhost
