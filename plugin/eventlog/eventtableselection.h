// The layers of event codes a build's profile names for its version, applied to the tables. Which
// layers each version gets, and its panel record size, are the profile's (plugin/builds).
#pragma once

#include <span>

#include "plugin/core/buildrules.h"
#include "plugin/eventlog/eventcodetables.h"

namespace corvane::eventlog {

void ApplyEventLayer(EventTables& tables, plugin::EventLayer layer);

// Adds the layers to `tables` in their order; none adds nothing.
void SelectEventTables(EventTables& tables, std::span<const plugin::EventLayer> layers);

}  // namespace corvane::eventlog
