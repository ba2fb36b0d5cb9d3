#include "plugin/pages/v90/formzonesv90.h"

namespace corvane::plugin::pages {

TfrmZonesV90::TfrmZonesV90(const PageArguments& arguments, const ZonesRecipe& recipe)
    : ZonesPage(arguments, recipe) {}

PageConstructor ZonesV90PageConstructor(const ZonesRecipe& recipe) {
    return [&recipe](const PageArguments& arguments) -> TfrmBasic* {
        return new TfrmZonesV90(arguments, recipe);
    };
}

}  // namespace corvane::plugin::pages
