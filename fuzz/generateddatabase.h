// The client database the build generates, copied once into the fuzz process's scratch folder and
// opened there, for the targets whose code under test needs its panels and layouts.
#pragma once

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "fuzz/scratchfolder.h"

namespace corvane::fuzz {

inline const std::filesystem::path& GeneratedDatabaseCopy() {
    static const std::filesystem::path copy = [] {
        const std::filesystem::path path = ScratchFolder() / "client.db";
        std::filesystem::copy_file(CORVANE_FUZZ_GENERATED_DATABASE, path,
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }();
    return copy;
}

// One connection to the copy for the life of the process.
inline sqlite3* GeneratedDatabase() {
    static sqlite3* const connection = [] {
        sqlite3* handle = nullptr;
        if (sqlite3_open_v2(GeneratedDatabaseCopy().c_str(), &handle, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK) {
            std::abort();
        }
        // A scratch copy: nothing to keep safe across a crash, so no waiting on the disk.
        sqlite3_exec(handle, "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY", nullptr,
                     nullptr, nullptr);
        return handle;
    }();
    return connection;
}

}  // namespace corvane::fuzz
