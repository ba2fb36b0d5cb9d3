// The M350's page set, from its row of the table of builds: one recipe a page kind, the family's
// pages over the M350's designs, each carrying the boxes of the M350's sections on it.
#pragma once

#include <vector>

#include "plugin/core/pagekind.h"
#include "plugin/core/pagekit/sections.h"
#include "plugin/core/windows/formfactory.h"
#include "plugin/pages/kit/pagerecipe.h"
#include "plugin/pages/mseries/communicationsdesigns.h"
#include "plugin/pages/mseries/outputsdesigns.h"
#include "plugin/pages/mseries/reportcodesdesigns.h"
#include "plugin/pages/mseries/systempage.h"
#include "plugin/pages/mseries/usersdesigns.h"
#include "plugin/pages/mseries/zonespage.h"

namespace corvane::plugin::m350 {

PageConstructors M350Pages();

// The partial-transfer sections whose boxes the page of `kind` carries, in table order.
std::vector<pagekit::SectionDecl> M350SectionDecls(PageKind kind);

}  // namespace corvane::plugin::m350

namespace corvane::plugin::pages {

// A page over its design with the boxes of the M350's sections (which the M355 shares).
template <auto kDesign, PageKind kKind>
using WithM350Sections = WithModelSections<kDesign, m350::M350SectionDecls, kKind>;

// The recipes the M350's row names.
inline constexpr PageRecipeFn& SystemConfigurationM350Page =
    PageRecipeOf<mseries::TfrmSystemConfiguration,
                 WithM350Sections<mseries::M350SystemDesign, PageKind::SystemConfiguration>{}>;
inline constexpr PageRecipeFn& ZonesM350Page =
    PageRecipeOf<mseries::TfrmZones, WithM350Sections<mseries::M350ZonesDesign, PageKind::Zones>{}>;
inline constexpr PageRecipeFn& ProgrammableOutputsM350Page =
    PageRecipeOf<mseries::OutputsPage,
                 WithM350Sections<&mseries::kM350OutputsDesign, PageKind::Outputs>{}>;
inline constexpr PageRecipeFn& UsersM350Page =
    PageRecipeOf<mseries::UsersPage,
                 WithM350Sections<&mseries::kM350UsersDesign, PageKind::Users>{}>;
inline constexpr PageRecipeFn& CommunicationsM350Page =
    PageRecipeOf<mseries::CommunicationsPage,
                 WithM350Sections<&mseries::kM350CommunicationsDesign, PageKind::Communications>{}>;
inline constexpr PageRecipeFn& ReportCodesM350Page =
    PageRecipeOf<mseries::ReportCodesPage,
                 WithM350Sections<&mseries::kM350ReportCodesDesign, PageKind::ReportCodes>{}>;

}  // namespace corvane::plugin::pages
