// The system configuration page of the V20 builds: the V90 design without location 9, with only
// the first extra global option and an AC fail delay of at least one minute.
#pragma once

#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/v90/formsystemconfigurationv90.h"

namespace corvane::plugin::pages {

const SystemConfigurationRecipe& SystemConfigurationV20Recipe();

class TfrmSystemConfiguration : public SystemConfigurationPage {
    Q_OBJECT
public:
    explicit TfrmSystemConfiguration(const PageArguments& arguments);
};

// The recipe a V20 build's row names for this page.
inline constexpr PageRecipeFn& SystemConfigurationV20Page =
    PageRecipeOf<TfrmSystemConfiguration, SystemConfigurationV20Recipe>;

}  // namespace corvane::plugin::pages
