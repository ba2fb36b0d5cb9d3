#include "plugin/pages/outputs/formprogrammableoutputsv90.h"

namespace corvane::plugin::pages {

TfrmProgrammableOutputsV90::TfrmProgrammableOutputsV90(const PageArguments& arguments)
    : ProgrammableOutputsPage(arguments, outputs::V90OutputsDesign()) {}

PageConstructor ProgrammableOutputsV90PageConstructor() {
    return [](const PageArguments& arguments) -> TfrmBasic* {
        return new TfrmProgrammableOutputsV90(arguments);
    };
}

const PageRecipe& ProgrammableOutputsV90Page() {
    static const PageRecipe recipe{
        [] { return ProgrammableOutputsV90PageConstructor(); },
        [] { return ProgrammableOutputsPage::SectionsOf(outputs::V90OutputsDesign()); }};
    return recipe;
}

}  // namespace corvane::plugin::pages
