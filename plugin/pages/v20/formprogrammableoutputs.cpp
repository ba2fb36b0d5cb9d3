#include "plugin/pages/v20/formprogrammableoutputs.h"

namespace corvane::plugin::pages {

namespace {

template <V20EventGeneration Generation>
const PageRecipe& ProgrammableOutputsV20RecipeOf() {
    static const PageRecipe recipe{
        [] { return ProgrammableOutputsV20PageConstructor(Generation); },
        [] { return ProgrammableOutputsPage::SectionsOf(V20OutputsDesign(Generation)); }};
    return recipe;
}

}  // namespace

TfrmProgrammableOutputs::TfrmProgrammableOutputs(const PageArguments& arguments,
                                                 V20EventGeneration generation)
    : ProgrammableOutputsPage(arguments, V20OutputsDesign(generation)) {}

PageConstructor ProgrammableOutputsV20PageConstructor(V20EventGeneration generation) {
    return [generation](const PageArguments& arguments) -> TfrmBasic* {
        return new TfrmProgrammableOutputs(arguments, generation);
    };
}

const PageRecipe& ProgrammableOutputsV20260Page() {
    return ProgrammableOutputsV20RecipeOf<V20EventGeneration::Fw260>();
}

const PageRecipe& ProgrammableOutputsV20240Page() {
    return ProgrammableOutputsV20RecipeOf<V20EventGeneration::Fw240>();
}

}  // namespace corvane::plugin::pages
