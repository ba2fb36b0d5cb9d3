// Keeps the program to one running instance per user: a lock file named "Corvane" in the user's
// runtime folder, held with an exclusive kernel lock for the life of the holder. The kernel frees
// the lock when the holder ends, however it ends, so a crashed run leaves nothing to take over,
// and taking the lock writes nothing to the disk.
#pragma once

#include <QString>

namespace corvane::platform {

class SingleInstanceLock {
public:
    // `folder` empty: the user's runtime folder.
    explicit SingleInstanceLock(const QString& folder = QString());
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this object now holds the lock (or held it already); false when another
    // holder, in this process or another, has it.
    bool TryAcquire();
    bool Held() const { return fd_ >= 0; }
    QString FilePath() const { return path_; }

private:
    QString path_;
    int fd_ = -1;
};

}  // namespace corvane::platform
