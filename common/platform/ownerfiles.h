// Files that hold client data and panel codes are readable by their owner only.
#pragma once

#include <filesystem>

namespace corvane::platform {

// Creates `path` as a new, empty file with owner-only access; fails when a file or link is there
// already. Throws std::system_error.
void CreateOwnerOnlyFile(const std::filesystem::path& path);

// Takes every access right of the group and of others away from an existing file. Throws
// std::system_error.
void RestrictToOwner(const std::filesystem::path& path);

}  // namespace corvane::platform
