#include "tests/host/simulatedmoduletime.h"

#include <algorithm>
#include <atomic>
#include <type_traits>

#include "abi/moduleexport.h"

namespace {

std::atomic<corvane::platform::Clock*> offeredModuleClock{nullptr};

// A pause that passes at once still gives the processor up this long, so a module's poll loop
// waiting on another thread does not spin.
constexpr corvane::platform::Milliseconds kSimulatedPauseBreath{1};
// How often a waiting background pause looks at the simulated time again.
constexpr corvane::platform::Milliseconds kSimulatedWaitStep{5};

}  // namespace

// Found by the modules' ModuleClock among the process's global symbols; the test programs that
// link the host export it.
CORVANE_EXPORT corvane::platform::Clock* CorvaneOfferedClock() {
    return offeredModuleClock.load();
}

static_assert(std::is_same_v<decltype(&CorvaneOfferedClock), corvane::platform::OfferedClockFn>);

namespace corvane::testhost {

SimulatedModuleTime::SimulatedModuleTime() : owner_(std::this_thread::get_id()) {}

platform::Clock::TimePoint SimulatedModuleTime::Now() const {
    std::lock_guard lock(mutex_);
    return std::chrono::steady_clock::now() + skipped_;
}

std::chrono::system_clock::time_point SimulatedModuleTime::WallNow() const {
    return std::chrono::system_clock::now();
}

bool SimulatedModuleTime::Pause(platform::Milliseconds duration,
                                const platform::Interrupt* interrupt) {
    if (interrupt != nullptr && std::this_thread::get_id() != owner_) {
        return WaitInSimulatedTime(duration, *interrupt);
    }
    if (interrupt != nullptr && interrupt->Raised()) {
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        pauses_.push_back(duration);
        skipped_ += duration;
    }
    std::this_thread::sleep_for(std::min(duration, kSimulatedPauseBreath));
    return true;
}

bool SimulatedModuleTime::WaitInSimulatedTime(platform::Milliseconds duration,
                                              const platform::Interrupt& interrupt) {
    const TimePoint end = Now() + duration;
    for (;;) {
        const auto left = end - Now();
        if (left <= TimePoint::duration::zero()) {
            return true;
        }
        const auto step = std::min<TimePoint::duration>(left, kSimulatedWaitStep);
        if (interrupt.WaitUntil(std::chrono::steady_clock::now() + step)) {
            return false;
        }
    }
}

std::vector<platform::Milliseconds> SimulatedModuleTime::Pauses() const {
    std::lock_guard lock(mutex_);
    return pauses_;
}

int SimulatedModuleTime::CountOf(platform::Milliseconds duration) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(pauses_.begin(), pauses_.end(), duration));
}

OfferedModuleClock::OfferedModuleClock(platform::Clock& clock) {
    offeredModuleClock.store(&clock);
}

OfferedModuleClock::~OfferedModuleClock() {
    offeredModuleClock.store(nullptr);
}

}  // namespace corvane::testhost
