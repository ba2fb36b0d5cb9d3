#include "plugin/pages/v90/formzonesv90.h"

namespace corvane::plugin::pages {

TfrmZonesV90::TfrmZonesV90(const PageArguments& arguments, const ZonesRecipe& recipe)
    : ZonesPage(arguments, recipe) {}

PageConstructor ZonesV90PageConstructor(const ZonesRecipe& recipe) {
    return [&recipe](const PageArguments& arguments) -> TfrmBasic* {
        return new TfrmZonesV90(arguments, recipe);
    };
}

namespace {

template <const ZonesRecipe& (*kRecipe)()>
const PageRecipe& ZonesPageOf() {
    static const PageRecipe recipe{[] { return ZonesV90PageConstructor(kRecipe()); },
                                   [] { return ZonesPage::SectionsOf(kRecipe()); }};
    return recipe;
}

}  // namespace

const PageRecipe& ZonesV90Page() {
    return ZonesPageOf<ZonesV90Recipe>();
}
const PageRecipe& ZonesV90260Page() {
    return ZonesPageOf<ZonesV90WithV20OperationsRecipe>();
}
const PageRecipe& ZonesV90240Page() {
    return ZonesPageOf<ZonesV90240Recipe>();
}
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
