// The time from a program's start to its first window on the screen: the program up to its login
// window, beside a bare Qt program showing one dialog. Each run starts the program afresh
// (offscreen), so the figure holds loading, start-up and the first paint.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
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

// Runs the program to its end; the exit code, or -1 when it did not end by itself.
int Run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

void TimeToFirstWindow(benchmark::State& state, const std::vector<std::string>& arguments) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    for (auto _ : state) {
        if (Run(arguments) != 0) {
            state.SkipWithError("the program did not show its window");
            return;
        }
    }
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
