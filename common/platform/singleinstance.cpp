#include "common/platform/singleinstance.h"

#include <QDir>
#include <QStandardPaths>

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
    lock_ = std::make_unique<QLockFile>(path_);
    // Never treat a lock as stale by age: only a holder that is no longer running frees it.
    lock_->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::TryAcquire() {
    if (lock_->isLocked()) {
        return true;
    }
    // QLockFile removes a lock whose owning process has gone before it answers.
    return lock_->tryLock(0);
}

bool SingleInstanceLock::Held() const {
    return lock_->isLocked();
}

}  // namespace corvane::platform
