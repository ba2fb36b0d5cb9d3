// The controls of the partitions page, as data: arm and extended options, account codes,
// no-movement, auto-arm and entry/exit tabs. The V90 and V40 share it unchanged.
#pragma once

#include <span>

#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::pages {

// Which of the page's two designs a build runs.
enum class PartitionsGeneration {
    // The 2.80 page (also run, with other handlers, from 2.70 down to 2.10 and by the V20):
    // no-movement times at 165 to 170 and no-movement days at 171 + p.
    V280,
    // The 2.00 and 1.0x page: no-movement delays and times at 171 to 176, no day groups, 15 arm
    // and 5 extended options.
    V200,
};

// The form of `generation` before its variant is applied; V200 differs only on the no-movement
// tab (its options are cut by its variant).
std::span<const ControlDecl> PartitionsControls(
    PartitionsGeneration generation = PartitionsGeneration::V280);

}  // namespace corvane::plugin::pages
