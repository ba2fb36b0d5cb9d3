// The zones page of the V90 plug-in (and, cut to 16 zones, of the V40).
#pragma once

#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/v90/zonespage.h"

namespace corvane::plugin::pages {

class TfrmZonesV90 : public ZonesPage {
    Q_OBJECT
public:
    explicit TfrmZonesV90(const PageArguments& arguments,
                          const ZonesRecipe& recipe = ZonesV90Recipe());
};

// The page constructor a build's page set holds for its zones page.
PageConstructor ZonesV90PageConstructor(const ZonesRecipe& recipe = ZonesV90Recipe());
// The recipes a build's row names for this page.
const PageRecipe& ZonesV90Page();
// The 2.60 page, run again by the older builds: the V20 operations on the form without the newer
// wireless options.
const PageRecipe& ZonesV90260Page();
// The 2.40 page, run again by 2.30: the 2.60 page without the zone-output option.
const PageRecipe& ZonesV90240Page();
// The 2.10 page: the 2.40 page on the form with the older page-control name.
const PageRecipe& ZonesV90210Page();
// The 2.00 page, with wireless, and the 1.08 page (also 1.06 and 1.05), without.
const PageRecipe& ZonesV90200Page();
const PageRecipe& ZonesV90108Page();

}  // namespace corvane::plugin::pages
