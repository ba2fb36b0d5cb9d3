// The programmable outputs page of the V90 plug-in (and, cut by the V40 factory, of the V40): every
// output group, every output number, 64 zones and the switch mapping.
#pragma once

#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/outputs/programmableoutputspage.h"

namespace corvane::plugin::pages {

class TfrmProgrammableOutputsV90 : public ProgrammableOutputsPage {
    Q_OBJECT
public:
    explicit TfrmProgrammableOutputsV90(const PageArguments& arguments);
};

// The page constructor a build's page set holds for its outputs page.
PageConstructor ProgrammableOutputsV90PageConstructor();
// The recipe a build's row names for this page.
const PageRecipe& ProgrammableOutputsV90Page();

}  // namespace corvane::plugin::pages
