// Keeps the program to one running instance per user: a lock file named "Corvane" in the user's
// runtime folder. A lock left behind by a crashed run is taken over.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace corvane::platform {

class SingleInstanceLock {
public:
    // `folder` empty: the user's runtime folder.
    explicit SingleInstanceLock(const QString& folder = QString());
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this process now holds the lock (or held it already); false when another
    // running instance holds it.
    bool TryAcquire();
    bool Held() const;
    QString FilePath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace corvane::platform
