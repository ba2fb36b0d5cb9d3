// The main window's part of the account commands: the windows of New, Edit and User Management,
// and what the window lends the account commands.
#include <QLabel>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "app/accountstamp.h"
#include "app/accountwizardlaunch.h"
#include "app/formmain.h"
#include "binding/guiwrapper.h"
#include "common/gui/messageboxflags.h"
#include "database/adminpasswordfile.h"
#include "database/qfieldtext.h"
#include "database/usershandler.h"

namespace corvane::app {
namespace {

using database::FieldQString;

}  // namespace

void TfrmMain::AccNewActionExecute() {
    // A set RunNewAccount replaces the wizard and runs before any permission is asked here. The
    // permission check guards only the built-in wizard.
    if (RunNewAccount) {
        RunNewAccount(*this);
    } else if (CheckPermission(kEditClientsPermission)) {
        RunNewAccountWizard(*this);
    }
}

void TfrmMain::AccEditActionExecute() {
    if (!CheckPermission(kEditClientsPermission)) {
        return;
    }
    // The wizard writes changed codes into the open account's stored locations itself: that is a
    // change of this window, not one made elsewhere, unless the rows had changed before it.
    const int64_t seq = account_.OpenAccount.Seq;
    // Worked out before the edit, because afterwards the wizard's own writes could not be told
    // from earlier ones. If the stamp is A and the stored rows still give A, the stamp may follow
    // the edit to B. If the rows already gave C, the stamp stays at A and the difference remains
    // visible.
    const bool stampHolds =
        session_ != nullptr && !account_.StoredStamp.Empty() &&
        StoredLocationsDigest(session_->Connection(), seq) == account_.StoredStamp.locations;
    bool edited = false;
    if (RunEditAccount) {
        // The hook works on a copy that is taken over only when it returns true, so a cancelled
        // edit leaves the open account as it was.
        Account account = account_.OpenAccount;
        edited = RunEditAccount(*this, account);
        if (edited) {
            account_.OpenAccount = account;
        }
    } else {
        edited = RunEditAccountWizard(*this);
    }
    // seq was read before the edit, so Holds is asked about the account the stamp was compared
    // for. stampHolds also implies that a session existed.
    if (edited && stampHolds && account_.Holds(seq)) {
        account_.StoredStamp.locations = StoredLocationsDigest(session_->Connection(), seq);
    }
    // Both labels are set from the open account even when nothing was edited, which then just
    // writes the same text again.
    findChild<QLabel*>(QStringLiteral("lblClientName"))
        ->setText(FieldQString(account_.OpenAccount.Name));
    findChild<QLabel*>(QStringLiteral("lblClientRef"))
        ->setText(FieldQString(account_.OpenAccount.Code));
}

void TfrmMain::UsrManagementActionExecute() {
    using database::PermissionAnswer;
    const PermissionAnswer users = PermissionOf(kUsersPermission);
    // The groups permission is asked only when the users permission is not granted. The kDenied
    // given otherwise is a filler that is not read, since the first branch below is then taken.
    const PermissionAnswer groups = users == PermissionAnswer::kGranted
                                        ? PermissionAnswer::kDenied
                                        : PermissionOf(kUserGroupsPermission);
    if (users == PermissionAnswer::kGranted) {
        // Read before the window opens, so that comparing it with the value after closing reveals
        // a changed admin password. A record that has gone by then gives an empty string, which
        // counts as a change too.
        const std::string before = AdminPasswordForm();
        if (RunUserManagement) {
            RunUserManagement(*this);
        } else {
            ShowUserManagement(false);
        }
        // The generated password left beside the database works no longer.
        if (AdminPasswordForm() != before) {
            // The overload with an error code does not throw, and a file that is already gone is
            // no error, so leaving user management cannot fail here.
            std::error_code ignored;
            std::filesystem::remove(
                environment_.databasePath.parent_path() / database::kAdminPasswordFileName,
                ignored);
        }
    } else if (groups == PermissionAnswer::kGranted) {
        if (RunUserGroupManagement) {
            RunUserGroupManagement(*this);
        } else {
            ShowUserManagement(true);
        }
    } else {
        // Busy wins over denied: with users denied and groups busy the text is the one for busy,
        // because the answer is not yet known.
        const bool busy = users == PermissionAnswer::kBusy || groups == PermissionAnswer::kBusy;
        Show(PermissionRefusalText(busy ? PermissionAnswer::kBusy : PermissionAnswer::kDenied),
             QStringLiteral("Error"), MB_ICONERROR);
    }
}

std::string TfrmMain::AdminPasswordForm() const {
    // Without a session, or without an admin record further down, the result is empty. Two empty
    // results compare equal, so the password file is then left in place.
    if (session_ == nullptr) {
        return {};
    }
    database::CUserHandler users(session_->Connection());
    if (users.SelectByName(database::kAdminUserName) < 1) {
        return {};
    }
    const User& admin = users.Records.front();
    // strnlen stops at the size of the field, so a password that fills it without a closing null
    // is still read within bounds.
    return std::string(admin.Password, strnlen(admin.Password, sizeof(admin.Password)));
}

std::unique_ptr<GUIWrapper::IGUILayer> TfrmMain::MakePlugin(const std::string& tag) {
    return CreatePlugin ? CreatePlugin(tag) : std::make_unique<GUIWrapper::CGUIWrapper>(tag, false);
}

void TfrmMain::BindLanguage() {
    Binder->Bind(pnlMain_);
}

std::optional<int64_t> TfrmMain::ChooseAccount() {
    // An empty result means no account was chosen; the built-in list gives it when it closes with
    // anything but mrOk.
    return ChooseClientAccount ? ChooseClientAccount(*this) : RunClientList();
}

std::optional<std::vector<AccountConfig>> TfrmMain::TakeListedLocations() {
    // The exchange hands the locations over once and leaves nullopt behind. A plain move would
    // leave the optional holding a value, and a later open could take that for a fresh list.
    return std::exchange(listLocations_, std::nullopt);
}

void TfrmMain::SetCaption(const char* label, const QString& text) {
    // The label must be the object name of an existing QLabel below this window, as the found
    // pointer is used directly.
    findChild<QLabel*>(QLatin1String(label))->setText(text);
}

}  // namespace corvane::app
