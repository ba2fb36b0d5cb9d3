#include "app/accountwizardlaunch.h"

#include "app/audittrail.h"
#include "app/formmain.h"
#include "app/formnewclientacc.h"
#include "common/windows/modalresult.h"

namespace corvane::app {
namespace {

NewClientAccountServices ServicesOf(TfrmMain& main) {
    NewClientAccountServices services;
    services.connection = main.Session()->Connection();
    services.databasePath = main.Session()->Path().string();
    services.logAction = [&main](const QString& text) { main.LogAction(kUserLine, text); };
    services.openAccountSeq = [&main] {
        return main.SessionState == kNoAccount ? int64_t{0} : main.OpenAccount.Seq;
    };
    services.openAccountConnected = [&main] { return main.PanelConnected; };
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
    wizard.LoadAccount(main.OpenAccount);
    if (wizard.ShowEdit() != windows::mrOk) {
        return false;
    }
    wizard.GetAccount(main.OpenAccount);
    return true;
}

}  // namespace corvane::app
