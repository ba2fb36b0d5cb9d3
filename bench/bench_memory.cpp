// The memory the program holds with a V90 2.80 account open (its whole image, cards, doors and
// remotes): the whole program started over a real database, logged in, the account opened as a
// user opens it (the toolbar's Open, the client list shown, its Open button) and measured once the
// account window's picture has settled, beside a bare Qt program showing the start-up benchmark's
// bare dialog, measured once its picture has settled. Each is a program of its own started
// afresh, in turns, so neither holds the other's memory. The figures are in MB: resident after the
// open (rss), its peak (hwm) and the C heap in use (heap); over_ref is the program's resident
// memory above the bare dialog's, which the goal bounds, and ratio the one over the other. A second
// benchmark opens and closes the account many times in one program and gives what the cycles leave
// behind.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/accountfile.h"
#include "bench/benchplatform.h"
#include "bench/program/spawnprogram.h"

namespace {

namespace fs = std::filesystem;

// The database with the account, and folders for the program's settings and instance lock.
struct MemoryProgramFolders {
    corvane::bench::AccountFile file{1};
    fs::path settings = file.Path().parent_path() / "settings";
    fs::path lock = file.Path().parent_path() / "lock";
    MemoryProgramFolders() {
        fs::create_directories(settings);
        fs::create_directories(lock);
    }
};

struct MemoryFigures {
    double rss = 0;
    double hwm = 0;
    double heap = 0;
};

// Runs the program to its end and reads the one line of figures (kB) it writes.
std::optional<MemoryFigures> RunAndReadMemory(const std::vector<std::string>& arguments) {
    const std::optional<std::string> text = corvane::bench::RunAndReadOutput(arguments);
    long rss = 0;
    long hwm = 0;
    long heap = 0;
    if (!text || std::sscanf(text->c_str(), "%ld %ld %ld", &rss, &hwm, &heap) != 3) {
        return std::nullopt;
    }
    return MemoryFigures{double(rss) / 1024, double(hwm) / 1024, double(heap) / 1024};
}

void BM_AccountOpenMemoryBesideBareWindow(benchmark::State& state) {
    state.SetLabel(corvane::bench::ChooseBenchPlatform() +
                   ": ratio = resident memory with the account window settled / bare Qt dialog's "
                   "settled");
    MemoryProgramFolders folders;
    const std::vector<std::string> program = {CORVANE_ACCOUNT_WINDOW, folders.file.Path().string(),
                                              corvane::bench::kBenchAdminPassword,
                                              folders.settings.string(), folders.lock.string()};
    const std::vector<std::string> bare = {CORVANE_BARE_WINDOW};
    MemoryFigures road;
    MemoryFigures reference;
    const auto add = [](MemoryFigures& sum, const MemoryFigures& figures) {
        sum.rss += figures.rss;
        sum.hwm += figures.hwm;
        sum.heap += figures.heap;
    };
    bool roadFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool isRoad = (turn == 0) == roadFirst;
            const std::optional<MemoryFigures> figures = RunAndReadMemory(isRoad ? program : bare);
            if (!figures) {
                state.SkipWithError(isRoad ? "the program did not open the account"
                                           : "the bare window did not show");
                return;
            }
            add(isRoad ? road : reference, *figures);
        }
        roadFirst = !roadFirst;
    }
    using benchmark::Counter;
    state.counters["rss_mb"] = Counter(road.rss, Counter::kAvgIterations);
    state.counters["hwm_mb"] = Counter(road.hwm, Counter::kAvgIterations);
    state.counters["heap_mb"] = Counter(road.heap, Counter::kAvgIterations);
    state.counters["ref_rss_mb"] = Counter(reference.rss, Counter::kAvgIterations);
    state.counters["ref_hwm_mb"] = Counter(reference.hwm, Counter::kAvgIterations);
    state.counters["ref_heap_mb"] = Counter(reference.heap, Counter::kAvgIterations);
    state.counters["over_ref_mb"] = Counter(road.rss - reference.rss, Counter::kAvgIterations);
    state.counters["ratio"] = road.rss / reference.rss;
}
BENCHMARK(BM_AccountOpenMemoryBesideBareWindow)->Iterations(4)->Unit(benchmark::kMillisecond);

// What opening and closing the account again and again leaves behind: resident memory and the C
// heap after the first close and after the last, in one program. growth_ratio is the growth over
// the goal's 2 MB.
void BM_AccountOpenCloseCycles(benchmark::State& state) {
    state.SetLabel(corvane::bench::ChooseBenchPlatform());
    MemoryProgramFolders folders;
    const std::vector<std::string> program = {CORVANE_ACCOUNT_WINDOW,
                                              folders.file.Path().string(),
                                              corvane::bench::kBenchAdminPassword,
                                              folders.settings.string(),
                                              folders.lock.string(),
                                              std::to_string(state.range(0))};
    double first = 0;
    double last = 0;
    double firstHeap = 0;
    double lastHeap = 0;
    for (auto _ : state) {
        const std::optional<std::string> text = corvane::bench::RunAndReadOutput(program);
        long figures[4] = {};
        if (!text || std::sscanf(text->c_str(), "%ld %ld %ld %ld", &figures[0], &figures[1],
                                 &figures[2], &figures[3]) != 4) {
            state.SkipWithError("the program did not open and close the account");
            return;
        }
        first += double(figures[0]) / 1024;
        last += double(figures[1]) / 1024;
        firstHeap += double(figures[2]) / 1024;
        lastHeap += double(figures[3]) / 1024;
    }
    using benchmark::Counter;
    state.counters["first_rss_mb"] = Counter(first, Counter::kAvgIterations);
    state.counters["last_rss_mb"] = Counter(last, Counter::kAvgIterations);
    state.counters["growth_mb"] = Counter(last - first, Counter::kAvgIterations);
    state.counters["heap_growth_mb"] = Counter(lastHeap - firstHeap, Counter::kAvgIterations);
    state.counters["growth_ratio"] = Counter((last - first) / 2, Counter::kAvgIterations);
}
BENCHMARK(BM_AccountOpenCloseCycles)->Arg(100)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
