// Points every per-user store of the process (QSettings, the user data folder, the runtime folder)
// at a fresh temporary folder for the life of the scope, so tests never touch the real ones.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace corvane::testkit {

class TempSettingsScope {
public:
    TempSettingsScope();
    ~TempSettingsScope();
    TempSettingsScope(const TempSettingsScope&) = delete;
    TempSettingsScope& operator=(const TempSettingsScope&) = delete;

    QString Root() const { return dir_.path(); }
    QString ConfigFolder() const;
    QString DataFolder() const;
    QString RuntimeFolder() const;

private:
    QTemporaryDir dir_;
    QByteArray oldData_;
    QByteArray oldRuntime_;
    QByteArray oldConfig_;
};

}  // namespace corvane::testkit
