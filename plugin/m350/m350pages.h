// The M350's page set, which the M355 shares where its pages are the M350's: one constructor a
// page kind.
#pragma once

#include <vector>

#include "plugin/core/pagekind.h"
#include "plugin/core/pagekit/sections.h"
#include "plugin/core/windows/formfactory.h"

namespace corvane::plugin::m350 {

PageConstructors M350Pages();

// The partial-transfer sections whose boxes the page of `kind` carries, in table order.
std::vector<pagekit::SectionDecl> M350SectionDecls(PageKind kind);

}  // namespace corvane::plugin::m350
