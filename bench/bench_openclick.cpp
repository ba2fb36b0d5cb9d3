// The Open click as a user waits for it: the whole program over a database of 10,000 accounts,
// the account opened through the toolbar's Open, the client list and the list's Open button, each
// figure ending when its window's picture has settled: painted, with nothing queued and the event
// loop idle after the last paint (bench/program/afterpaint.h, bench/program/openclick.cpp). The
// account holds its model's image, as a new account does, so its close asks nothing. Each run is
// a program of its own, so its first open is the first time (modules loaded, pages built for the
// first time) and the later ones are warm. The windows the plug-in builds when first used are
// timed where the user opens them: the firmware-upgrade window and its file chooser, the panel
// status. The ratios are those of the goals: the Open click to the account's window settled
// within 250 ms the first time and 120 ms warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/accountfile.h"
#include "bench/benchplatform.h"
#include "bench/program/spawnprogram.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAccounts = 10000;
constexpr int kRoundsPerRun = 5;
constexpr double kFirstOpenGoalMs = 250;
constexpr double kWarmOpenGoalMs = 120;

struct OpenClickFolders {
    corvane::bench::AccountFile file{kAccounts};
    fs::path settings = file.Path().parent_path() / "settings";
    fs::path lock = file.Path().parent_path() / "lock";
    OpenClickFolders() {
        fs::create_directories(settings);
        fs::create_directories(lock);
    }
};

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Every figure of the runs by its name; the first open of each run apart from the warm ones.
struct OpenClickFigures {
    std::map<std::string, std::vector<double>> byName;

    bool Read(const std::string& text) {
        std::istringstream lines(text);
        std::string name;
        double milliseconds = 0;
        bool firstOpen = true;
        while (lines >> name >> milliseconds) {
            if (name == "open" || name == "list") {
                const std::string kind = firstOpen ? "first_" : "warm_";
                byName[kind + name].push_back(milliseconds);
                firstOpen = firstOpen && name != "open";
            } else {
                byName[name].push_back(milliseconds);
            }
        }
        return !firstOpen && byName.count("status") != 0;
    }
};

void BM_OpenClickWith10000Accounts(benchmark::State& state) {
    state.SetLabel(corvane::bench::ChooseBenchPlatform() +
                   ": ratios = list's Open click to the account window settled / goal 250 ms "
                   "first, 120 ms warm");
    OpenClickFolders folders;
    const std::vector<std::string> program = {CORVANE_OPEN_CLICK_PROGRAM,
                                              folders.file.Path().string(),
                                              corvane::bench::kBenchAdminPassword,
                                              folders.settings.string(),
                                              folders.lock.string(),
                                              std::to_string(kRoundsPerRun)};
    OpenClickFigures figures;
    for (auto _ : state) {
        const std::optional<std::string> output = corvane::bench::RunAndReadOutput(program);
        if (!output || !figures.Read(*output)) {
            state.SkipWithError(
                "the program did not open and close the account without a question");
            return;
        }
    }
    for (const auto& [name, values] : figures.byName) {
        state.counters[name + "_ms"] = Median(values);
    }
    state.counters["first_open_ratio"] = Median(figures.byName["first_open"]) / kFirstOpenGoalMs;
    state.counters["warm_open_ratio"] = Median(figures.byName["warm_open"]) / kWarmOpenGoalMs;
}
BENCHMARK(BM_OpenClickWith10000Accounts)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
