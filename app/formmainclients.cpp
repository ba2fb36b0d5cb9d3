// The main window's way into the client list, the template windows and user management: each
// window gets the database, the permission check and the audit trail as plain inputs.
#include <QDateTime>
#include <algorithm>
#include <chrono>

#include "app/accountwizardlaunch.h"
#include "app/audittrail.h"
#include "app/formclientmanagement.h"
#include "app/formmain.h"
#include "app/formmaintaintemplates.h"
#include "app/formsavetemplate.h"
#include "app/formusermanagement.h"
#include "app/templatestore.h"
#include "common/gui/messageboxflags.h"
#include "common/security/passwords.h"
#include "common/windows/modalresult.h"
#include "database/qfieldtext.h"

namespace corvane::app {

std::optional<int64_t> TfrmMain::RunClientList() {
    // The hooks capture this window, which outlives the list because the list is a local object
    // run modally below.
    ClientListHooks hooks;
    hooks.permission = [this](const char* key) { return PermissionOf(key); };
    hooks.audit = [this](const QString& line) { LogAction(kUserLine, line); };
    hooks.newAccount = [this](QWidget* owner) {
        // The hook's outcome is not known here, so the list is told true in every case. The
        // built-in wizard reports its own result and gets the list's widget as owner.
        if (RunNewAccount) {
            RunNewAccount(*this);
            return true;
        }
        return RunNewAccountWizardOver(*this, owner);
    };
    hooks.editAccount = [this](QWidget* owner, const Account& account) {
        if (RunEditAccount) {
            // The hook takes an account it may change, while the list passes a constant one.
            // Changes to this copy are not handed back; only the hook's result is.
            Account edited = account;
            return RunEditAccount(*this, edited);
        }
        return RunStoredAccountWizard(*this, owner, account);
    };
    TfrmClientManagement list(session_->Connection(), std::move(hooks), this);
    // Leaving here keeps listLocations_ untouched, so only a confirmed choice puts locations there
    // for TakeListedLocations.
    if (list.exec() != windows::mrOk) {
        return std::nullopt;
    }
    // The locations the list's Open has read: the open takes them instead of reading them again.
    listLocations_ = std::move(list.accountConfigHandler().Records);
    return list.SelectedSeq();
}

void TfrmMain::TemplateSaveActionExecute() {
    if (session_ == nullptr || !CheckPermission(kTemplatesPermission)) {
        return;
    }
    OpenAccountState& open = account_;
    // Brings PanelData up to date from the plug-in, so that the template holds the current values.
    // The length is the smaller of the two sizes: with 300 locations and 256 bytes, 256 are asked
    // for and the buffer is not overrun.
    if (GuiWrapper != nullptr && !open.PanelData.empty()) {
        GuiWrapper->GetCurrentData(
            open.PanelData.data(),
            int32_t(std::min<std::size_t>(open.Locations.size(), open.PanelData.size())));
    }
    // Without an image there is nothing to save, so the name dialog is not even shown.
    if (open.PanelData.empty()) {
        return;
    }
    TfrmSaveTemplate dialog(this);
    if (dialog.exec() != windows::mrOk) {
        return;
    }
    TemplateSaveInput input;
    input.panelSeq = open.OpenAccount.Panels_Seq;
    input.firmware = database::FieldQString(open.OpenAccount.Firmware);
    input.name = dialog.txtName()->text();
    input.description = dialog.txtDescription()->text();
    input.comment = dialog.mmoComment()->toPlainText();
    // The clock's time is cut to whole milliseconds for Qt and turned into local time before the
    // date is taken. At 23:30 UTC in a zone one hour ahead, the template gets the next day's date.
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(
        ClockOf(environment_).WallNow().time_since_epoch());
    input.dateCreated = QDateTime::fromMSecsSinceEpoch(sinceEpoch.count())
                            .toLocalTime()
                            .date()
                            .toString(QLatin1String(kTemplateDateFormat));
    // The input points at the open account's own vectors instead of copying them, so they must
    // stay in place until SaveTemplate has returned.
    input.locations = &open.Locations;
    input.image = &open.PanelData;
    try {
        // The audit line follows the save, so a TemplateError skips it and the trail does not name
        // a template that was not stored. Input and open are captured by reference, so the work
        // has to finish before this method returns.
        RunWhileBusy(true, [this, &input, &open] {
            SaveTemplate(session_->Connection(), input);
            LogAction(kUserLine, AccountAuditText(QStringLiteral("Saved template ") + input.name +
                                                      QStringLiteral(" from account "),
                                                  open.OpenAccount));
        });
    } catch (const TemplateError& error) {
        Show(QString::fromUtf8(error.what()), QStringLiteral("Error"), MB_ICONWARNING);
    }
}

void TfrmMain::TemplateMaintActionExecute() {
    // Only the session is checked here. The window opens without a permission question and asks
    // through the hook when Edit or Remove is used.
    if (session_ == nullptr) {
        return;
    }
    TemplateWindowHooks hooks;
    hooks.permission = [this](const char* key) { return PermissionOf(key); };
    hooks.audit = [this](const QString& line) { LogAction(kUserLine, line); };
    // The main window is passed twice: as the owner of the template window and as the owner of the
    // edit dialog opened from it.
    TfrmMaintainTemplates window(session_->Connection(), std::move(hooks), this, this);
    window.exec();
}

void TfrmMain::ShowUserManagement(bool groupsOnly) {
    if (session_ == nullptr) {
        return;
    }
    UserManagementContext context;
    // The connection has to be set first, because loading the actor on the next line reads it from
    // the context.
    context.connection = session_->Connection();
    // The actor is loaded at each opening, so the window works with the current user's stored data
    // as of now.
    context.actor = LoadUserActor(context.connection, CurrentUser);
    context.audit = [this](const QString& line) { LogAction(kUserLine, line); };
    context.hash = [](std::string_view password) { return security::HashPassword(password); };
    context.print = [this](const QString& title, const QString& subTitle, QTreeWidget& list) {
        PrintListView(title, subTitle, list);
    };
    // The context is moved into the window, hooks included, and must not be used after that. Each
    // branch moves it once.
    if (groupsOnly) {
        TfrmUserGroupManagement window(std::move(context), this);
        window.exec();
    } else {
        TfrmUserManagement window(std::move(context), this);
        window.exec();
    }
}

}  // namespace corvane::app
