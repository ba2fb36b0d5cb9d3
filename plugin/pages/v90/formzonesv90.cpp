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

}  // namespace corvane::plugin::pages
