/*
 * Checks that a pause which runs to its end answers true and one cut short by an interrupt answers
 * false. The manual clock moves only by the pauses asked of it here, so elapsed time is compared
 * exactly. The system clock is tried with a real second thread.
 */
#include "common/platform/clock.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;
using corvane::platform::Interrupt;
using corvane::platform::ManualClock;
using corvane::platform::Milliseconds;
using corvane::platform::SystemClock;

TEST(ManualClockTest, PausesAreRecordedAndAdvanceTimeAtOnce) {
    ManualClock clock;
    const auto start = clock.Now();
    const auto wallStart = clock.WallNow();
    EXPECT_TRUE(clock.Pause(2000ms));
    EXPECT_TRUE(clock.Pause(3500ms));
    EXPECT_EQ(clock.Now() - start, 5500ms);
    EXPECT_EQ(clock.WallNow() - wallStart, 5500ms);
    EXPECT_EQ(clock.Pauses(), (std::vector<Milliseconds>{2000ms, 3500ms}));
}

TEST(ManualClockTest, RaisedInterruptEndsAPauseWithoutAdvancing) {
    ManualClock clock;
    Interrupt stop;
    stop.Raise();
    const auto start = clock.Now();
    EXPECT_FALSE(clock.Pause(8000ms, &stop));
    EXPECT_EQ(clock.Now(), start);
    stop.Clear();
    EXPECT_TRUE(clock.Pause(10ms, &stop));
}

TEST(SystemClockTest, InterruptWakesAPauseFromAnotherThread) {
    Interrupt stop;
    // The raise may land before or after the pause begins. Both orders must answer false, so no
    // handshake is needed.
    std::thread raiser([&] { stop.Raise(); });
    // Would take an hour if the interrupt did not wake it.
    EXPECT_FALSE(SystemClock().Pause(std::chrono::hours(1), &stop));
    raiser.join();
    EXPECT_TRUE(SystemClock().Pause(0ms, nullptr));
}
