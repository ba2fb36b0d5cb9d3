// The clock a test offers the modules it loads (platform::ModuleClock), so the real plug-ins and
// protocol libraries pace themselves in simulated time against the panel simulator.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "common/platform/clock.h"

namespace corvane::testhost {

// Simulated time runs at the real rate plus every pause that passed at once. A pause on the
// thread that made this clock (the test's) passes at once: it is recorded and moves Now() on by
// its length. So does one on another thread that nothing can cut short. A pause that a stop can
// cut short on another thread (a keep-alive thread's interval) waits until simulated time reaches
// its end, or the stop: background threads keep their pace against the test's pauses, never
// flood the line, and end at once when stopped. The calendar stays real. Going away, it ends the
// waits still running on it as stopped, so a thread left behind by a failed test never sleeps on
// a clock that is gone.
class SimulatedModuleTime final : public platform::Clock {
public:
    SimulatedModuleTime();
    ~SimulatedModuleTime() override;
    SimulatedModuleTime(const SimulatedModuleTime&) = delete;
    SimulatedModuleTime& operator=(const SimulatedModuleTime&) = delete;

    TimePoint Now() const override;
    std::chrono::system_clock::time_point WallNow() const override;
    bool Pause(platform::Milliseconds duration, const platform::Interrupt* interrupt) override;

    // A pause that passes at once gives a real peer (the panel simulator) the time it needs: it
    // moves Now() on only once `quiet` has held for a few milliseconds (the peer took what was
    // written before the pause), and ends once it holds again after that, or after its own length
    // in real time at most. Null: it ends at once. Set before the peer starts talking, cleared
    // before it goes.
    void SetPeerQuiet(std::function<bool()> quiet);
    // The same for a peer on this clock that tells whether a time-out of its own is running: it
    // gets the second look only then, as nothing else it does waits for Now() to move on.
    void SetPeerQuiet(std::function<bool()> quiet, std::function<bool()> awaitsTime);
    // The same for a peer that keeps its own time (the panel simulator on the system clock):
    // nothing it does waits for Now() to move on, so a pause ends as soon as the peer has taken
    // and answered what was written before it, without a second look after its time passed.
    void SetPeerQuietOnItsOwnClock(std::function<bool()> quiet);

    // The pauses that passed at once, in order.
    std::vector<platform::Milliseconds> Pauses() const;
    // How many of them lasted exactly `duration`.
    int CountOf(platform::Milliseconds duration) const;

private:
    bool WaitInSimulatedTime(platform::Milliseconds duration, const platform::Interrupt& interrupt);
    void RecordSkippedPause(platform::Milliseconds duration);

    const std::thread::id owner_;
    mutable std::mutex mutex_;
    std::condition_variable waitersLeft_;
    int waiters_ = 0;
    bool closing_ = false;
    std::function<bool()> peerQuiet_;
    // Whether the peer may yet act on the time that passed; null: never.
    std::function<bool()> peerAwaitsTime_;
    platform::Milliseconds skipped_{0};
    std::vector<platform::Milliseconds> pauses_;
};

// Offers `clock` to every module of the process while it lives; the modules fall back to the
// real clock after it. One at a time.
class OfferedModuleClock {
public:
    explicit OfferedModuleClock(platform::Clock& clock);
    ~OfferedModuleClock();
    OfferedModuleClock(const OfferedModuleClock&) = delete;
    OfferedModuleClock& operator=(const OfferedModuleClock&) = delete;
};

}  // namespace corvane::testhost
