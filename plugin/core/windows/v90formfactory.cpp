#include "plugin/core/windows/v90formfactory.h"

#include "plugin/core/windows/formpanelstatus.h"

namespace corvane::plugin {

V90FormFactory::V90FormFactory(const FormFactoryContext& context, QWidget* mainWindow,
                               PageConstructors pages)
    : FormFactoryBase(context, mainWindow, std::move(pages)) {}

TfrmPanelStatus* V90FormFactory::CreatePanelStatus() {
    return new TfrmPanelStatus(Context().application);
}

TfrmBasic* V90FormFactory::BuildOutputs(bool v40) {
    PageArguments arguments = ImageArguments();
    arguments.v40 = v40;
    return Build(PageKind::Outputs, arguments, QStringLiteral("lstOutputProperties"));
}

TfrmBasic* V90FormFactory::BuildUsers(bool v40) {
    PageArguments arguments = ImageArguments();
    arguments.accountHandler = Context().accountHandler;
    arguments.account = Context().account;
    arguments.v40 = v40;
    arguments.hostSkyra2Block = Context().hostSkyra2Block;
    return Build(PageKind::Users, arguments, QStringLiteral("lstUserCodes"));
}

TfrmBasic* V90FormFactory::BuildDoors(const QString& watchedTree) {
    PageArguments arguments = ImageArguments();
    arguments.dorvoBlock = DorvoBlock();
    arguments.dorvoLength = kDorvoBlockLength;
    arguments.doorCount = kDoorCount;
    return Build(PageKind::Doors, arguments, watchedTree);
}

TfrmBasic* V90FormFactory::BuildAccessCards(const QString& watchedTree) {
    PageArguments arguments = ImageArguments();
    arguments.dorvoBlock = DorvoBlock();
    arguments.dorvoLength = kDorvoBlockLength;
    arguments.accessLevelHandler = Context().accessLevelHandler;
    arguments.cardHandler = Context().cardHandler;
    arguments.account = Context().account;
    return Build(PageKind::AccessCards, arguments, watchedTree);
}

IBasicForm* V90FormFactory::CreateOutputsPage() {
    return BuildOutputs(false);
}

IBasicForm* V90FormFactory::CreateZonesPage() {
    return Build(PageKind::Zones, ImageArguments(), QStringLiteral("lstZones"));
}

IBasicForm* V90FormFactory::CreateKeypadsPage() {
    return Build(PageKind::Keypads, ImageArguments(), QStringLiteral("lstKeypadOptions"));
}

IBasicForm* V90FormFactory::CreateUsersPage() {
    return BuildUsers(false);
}

IBasicForm* V90FormFactory::CreateReportCodesPage() {
    return Build(PageKind::ReportCodes, ImageArguments(), QStringLiteral("lstReportCodeZones"));
}

IBasicForm* V90FormFactory::CreateSystemConfigurationPage() {
    return Build(PageKind::SystemConfiguration, ImageArguments(), QString());
}

IBasicForm* V90FormFactory::CreateCommunicationsPage() {
    return Build(PageKind::Communications, ImageArguments(), QString());
}

IBasicForm* V90FormFactory::CreateDoorsPage() {
    return BuildDoors(QStringLiteral("lstDoorOptions"));
}

IBasicForm* V90FormFactory::CreateAccessCardsPage() {
    return BuildAccessCards(QStringLiteral("lstDoorCards"));
}

IBasicForm* V90FormFactory::CreatePartitionsPage() {
    return Build(PageKind::Partitions, ImageArguments(), QStringLiteral("lstPartitionOptions"));
}

}  // namespace corvane::plugin
