// The clock the modules pace themselves with: the one the process offers while it offers one,
// else the system clock; and the simulated time the tests offer, in which a background thread's
// stoppable wait follows the test's own pauses.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "common/platform/clock.h"
#include "tests/host/simulatedmoduletime.h"

namespace corvane::testhost {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;

TEST(ModuleClockTest, FollowsTheOfferedClockAndFallsBackToTheSystemClock) {
    SimulatedModuleTime simulated;
    {
        OfferedModuleClock offer(simulated);
        EXPECT_TRUE(platform::ModuleClock().Pause(hours(1)));
        EXPECT_GE(platform::ModuleClock().Now() - std::chrono::steady_clock::now(), minutes(59));
    }
    EXPECT_EQ(simulated.Pauses(), std::vector<platform::Milliseconds>{hours(1)});
    EXPECT_LT(platform::ModuleClock().Now() - std::chrono::steady_clock::now(), minutes(1));
}

TEST(ModuleClockTest, ABackgroundWaitEndsWithTheTestsPausesOrAtItsStop) {
    SimulatedModuleTime simulated;
    platform::Interrupt stop;
    bool elapsed = false;
    std::atomic<bool> ended{false};
    std::thread sleeper([&] {
        elapsed = simulated.Pause(hours(1), &stop);
        ended = true;
    });
    // The test's own pauses pass at once and carry the sleeper's hour with them.
    int passed = 0;
    for (; !ended && passed < 24 * 60; ++passed) {
        EXPECT_TRUE(simulated.Pause(minutes(1), &stop));
    }
    sleeper.join();
    EXPECT_GE(passed, 60);
    EXPECT_LT(passed, 24 * 60);
    EXPECT_TRUE(elapsed);
    // Its waits are not recorded as pauses that passed.
    EXPECT_EQ(simulated.CountOf(hours(1)), 0);

    std::thread stopped([&] { elapsed = simulated.Pause(hours(1), &stop); });
    stop.Raise();
    stopped.join();
    EXPECT_FALSE(elapsed);
    // A stop that is up ends the test's own pause too.
    EXPECT_FALSE(simulated.Pause(milliseconds(1), &stop));
}

TEST(ModuleClockTest, APeerTakesTheBytesWrittenBeforeAPauseBeforeItsTimePasses) {
    // A peer that reads late: busy for its first looks, then it takes the bytes and is quiet. A
    // modem stamping them after the pause would see no guard time before the next bytes. So for
    // a peer on its own clock too.
    for (const bool ownClock : {false, true}) {
        SCOPED_TRACE(ownClock ? "own clock" : "simulated time");
        SimulatedModuleTime simulated;
        int looks = 0;
        platform::Clock::TimePoint takenAt{};
        auto quiet = [&] {
            if (++looks == 3) {
                takenAt = simulated.Now();
            }
            return looks >= 3;
        };
        if (ownClock) {
            simulated.SetPeerQuietOnItsOwnClock(quiet);
        } else {
            simulated.SetPeerQuiet(quiet);
        }
        const auto start = simulated.Now();
        EXPECT_TRUE(simulated.Pause(hours(1), nullptr));
        const auto firstTakenAt = takenAt;
        looks = 0;
        EXPECT_TRUE(simulated.Pause(milliseconds(500), nullptr));
        simulated.SetPeerQuiet(nullptr);

        EXPECT_LT(firstTakenAt - start, minutes(1));
        EXPECT_GE(takenAt - firstTakenAt, hours(1));
        EXPECT_LT(takenAt - firstTakenAt, hours(1) + minutes(1));
        EXPECT_GE(simulated.Now() - start, hours(1) + milliseconds(500));
        EXPECT_EQ(simulated.Pauses(),
                  (std::vector<platform::Milliseconds>{hours(1), milliseconds(500)}));
    }
}

TEST(ModuleClockTest, APeerOnThisClockGetsASecondLookOnlyWhileItAwaitsTime) {
    // The peer acts on the time that passed (busy for a few looks once Now() is past the
    // pause's end) only while it awaits time; otherwise nothing looks after the time passed.
    for (const bool awaits : {false, true}) {
        SCOPED_TRACE(awaits ? "awaits time" : "awaits nothing");
        SimulatedModuleTime simulated;
        const auto start = simulated.Now();
        int looksAfter = 0;
        simulated.SetPeerQuiet(
            [&] { return simulated.Now() - start < hours(1) || ++looksAfter > 3; },
            [&] { return awaits; });
        EXPECT_TRUE(simulated.Pause(hours(1), nullptr));
        simulated.SetPeerQuiet(nullptr);
        if (awaits) {
            EXPECT_GT(looksAfter, 3);
        } else {
            EXPECT_EQ(looksAfter, 0);
        }
    }
}

}  // namespace
}  // namespace corvane::testhost
