// The GUI manager over a real main window and a mock protocol layer: the connect worker with its
// cooperative cancel, the connect-status window's texts, progress reported from a worker, and
// block transfers: none, and several on one worker that the window does not hold.
#include "plugin/core/adaptors/formadaptor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "common/platform/clock.h"
#include "plugin/core/adaptors/transferrunners.h"
#include "plugin/core/windows/formfactorychoice.h"
#include "plugin/core/windows/formmainvela.h"
#include "plugin/core/windows/placeholderpage.h"
#include "tests/plugin/fakeprotocollayer.h"

namespace FormAdaptors {
namespace {

using corvane::platform::Milliseconds;
using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;
using Block = std::pair<int32_t, int32_t>;

// Bounds a wait that only a fault leaves unmet, so such a run fails instead of hanging.
constexpr auto kFaultGuard = std::chrono::seconds(5);

// A block worker driven by the test: it records each block and the thread that ran it, and plays
// a user's moves on the GUI thread from within a block, as a window repaint or a click would.
struct BlockScript {
    FormAdaptor* adaptor = nullptr;
    std::size_t blockCount = 0;
    // While the first block runs, the GUI thread is held until every block has run.
    bool holdGui = false;
    // The user cancels while this block runs; the block then fails.
    int cancelAt = -1;
    int failAt = -1;

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Block> blocks;
    std::set<std::thread::id> threads;
    bool everyBlockRanWhileHeld = false;
    bool cancelClicked = false;
};

BlockScript* script = nullptr;

void ScriptedBlockWorker(corvane::plugin::TransferParams& params) {
    BlockScript& s = *script;
    int index = 0;
    {
        std::lock_guard lock(s.mutex);
        index = int(s.blocks.size());
        s.blocks.emplace_back(params.first, params.last);
        s.threads.insert(std::this_thread::get_id());
        s.changed.notify_all();
    }
    if (index == 0 && s.holdGui) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&s] {
                std::unique_lock lock(s.mutex);
                s.everyBlockRanWhileHeld = s.changed.wait_for(
                    lock, kFaultGuard, [&s] { return s.blocks.size() == s.blockCount; });
            },
            Qt::QueuedConnection);
    }
    if (index == s.cancelAt) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&s] {
                s.adaptor->SetCancelled(true);
                std::lock_guard lock(s.mutex);
                s.cancelClicked = true;
                s.changed.notify_all();
            },
            Qt::QueuedConnection);
        std::unique_lock lock(s.mutex);
        s.changed.wait_for(lock, kFaultGuard, [&s] { return s.cancelClicked; });
    }
    // As the protocol does before each chunk: a cancelled report ends the block failed.
    const bool cancelled = s.adaptor->ReportProgress("Writing", params.first);
    params.result = !cancelled && index != s.failAt;
}

class FormAdaptorTest : public ::testing::Test {
protected:
    void SetUp() override {
        corvane::plugin::MainWindowInit init;
        init.parent = &host_;
        init.grantedPageKeys = {QStringLiteral("AM_ZONES")};
        init.imageLength = 100;
        form_ = new corvane::plugin::TfrmMainVela(init);
        corvane::plugin::FormFactoryContext context;
        context.application = form_;
        form_->Setup(corvane::plugin::CreateFormFactory(QStringLiteral("V90"), context, form_,
                                                        corvane::plugin::PlaceholderPages()),
                     QStringLiteral("2.80"));
        adaptor_ = std::make_unique<FormAdaptor>(
            form_, QCoreApplication::instance(), &protocol_, [this] { aborted_ = true; }, clock_);
    }

    PanelConnectionParams Params(bool direct, bool directOnly) {
        PanelConnectionParams params{};
        params.directLink = direct ? 1 : 0;
        params.directOnly = directOnly ? 1 : 0;
        return params;
    }

    QWidget host_;
    corvane::plugin::TfrmMainVela* form_ = nullptr;
    NiceMock<MockProtocolLayer> protocol_;
    corvane::platform::ManualClock clock_;
    std::atomic<bool> aborted_{false};
    std::unique_ptr<FormAdaptor> adaptor_;
};

