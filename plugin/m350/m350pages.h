// The M350's page set: one constructor a page kind.
#pragma once

#include "plugin/core/windows/formfactory.h"

namespace corvane::plugin::m350 {

PageConstructors M350Pages();

}  // namespace corvane::plugin::m350
