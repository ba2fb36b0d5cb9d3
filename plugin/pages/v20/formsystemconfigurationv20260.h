// The system configuration page of the V20 builds 2.60 and 2.50: the V90 page's store and load
// (location 19 written from a cleared buffer, location 9 included) over the V20 form of the
// build, whose AC fail delay is at least one minute and whose options 2 and 16 of location 19 are
// shown disabled. The 2.50 form has no options 4 to 6 of location 19.
#pragma once

#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/v90/formsystemconfigurationv90.h"

namespace corvane::plugin::pages {

const SystemConfigurationRecipe& SystemConfigurationV20260Recipe();
const SystemConfigurationRecipe& SystemConfigurationV20250Recipe();

class TfrmSystemConfigurationV20260 : public SystemConfigurationPage {
    Q_OBJECT
public:
    TfrmSystemConfigurationV20260(const PageArguments& arguments,
                                  const SystemConfigurationRecipe& recipe);
};

// The recipes a V20 build's row names for this page.
inline constexpr PageRecipeFn& SystemConfigurationV20260Page =
    PageRecipeOf<TfrmSystemConfigurationV20260, SystemConfigurationV20260Recipe>;
inline constexpr PageRecipeFn& SystemConfigurationV20250Page =
    PageRecipeOf<TfrmSystemConfigurationV20260, SystemConfigurationV20250Recipe>;

}  // namespace corvane::plugin::pages
