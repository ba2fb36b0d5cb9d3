// The controls of the users page, as data: the user codes with the user's remote, the system
// security codes, personal reporting and the voice reporting numbers. The V90 and V40 share it;
// the V40 offers fewer outputs.
#pragma once

#include <span>

#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::pages {

std::span<const ControlDecl> UsersControls();

}  // namespace corvane::plugin::pages
