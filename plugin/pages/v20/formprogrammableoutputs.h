// The programmable outputs page of the V20 builds: the shared outputs design over the four V20
// output groups, 24 partition events and 8 zones, with its firmware generation's global events
// and output lists, and no switch tab.
#pragma once

#include "plugin/pages/outputs/programmableoutputspage.h"
#include "plugin/pages/v20/v20eventtables.h"

namespace corvane::plugin::pages {

class TfrmProgrammableOutputs : public ProgrammableOutputsPage {
    Q_OBJECT
public:
    TfrmProgrammableOutputs(const PageArguments& arguments, V20EventGeneration generation);
};

PageConstructor ProgrammableOutputsV20PageConstructor(V20EventGeneration generation);

}  // namespace corvane::plugin::pages
