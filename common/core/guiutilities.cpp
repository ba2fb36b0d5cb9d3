/*
 * Opens the settings key, takes the value as text and falls back to the caller's default when that
 * text is empty.
 */
#include "common/core/guiutilities.h"

#include "common/platform/settingsstore.h"

namespace corvane::common {

QString ReadRegistryString(const QString& keyPath, const QString& valueName,
                           const QString& defaultText) {
    const auto key = platform::OpenSettingsKey(keyPath, /*create=*/true);
    const QString text = platform::SettingText(*key, valueName);
    return text.isEmpty() ? defaultText : text;
}

}  // namespace corvane::common
