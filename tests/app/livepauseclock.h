// The clock of the tests that talk to the panel simulator: pauses on the GUI thread return at
// once, while the watchdog's interruptible polls wait on their own thread until stopped, so it
// neither spins nor holds the test up.
#pragma once

#include <chrono>

#include "common/platform/clock.h"

namespace corvane::app::testing {

class LivePauseClock final : public platform::Clock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
    std::chrono::system_clock::time_point WallNow() const override {
        return std::chrono::system_clock::now();
    }
    bool Pause(platform::Milliseconds duration, const platform::Interrupt* interrupt) override {
        if (interrupt == nullptr) {
            return true;
        }
        return !interrupt->WaitUntil(std::chrono::steady_clock::now() + duration);
    }
};

}  // namespace corvane::app::testing
