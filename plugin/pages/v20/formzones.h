// The zones page of the V20 builds: the V90 design for 8 zones with the V20 operations.
#pragma once

#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/v90/zonespage.h"

namespace corvane::plugin::pages {

class TfrmZones : public ZonesPage {
    Q_OBJECT
public:
    explicit TfrmZones(const PageArguments& arguments);
};

// The recipe a V20 build's row names for this page.
inline constexpr PageRecipeFn& ZonesV20Page = PageRecipeOf<TfrmZones, ZonesV20Recipe>;

}  // namespace corvane::plugin::pages