TEST_F(FormAdaptorTest, CancelAbortsThePendingConnectAndAnswersMinusOne) {
    // The library's connect waits until it is aborted, then fails as it does then.
    EXPECT_CALL(protocol_, ConnectPanel(_)).WillOnce([this](const PanelConnectionParams*) {
        while (!aborted_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return PANEL_CONNECT_PORT_FAILED;
    });
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (adaptor_->ConnectStatus()->isVisible()) {
            adaptor_->ConnectStatus()->btnCancel()->click();
            user.stop();
        }
    });
    user.start(1);
    PanelConnectionParams params = Params(true, false);
    EXPECT_EQ(adaptor_->ConnectPanel(&params, nullptr), -1);
    EXPECT_TRUE(aborted_);
    EXPECT_EQ(clock_.Pauses(), std::vector<Milliseconds>{Milliseconds(1000)});
    EXPECT_TRUE(form_->TransferStatus().pageArea->isVisibleTo(form_));
    EXPECT_TRUE(form_->TransferStatus().pageButtons->isEnabled());
}

TEST_F(FormAdaptorTest, ConnectResultDecidesWhatTheStatusWindowShows) {
    const struct {
        bool direct;
        bool directOnly;
        int32_t result;
        bool windowOpen;
        const char* label;
    } cases[] = {
        {true, false, PANEL_CONNECT_OK, true,
         "Successfully opened port. \nSending Authentication Codes..."},
        {false, false, PANEL_CONNECT_OK, true, "Port Opened, Authenticating..."},
        {true, true, PANEL_CONNECT_OK, false,
         "Successfully opened port. \nSending Authentication Codes..."},
        {true, false, PANEL_CONNECT_PORT_FAILED, false, "Opening COM Port..."},
        {false, false, PANEL_CONNECT_MODEM_FAILED, false, "Attempting to connect to panel..."},
    };
    host_.show();
    for (const auto& c : cases) {
        EXPECT_CALL(protocol_, ConnectPanel(_)).WillOnce(Return(c.result));
        PanelConnectionParams params = Params(c.direct, c.directOnly);
        EXPECT_EQ(adaptor_->ConnectPanel(&params, nullptr), c.result);
        EXPECT_EQ(adaptor_->ConnectStatus()->isVisible(), c.windowOpen) << c.label;
        EXPECT_EQ(adaptor_->ConnectStatus()->lblStatus()->text().toStdString(), c.label);
        EXPECT_EQ(adaptor_->Links().directLink, c.direct);
        adaptor_->HideConnectStatus();
    }
}

TEST_F(FormAdaptorTest, ProgressFromTheWorkerReachesTheWidgetsThroughTheGuiThread) {
    adaptor_->StartTimer();
    adaptor_->ShowTransferStatus("Reading EEPROM Data", 1, 101, true, true);
    clock_.Advance(Milliseconds(500));
    bool cancelled = true;
    std::thread worker([&] { cancelled = adaptor_->ReportProgress("Reading", 1); });
    worker.join();
    EXPECT_FALSE(cancelled);
    // Nothing shows until the GUI thread runs the queued update.
    EXPECT_EQ(form_->TransferStatus().status->text(), QStringLiteral("Reading EEPROM Data"));
    QCoreApplication::processEvents();
    // The first unit took 0.5 s: 50 s for the 100 units left.
    EXPECT_EQ(form_->TransferStatus().status->text(), QStringLiteral("Reading 50.0s remain."));
    EXPECT_EQ(form_->TransferStatus().progress->value(), 1);

    // The Cancel button's click reaches the worker's next report.
    form_->TransferStatus().cancel->click();
    std::thread second([&] { cancelled = adaptor_->ReportProgress("Reading", 2); });
    second.join();
    EXPECT_TRUE(cancelled);
    adaptor_->EndTransfer();
    EXPECT_FALSE(form_->TransferStatus().panel->isVisibleTo(form_));
    EXPECT_TRUE(adaptor_->IsCancelled());
    adaptor_->SetCancelled(false);
    EXPECT_FALSE(adaptor_->IsCancelled());
}

