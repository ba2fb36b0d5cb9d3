#include "tests/host/simulatedmoduletime.h"

#include <algorithm>
#include <atomic>
#include <type_traits>
#include <utility>

#include "abi/moduleexport.h"

namespace {

std::atomic<corvane::platform::Clock*> offeredModuleClock{nullptr};

// A pause that passes at once still gives the processor up this long, so a module's poll loop
// waiting on another thread does not spin.
constexpr corvane::platform::Milliseconds kSimulatedPauseBreath{1};
// How long the peer must have stayed quiet before a pause's time passes, and again before it
// ends. The line counts the bytes still on their way (PseudoTerminal); the window is one of the
// simulator's ticks and a little more, for a peer that acts on the time that passed.
constexpr corvane::platform::Milliseconds kPeerQuietWindow{25};
// How often a waiting background pause looks at the simulated time again.
constexpr corvane::platform::Milliseconds kSimulatedWaitStep{5};

// Waits until `quiet` has held for kPeerQuietWindow, or until `end` in real time.
void SettleSimulatedPeer(const std::function<bool()>& quiet,
                         std::chrono::steady_clock::time_point end) {
    auto quietSince = std::chrono::steady_clock::now();
    for (;;) {
        std::this_thread::sleep_for(kSimulatedPauseBreath);
        const auto now = std::chrono::steady_clock::now();
        if (!quiet()) {
            quietSince = now;
        }
        if (now - quietSince >= kPeerQuietWindow || now >= end) {
            return;
        }
    }
}

}  // namespace

// Found by the modules' ModuleClock among the process's global symbols; the test programs that
// link the host export it.
CORVANE_EXPORT corvane::platform::Clock* CorvaneOfferedClock() {
    return offeredModuleClock.load();
}

static_assert(std::is_same_v<decltype(&CorvaneOfferedClock), corvane::platform::OfferedClockFn>);

namespace corvane::testhost {

SimulatedModuleTime::SimulatedModuleTime() : owner_(std::this_thread::get_id()) {}

SimulatedModuleTime::~SimulatedModuleTime() {
    std::unique_lock lock(mutex_);
    closing_ = true;
    waitersLeft_.wait(lock, [this] { return waiters_ == 0; });
}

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
    std::function<bool()> quiet;
    std::function<bool()> awaitsTime;
    {
        std::lock_guard lock(mutex_);
        quiet = peerQuiet_;
        awaitsTime = peerAwaitsTime_;
    }
    if (!quiet) {
        RecordSkippedPause(duration);
        std::this_thread::sleep_for(std::min(duration, kSimulatedPauseBreath));
        return true;
    }
    // On a line the bytes written before a pause reach the peer before the pause's time passes:
    // a peer that reads them late must not see them after it, or a guard time before the next
    // bytes shrinks to nothing. The time passes once the peer has taken them, and the peer then
    // gets the rest of the budget to act on it.
    const auto end = std::chrono::steady_clock::now() + duration;
    SettleSimulatedPeer(quiet, end);
    RecordSkippedPause(duration);
    if (awaitsTime && awaitsTime()) {
        SettleSimulatedPeer(quiet, end);
    }
    return true;
}

void SimulatedModuleTime::RecordSkippedPause(platform::Milliseconds duration) {
    std::lock_guard lock(mutex_);
    pauses_.push_back(duration);
    skipped_ += duration;
}

bool SimulatedModuleTime::WaitInSimulatedTime(platform::Milliseconds duration,
                                              const platform::Interrupt& interrupt) {
    std::unique_lock lock(mutex_);
    ++waiters_;
    const TimePoint end = std::chrono::steady_clock::now() + skipped_ + duration;
    bool elapsed = false;
    while (!closing_) {
        const auto left = end - (std::chrono::steady_clock::now() + skipped_);
        if (left <= TimePoint::duration::zero()) {
            elapsed = true;
            break;
        }
        const auto step = std::min<TimePoint::duration>(left, kSimulatedWaitStep);
        lock.unlock();
        const bool stopped = interrupt.WaitUntil(std::chrono::steady_clock::now() + step);
        lock.lock();
        if (stopped) {
            break;
        }
    }
    --waiters_;
    waitersLeft_.notify_all();
    return elapsed;
}

void SimulatedModuleTime::SetPeerQuiet(std::function<bool()> quiet) {
    SetPeerQuiet(std::move(quiet), [] { return true; });
}

void SimulatedModuleTime::SetPeerQuiet(std::function<bool()> quiet,
                                       std::function<bool()> awaitsTime) {
    std::lock_guard lock(mutex_);
    peerQuiet_ = std::move(quiet);
    peerAwaitsTime_ = peerQuiet_ ? std::move(awaitsTime) : nullptr;
}

void SimulatedModuleTime::SetPeerQuietOnItsOwnClock(std::function<bool()> quiet) {
    SetPeerQuiet(std::move(quiet), nullptr);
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
