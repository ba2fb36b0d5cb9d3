#include "plugin/m360/m360pages.h"

#include "plugin/m360/m360communicationspage.h"
#include "plugin/m360/m360outputspage.h"
#include "plugin/m360/m360reportcodespage.h"
#include "plugin/m360/m360sections.h"
#include "plugin/m360/m360systempage.h"
#include "plugin/m360/m360userspage.h"
#include "plugin/m360/m360zonespage.h"

namespace corvane::plugin::m360 {

namespace {

template <typename Page>
TfrmBasic* PageMaker(const PageArguments& arguments) {
    return new Page(arguments);
}

class M360FormFactory final : public IFormFactory {
public:
    M360FormFactory(const FormFactoryContext& context, QWidget* mainWindow, PageConstructors pages)
        : context_(context), mainWindow_(mainWindow), pages_(std::move(pages)) {}

    TfrmPanelStatus* CreatePanelStatus() override { return nullptr; }
    IBasicForm* CreateOutputsPage() override { return Create(PageKind::Outputs); }
    IBasicForm* CreateZonesPage() override { return Create(PageKind::Zones); }
    IBasicForm* CreateKeypadsPage() override { return nullptr; }
    IBasicForm* CreateUsersPage() override { return Create(PageKind::Users); }
    IBasicForm* CreateReportCodesPage() override { return Create(PageKind::ReportCodes); }
    IBasicForm* CreateSystemConfigurationPage() override {
        return Create(PageKind::SystemConfiguration);
    }
    IBasicForm* CreateCommunicationsPage() override { return Create(PageKind::Communications); }
    IBasicForm* CreateDoorsPage() override { return nullptr; }
    IBasicForm* CreateAccessCardsPage() override { return nullptr; }
    IBasicForm* CreatePartitionsPage() override { return nullptr; }
    void SetImage(uint8_t* image, uint32_t length) override {
        image_ = image;
        imageLength_ = length;
    }
    void SetDorvoBlock(uint8_t* /*block*/, uint32_t /*length*/) override {}
    void SetSkyra2Block(uint8_t* /*block*/, uint32_t /*length*/) override {}

private:
    IBasicForm* Create(PageKind kind) {
        const auto recipe = pages_.find(kind);
        if (recipe == pages_.end() || !recipe->second) {
            return nullptr;
        }
        PageArguments arguments;
        arguments.owner = mainWindow_;
        arguments.image = image_;
        arguments.imageLength = imageLength_;
        arguments.rows = context_.rows;
        if (context_.settings != nullptr) {
            arguments.settings = *context_.settings;
        }
        arguments.accountHandler = context_.accountHandler;
        arguments.account = context_.account;
        return recipe->second(arguments);
    }

    FormFactoryContext context_;
    QWidget* mainWindow_;
    PageConstructors pages_;
    uint8_t* image_ = nullptr;
    uint32_t imageLength_ = 0;
};

}  // namespace

PageConstructors Pages() {
    return {
        {PageKind::SystemConfiguration, PageMaker<TfrmSystemConfiguration>},
        {PageKind::Zones, PageMaker<TfrmZones>},
        {PageKind::Outputs, PageMaker<TfrmProgrammableOutputs>},
        {PageKind::Users, PageMaker<TfrmUsers>},
        {PageKind::ReportCodes, PageMaker<TfrmReportCodes>},
        {PageKind::Communications, PageMaker<TfrmCommunications>},
    };
}

std::unique_ptr<IFormFactory> CreateM360FormFactory(const QString& /*panelName*/,
                                                    const FormFactoryContext& context,
                                                    QWidget* mainWindow, PageConstructors pages) {
    return std::make_unique<M360FormFactory>(context, mainWindow, std::move(pages));
}

}  // namespace corvane::plugin::m360
