// Time as the rest of the system sees it. Every pause and time-out takes a Clock, so tests run
// with a ManualClock in milliseconds and can check the prescribed pauses.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace corvane::platform {

using Milliseconds = std::chrono::milliseconds;

// Wakes pauses early: a stop request, an aborted connect. Shared by any number of waiters.
class Interrupt {
public:
    void Raise();
    void Clear();
    bool Raised() const;

    // Waits until the interrupt is raised or `deadline` passes; true when it was raised.
    bool WaitUntil(std::chrono::steady_clock::time_point deadline) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable raised_;
    bool flag_ = false;
};

class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;

    // Monotonic time, for time-outs and intervals.
    virtual TimePoint Now() const = 0;
    // Calendar time, for time stamps and the panel clock.
    virtual std::chrono::system_clock::time_point WallNow() const = 0;
    // Pauses the calling thread. Answers false when `interrupt` was raised before or during the
    // pause (the pause then ends at once), true when the whole pause elapsed.
    virtual bool Pause(Milliseconds duration, const Interrupt* interrupt = nullptr) = 0;
};

// The real clock; pauses sleep.
Clock& SystemClock();

// The function a process may define and export under this name to offer the modules it loads a
// clock of its own; it answers nullptr while it offers none.
using OfferedClockFn = Clock* (*)();
inline constexpr char kOfferedClockSymbol[] = "CorvaneOfferedClock";

// The clock a module bound at run time paces itself with: the clock its process offers, else the
// system clock. A test host offers one so the real modules' pauses pass in simulated time; the
// program offers none. Asked at every call, so an offer made or withdrawn later counts at once.
Clock& ModuleClock();

// A clock for tests: pauses return at once, advance the clock and are recorded.
class ManualClock final : public Clock {
public:
    ManualClock();

    TimePoint Now() const override;
    std::chrono::system_clock::time_point WallNow() const override;
    bool Pause(Milliseconds duration, const Interrupt* interrupt = nullptr) override;

    void Advance(Milliseconds duration);
    void SetWallTime(std::chrono::system_clock::time_point wall);
    std::vector<Milliseconds> Pauses() const;
    void ClearPauses();

private:
    mutable std::mutex mutex_;
    TimePoint now_;
    std::chrono::system_clock::time_point wall_;
    std::vector<Milliseconds> pauses_;
};

}  // namespace corvane::platform
