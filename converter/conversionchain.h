// Walks a step table from one version to another, one neighbouring version at a time.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "converter/versionfunction.h"

namespace corvane::converter {

// The rows the walk from `from` to `to` passes, in order (none when the two are equal). Both are
// versions as the tables hold them. Throws UnknownVersionError when a version on the way has no
// row or the row leads nowhere.
std::vector<const ConversionStep*> PlanChain(std::span<const ConversionStep> table, float from,
                                             float to);

// Converts `source` (the image of `from`) into `destination` (the image of `to`), both versions of
// the image family of `context.panelName`, upwards over
// the upgrade table when `to` lies above `from`, else downwards. The whole way is planned before
// the first step runs; `destination` receives the image of `to`, its size in bytes, only after
// the last step, and is not written when the versions are equal or anything fails. Throws
// UnknownModelError (also for equal versions), UnknownVersionError, MissingLayoutError,
// LayoutError or what a step throws.
void RunConversionChain(const uint8_t* source, uint8_t* destination, float from, float to,
                        StepContext& context);

}  // namespace corvane::converter
