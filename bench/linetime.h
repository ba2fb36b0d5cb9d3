// A transfer to the panel simulator timed against the line's time: the wire time of the bytes
// that crossed the throttled line (10 bits a byte) and the pauses the module took through its
// clock. Above 1.0 is idle that nothing prescribes.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "common/platform/clock.h"
#include "tests/panelsim/simulator.h"

namespace corvane::bench {

inline constexpr int kLineBaud = 19200;
inline constexpr int kLineBitsPerByte = 10;

// The real clock, adding up the pauses the module takes: those of the thread that restarted it,
// or of every thread where the transfer runs on workers of its own.
class PauseLedger final : public platform::Clock {
public:
    enum class Counted { kRestartingThread, kEveryThread };
    explicit PauseLedger(Counted counted = Counted::kRestartingThread) : counted_(counted) {}

    TimePoint Now() const override { return platform::SystemClock().Now(); }
    std::chrono::system_clock::time_point WallNow() const override {
        return platform::SystemClock().WallNow();
    }
    bool Pause(platform::Milliseconds duration, const platform::Interrupt* interrupt) override {
        {
            std::lock_guard lock(mutex_);
            if (counted_ == Counted::kEveryThread || std::this_thread::get_id() == owner_) {
                paused_ += duration;
            }
        }
        return platform::SystemClock().Pause(duration, interrupt);
    }
    void Restart() {
        std::lock_guard lock(mutex_);
        owner_ = std::this_thread::get_id();
        paused_ = platform::Milliseconds(0);
    }
    double Seconds() const {
        std::lock_guard lock(mutex_);
        return std::chrono::duration<double>(paused_).count();
    }

private:
    Counted counted_;
    mutable std::mutex mutex_;
    std::thread::id owner_;
    platform::Milliseconds paused_{0};
};

// Runs `transfer` once per iteration and reports it as `ratio` (the time taken over the line's
// time), `wire_s`, `pauses_s` and `line_bytes`; false when a run failed.
template <class Transfer>
bool MeasureAgainstTheLine(benchmark::State& state, panelsim::Simulator& simulator,
                           PauseLedger& ledger, Transfer transfer) {
    double wireSeconds = 0;
    double pauseSeconds = 0;
    double takenSeconds = 0;
    for (auto _ : state) {
        simulator.Log().Clear();
        ledger.Restart();
        const auto began = std::chrono::steady_clock::now();
        if (!transfer()) {
            state.SkipWithError("the transfer failed");
            return false;
        }
        takenSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        pauseSeconds += ledger.Seconds();
        const std::size_t bytes = simulator.Log().Bytes(panelsim::Direction::FromPc).size() +
                                  simulator.Log().Bytes(panelsim::Direction::ToPc).size();
        wireSeconds += static_cast<double>(bytes) * kLineBitsPerByte / kLineBaud;
    }
    state.counters["ratio"] = takenSeconds / (wireSeconds + pauseSeconds);
    state.counters["wire_s"] = benchmark::Counter(wireSeconds, benchmark::Counter::kAvgIterations);
    state.counters["pauses_s"] =
        benchmark::Counter(pauseSeconds, benchmark::Counter::kAvgIterations);
    state.counters["line_bytes"] = benchmark::Counter(wireSeconds * kLineBaud / kLineBitsPerByte,
                                                      benchmark::Counter::kAvgIterations);
    return true;
}

}  // namespace corvane::bench
