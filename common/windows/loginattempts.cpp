#include "common/windows/loginattempts.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "common/gui/messageboxsingleton.h"
#include "common/security/passwords.h"
#include "common/windows/modalresult.h"

namespace corvane::windows {
namespace {

// Replaces a password held in the older scrambled form by its hash. A failure leaves the old form,
// which still verifies, so the login goes on.
void RehashPassword(database::CUserHandler& users, User& row, std::string_view typed) {
    try {
        const std::string hashed = security::HashPassword(typed);
        User updated = row;
        std::memset(updated.Password, 0, sizeof updated.Password);
        std::memcpy(updated.Password, hashed.data(),
                    std::min(hashed.size(), sizeof updated.Password - 1));
        if (users.Update(updated)) {
            row = updated;
        }
    } catch (const security::PasswordError&) {
    }
}

// Whether the typed name belongs to a user whose stored password matches the typed one.
bool CredentialsMatch(database::CUserHandler& users, const QString& name, const QString& password) {
    const QByteArray typedName = name.toUtf8();
    const QByteArray typedPassword = password.toUtf8();
    if (users.SelectByName(typedName.constData()) < 1 || users.Records.empty()) {
        // As long as a wrong password of a known user: the time tells no names apart.
        security::VerifyUserPassword(
            {}, std::string_view(typedPassword.constData(), std::size_t(typedPassword.size())));
        return false;
    }
    User& row = users.Records.front();
    const std::string_view stored(row.Password, strnlen(row.Password, sizeof row.Password));
    const std::string_view typed(typedPassword.constData(),
                                 static_cast<size_t>(typedPassword.size()));
    if (!security::VerifyUserPassword(stored, typed)) {
        return false;
    }
    if (!security::IsHashedPassword(stored)) {
        RehashPassword(users, row, typed);
    }
    return true;
}

}  // namespace

LoginOutcome RunLoginAttempts(TfrmLogin& dialog, database::CUserHandler& users,
                              const AuditLineWriter& writeAuditLine) {
    for (int attempt = 0; attempt < kLoginAttempts; ++attempt) {
        dialog.txtPassword()->clear();
        const int result = dialog.ShowModal();
        if (result == mrCancel) {
            return {LoginOutcome::Kind::kCancelled, User{}, QString()};
        }
        const QString name = dialog.txtUsername()->text();
        if (result == mrOk && CredentialsMatch(users, name, dialog.txtPassword()->text())) {
            return {LoginOutcome::Kind::kLoggedIn, users.Records.front(), name};
        }
        writeAuditLine(QStringLiteral("User login failed: <%1>").arg(name));
        gui::MessageBoxSingleton::Instance().Show(QLatin1String(kLoginFailedText),
                                                  QLatin1String(kLoginFailedCaption), MB_ICONERROR);
    }
    return {LoginOutcome::Kind::kRefused, User{}, QString()};
}

}  // namespace corvane::windows