TEST_F(FormAdaptorTest, ProgressRangeStartsOneBeforeTheFirstUnit) {
    adaptor_->SetProgressRange(6621, 100);
    EXPECT_EQ(form_->TransferStatus().progress->minimum(), 99);
    EXPECT_EQ(form_->TransferStatus().progress->maximum(), 6621);
    EXPECT_EQ(form_->TransferStatus().progress->value(), 99);
}

// Only a block that runs can fail: with none, the run ends done and raises nothing.
TEST_F(FormAdaptorTest, BlockTransferWithNoBlockEndsDone) {
    corvane::plugin::TransferParams params;
    const auto worker = [](corvane::plugin::TransferParams&) { ADD_FAILURE() << "a worker ran"; };
    EXPECT_EQ(corvane::plugin::RunBlockTransfer(*adaptor_, {}, params, worker,
                                                "Writing EEPROM Data", "The transfer failed."),
              corvane::plugin::TransferOutcome::Done);
}

// The blocks of one partial transfer go one after another on one worker: the window, held by a
// repaint or anything else on the GUI thread, never holds the line between blocks, and still
// shows each block's range.
TEST_F(FormAdaptorTest, BlocksRunOnOneWorkerThatTheGuiThreadDoesNotHold) {
    const corvane::plugin::AddressBlockList blocks = {{0, 10}, {20, 30}, {40, 50}};
    BlockScript run;
    run.adaptor = adaptor_.get();
    run.blockCount = blocks.size();
    run.holdGui = true;
    script = &run;
    corvane::plugin::TransferParams params;
    EXPECT_EQ(corvane::plugin::RunBlockTransfer(*adaptor_, blocks, params, ScriptedBlockWorker,
                                                "Writing EEPROM Data", "The transfer failed."),
              corvane::plugin::TransferOutcome::Done);
    script = nullptr;
    EXPECT_TRUE(run.everyBlockRanWhileHeld);
    EXPECT_EQ(run.blocks, (std::vector<Block>{{0, 10}, {20, 30}, {40, 50}}));
    ASSERT_EQ(run.threads.size(), 1U);
    EXPECT_NE(*run.threads.begin(), std::this_thread::get_id());
    EXPECT_EQ(form_->TransferStatus().progress->minimum(), 39);
    EXPECT_EQ(form_->TransferStatus().progress->maximum(), 50);
    EXPECT_FALSE(form_->TransferStatus().panel->isVisibleTo(form_));
}

// A cancel or a failed block stops the blocks after it; the outcome is judged as for one block.
TEST_F(FormAdaptorTest, CancelOrFailureMidwayStopsTheBlocksAfterIt) {
    const corvane::plugin::AddressBlockList blocks = {{0, 10}, {20, 30}, {40, 50}};
    const struct {
        const char* name;
        int cancelAt;
        int failAt;
        bool throws;
    } cases[] = {
        {"cancelled in the second block", 1, -1, false},
        {"second block failed", -1, 1, true},
    };
    for (const auto& c : cases) {
        BlockScript run;
        run.adaptor = adaptor_.get();
        run.blockCount = blocks.size();
        run.cancelAt = c.cancelAt;
        run.failAt = c.failAt;
        script = &run;
        corvane::plugin::TransferParams params;
        const auto transfer = [&] {
            return corvane::plugin::RunBlockTransfer(*adaptor_, blocks, params, ScriptedBlockWorker,
                                                     "Writing EEPROM Data", "The transfer failed.");
        };
        if (c.throws) {
            EXPECT_THROW(transfer(), corvane::plugin::TransferFailed) << c.name;
        } else {
            EXPECT_EQ(transfer(), corvane::plugin::TransferOutcome::Cancelled) << c.name;
        }
        script = nullptr;
        EXPECT_EQ(run.blocks, (std::vector<Block>{{0, 10}, {20, 30}})) << c.name;
        EXPECT_FALSE(adaptor_->IsCancelled()) << c.name;
        EXPECT_FALSE(form_->TransferStatus().panel->isVisibleTo(form_)) << c.name;
    }
}

}  // namespace
}  // namespace FormAdaptors
