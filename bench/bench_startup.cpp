// The time from a program's start to its first window painted on the screen: the program up to
// its login window, beside a bare Qt program showing a dialog with two line edits and two plain
// push buttons, as the login window has (no button box: its icons load image plug-ins).
// Each run starts the program afresh and ends it once the window has painted and the display
// server has taken the picture, so the figure holds loading, start-up, the first paint and its
// upload. The windows go to an X server when there is one: the one in DISPLAY, or a virtual one
// started here when Xvfb is installed; offscreen otherwise (the label of each figure says which),
// where no picture goes to a server. The paired figure prints the ratio the goal is set against.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/pairedtiming.h"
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

// The executable `name` in PATH; empty when there is none.
std::string FindInPath(const char* name) {
    const char* path = getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / name;
        if (end > start && access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
        start = end + 1;
    }
    return {};
}

// Where the programs show their windows for the whole run of the benchmarks.
class Screen {
public:
    Screen() {
        const char* display = getenv("DISPLAY");
        if (display != nullptr && *display != '\0') {
            const char* chosen = getenv("QT_QPA_PLATFORM");
            platform_ = chosen != nullptr && *chosen != '\0' ? chosen : "xcb";
            return;
        }
        const std::string xvfb = FindInPath("Xvfb");
        int ready[2] = {-1, -1};
        if (xvfb.empty() || pipe(ready) != 0) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            return;
        }
        // The server names its display on the pipe once it takes clients.
        const std::string fd = std::to_string(ready[1]);
        std::vector<std::string> arguments = {xvfb,  "-displayfd", fd,  "-nolisten",
                                              "tcp", "-screen",    "0", "1280x1024x24"};
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        if (posix_spawn(&server_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            server_ = 0;
        }
        close(ready[1]);
        char number[16] = {};
        const ssize_t length = server_ != 0 ? read(ready[0], number, sizeof number - 1) : 0;
        close(ready[0]);
        if (length <= 0) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            return;
        }
        // The number comes with a line end.
        std::string displayNumber(number, std::size_t(length));
        displayNumber.erase(displayNumber.find_last_not_of(" \n") + 1);
        setenv("DISPLAY", (":" + displayNumber).c_str(), 1);
        unsetenv("QT_QPA_PLATFORM");
        platform_ = "xcb (Xvfb)";
    }
    ~Screen() {
        if (server_ != 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    const std::string& Platform() const { return platform_; }

private:
    pid_t server_ = 0;
    std::string platform_ = "offscreen";
};

const Screen& TheScreen() {
    static const Screen screen;
    return screen;
}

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
    state.SetLabel(TheScreen().Platform());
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

// The program and the bare dialog in turns, so that both meet the same load: the ratios the goal
// is set against, in wall time and in the processor time of the started programs.
void BM_StartToLoginWindowBesideBareDialog(benchmark::State& state) {
    state.SetLabel(TheScreen().Platform() +
                   ": ratio = program started to its login window painted / bare Qt dialog "
                   "(two line edits, two plain buttons) started and painted");
    ProgramFolders folders;
    const std::vector<std::string> program = {CORVANE_LOGIN_START, folders.database.string(),
                                              folders.settings.string(), folders.lock.string()};
    const std::vector<std::string> bare = {CORVANE_BARE_DIALOG};
    const auto started = [&state](const std::vector<std::string>& arguments) {
        return [&state, arguments] {
            const RunResult result = Run(arguments);
            if (result.exitCode != 0) {
                state.SkipWithError("a program did not show its window");
            }
            return result.cpuSeconds;
        };
    };
    corvane::bench::TimeBesideReferenceCounted(state, started(program), started(bare));
}
BENCHMARK(BM_StartToLoginWindowBesideBareDialog)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
