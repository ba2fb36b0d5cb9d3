/*
 * Supplies time and interruptible pauses through one Clock interface, in a real, a forwarding and
 * a simulated version. A real pause becomes an absolute steady-clock deadline, until which the
 * thread either sleeps or waits on an Interrupt, whose mutex-guarded flag stays set until Clear.
 * ModuleClock picks its target anew on each call, while ManualClock moves its two times forward
 * under its own mutex and does not sleep.
 */
#include "common/platform/clock.h"

#include <dlfcn.h>

#include <thread>

namespace corvane::platform {

void Interrupt::Raise() {
    {
        // The flag changes under the mutex so a waiter cannot test it and then miss the
        // notification; the lock is let go before notifying so woken threads do not block on it.
        std::lock_guard lock(mutex_);
        flag_ = true;
    }
    raised_.notify_all();
}

void Interrupt::Clear() {
    std::lock_guard lock(mutex_);
    flag_ = false;
}

bool Interrupt::Raised() const {
    std::lock_guard lock(mutex_);
    return flag_;
}

bool Interrupt::WaitUntil(std::chrono::steady_clock::time_point deadline) const {
    std::unique_lock lock(mutex_);
    // The predicate covers spurious wake-ups and a flag raised before the wait began, which
    // answers true at once.
    return raised_.wait_until(lock, deadline, [this] { return flag_; });
}

namespace {

class RealClock final : public Clock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
    std::chrono::system_clock::time_point WallNow() const override {
        return std::chrono::system_clock::now();
    }
    bool Pause(Milliseconds duration, const Interrupt* interrupt) override {
        const auto deadline = Now() + duration;
        if (interrupt == nullptr) {
            std::this_thread::sleep_until(deadline);
            return true;
        }
        return !interrupt->WaitUntil(deadline);
    }
};

// Forwards each call to the clock the process offers at that moment, or to the real one.
class OfferedOrSystemClock final : public Clock {
public:
    // Looks the symbol up once, among the process's globally visible objects; the function found
    // is then called again for each request.
    OfferedOrSystemClock()
        : offer_(reinterpret_cast<OfferedClockFn>(dlsym(RTLD_DEFAULT, kOfferedClockSymbol))) {}

    TimePoint Now() const override { return Current().Now(); }
    std::chrono::system_clock::time_point WallNow() const override { return Current().WallNow(); }
    bool Pause(Milliseconds duration, const Interrupt* interrupt) override {
        return Current().Pause(duration, interrupt);
    }

private:
    Clock& Current() const {
        Clock* offered = offer_ != nullptr ? offer_() : nullptr;
        return offered != nullptr ? *offered : SystemClock();
    }

    OfferedClockFn offer_;
};

}  // namespace

Clock& SystemClock() {
    static RealClock clock;
    return clock;
}

Clock& ModuleClock() {
    static OfferedOrSystemClock clock;
    return clock;
}

ManualClock::ManualClock()
    : now_(std::chrono::steady_clock::time_point{} + std::chrono::hours(1)),
      wall_(std::chrono::system_clock::now()) {}

Clock::TimePoint ManualClock::Now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

std::chrono::system_clock::time_point ManualClock::WallNow() const {
    std::lock_guard lock(mutex_);
    return wall_;
}

bool ManualClock::Pause(Milliseconds duration, const Interrupt* interrupt) {
    std::lock_guard lock(mutex_);
    // Records the requested length even when a raised interrupt then cuts the pause, in which case
    // neither time moves.
    pauses_.push_back(duration);
    if (interrupt != nullptr && interrupt->Raised()) {
        return false;
    }
    now_ += duration;
    wall_ += duration;
    return true;
}

void ManualClock::Advance(Milliseconds duration) {
    std::lock_guard lock(mutex_);
    now_ += duration;
    wall_ += duration;
}

void ManualClock::SetWallTime(std::chrono::system_clock::time_point wall) {
    std::lock_guard lock(mutex_);
    wall_ = wall;
}

std::vector<Milliseconds> ManualClock::Pauses() const {
    std::lock_guard lock(mutex_);
    return pauses_;
}

void ManualClock::ClearPauses() {
    std::lock_guard lock(mutex_);
    pauses_.clear();
}

}  // namespace corvane::platform
