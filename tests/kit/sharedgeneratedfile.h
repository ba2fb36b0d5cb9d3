// A file that many test processes need and that is slow to make (a generated database), made
// once for every test program of the build now that CTest runs each case in a process of its own.
// It is kept in the build's test cache (CORVANE_TEST_CACHE, else testcache/ beside the test
// programs' folder) under a name made of `key` and the state of `inputs` (every file's path, size
// and time). The inputs are what makes the file - its sources, the archives of the code that
// writes it and the helper that calls this - so any program reuses a file another made, and a
// changed input or generator makes a new one. Processes that ask at once wait for the first to
// finish making it; the caller copies it before changing anything.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace corvane::testkit {

namespace detail {

inline std::string InputsStamp(const std::vector<std::filesystem::path>& inputs) {
    namespace fs = std::filesystem;
    std::size_t hash = 0;
    const auto mix = [&hash](const fs::path& file) {
        const std::string text =
            file.string() + ':' + std::to_string(fs::file_size(file)) + ':' +
            std::to_string(fs::last_write_time(file).time_since_epoch().count());
        hash ^= std::hash<std::string>{}(text) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    };
    for (const fs::path& input : inputs) {
        if (fs::is_directory(input)) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::recursive_directory_iterator(input)) {
                if (entry.is_regular_file()) {
                    files.push_back(entry.path());
                }
            }
            std::sort(files.begin(), files.end());
            std::for_each(files.begin(), files.end(), mix);
        } else {
            mix(input);
        }
    }
    std::ostringstream out;
    out << std::hex << hash;
    return out.str();
}

}  // namespace detail

// The paths of a list joined with '|' (a compile definition cannot carry CMake's ';').
inline std::vector<std::filesystem::path> PathList(const std::string& joined) {
    std::vector<std::filesystem::path> paths;
    std::size_t start = 0;
    while (start <= joined.size()) {
        const std::size_t end = std::min(joined.find('|', start), joined.size());
        if (end > start) {
            paths.emplace_back(joined.substr(start, end - start));
        }
        start = end + 1;
    }
    return paths;
}

inline std::filesystem::path SharedGeneratedFile(
    const std::string& key, const std::vector<std::filesystem::path>& inputs,
    const std::function<void(const std::filesystem::path&)>& make) {
    namespace fs = std::filesystem;
    const fs::path program = fs::read_symlink("/proc/self/exe");
    const char* chosen = std::getenv("CORVANE_TEST_CACHE");
    const fs::path folder = chosen != nullptr && *chosen != 0
                                ? fs::path(chosen)
                                : program.parent_path().parent_path() / "testcache";
    fs::create_directories(folder);
    const std::string& name = key;
    const std::string prefix = name + "-";
    const fs::path file = folder / (prefix + detail::InputsStamp(inputs));
    if (fs::exists(file)) {
        return file;
    }

    const fs::path lockFile = folder / (name + ".lock");
    const int lock = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
        throw std::runtime_error("cannot lock " + lockFile.string());
    }
    struct Unlock {
        int descriptor;
        ~Unlock() {
            ::flock(descriptor, LOCK_UN);
            ::close(descriptor);
        }
    } unlock{lock};
    if (!fs::exists(file)) {
        // Made under another name and renamed, so no process ever sees half a file.
        const fs::path partial = folder / (name + ".partial-" + std::to_string(::getpid()));
        std::error_code ignored;
        fs::remove(partial, ignored);
        try {
            make(partial);
        } catch (...) {
            fs::remove(partial, ignored);
            throw;
        }
        fs::rename(partial, file);
        // Only files of the same key made from older inputs: every program of one build agrees
        // on the inputs, so none is using them. A longer key that begins with this one is
        // another key (its stamp follows a further '-').
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix) &&
                name.find_first_of("-.", prefix.size()) == std::string::npos &&
                entry.path() != file) {
                fs::remove(entry.path(), ignored);
            }
        }
    }
    return file;
}

}  // namespace corvane::testkit
