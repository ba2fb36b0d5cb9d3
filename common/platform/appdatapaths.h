// Per-user folders of the program's own files.
#pragma once

#include <QString>
#include <stdexcept>

namespace corvane::platform {

class PathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder of the program's log files, "<user data folder>/Corvane/Log". Created when missing,
// readable by the owner only (the byte dump may hold panel data). Throws PathError when it cannot
// be created.
QString AppDataLogFolder();

// Creates `folder` and any missing parent under `base` with owner-only permissions.
// Throws PathError on failure.
void MakePrivateFolder(const QString& base, const QString& relative);

}  // namespace corvane::platform
