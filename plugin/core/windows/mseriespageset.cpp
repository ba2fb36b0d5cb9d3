/*
 * Turns a button name into a page by way of its page kind, along two routes. MSeriesPageMaker
 * returns a function that builds straight from a page set, while MSeriesFactoryPage asks the form
 * factory it is handed. The factory made here keeps one set of page arguments that SetImage fills
 * in and CreatePage passes on.
 */
#include "plugin/core/windows/mseriespageset.h"

#include <cstring>
#include <utility>

namespace corvane::plugin {

namespace {

constexpr std::pair<const char*, PageKind> kMSeriesButtonKinds[] = {
    {"btnSystem", PageKind::SystemConfiguration},
    {"btnZones", PageKind::Zones},
    {"btnOutputs", PageKind::Outputs},
    {"btnUsers", PageKind::Users},
    {"btnComms", PageKind::Communications},
    {"btnReportCodes", PageKind::ReportCodes},
};

}  // namespace

// Compares the characters, not the pointers, and exactly, case included. A null or unlisted name
// gives nullopt, which both page makers turn into a null page.
std::optional<PageKind> MSeriesPageKind(const char* button) {
    for (const auto& [name, kind] : kMSeriesButtonKinds) {
        if (button != nullptr && std::strcmp(button, name) == 0) {
            return kind;
        }
    }
    return std::nullopt;
}

std::function<IBasicForm*(const char* button, const MSeriesPageArguments&)> MSeriesPageMaker(
    PageConstructors pages, const FormFactoryContext& context) {
    // The host arguments are worked out once, here, and held by value with the page set; `context`
    // itself is not captured.
    return [pages = std::move(pages), base = HostPageArguments(context)](
               const char* button, const MSeriesPageArguments& window) -> IBasicForm* {
        const std::optional<PageKind> kind = MSeriesPageKind(button);
        if (!kind) {
            return nullptr;
        }
        // A fresh copy per page, so the owner and image of one call never carry over into the
        // next.
        PageArguments arguments = base;
        arguments.owner = window.owner;
        arguments.image = window.image;
        arguments.imageLength = window.imageLength;
        return BuildFromPageSet(pages, *kind, arguments);
    };
}

namespace {

class MSeriesFormFactory final : public IFormFactory {
public:
    MSeriesFormFactory(const FormFactoryContext& context, QWidget* mainWindow,
                       PageConstructors pages, PanelStatusConstructor status)
        : base_(HostPageArguments(context)), pages_(std::move(pages)), status_(std::move(status)) {
        base_.owner = mainWindow;
    }

    IPanelStatusWindow* CreatePanelStatus() override {
        return status_ ? status_(base_.owner) : nullptr;
    }
    IBasicForm* CreatePage(PageKind kind) override { return BuildFromPageSet(pages_, kind, base_); }
    // Keeps the pointer, not the bytes. CreatePage hands over base_ as it stands, so this has to
    // come before the pages that need the image.
    void SetImage(uint8_t* image, uint32_t length) override {
        base_.image = image;
        base_.imageLength = length;
    }
    void SetDorvoBlock(uint8_t* /*block*/, uint32_t /*length*/) override {}
    void SetSkyra2Block(uint8_t* /*block*/, uint32_t /*length*/) override {}

private:
    PageArguments base_;
    PageConstructors pages_;
    PanelStatusConstructor status_;
};

}  // namespace

std::unique_ptr<IFormFactory> CreateMSeriesFormFactory(const QString& /*panelName*/,
                                                       const FormFactoryContext& context,
                                                       QWidget* mainWindow, PageConstructors pages,
                                                       PanelStatusConstructor status) {
    return std::make_unique<MSeriesFormFactory>(context, mainWindow, std::move(pages),
                                                std::move(status));
}

// Only the factory is taken from `arguments`; owner and image are those the factory already holds.
IBasicForm* MSeriesFactoryPage(const char* button, const MSeriesPageArguments& arguments) {
    const std::optional<PageKind> kind = MSeriesPageKind(button);
    if (!kind || arguments.factory == nullptr) {
        return nullptr;
    }
    return arguments.factory->CreatePage(*kind);
}

}  // namespace corvane::plugin
