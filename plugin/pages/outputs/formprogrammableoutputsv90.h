// The programmable outputs page of the V90 plug-in (and, cut by the V40 factory, of the V40): every
// output group, every output number, 64 zones and the switch mapping.
#pragma once

#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/outputs/programmableoutputspage.h"

namespace corvane::plugin::pages {

class TfrmProgrammableOutputsV90 : public ProgrammableOutputsPage {
    Q_OBJECT
public:
    explicit TfrmProgrammableOutputsV90(
        const PageArguments& arguments,
        const outputs::OutputsDesign& design = outputs::V90OutputsDesign());
};

// The page constructor a build's page set holds for its outputs page.
PageConstructor ProgrammableOutputsV90PageConstructor(
    const outputs::OutputsDesign& design = outputs::V90OutputsDesign());
// The recipe a build's row names for this page.
const PageRecipe& ProgrammableOutputsV90Page();
// The 2.70 build's page: no switch mapping.
const PageRecipe& ProgrammableOutputsV90270Page();
// The 2.60 and 2.50 builds' page: no hubs, outputs up to 41, 30 global events.
const PageRecipe& ProgrammableOutputsV90260Page();
// The 2.40 build's page: as 2.60 without the output expanders.
const PageRecipe& ProgrammableOutputsV90240Page();

}  // namespace corvane::plugin::pages
