#include "plugin/core/windows/v20formfactory.h"

#include "plugin/core/windows/formpanelstatusvariants.h"

namespace corvane::plugin {

V20FormFactory::V20FormFactory(const FormFactoryContext& context, QWidget* mainWindow,
                               PageConstructors pages)
    : FormFactoryBase(context, mainWindow, std::move(pages)) {}

TfrmPanelStatus* V20FormFactory::CreatePanelStatus() {
    return new TfrmPanelStatusV20(Owner());
}

IBasicForm* V20FormFactory::CreateOutputsPage() {
    return Build(PageKind::Outputs, ImageArguments(), QStringLiteral("lstOutputProperties"));
}

IBasicForm* V20FormFactory::CreateZonesPage() {
    return Build(PageKind::Zones, ImageArguments(), QStringLiteral("lstZones"));
}

IBasicForm* V20FormFactory::CreateKeypadsPage() {
    return Build(PageKind::Keypads, ImageArguments(), QStringLiteral("lstKeypadOptions"));
}

IBasicForm* V20FormFactory::CreateUsersPage() {
    PageArguments arguments = ImageArguments();
    arguments.accountHandler = Context().accountHandler;
    arguments.account = Context().account;
    return Build(PageKind::Users, arguments, QStringLiteral("lstUserCodes"));
}

IBasicForm* V20FormFactory::CreateReportCodesPage() {
    return Build(PageKind::ReportCodes, ImageArguments(), QStringLiteral("lstReportCodeZones"));
}

IBasicForm* V20FormFactory::CreateSystemConfigurationPage() {
    return Build(PageKind::SystemConfiguration, ImageArguments(), QString());
}

IBasicForm* V20FormFactory::CreateCommunicationsPage() {
    return Build(PageKind::Communications, ImageArguments(), QString());
}

IBasicForm* V20FormFactory::CreateDoorsPage() {
    PageArguments arguments = ImageArguments();
    arguments.dorvoBlock = DorvoBlock();
    arguments.dorvoLength = DorvoLength();
    arguments.doorCount = kDoorCount;
    return Build(PageKind::Doors, arguments, QString());
}

IBasicForm* V20FormFactory::CreateAccessCardsPage() {
    PageArguments arguments = ImageArguments();
    arguments.dorvoBlock = DorvoBlock();
    arguments.dorvoLength = DorvoLength();
    arguments.accessLevelHandler = Context().accessLevelHandler;
    arguments.cardHandler = Context().cardHandler;
    arguments.account = Context().account;
    return Build(PageKind::AccessCards, arguments, QString());
}

IBasicForm* V20FormFactory::CreatePartitionsPage() {
    return Build(PageKind::Partitions, ImageArguments(), QStringLiteral("lstPartitionOptions"));
}

}  // namespace corvane::plugin
