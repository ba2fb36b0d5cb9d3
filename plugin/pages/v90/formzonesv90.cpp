/*
 * Builds the zones page by passing its arguments and recipe straight to ZonesPage.
 */
#include "plugin/pages/v90/formzonesv90.h"

namespace corvane::plugin::pages {

TfrmZonesV90::TfrmZonesV90(const PageArguments& arguments, const ZonesRecipe& recipe)
    : ZonesPage(arguments, recipe) {}

}  // namespace corvane::plugin::pages
