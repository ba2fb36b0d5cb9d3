/*
 * Redirects the user's config, data and runtime folders to subfolders of dir_ for the object's
 * lifetime. The constructor saves the three XDG variables before overwriting them, and the
 * destructor restores them and then the QSettings root. Both changes are process-wide.
 */
#include "tests/kit/tempsettingsscope.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace corvane::testkit {

namespace {

// QSettings keeps a path per format, so both are set. Only QSettings objects created afterwards
// follow the change.
void SetSettingsRoot(const QString& folder) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

}  // namespace

TempSettingsScope::TempSettingsScope()
    : oldData_(qgetenv("XDG_DATA_HOME")),
      oldRuntime_(qgetenv("XDG_RUNTIME_DIR")),
      oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
    QDir().mkpath(ConfigFolder());
    QDir().mkpath(DataFolder());
    QDir().mkpath(RuntimeFolder());
    // The XDG rules want the runtime folder open to its owner alone, mode 0700.
    QFile::setPermissions(RuntimeFolder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_CONFIG_HOME", ConfigFolder().toLocal8Bit());
    qputenv("XDG_DATA_HOME", DataFolder().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", RuntimeFolder().toLocal8Bit());
    SetSettingsRoot(ConfigFolder());
}

TempSettingsScope::~TempSettingsScope() {
    auto restore = [](const char* name, const QByteArray& value) {
        // A null value means the variable was not set, so it is removed again; one that was set
        // but empty is put back as empty.
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    };
    restore("XDG_CONFIG_HOME", oldConfig_);
    restore("XDG_DATA_HOME", oldData_);
    restore("XDG_RUNTIME_DIR", oldRuntime_);
    // Must follow the restoring of XDG_CONFIG_HOME, because this location is derived from it and
    // would otherwise still name the temporary folder.
    SetSettingsRoot(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString TempSettingsScope::ConfigFolder() const {
    return dir_.path() + QStringLiteral("/config");
}
QString TempSettingsScope::DataFolder() const {
    return dir_.path() + QStringLiteral("/data");
}
QString TempSettingsScope::RuntimeFolder() const {
    return dir_.path() + QStringLiteral("/runtime");
}

}  // namespace corvane::testkit
