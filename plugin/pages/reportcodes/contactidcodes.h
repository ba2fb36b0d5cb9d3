// The Contact ID codes that the alarm and alarm-restore code edits of the zone report codes offer
// by meaning: "Default", one item for each code 01 to E1 (code, " - ", description, a TAB), then
// "Custom". The item that carries code c is item number c.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace corvane::plugin::pages {

// The two lists differ only in the dash after "Duress" (items 11 and 12).
enum class CidDash { EnDash, Hyphen };

QStringList ContactIdItems(CidDash dash);

// The item a code text selects: "00" selects "Default"; two characters select the first item
// that begins with them; anything else (empty, one character, an unlisted code) "Custom".
int32_t ContactIdItemFor(const QStringList& items, const QString& code);

// The code a chosen item gives its edit: "00" for "Default" and "Custom", else its first two
// characters.
QString ContactIdCodeOf(const QString& item);

}  // namespace corvane::plugin::pages
