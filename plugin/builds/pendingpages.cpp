/*
 * Supplies one shared recipe per pending page kind, each pairing a placeholder constructor with an
 * empty section list, and recognises those recipes later by their address.
 */
#include "plugin/builds/pendingpages.h"

#include "plugin/core/windows/placeholderpage.h"

namespace corvane::plugin::pages {

namespace {

template <PageKind kind>
PageConstructor PendingPageConstructor() {
    // The kind is a template argument, so the lambda captures nothing and each kind gets its own
    // constructor.
    return [](const PageArguments& arguments) -> TfrmBasic* {
        return new PlaceholderPage(arguments, PageTitle(kind));
    };
}

std::vector<pagekit::SectionDecl> PendingPageSections() {
    return {};
}

}  // namespace

const PageRecipe& SystemConfigurationPendingPage() {
    static const PageRecipe recipe{PendingPageConstructor<PageKind::SystemConfiguration>,
                                   PendingPageSections};
    return recipe;
}

const PageRecipe& ZonesPendingPage() {
    static const PageRecipe recipe{PendingPageConstructor<PageKind::Zones>, PendingPageSections};
    return recipe;
}

const PageRecipe& CommunicationsPendingPage() {
    static const PageRecipe recipe{PendingPageConstructor<PageKind::Communications>,
                                   PendingPageSections};
    return recipe;
}

bool Pending(const PageRecipe& recipe) {
    // Compares addresses, not contents: a copy of a pending recipe answers false, so callers must
    // pass on the references returned above.
    return &recipe == &SystemConfigurationPendingPage() || &recipe == &ZonesPendingPage() ||
           &recipe == &CommunicationsPendingPage();
}

}  // namespace corvane::plugin::pages
