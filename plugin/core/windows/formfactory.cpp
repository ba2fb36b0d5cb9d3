/*
 * Gathers the host's data into page arguments and looks up the constructor that builds a page from
 * them.
 */
#include "plugin/core/windows/formfactory.h"

namespace corvane::plugin {

// Fields not set here, such as the owner, image and blocks, keep their defaults for the caller to
// fill in.
PageArguments HostPageArguments(const FormFactoryContext& context) {
    PageArguments arguments;
    arguments.rows = context.rows;
    if (context.settings != nullptr) {
        arguments.settings = *context.settings;
    }
    arguments.accountHandler = context.accountHandler;
    arguments.account = context.account;
    return arguments;
}

TfrmBasic* BuildFromPageSet(const PageConstructors& pages, PageKind kind,
                            const PageArguments& arguments) {
    const auto found = pages.find(kind);
    // An entry holding an empty function counts as absent, because calling it would throw
    // std::bad_function_call.
    if (found == pages.end() || !found->second) {
        return nullptr;
    }
    return found->second(arguments);
}

}  // namespace corvane::plugin
