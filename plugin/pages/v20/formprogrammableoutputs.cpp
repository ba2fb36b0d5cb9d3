#include "plugin/pages/v20/formprogrammableoutputs.h"

namespace corvane::plugin::pages {

TfrmProgrammableOutputs::TfrmProgrammableOutputs(const PageArguments& arguments,
                                                 V20EventGeneration generation)
    : ProgrammableOutputsPage(arguments, V20OutputsDesign(generation)) {}

PageConstructor ProgrammableOutputsV20PageConstructor(V20EventGeneration generation) {
    return [generation](const PageArguments& arguments) -> TfrmBasic* {
        return new TfrmProgrammableOutputs(arguments, generation);
    };
}

}  // namespace corvane::plugin::pages
