// The outputs page's steps as tables, one slice of rows an item: per output group its
// clear-on-disarm and pulse rows and its schedule rows, per global and partition event its
// location's row, the zone row over the zone item, and the switch area's rows by address. Every
// row reads, changes and writes back its location through a 256-unit buffer (a switch row through
// one the size of its field). The bindings are the page's own kinds (OutputOwn). GUI thread only.
#pragma once

#include <set>
#include <span>
#include <string>
#include <vector>

#include "plugin/core/pagekit/steps.h"
#include "plugin/pages/kit/steptable.h"
#include "plugin/pages/outputs/outputsdesign.h"

namespace corvane::plugin::pages::outputs {

// The outputs page's binding kinds, the `own` of its rows.
enum OutputOwn : int32_t {
    kOwnDisarmFlag,       // the box of group `control` Tagged `count`: the shown group's bit
    kOwnPulseSpin,        // the spin of group `control` Tagged `count`, at its Tag
    kOwnOutputList,       // output list at `position`; an empty item is the design's number
    kOwnEventOutputList,  // output list at `position` without an empty item
    kOwnActionList,       // action list at `position`
    kOwnNoAction,         // an action list whose event has no action byte
    kOwnActionEnabled,    // enables the action list on load when `count` is 1, greys it when 0
    kOwnScheduleTime,     // the Enable box and time of row `count` of group `control`
    kOwnScheduleDays,     // day edit `control`, the byte the Tag of its group `partner` names
    kOwnSwitch,           // mapping list `control` and function list `partner`: a switch byte
    kOwnSwitchName,       // name edit `control`: a switch's name field
};

// The rows of one output group's properties and schedule, one partition event and the zone item.
std::span<const StepDecl> PropertyRows(int32_t group);
std::span<const StepDecl> ScheduleRows(int32_t group);
std::span<const StepDecl> PartitionRows(int32_t event);
std::span<const StepDecl> ZoneRows();
// The switch area's rows, over addresses of the image.
std::span<const StepDecl> SwitchRows();

// The rows of a design's global events, one an event, made from its event table.
class GlobalEventRows {
public:
    explicit GlobalEventRows(std::span<const OutputEventEntry> events);
    std::span<const StepDecl> Of(int32_t event) const;

private:
    std::vector<std::array<BindingDecl, 2>> bindings_;
    std::vector<StepDecl> rows_;
};

struct OutputSteps {
    // By group number; empty for a group the design lacks.
    std::vector<StepLists> properties;
    std::vector<StepLists> schedule;
    // By event position.
    std::vector<StepLists> global;
    std::vector<StepLists> partition;
    // Item steps over the zone position.
    StepLists zone;
    // By address, when the design has the switch area.
    StepLists switches;
};

// Loads steps whose read yields at least `leastBytes` bytes; a shorter or failed read leaves the
// step's controls as they were (the kit's loader always loads).
void LoadStepsWhenRead(const std::vector<pagekit::Step>& steps, pagekit::ILocationStore& access,
                       int32_t leastBytes);

// Every group and list the rows name, each once.
std::set<std::string> OutputStepControls();

}  // namespace corvane::plugin::pages::outputs
