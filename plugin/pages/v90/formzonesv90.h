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

// The recipes a build's row names for this page.
inline constexpr PageRecipeFn& ZonesV90Page = PageRecipeOf<TfrmZonesV90, ZonesV90Recipe>;
// The 2.60 page, run again by the older builds: the V20 operations on the form without the newer
// wireless options.
inline constexpr PageRecipeFn& ZonesV90260Page =
    PageRecipeOf<TfrmZonesV90, ZonesV90WithV20OperationsRecipe>;
// The 2.40 page, run again by 2.30: the 2.60 page without the zone-output option.
inline constexpr PageRecipeFn& ZonesV90240Page = PageRecipeOf<TfrmZonesV90, ZonesV90240Recipe>;
// The 2.10 page: the 2.40 page on the form with the older page-control name.
inline constexpr PageRecipeFn& ZonesV90210Page = PageRecipeOf<TfrmZonesV90, ZonesV90210Recipe>;
// The 2.00 page, with wireless, and the 1.08 page (also 1.06 and 1.05), without.
inline constexpr PageRecipeFn& ZonesV90200Page = PageRecipeOf<TfrmZonesV90, ZonesV90200Recipe>;
inline constexpr PageRecipeFn& ZonesV90108Page = PageRecipeOf<TfrmZonesV90, ZonesV90108Recipe>;

}  // namespace corvane::plugin::pages
