// What a panel model brings to the shared plug-in core besides its build profile: its page
// recipes. Each module target supplies exactly one (ModuleModelKit).
#pragma once

#include "plugin/core/windows/formfactory.h"

namespace corvane::plugin {

struct ModelKit {
    // The build's page set, one recipe per page kind; the factories build their pages from it.
    PageConstructors (*pages)();
};

// The kit of the module this code is linked into; defined by the module target.
const ModelKit& ModuleModelKit();

}  // namespace corvane::plugin
