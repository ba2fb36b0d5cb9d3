// The M355's page set: one constructor a page kind; a page the M355 shares with the M350 comes
// from the M350's set.
#pragma once

#include "plugin/core/windows/formfactory.h"

namespace corvane::plugin::m355 {

PageConstructors M355Pages();

}  // namespace corvane::plugin::m355
