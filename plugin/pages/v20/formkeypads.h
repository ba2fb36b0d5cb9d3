// The keypads page of the V20 builds: the V90 design with six keypad options (option 6 on bit 7 of
// the option byte) and zone lists of the V20's 8 zones.
#pragma once

#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/v90/formkeypadsv90.h"

namespace corvane::plugin::pages {

const KeypadsRecipe& KeypadsV20Recipe();

class TfrmKeypads : public KeypadsPage {
    Q_OBJECT
public:
    explicit TfrmKeypads(const PageArguments& arguments);
};

// The recipe a V20 build's row names for this page.
inline constexpr PageRecipeFn& KeypadsV20Page = PageRecipeOf<TfrmKeypads, KeypadsV20Recipe>;

}  // namespace corvane::plugin::pages
