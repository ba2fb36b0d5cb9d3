#include "common/platform/singleinstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>

namespace corvane::platform {

SingleInstanceLock::SingleInstanceLock(const QString& folder) {
    QString base = folder;
    if (base.isEmpty()) {
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    }
    if (base.isEmpty()) {
        base = QDir::tempPath();
    }
    QDir().mkpath(base);
    path_ = base + QStringLiteral("/Corvane");
}

SingleInstanceLock::~SingleInstanceLock() {
    // Closing the last descriptor frees the lock; the file stays, so that a starting instance
    // never locks a file that is being removed under it.
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool SingleInstanceLock::TryAcquire() {
    if (fd_ >= 0) {
        return true;
    }
    // Never through a link: the lock file is ours to create, not a name another user points
    // elsewhere.
    const QByteArray path = QFile::encodeName(path_);
    int fd = -1;
    do {
        fd = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return false;
    }
    // A lock of the open file itself: a second holder is refused also within one process.
    int locked = -1;
    do {
        locked = flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

}  // namespace corvane::platform
