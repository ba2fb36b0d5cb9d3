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

PageConstructor PartitionsV20PageConstructor();
// The recipe a V20 build's row names for this page.
const PageRecipe& PartitionsV20Page();

}  // namespace corvane::plugin::pages
