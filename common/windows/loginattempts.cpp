#include "common/windows/loginattempts.h"

#include <cstring>
#include <string_view>

#include "common/gui/messageboxsingleton.h"
#include "common/security/passwords.h"
#include "common/windows/modalresult.h"

namespace corvane::windows {
namespace {

// Whether the typed name belongs to a user whose stored password matches the typed one.
bool CredentialsMatch(database::CUserHandler& users, const QString& name, const QString& password) {
    const QByteArray typedName = name.toUtf8();
    if (users.SelectByName(typedName.constData()) < 1 || users.Records.empty()) {
        return false;
    }
    const QByteArray typedPassword = password.toUtf8();
    const User& row = users.Records.front();
    return security::VerifyUserPassword(
        std::string_view(row.Password, strnlen(row.Password, sizeof row.Password)),
        std::string_view(typedPassword.constData(), static_cast<size_t>(typedPassword.size())));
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
