// The partitions page of the V20 builds: the V90 design under its own names, where no option
// change selects the options tab for a partial transfer.
#pragma once

#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/v90/formpartitionsv90.h"

namespace corvane::plugin::pages {

const PartitionsRecipe& PartitionsV20Recipe();

class TfrmPartitions : public PartitionsPage {
    Q_OBJECT
public:
    explicit TfrmPartitions(const PageArguments& arguments);
};

// The recipe a V20 build's row names for this page.
inline constexpr PageRecipeFn& PartitionsV20Page =
    PageRecipeOf<TfrmPartitions, PartitionsV20Recipe>;

}  // namespace corvane::plugin::pages
