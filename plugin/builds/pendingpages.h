// Page recipes for the page kinds whose variant of an older build is not built yet, where no
// existing variant fits that build's layout (each would read and write locations the firmware
// lacks). The page shows a placeholder that says which page it stands for; it moves no data and
// carries no partial-transfer sections, so the account's bytes of that page travel unchanged.
#pragma once

#include "plugin/pages/kit/pagerecipe.h"

namespace corvane::plugin::pages {

const PageRecipe& SystemConfigurationPendingPage();
const PageRecipe& ZonesPendingPage();
const PageRecipe& CommunicationsPendingPage();

// Whether `recipe` is one of the pending recipes above.
bool Pending(const PageRecipe& recipe);

}  // namespace corvane::plugin::pages
