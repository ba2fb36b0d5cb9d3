// The program's per-user string settings: QSettings("Velmar", "Corvane2"), which on Windows is the
// registry key HKEY_CURRENT_USER "Software\Velmar\Corvane2". Tests redirect every QSettings of the
// process to a temporary folder (see the test kit's TempSettingsScope).
#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <stdexcept>

namespace corvane::platform {

inline constexpr char kSettingsOrganisation[] = "Velmar";
inline constexpr char kSettingsApplication[] = "Corvane2";
// The program's key, as the registry path relative to the current user.
inline constexpr char kProgramKeyPath[] = "Software\\Velmar\\Corvane2";

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens the settings of a registry-style key path relative to the current user:
// "Software\<organisation>\<application>[\<group>...]". The key is created when `create` is set
// and it does not exist yet. Throws SettingsError for a path of another shape.
std::unique_ptr<QSettings> OpenSettingsKey(const QString& keyPath, bool create);

// The program's own key.
std::unique_ptr<QSettings> OpenProgramSettings();

// One string value of the program's key; a missing or empty value gives `defaultText`. Throws
// SettingsError when the stored value is not a text.
QString ReadSetting(const QString& name, const QString& defaultText = QString());
// Writes one string value of the program's key. Throws SettingsError when it cannot be stored.
void WriteSetting(const QString& name, const QString& value);

// The text of a settings value, or SettingsError when it holds something else (a list, a map).
QString SettingText(const QSettings& settings, const QString& name);

}  // namespace corvane::platform
