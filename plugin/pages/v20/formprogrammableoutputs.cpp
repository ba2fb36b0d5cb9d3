/*
 * Picks the outputs design for the given firmware generation and hands it to the shared page's
 * constructor.
 */
#include "plugin/pages/v20/formprogrammableoutputs.h"

namespace corvane::plugin::pages {

TfrmProgrammableOutputs::TfrmProgrammableOutputs(const PageArguments& arguments,
                                                 V20EventGeneration generation)
    : ProgrammableOutputsPage(arguments, V20OutputsDesign(generation)) {}

}  // namespace corvane::plugin::pages
