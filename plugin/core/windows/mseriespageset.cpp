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
    PageArguments base;
    base.rows = context.rows;
    if (context.settings != nullptr) {
        base.settings = *context.settings;
    }
    base.accountHandler = context.accountHandler;
    base.account = context.account;
    return [pages = std::move(pages), base](const char* button,
                                            const MSeriesPageArguments& window) -> IBasicForm* {
        const std::optional<PageKind> kind = MSeriesPageKind(button);
        const auto constructor = kind ? pages.find(*kind) : pages.end();
        if (constructor == pages.end() || !constructor->second) {
            return nullptr;
        }
        PageArguments arguments = base;
        arguments.owner = window.owner;
        arguments.image = window.image;
        arguments.imageLength = window.imageLength;
        return constructor->second(arguments);
    };
}

}  // namespace corvane::plugin
