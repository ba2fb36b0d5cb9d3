// Opening and closing an account again and again through the main window with the real V90
// plug-in leaves nothing behind: no leak the leak checker finds, and no growth of what the
// program holds from one cycle to the next beyond a small allowance for the caches of the
// toolkit. Under AddressSanitizer only, which counts every allocation.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <cstddef>
#include <utility>

#include "app/formmain.h"
#include "common/gui/messageboxflags.h"
#include "tests/roadkit/roadwindowtest.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANE_COUNTS_ALLOCATIONS 1
#include <sanitizer/allocator_interface.h>
#include <sanitizer/lsan_interface.h>
#endif
#endif

namespace corvane::app {
namespace {

class AccountCyclesTest : public testing::RoadWindowTest {
protected:
    void SetUp() override {
        panelsim::SimulatorOptions options;  // the window's start needs one; never connected
        options.state = panelsim::MakePanelState(panelsim::PanelModel::V90);
        StartSimulator(std::move(options));
        StartWindowWithAccount({.panel = "V90", .firmware = "2.80", .locations = 6621});
    }

    // Opens the account, paints the whole window as the screen would, and closes it again.
    void OpenPaintAndClose() {
        OpenAccount();
        ASSERT_FALSE(HasFatalFailure());
        main_->show();
        main_->grab();
        boxes_.QueueAnswer(IDYES);  // whatever the pages made of the stored bytes
        main_->AccCloseActionExecute();
        ASSERT_EQ(main_->AccountState().SessionState, kNoAccount);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        boxes_.Clear();
    }
};

TEST_F(AccountCyclesTest, OpeningAndClosingAgainLeavesNothingBehind) {
#ifndef CORVANE_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "needs AddressSanitizer's allocation counts";
#else
    constexpr int kCycles = 6;
    // Each cycle's windows draw with palettes of their own under the theme's style sheet, so
    // whatever the style keeps of them would grow by about 100 kB a cycle.
    constexpr std::size_t kAllowedPerCycle = 48 * 1024;
    OpenPaintAndClose();  // the first open loads and builds what stays for the program's life
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        OpenPaintAndClose();
        ASSERT_FALSE(HasFatalFailure());
    }
    const std::size_t after = __sanitizer_get_current_allocated_bytes();
    EXPECT_LT(after, before + kCycles * kAllowedPerCycle)
        << (after - before) / kCycles << " bytes more each cycle";
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

}  // namespace
}  // namespace corvane::app
