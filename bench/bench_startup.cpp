// The time from a program's start to its first window on the screen: the program up to its login
// window, beside a bare Qt program showing one dialog. Each run starts the program afresh
// (offscreen), so the figure holds loading, start-up and the first paint.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/generator/databasegenerator.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path MakeTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "corvane-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

// A client database and folders for the program's settings and instance lock.
struct ProgramFolders {
    fs::path root = MakeTempFolder();
    fs::path database = root / "Corvane2.db";
    fs::path settings = root / "settings";
    fs::path lock = root / "lock";
    ProgramFolders() {
        corvane::database::GenerateClientDatabase({CORVANE_SCHEMA_DIR, CORVANE_REFERENCE_DIR},
                                                  database, "bench-Admin-1");
        fs::create_directories(settings);
        fs::create_directories(lock);
    }
    ~ProgramFolders() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

struct RunResult {
    int exitCode = -1;      // -1 when it did not end by itself
    double cpuSeconds = 0;  // user and system time of the child
};

// Runs the program to its end.
RunResult Run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    RunResult result;
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return result;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) {
        return result;
    }
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    result.exitCode = WEXITSTATUS(status);
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return result;
}

void TimeToFirstWindow(benchmark::State& state, const std::vector<std::string>& arguments) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    double cpuSeconds = 0;
    for (auto _ : state) {
        const RunResult result = Run(arguments);
        if (result.exitCode != 0) {
            state.SkipWithError("the program did not show its window");
            return;
        }
        cpuSeconds += result.cpuSeconds;
    }
    // The processor time the program itself used: on a busy host the wall time mostly measures
    // the other work, this one much less so.
    state.counters["cpu_ms"] =
        benchmark::Counter(cpuSeconds * 1000.0, benchmark::Counter::kAvgIterations);
}

void BM_StartToLoginWindow(benchmark::State& state) {
    ProgramFolders folders;
    TimeToFirstWindow(state, {CORVANE_LOGIN_START, folders.database.string(),
                              folders.settings.string(), folders.lock.string()});
}
BENCHMARK(BM_StartToLoginWindow)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BareQtDialog(benchmark::State& state) {
    TimeToFirstWindow(state, {CORVANE_BARE_DIALOG});
}
BENCHMARK(BM_BareQtDialog)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
