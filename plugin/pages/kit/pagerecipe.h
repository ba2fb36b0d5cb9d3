// How a build makes one page kind, as data a build's row names: the page's constructor and the
// partial-transfer sections the page carries, known without building it.
#pragma once

#include <vector>

#include "plugin/core/pagekit/sections.h"
#include "plugin/core/windows/formfactory.h"

namespace corvane::plugin::pages {

struct PageRecipe {
    PageConstructor (*constructor)();
    std::vector<pagekit::SectionDecl> (*sections)();
};

}  // namespace corvane::plugin::pages
