#include "plugin/pages/v20/formzones.h"

namespace corvane::plugin::pages {

TfrmZones::TfrmZones(const PageArguments& arguments) : ZonesPage(arguments, ZonesV20Recipe()) {}

PageConstructor ZonesV20PageConstructor() {
    return [](const PageArguments& arguments) -> TfrmBasic* { return new TfrmZones(arguments); };
}

const PageRecipe& ZonesV20Page() {
    static const PageRecipe recipe{[] { return ZonesV20PageConstructor(); },
                                   [] { return ZonesPage::SectionsOf(ZonesV20Recipe()); }};
    return recipe;
}

}  // namespace corvane::plugin::pages
