// The form factory of V90 panels: the V90 status window (owned by the application; without one in
// the context the caller owns it) and the V90 programming pages of the build's page set.
#pragma once

#include "plugin/core/windows/formfactorybase.h"

namespace corvane::plugin {

class V90FormFactory : public FormFactoryBase {
public:
    V90FormFactory(const FormFactoryContext& context, QWidget* mainWindow, PageConstructors pages);

    TfrmPanelStatus* CreatePanelStatus() override;
    IBasicForm* CreateOutputsPage() override;
    IBasicForm* CreateZonesPage() override;
    IBasicForm* CreateKeypadsPage() override;
    IBasicForm* CreateUsersPage() override;
    IBasicForm* CreateReportCodesPage() override;
    IBasicForm* CreateSystemConfigurationPage() override;
    IBasicForm* CreateCommunicationsPage() override;
    IBasicForm* CreateDoorsPage() override;
    IBasicForm* CreateAccessCardsPage() override;
    IBasicForm* CreatePartitionsPage() override;

protected:
    // The pages whose arguments the V40 factory shares.
    TfrmBasic* BuildOutputs(bool v40);
    TfrmBasic* BuildUsers(bool v40);
    TfrmBasic* BuildDoors(const QString& watchedTree);
    TfrmBasic* BuildAccessCards(const QString& watchedTree);
};

}  // namespace corvane::plugin
