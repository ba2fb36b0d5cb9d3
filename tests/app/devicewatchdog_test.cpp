/*
 * Runs a DeviceWatchdog over hand-made keep-alive handles and checks which watch number it
 * reports, and how often. The handles are changed with atomic release stores because a watch may
 * be reading them on its own thread, and results come back through Reports, whose mutex guards the
 * list both threads touch. Each test waits for the first report, calls Stop, and then looks at the
 * list again to catch a report too many.
 */
#include "app/devicewatchdog.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace corvane::app {
namespace {

// Collects the watchdog's reports, which arrive on its own thread.
class Reports {
public:
    // The callback keeps a pointer to this object, so a Reports must outlive the watches it is
    // handed to.
    DeviceWatchdog::LostLink Sink() {
        return [this](uint64_t watch) {
            std::lock_guard lock(mutex_);
            watches_.push_back(watch);
            arrived_.notify_all();
        };
    }
    std::vector<uint64_t> WaitForOne() {
        std::unique_lock lock(mutex_);
        // The predicate also covers a report that came before the wait began. There is no timeout,
        // so a report that never comes hangs the test.
        arrived_.wait(lock, [this] { return !watches_.empty(); });
        return watches_;
    }
    std::vector<uint64_t> Seen() {
        std::lock_guard lock(mutex_);
        return watches_;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<uint64_t> watches_;
};

TEST(DeviceWatchdogTest, ReportsAnEndedKeepAliveOnceWithTheNumberOfItsWatch) {
    const struct {
        const char* name;
        KeepAliveHandle after;
    } cases[] = {{"thread ended", {1, 4}}, {"library moved to another connection", {0, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ManualClock clock;
        DeviceWatchdog watchdog(clock);
        KeepAliveHandle keepAlive{0, 4};
        Reports reports;
        const uint64_t watch = watchdog.Start(&keepAlive, reports.Sink());
        EXPECT_EQ(watchdog.Current(), watch);
        // Each case differs from the starting {0, 4} in one field, so just one of these stores
        // changes a value: ended goes from 0 to 1, or connection from 4 to 5.
        __atomic_store_n(&keepAlive.connection, c.after.connection, __ATOMIC_RELEASE);
        __atomic_store_n(&keepAlive.ended, c.after.ended, __ATOMIC_RELEASE);
        EXPECT_EQ(reports.WaitForOne(), std::vector<uint64_t>{watch});
        // keepAlive and reports are declared after the watchdog and so destroyed before it; the
        // watch has to end while both still exist.
        watchdog.Stop();
        EXPECT_EQ(reports.Seen().size(), 1u);
        EXPECT_EQ(watchdog.Current(), 0u);
        const auto pauses = clock.Pauses();
        EXPECT_TRUE(std::all_of(pauses.begin(), pauses.end(),
                                [](auto pause) { return pause == kWatchdogPollInterval; }));
    }
}

TEST(DeviceWatchdogTest, StoppedOrReplacedWatchReportsNothingAndNewWatchesGetNewNumbers) {
    platform::ManualClock clock;
    DeviceWatchdog watchdog(clock);
    KeepAliveHandle first{0, 1};
    Reports reports;
    const uint64_t one = watchdog.Start(&first, reports.Sink());
    // This handle has already ended when its watch starts, so the report needs no later store.
    KeepAliveHandle second{1, 2};
    const uint64_t two = watchdog.Start(&second, reports.Sink());
    EXPECT_NE(one, two);
    EXPECT_EQ(reports.WaitForOne(), std::vector<uint64_t>{two});
    watchdog.Stop();
    watchdog.Stop();
    __atomic_store_n(&first.ended, 1, __ATOMIC_RELEASE);
    EXPECT_EQ(reports.Seen(), std::vector<uint64_t>{two});
}

}  // namespace
}  // namespace corvane::app
