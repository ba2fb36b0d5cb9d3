/*
 * Runs a page's list of steps in order against a location store, for storing and for loading, and
 * lists the locations such steps use. For each step that applies, a context and a cleared buffer
 * are made, the location is read if the mode asks for it, the bindings run, then the step's rule.
 * Storing ends with the write, so the rule can still change what the bindings put in the buffer.
 * Nothing carries over from one step's buffer to the next.
 */
#include "plugin/core/pagekit/steps.h"

#include <algorithm>
#include <numeric>

namespace corvane::plugin::pagekit {

namespace {

bool Runs(const Step& step, int32_t item) {
    return step.scope == Scope::Page || item >= 0;
}

StepContext ContextOf(const Step& step, int32_t item, Direction direction) {
    StepContext context;
    context.item = step.scope == Scope::Item ? item : -1;
    // With base 100 and divisor 4, item 9 gives 100 + 9 / 4 = 102. A negative item reaches this
    // line only for page steps and counts as 0.
    context.location = step.location.For(item < 0 ? 0 : item);
    context.direction = direction;
    return context;
}

}  // namespace

Step PageStep(int32_t location, View view, Mode mode, int32_t needBytes, int32_t bufferSize) {
    Step step;
    step.scope = Scope::Page;
    step.location = {location, 0};
    step.view = view;
    step.mode = mode;
    step.bufferSize = bufferSize;
    step.needBytes = needBytes;
    return step;
}

Step ItemStep(LocationRule location, View view, Mode mode, int32_t needBytes, int32_t bufferSize) {
    // PageStep sets a divisor of 0, so the full rule has to be assigned again afterwards.
    Step step = PageStep(location.base, view, mode, needBytes, bufferSize);
    step.scope = Scope::Item;
    step.location = location;
    return step;
}

void StoreSteps(const std::vector<Step>& steps, ILocationStore& access, int32_t item) {
    for (const Step& step : steps) {
        if (!Runs(step, item)) {
            continue;
        }
        StepContext context = ContextOf(step, item, Direction::Store);
        LocationBuffer buffer = LocationBuffer::Cleared(step.view, step.bufferSize);
        // Without the read, whatever the bindings and the rule leave alone is written as zero, and
        // readResult stays 0.
        if (step.mode != Mode::WriteFromCleared) {
            context.readResult = access.Read(context.location, buffer);
        }
        for (const auto& binding : step.bindings) {
            binding->Store(buffer, context);
        }
        if (step.run) {
            step.run(buffer, context);
        }
        if (step.mode != Mode::ReadOnly) {
            access.Write(context.location, buffer);
        }
    }
}

void LoadSteps(const std::vector<Step>& steps, ILocationStore& access, int32_t item) {
    for (const Step& step : steps) {
        if (!Runs(step, item) || step.mode == Mode::WriteWithoutReading) {
            continue;
        }
        StepContext context = ContextOf(step, item, Direction::Load);
        LocationBuffer buffer = LocationBuffer::Cleared(step.view, step.bufferSize);
        // A failed read does not end the step: the bindings load from the cleared buffer, and the
        // rule can tell by the negative readResult.
        context.readResult = access.Read(context.location, buffer);
        for (const auto& binding : step.bindings) {
            binding->Load(buffer, context);
        }
        if (step.run) {
            step.run(buffer, context);
        }
    }
}

std::set<LocationUse> UsedLocations(const std::vector<Step>& steps, int32_t itemCount) {
    // A negative count becomes an empty list, which leaves only the page steps in the result.
    std::vector<int32_t> items(size_t(std::max(itemCount, 0)));
    std::iota(items.begin(), items.end(), 0);
    return UsedLocations(steps, items);
}

std::set<LocationUse> UsedLocations(const std::vector<Step>& steps,
                                    std::span<const int32_t> items) {
    static constexpr int32_t kPageItem[] = {0};
    std::set<LocationUse> uses;
    for (const Step& step : steps) {
        // A page step is visited once, with a placeholder item. Items that share a location, such
        // as 0 to 3 under divisor 4, give equal entries that the set folds into one.
        for (int32_t item : step.scope == Scope::Item ? items : std::span(kPageItem)) {
            uses.insert({step.location.For(item), step.view, step.needBytes,
                         step.bufferSize / UnitsPerByte(step.view)});
        }
    }
    return uses;
}

}  // namespace corvane::plugin::pagekit
