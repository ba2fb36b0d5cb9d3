// The programmable outputs page of the V20 builds: the shared outputs design over the four V20
// output groups, 25 partition events and 8 zones, with its firmware generation's global events
// and output lists, and no switch tab.
#pragma once

#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/outputs/programmableoutputspage.h"
#include "plugin/pages/v20/v20eventtables.h"

namespace corvane::plugin::pages {

class TfrmProgrammableOutputs : public ProgrammableOutputsPage {
    Q_OBJECT
public:
    TfrmProgrammableOutputs(const PageArguments& arguments, V20EventGeneration generation);

    static std::vector<pagekit::SectionDecl> SectionsOf(V20EventGeneration generation) {
        return ProgrammableOutputsPage::SectionsOf(V20OutputsDesign(generation));
    }
};

// The recipes a V20 build's row names for its outputs page: the 2.60 and 2.50 builds' page (28
// global events, the output expanders' outputs in the lists) and the 2.40 and 2.30 builds' page
// (22 global events, onboard and keypad outputs only).
inline constexpr PageRecipeFn& ProgrammableOutputsV20260Page =
    PageRecipeOf<TfrmProgrammableOutputs, V20EventGeneration::Fw260>;
inline constexpr PageRecipeFn& ProgrammableOutputsV20240Page =
    PageRecipeOf<TfrmProgrammableOutputs, V20EventGeneration::Fw240>;

}  // namespace corvane::plugin::pages
