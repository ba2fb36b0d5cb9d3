// What the M355 module reads from a panel's identity: its firmware version text, and whether it
// is the 1.02 this build programs. ValidatePanel and the scan judge the version the same way.
#pragma once

#include <QString>
#include <optional>

#include "abi/protocol.h"
#include "common/core/formatsettings.h"

namespace corvane::plugin::m355 {

// The version text from byte 25, up to its NUL and never past the record's last byte.
QString VersionText(const PanelIdentity& identity);

// Whether the text, read as a number with the settings' decimal separator, is 1.02 in single
// precision ("1.020" is); nothing when the text is not a number.
std::optional<bool> IsFirmware102(const QString& version, const common::FormatSettings& settings);

// Settings that read a version text: a point between its numbers.
common::FormatSettings VersionNumberSettings();

// The message and caption for a panel of another version.
QString IncompatibleVersionText(const QString& version);
inline constexpr char kIncompatibleVersionCaption[] = "Incompatible panel version.";

}  // namespace corvane::plugin::m355
