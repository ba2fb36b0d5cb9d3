/*
 * Constructs the shared zones page with the V20 zones recipe.
 */
#include "plugin/pages/v20/formzones.h"

namespace corvane::plugin::pages {

TfrmZones::TfrmZones(const PageArguments& arguments) : ZonesPage(arguments, ZonesV20Recipe()) {}

}  // namespace corvane::plugin::pages
