// Reading one string value of a per-user settings key, the way the windows read their last-used
// choices.
#pragma once

#include <QString>

namespace corvane::common {

// The text of `valueName` under `keyPath` (a registry-style path relative to the current user,
// such as "Software\Velmar\Corvane2"), or `defaultText` when the value is missing or empty. The
// key is created when it does not exist. A value that is not a text, or a key path of another
// shape, throws corvane::platform::SettingsError.
QString ReadRegistryString(const QString& keyPath, const QString& valueName,
                           const QString& defaultText);

}  // namespace corvane::common
