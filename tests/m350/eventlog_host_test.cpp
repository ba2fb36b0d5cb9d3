// The M350 module's event-log window through the host proxy: ShowEventLogWindow binds it to the
// host's list, a read that fails leaves that list (and so the stored log) as it was, closing hands
// the list to the host's store, and reopening shows the stored log.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>
#include <cstring>
#include <memory>

#include "plugin/core/windows/pagerights.h"
#include "tests/host/pluginhost.h"
#include "tests/kit/messageboxrecorder.h"

namespace corvane::testhost {
namespace {

int g_stores = 0;
void StoreEvents() {
    ++g_stores;
}

EventLog Stored(const char* time, const char* text) {
    EventLog record{};
    std::strcpy(record.DateTime, time);
    std::strcpy(record.EventType, "PANEL");
    std::strcpy(record.EventDescription, text);
    return record;
}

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
    void SetUp() override {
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
        ASSERT_EQ(host_->Initialise(), GUI_INIT_DONE);
        g_stores = 0;
        events_ = {Stored("01/05/2024 10:00:00", "User1 Armed Event (31)"),
                   Stored("01/05/2024 09:00:00", "User1 Disarmed Event (71)")};
    }

    void Show(uint8_t connected) {
        EventLogWindowArgs args{};
        args.size = sizeof args;
        args.version = EVENT_LOG_WINDOW_ARGS_VERSION;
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
    EXPECT_EQ(g_stores, 1);

    // Shown as connected while no panel answers: the read fails.
    Show(1);
    testkit::MessageBoxRecorder boxes;
    Button("btnreceiveLog")->click();
    EXPECT_EQ(boxes.Last().caption, "Data Read Error.");
    EXPECT_TRUE(EventLogWindow()->isVisible());
    ASSERT_EQ(events_.size(), 2u);
    EventLogWindow()->close();
    EXPECT_EQ(g_stores, 2);

    Show(0);
    Button("btnViewPreviousLog")->click();
    auto* list = EventLogWindow()->findChild<QTreeWidget*>(QStringLiteral("lvwEvents"));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(2), "User1 Armed Event (31)");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "01/05/2024 09:00:00");
}

}  // namespace
}  // namespace corvane::testhost
