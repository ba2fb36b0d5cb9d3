// What the user is told when a permission check does not grant the key.
#pragma once

#include <QString>

#include "database/permissions.h"

namespace corvane::app {

inline constexpr char kAccessDeniedText[] = "Access denied.";
// The key could not be read because another instance holds the database for a long write.
inline constexpr char kDatabaseBusyText[] =
    "The database is busy: another Corvane2 is writing to it. Try again in a moment.";

inline QString PermissionRefusalText(database::PermissionAnswer answer) {
    return QLatin1String(answer == database::PermissionAnswer::kBusy ? kDatabaseBusyText
                                                                     : kAccessDeniedText);
}

}  // namespace corvane::app
