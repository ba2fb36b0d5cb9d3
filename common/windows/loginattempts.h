// The login itself: the dialog is shown up to three times, and each OK is checked against the
// Users table and the stored password. What the program does around it (hiding and showing the
// main window, its caption, the permission links, ending the program) stays with the main window.
#pragma once

#include <QString>
#include <functional>

#include "abi/records.h"
#include "common/windows/formlogin.h"
#include "database/usershandler.h"

namespace corvane::windows {

inline constexpr int kLoginAttempts = 3;

inline constexpr char kLoginFailedText[] = "Login failed. Invalid authentication credentials.";
inline constexpr char kLoginFailedCaption[] = "Error";

struct LoginOutcome {
    enum class Kind {
        kLoggedIn,   // a user and password matched
        kCancelled,  // Cancel or the close button; nothing was written to the audit log
        kRefused,    // every attempt failed
    };
    Kind kind = Kind::kRefused;
    // For kLoggedIn: the matched Users row and the user name as typed.
    User user{};
    QString userName;
};

// Writes one line to the audit log as a system line.
using AuditLineWriter = std::function<void(const QString& description)>;

// Runs up to kLoginAttempts showings of `dialog`, emptying its password box before each one.
// After OK the typed name is looked up (`users`, whose rows it replaces) and the typed password
// checked against the first row's stored password. Every failed attempt writes
// "User login failed: <name>" through `writeAuditLine` and shows kLoginFailedText as an error
// box. GUI thread only.
LoginOutcome RunLoginAttempts(TfrmLogin& dialog, database::CUserHandler& users,
                              const AuditLineWriter& writeAuditLine);

}  // namespace corvane::windows
