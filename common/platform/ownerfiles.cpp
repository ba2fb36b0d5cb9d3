/*
 * Creates files closed to other users from the start, and strips group and other access from files
 * that already exist.
 */
#include "common/platform/ownerfiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace corvane::platform {

void CreateOwnerOnlyFile(const std::filesystem::path& path) {
    // The mode applies at creation, so there is no moment with wider access; the umask can only
    // take bits away.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category(), path.string());
    }
    ::close(fd);
}

void RestrictToOwner(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::permissions(path, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove,
                    error);
    if (error) {
        throw std::system_error(error, path.string());
    }
}

}  // namespace corvane::platform
