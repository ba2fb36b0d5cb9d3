/*
 * Creates the log folder below the user's generic data location, narrowing access on each folder
 * below that base but leaving the base's own permissions alone.
 */
#include "common/platform/appdatapaths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

namespace corvane::platform {

namespace {

// The execute bit is what lets the owner enter a folder and reach the files in it.
constexpr QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

}  // namespace

void MakePrivateFolder(const QString& base, const QString& relative) {
    if (!QDir().mkpath(base)) {
        throw PathError("The folder " + base.toStdString() + " cannot be created");
    }
    QString path = base;
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        if (!QDir().exists(path) && !QDir().mkdir(path)) {
            throw PathError("The folder " + path.toStdString() + " cannot be created");
        }
        // Runs for folders that already exist too: "Corvane/Log" resets first base/Corvane, then
        // base/Corvane/Log, on each call.
        if (!QFile::setPermissions(path, kOwnerOnly)) {
            throw PathError("The folder " + path.toStdString() + " cannot be made private");
        }
    }
}

QString AppDataLogFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) {
        throw PathError("No user data folder is known");
    }
    MakePrivateFolder(base, QStringLiteral("Corvane/Log"));
    return base + QStringLiteral("/Corvane/Log");
}

}  // namespace corvane::platform
