// A small client database in memory for the window tests: the shipped tables the windows read
// (Users, ActionLog, MetaData), the "admin" user with a throwaway password and the version row.
#pragma once

#include <sqlite3.h>

#include <string>

namespace corvane::windows::testing {

inline constexpr char kAdminPassword[] = "throwaway-Admin-1";
inline constexpr char kDatabaseVersion[] = "2.0";

class WindowsDatabase {
public:
    WindowsDatabase();
    ~WindowsDatabase();
    WindowsDatabase(const WindowsDatabase&) = delete;
    WindowsDatabase& operator=(const WindowsDatabase&) = delete;

    sqlite3* Handle() const { return handle_; }
    // Runs test-only SQL; fails the test on an error.
    void Exec(const std::string& sql) const;

private:
    sqlite3* handle_ = nullptr;
};

}  // namespace corvane::windows::testing
