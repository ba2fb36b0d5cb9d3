/*
 * Runs the account wizard for the main window and the client list. Each entry point gives up
 * without a database session, then builds a wizard on the stack from the session's connection and
 * path plus callbacks into the main window. Editing the open account loads its record before the
 * wizard shows and copies the fields back only after OK.
 */
#include "app/accountwizardlaunch.h"

#include "app/audittrail.h"
#include "app/formmain.h"
#include "app/formnewclientacc.h"
#include "common/windows/modalresult.h"

namespace corvane::app {
namespace {

// Uses the session unchecked, so callers test it for null first. The lambdas hold the main window
// by reference and look up the open account when they are called, so the wizard sees its current
// state and must not outlive the window.
NewClientAccountServices ServicesOf(TfrmMain& main) {
    NewClientAccountServices services;
    services.connection = main.Session()->Connection();
    services.databasePath = main.Session()->Path().string();
    services.logAction = [&main](const QString& text) { main.LogAction(kUserLine, text); };
    // Gives 0 when no account is open.
    services.openAccountSeq = [&main] {
        const OpenAccountState& open = main.AccountState();
        return open.IsOpen() ? open.OpenAccount.Seq : int64_t{0};
    };
    services.openAccountConnected = [&main] { return main.AccountState().IsConnected(); };
    services.closeOpenAccount = [&main] { main.CloseClientAccount(); };
    return services;
}

}  // namespace

void RunNewAccountWizard(TfrmMain& main) {
    if (main.Session() == nullptr) {
        return;
    }
    TfrmNewClientAccount wizard(&main, ServicesOf(main));
    wizard.ShowNew();
}

bool RunEditAccountWizard(TfrmMain& main) {
    if (main.Session() == nullptr) {
        return false;
    }
    TfrmNewClientAccount wizard(&main, ServicesOf(main));
    wizard.LoadAccount(main.AccountState().OpenAccount);
    if (wizard.ShowEdit() != windows::mrOk) {
        return false;
    }
    // In place: the plug-in holds a pointer to the open account's record.
    wizard.GetAccount(main.AccountState().OpenAccount);
    return true;
}

bool RunNewAccountWizardOver(TfrmMain& main, QWidget* owner) {
    if (main.Session() == nullptr) {
        return false;
    }
    TfrmNewClientAccount wizard(owner, ServicesOf(main));
    return wizard.ShowNew() == windows::mrOk;
}

bool RunStoredAccountWizard(TfrmMain& main, QWidget* owner, const Account& account) {
    if (main.Session() == nullptr) {
        return false;
    }
    TfrmNewClientAccount wizard(owner, ServicesOf(main));
    wizard.LoadAccount(account);
    return wizard.ShowEdit() == windows::mrOk;
}

}  // namespace corvane::app
