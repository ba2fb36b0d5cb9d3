// A program's road timed beside its reference in the same iterations, taking turns, so that both
// meet the same load of a busy host. The benchmark's time is the road's; the counters give the
// reference's time and the ratios of the two in wall time and in the thread's processor time.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>

namespace corvane::bench {

inline double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Register with UseManualTime(). `road` and `reference` each run once per iteration, in turns
// that swap their order every iteration; each answers the processor seconds it spent (its own
// thread's, or a started program's).
template <class Road, class Reference>
void TimeBesideReferenceCounted(benchmark::State& state, Road road, Reference reference) {
    double roadWall = 0;
    double roadCpu = 0;
    double referenceWall = 0;
    double referenceCpu = 0;
    const auto timed = [](auto& run, double& wall, double& cpu) {
        const auto began = std::chrono::steady_clock::now();
        cpu += run();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        wall += seconds;
        return seconds;
    };
    bool roadFirst = true;
    for (auto _ : state) {
        double seconds = 0;
        if (roadFirst) {
            seconds = timed(road, roadWall, roadCpu);
            timed(reference, referenceWall, referenceCpu);
        } else {
            timed(reference, referenceWall, referenceCpu);
            seconds = timed(road, roadWall, roadCpu);
        }
        roadFirst = !roadFirst;
        state.SetIterationTime(seconds);
    }
    if (referenceWall > 0 && referenceCpu > 0) {
        state.counters["ref_ms"] =
            benchmark::Counter(referenceWall * 1000, benchmark::Counter::kAvgIterations);
        state.counters["ratio"] = roadWall / referenceWall;
        state.counters["cpu_ratio"] = roadCpu / referenceCpu;
    }
}

// The same for two roads run on this thread: the processor time is the thread's.
template <class Road, class Reference>
void TimeBesideReference(benchmark::State& state, Road road, Reference reference) {
    const auto counted = [](auto& run) {
        return [&run] {
            const double began = ThreadCpuSeconds();
            run();
            return ThreadCpuSeconds() - began;
        };
    };
    TimeBesideReferenceCounted(state, counted(road), counted(reference));
}

}  // namespace corvane::bench
