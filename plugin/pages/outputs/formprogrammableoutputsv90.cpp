#include "plugin/pages/outputs/formprogrammableoutputsv90.h"

namespace corvane::plugin::pages {

TfrmProgrammableOutputsV90::TfrmProgrammableOutputsV90(const PageArguments& arguments,
                                                       const outputs::OutputsDesign& design)
    : ProgrammableOutputsPage(arguments, design) {}

PageConstructor ProgrammableOutputsV90PageConstructor(const outputs::OutputsDesign& design) {
    return [&design](const PageArguments& arguments) -> TfrmBasic* {
        return new TfrmProgrammableOutputsV90(arguments, design);
    };
}

const PageRecipe& ProgrammableOutputsV90Page() {
    static const PageRecipe recipe{
        [] { return ProgrammableOutputsV90PageConstructor(); },
        [] { return ProgrammableOutputsPage::SectionsOf(outputs::V90OutputsDesign()); }};
    return recipe;
}

const PageRecipe& ProgrammableOutputsV90270Page() {
    static const PageRecipe recipe{
        [] { return ProgrammableOutputsV90PageConstructor(outputs::V90270OutputsDesign()); },
        [] { return ProgrammableOutputsPage::SectionsOf(outputs::V90270OutputsDesign()); }};
    return recipe;
}

const PageRecipe& ProgrammableOutputsV90260Page() {
    static const PageRecipe recipe{
        [] { return ProgrammableOutputsV90PageConstructor(outputs::V90260OutputsDesign()); },
        [] { return ProgrammableOutputsPage::SectionsOf(outputs::V90260OutputsDesign()); }};
    return recipe;
}

const PageRecipe& ProgrammableOutputsV90240Page() {
    static const PageRecipe recipe{
        [] { return ProgrammableOutputsV90PageConstructor(outputs::V90240OutputsDesign()); },
        [] { return ProgrammableOutputsPage::SectionsOf(outputs::V90240OutputsDesign()); }};
    return recipe;
}

const PageRecipe& ProgrammableOutputsV90230Page() {
    static const PageRecipe recipe{
        [] { return ProgrammableOutputsV90PageConstructor(outputs::V90230OutputsDesign()); },
        [] { return ProgrammableOutputsPage::SectionsOf(outputs::V90230OutputsDesign()); }};
    return recipe;
}

const PageRecipe& ProgrammableOutputsV90210Page() {
    static const PageRecipe recipe{
        [] { return ProgrammableOutputsV90PageConstructor(outputs::V90210OutputsDesign()); },
        [] { return ProgrammableOutputsPage::SectionsOf(outputs::V90210OutputsDesign()); }};
    return recipe;
}

const PageRecipe& ProgrammableOutputsV90200Page() {
    static const PageRecipe recipe{
        [] { return ProgrammableOutputsV90PageConstructor(outputs::V90200OutputsDesign()); },
        [] { return ProgrammableOutputsPage::SectionsOf(outputs::V90200OutputsDesign()); }};
    return recipe;
}

const PageRecipe& ProgrammableOutputsV90108Page() {
    static const PageRecipe recipe{
        [] { return ProgrammableOutputsV90PageConstructor(outputs::V90108OutputsDesign()); },
        [] { return ProgrammableOutputsPage::SectionsOf(outputs::V90108OutputsDesign()); }};
    return recipe;
}

}  // namespace corvane::plugin::pages
