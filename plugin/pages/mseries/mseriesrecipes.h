// The recipes of the M-series pages: the family's page classes over a model's designs, each page
// carrying the boxes its model's section table puts on it.
#pragma once

#include <vector>

#include "plugin/core/pagekind.h"
#include "plugin/core/pagekit/sections.h"
#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/mseries/communicationsdesigns.h"
#include "plugin/pages/mseries/m35xsections.h"
#include "plugin/pages/mseries/mseriessections.h"
#include "plugin/pages/mseries/outputsdesigns.h"
#include "plugin/pages/mseries/reportcodesdesigns.h"
#include "plugin/pages/mseries/systempage.h"
#include "plugin/pages/mseries/usersdesigns.h"
#include "plugin/pages/mseries/zonespage.h"

namespace corvane::plugin::mseries {

// The sections of the table `kTable` whose boxes the page of `kind` carries, in table order.
template <auto kTable>
std::vector<pagekit::SectionDecl> SectionDeclsOfTable(PageKind kind) {
    return SectionDeclsOf(kTable(), kind);
}

}  // namespace corvane::plugin::mseries

namespace corvane::plugin::pages {

// A page over its design with the boxes of the model's section table `kTable`.
template <auto kDesign, auto kTable, PageKind kKind>
using WithSectionTable =
    WithModelSections<kDesign, plugin::mseries::SectionDeclsOfTable<kTable>, kKind>;

// The M350's and the M355's pages carry the boxes of the M35x sections.
template <auto kDesign, PageKind kKind>
using WithM35xSections = WithSectionTable<kDesign, plugin::mseries::M35xSections, kKind>;

}  // namespace corvane::plugin::pages
