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

// The recipe a build's row names for this page.
inline constexpr PageRecipeFn& ProgrammableOutputsV90Page =
    PageRecipeOf<TfrmProgrammableOutputsV90, outputs::V90OutputsDesign>;
// The 2.70 build's page: no switch mapping.
inline constexpr PageRecipeFn& ProgrammableOutputsV90270Page =
    PageRecipeOf<TfrmProgrammableOutputsV90, outputs::V90270OutputsDesign>;
// The 2.60 and 2.50 builds' page: no hubs, outputs up to 41, 30 global events.
inline constexpr PageRecipeFn& ProgrammableOutputsV90260Page =
    PageRecipeOf<TfrmProgrammableOutputsV90, outputs::V90260OutputsDesign>;
// The 2.40 build's page: as 2.60 without the output expanders.
inline constexpr PageRecipeFn& ProgrammableOutputsV90240Page =
    PageRecipeOf<TfrmProgrammableOutputsV90, outputs::V90240OutputsDesign>;
// The 2.30 build's page: as 2.40 with 24 global events.
inline constexpr PageRecipeFn& ProgrammableOutputsV90230Page =
    PageRecipeOf<TfrmProgrammableOutputsV90, outputs::V90230OutputsDesign>;
// The 2.10 build's page: the 2.30 tables with the day groups' own caption words.
inline constexpr PageRecipeFn& ProgrammableOutputsV90210Page =
    PageRecipeOf<TfrmProgrammableOutputsV90, outputs::V90210OutputsDesign>;
// The 2.00 build's page: 24 global events, the 2.00 handlers' caption words.
inline constexpr PageRecipeFn& ProgrammableOutputsV90200Page =
    PageRecipeOf<TfrmProgrammableOutputsV90, outputs::V90200OutputsDesign>;
// The 1.08, 1.06 and 1.05 builds' page: as 2.00 with 19 global events.
inline constexpr PageRecipeFn& ProgrammableOutputsV90108Page =
    PageRecipeOf<TfrmProgrammableOutputsV90, outputs::V90108OutputsDesign>;

}  // namespace corvane::plugin::pages
