/*
 * Passes its arguments and design on to ProgrammableOutputsPage, which does all the work; only the
 * design sets variants apart.
 */
#include "plugin/pages/outputs/formprogrammableoutputsv90.h"

namespace corvane::plugin::pages {

TfrmProgrammableOutputsV90::TfrmProgrammableOutputsV90(const PageArguments& arguments,
                                                       const outputs::OutputsDesign& design)
    : ProgrammableOutputsPage(arguments, design) {}

}  // namespace corvane::plugin::pages
