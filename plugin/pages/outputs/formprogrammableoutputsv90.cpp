#include "plugin/pages/outputs/formprogrammableoutputsv90.h"

namespace corvane::plugin::pages {

TfrmProgrammableOutputsV90::TfrmProgrammableOutputsV90(const PageArguments& arguments)
    : ProgrammableOutputsPage(arguments, outputs::V90OutputsDesign()) {}

PageConstructor ProgrammableOutputsV90PageConstructor() {
    return [](const PageArguments& arguments) -> TfrmBasic* {
        return new TfrmProgrammableOutputsV90(arguments);
    };
}

}  // namespace corvane::plugin::pages
