#include "plugin/pages/v90/formzonesv90.h"

namespace corvane::plugin::pages {

TfrmZonesV90::TfrmZonesV90(const PageArguments& arguments, const ZonesRecipe& recipe)
    : ZonesPage(arguments, recipe) {}

PageConstructor ZonesV90PageConstructor(const ZonesRecipe& recipe) {
    return [&recipe](const PageArguments& arguments) -> TfrmBasic* {
        return new TfrmZonesV90(arguments, recipe);
    };
}

const PageRecipe& ZonesV90Page() {
    static const PageRecipe recipe{[] { return ZonesV90PageConstructor(); },
                                   [] { return ZonesPage::SectionsOf(ZonesV90Recipe()); }};
    return recipe;
}

const PageRecipe& ZonesV90260Page() {
    static const PageRecipe recipe{
        [] { return ZonesV90PageConstructor(ZonesV90WithV20OperationsRecipe()); },
        [] { return ZonesPage::SectionsOf(ZonesV90WithV20OperationsRecipe()); }};
    return recipe;
}

const PageRecipe& ZonesV90240Page() {
    static const PageRecipe recipe{[] { return ZonesV90PageConstructor(ZonesV90240Recipe()); },
                                   [] { return ZonesPage::SectionsOf(ZonesV90240Recipe()); }};
    return recipe;
}

namespace {

template <const ZonesRecipe& (*kRecipe)()>
const PageRecipe& ZonesPageOf() {
    static const PageRecipe recipe{[] { return ZonesV90PageConstructor(kRecipe()); },
                                   [] { return ZonesPage::SectionsOf(kRecipe()); }};
    return recipe;
}

}  // namespace

const PageRecipe& ZonesV90210Page() {
    return ZonesPageOf<ZonesV90210Recipe>();
}
const PageRecipe& ZonesV90200Page() {
    return ZonesPageOf<ZonesV90200Recipe>();
}
const PageRecipe& ZonesV90108Page() {
    return ZonesPageOf<ZonesV90108Recipe>();
}

}  // namespace corvane::plugin::pages
