// The memory the program holds with a V90 2.80 account open (its whole image, cards, doors and
// remotes): the whole program started over a real database, logged in, the account opened through
// the Open action and the window shown, beside a bare Qt program showing one plain window. Each
// is a program of its own started afresh, in turns, so neither holds the other's memory. The
// figures are in MB: resident after the open (rss), its peak (hwm) and the C heap in use (heap);
// over_ref is the program's resident memory above the bare window's, which the goal bounds.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/accountfile.h"

extern char** environ;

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
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    int out[2] = {-1, -1};
    if (pipe(out) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    if (spawned == 0) {
        char buffer[256];
        ssize_t length = 0;
        while ((length = read(out[0], buffer, sizeof buffer)) > 0) {
            text.append(buffer, std::size_t(length));
        }
    }
    close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    long rss = 0;
    long hwm = 0;
    long heap = 0;
    if (std::sscanf(text.c_str(), "%ld %ld %ld", &rss, &hwm, &heap) != 3) {
        return std::nullopt;
    }
    return MemoryFigures{double(rss) / 1024, double(hwm) / 1024, double(heap) / 1024};
}

void BM_AccountOpenMemoryBesideBareWindow(benchmark::State& state) {
    const char* display = getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    const char* platform = getenv("QT_QPA_PLATFORM");
    state.SetLabel(platform != nullptr && *platform != '\0' ? platform : "xcb");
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
}
BENCHMARK(BM_AccountOpenMemoryBesideBareWindow)->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
