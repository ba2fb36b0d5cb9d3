// The M355's page set: one constructor a page kind, each the family's page over the M355's design.
#pragma once

#include "plugin/core/windows/formfactory.h"

namespace corvane::plugin::m355 {

PageConstructors M355Pages();

}  // namespace corvane::plugin::m355
