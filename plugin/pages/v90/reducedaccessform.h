// The controls of the two access-control placeholder pages as data: the reduced cards page and
// the skeletal doors page of the builds without access control. GUI thread only.
#pragma once

#include <span>

#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/v90/accessformextras.h"

namespace corvane::plugin::pages {

std::span<const ControlDecl> ReducedCardsControls();
std::span<const AccessExtraDecl> ReducedCardsExtras();
std::span<const ControlDecl> SkeletalDoorsControls();

}  // namespace corvane::plugin::pages
