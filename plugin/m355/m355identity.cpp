/*
 * Turns a panel's identity record into a version text, judges that text against 1.02 and words the
 * message for a mismatch. The text is cut from the record first, then parsed with the settings
 * given.
 */
#include "plugin/m355/m355identity.h"

#include <cstring>

#include "common/core/floatformat.h"

namespace corvane::plugin::m355 {

QString VersionText(const PanelIdentity& identity) {
    const char* text = identity.text + PANEL_IDENTITY_VERSION_OFFSET;
    // strnlen stops at the bytes left after the offset, so a version that fills the record without
    // a NUL is still read within bounds.
    return QString::fromLatin1(
        text, qsizetype(strnlen(text, PANEL_IDENTITY_LENGTH - PANEL_IDENTITY_VERSION_OFFSET)));
}

std::optional<bool> IsFirmware102(const QString& version, const common::FormatSettings& settings) {
    double value = 0;
    if (!common::TryStrToFloat(version, value, settings)) {
        return std::nullopt;
    }
    // Both sides are floats on purpose: 1.02 has no exact binary form, so the unrounded double
    // would differ from 1.02f.
    return float(value) == 1.02f;
}

common::FormatSettings VersionNumberSettings() {
    common::FormatSettings settings;
    // The point is fixed here so that "1.02" parses the same whatever separator the host's
    // settings use.
    settings.DecimalSeparator = QLatin1Char('.');
    return settings;
}

QString IncompatibleVersionText(const QString& version) {
    return QStringLiteral(
               "The panel data of this client is for panel version 1.02 only, however, the "
               "current panel version is ") +
           version +
           QStringLiteral(
               ". Please either change the panel firmware, or select a different "
               "panel firmware version using the Edit Client Details form before "
               "continuing.");
}

}  // namespace corvane::plugin::m355
