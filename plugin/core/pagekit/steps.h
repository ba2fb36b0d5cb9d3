// A page as an ordered list of steps: each step moves one location between the image and the
// page's controls through its bindings, then runs the page's rule for it. One runner does
// store and load for every page. The order of the list is the order of the data-handler calls,
// which fixes the order of warnings and what is stored before a failure; locations the page reads
// twice are two steps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "plugin/core/pagekit/locationaccess.h"

namespace corvane::plugin::pagekit {

// Whether a step belongs to the whole page or to the item the page's tree shows.
enum class Scope { Page, Item };

enum class Mode {
    // Store reads the location, changes what the controls own and writes it back; load reads it.
    ReadModifyWrite,
    // Store writes a cleared buffer holding only the controls' values; load reads it.
    WriteFromCleared,
    // Store reads, changes and writes as ReadModifyWrite; load never reads the location.
    WriteWithoutReading,
    // Read by store and load (a check on the store side); never written.
    ReadOnly,
};

// The location of a step: `base`, or for item steps with a divisor, base + item / divisor.
struct LocationRule {
    int32_t base = 0;
    int32_t itemDivisor = 0;

    int32_t For(int32_t item) const { return itemDivisor > 0 ? base + item / itemDivisor : base; }
};

enum class Direction { Store, Load };

// Every page buffer the kit makes: 1024 units of the step's view.
inline constexpr int32_t kStepBuffer = 1024;

// What a binding or a step's rule is working on.
struct StepContext {
    int32_t item = -1;  // the tree's item for item steps, -1 for page steps
    int32_t location = 0;
    Direction direction = Direction::Store;
    // What reading the location returned; 0 when the step did not read it.
    int32_t readResult = 0;
};

// One control tied to positions of the buffer. Store puts the control's value into the buffer;
// load sets the control from it.
class IBinding {
public:
    virtual ~IBinding() = default;
    virtual void Store(LocationBuffer& buffer, const StepContext& context) const = 0;
    virtual void Load(const LocationBuffer& buffer, const StepContext& context) const = 0;
};

struct Step {
    Scope scope = Scope::Page;
    LocationRule location;
    View view = View::Bytes;
    Mode mode = Mode::ReadModifyWrite;
    // The page's buffer, in units of the view: the largest location size it accepts.
    int32_t bufferSize = kStepBuffer;
    // Bytes of the location the step relies on.
    int32_t needBytes = 1;
    std::vector<std::shared_ptr<const IBinding>> bindings;
    // The page's rule run after the bindings, bound when the step is made (see WithRule).
    std::function<void(LocationBuffer& buffer, const StepContext& context)> run;
};

// A step of the whole page.
Step PageStep(int32_t location, View view, Mode mode, int32_t needBytes,
              int32_t bufferSize = kStepBuffer);
// A step of the shown item: location base, or base + item / divisor when divisor is not 0.
Step ItemStep(LocationRule location, View view, Mode mode, int32_t needBytes,
              int32_t bufferSize = kStepBuffer);

// A page's rule as a member function: a rule the page lacks does not build.
template <typename Page>
using PageRule = void (Page::*)(LocationBuffer& buffer, const StepContext& context);
// Binds `rule` of `page` as the step's rule; returns the step for chaining in tables.
template <typename Page>
Step WithRule(Step step, Page* page, PageRule<Page> rule) {
    step.run = [page, rule](LocationBuffer& buffer, const StepContext& context) {
        (page->*rule)(buffer, context);
    };
    return step;
}

// Runs the steps in order, each with its bound rule; item steps are skipped when `item` is
// negative.
void StoreSteps(const std::vector<Step>& steps, ILocationStore& access, int32_t item);
void LoadSteps(const std::vector<Step>& steps, ILocationStore& access, int32_t item);

// A location a page uses, with its view and the sizes it accepts, in bytes.
struct LocationUse {
    int32_t location = 0;
    View view = View::Bytes;
    int32_t needBytes = 0;
    int32_t mostBytes = 0;
    auto operator<=>(const LocationUse&) const = default;
};
// Every location the steps use for items 0 .. itemCount - 1, each once.
std::set<LocationUse> UsedLocations(const std::vector<Step>& steps, int32_t itemCount);
// The same for the listed items only, for pages whose items are not a run from 0.
std::set<LocationUse> UsedLocations(const std::vector<Step>& steps, std::span<const int32_t> items);

}  // namespace corvane::plugin::pagekit
