// The programming pages of the V20 builds, one page constructor per page kind, for the V20 form
// factory. A build whose pages differ by firmware starts from this set and replaces its entries.
#pragma once

#include "plugin/core/windows/formfactory.h"

namespace corvane::plugin::pages {

PageConstructors V20PageSet();

}  // namespace corvane::plugin::pages
