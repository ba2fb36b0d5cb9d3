/*
 * Maps registry-style key paths onto QSettings and reads or writes text values there. ReadSetting
 * and WriteSetting each open the program's own key afresh, so they share no settings object
 * between calls. That open asks for the store to be created, so even a read can leave a new empty
 * file behind.
 */
#include "common/platform/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace corvane::platform {

std::unique_ptr<QSettings> OpenSettingsKey(const QString& keyPath, bool create) {
    // For example, "Software\Velmar\Corvane2\A\B" gives organisation Velmar, application Corvane2
    // and group "A/B"; doubled backslashes drop out.
    const QStringList parts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parts.size() < 3 ||
        parts.front().compare(QLatin1String("Software"), Qt::CaseInsensitive) != 0) {
        throw SettingsError("Unsupported settings key \"" + keyPath.toStdString() + "\"");
    }
    auto settings = std::make_unique<QSettings>(parts[1], parts[2]);
    if (parts.size() > 3) {
        settings->beginGroup(parts.mid(3).join(QLatin1Char('/')));
    }
    if (create) {
        // QSettings writes nothing for a key without values; make the store exist, as opening
        // a registry key for writing would.
        const QString file = settings->fileName();
        // The check matters: opening with WriteOnly would truncate a file that already holds
        // settings.
        if (!QFileInfo::exists(file)) {
            QDir().mkpath(QFileInfo(file).absolutePath());
            QFile touch(file);
            if (touch.open(QIODevice::WriteOnly)) {
                touch.close();
            }
        }
    }
    return settings;
}

std::unique_ptr<QSettings> OpenProgramSettings() {
    return OpenSettingsKey(QString::fromLatin1(kProgramKeyPath), true);
}

QString SettingText(const QSettings& settings, const QString& name) {
    const QVariant value = settings.value(name);
    if (!value.isValid()) {
        return QString();
    }
    // Lists are turned away by type first, because a string list can convert to a string and would
    // pass canConvert.
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList ||
        value.typeId() == QMetaType::QVariantMap || !value.canConvert<QString>()) {
        throw SettingsError("The setting \"" + name.toStdString() + "\" is not a text");
    }
    return value.toString();
}

QString ReadSetting(const QString& name, const QString& defaultText) {
    const auto settings = OpenProgramSettings();
    const QString text = SettingText(*settings, name);
    return text.isEmpty() ? defaultText : text;
}

void WriteSetting(const QString& name, const QString& value) {
    const auto settings = OpenProgramSettings();
    settings->setValue(name, value);
    // setValue may only change the state in memory; sync writes it out, so that status can report
    // a failed write before this returns.
    settings->sync();
    if (settings->status() != QSettings::NoError) {
        throw SettingsError("The setting \"" + name.toStdString() + "\" cannot be stored");
    }
}

}  // namespace corvane::platform
