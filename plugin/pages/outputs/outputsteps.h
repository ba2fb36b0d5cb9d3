// The outputs page as step lists, resolved once from the page's controls and its design: per
// output group the clear-on-disarm and pulse steps and the schedule steps, per global and
// partition event its location's step, and the zone step over the zone item. Every step reads,
// changes and writes back its location through a 256-unit buffer. GUI thread only.
#pragma once

#include <QWidget>
#include <set>
#include <string>
#include <vector>

#include "plugin/core/pagekit/steps.h"
#include "plugin/pages/outputs/outputsdesign.h"

namespace corvane::plugin::pages::outputs {

struct OutputStepLists {
    std::vector<pagekit::Step> store;
    std::vector<pagekit::Step> load;
};

struct OutputSteps {
    // By group number; empty for a group the design lacks.
    std::vector<OutputStepLists> properties;
    std::vector<OutputStepLists> schedule;
    // By event position.
    std::vector<OutputStepLists> global;
    std::vector<OutputStepLists> partition;
    // Item steps over the zone position.
    OutputStepLists zone;
};

OutputSteps ResolveOutputSteps(const QWidget* page, const OutputsDesign& design);

// Loads page steps whose read yields at least `leastBytes` bytes; a shorter or failed read leaves
// the step's controls as they were (the kit's loader always loads).
void LoadStepsWhenRead(const std::vector<pagekit::Step>& steps, pagekit::ILocationStore& access,
                       int32_t leastBytes);

// Every control the resolver looks for by name, each once.
std::set<std::string> OutputStepControls();

// Every location the steps use, each once with its largest need.
std::set<pagekit::LocationUse> OutputLocations(const OutputSteps& steps, int32_t zoneCount);

}  // namespace corvane::plugin::pages::outputs
