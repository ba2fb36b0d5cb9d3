// The M355's page set, from its row of the table of builds: one recipe a page kind, the family's
// pages over the M355's designs (its system page over the M350's), each carrying the boxes of
// the M35x sections on it.
#pragma once

#include "plugin/core/windows/formfactory.h"
#include "plugin/m350/m350pages.h"
#include "plugin/m355/m355settingspages.h"

namespace corvane::plugin::m355 {

PageConstructors M355Pages();

}  // namespace corvane::plugin::m355

namespace corvane::plugin::pages {

// The recipes the M355's row names.
inline constexpr PageRecipeFn& SystemConfigurationM355Page =
    PageRecipeOf<m355::TfrmSystemConfigurationM355,
                 WithM350Sections<mseries::M350SystemDesign, PageKind::SystemConfiguration>{}>;
inline constexpr PageRecipeFn& ZonesM355Page =
    PageRecipeOf<mseries::TfrmZones, WithM350Sections<mseries::M355ZonesDesign, PageKind::Zones>{}>;
inline constexpr PageRecipeFn& ProgrammableOutputsM355Page =
    PageRecipeOf<mseries::OutputsPage,
                 WithM350Sections<&mseries::kM355OutputsDesign, PageKind::Outputs>{}>;
inline constexpr PageRecipeFn& UsersM355Page =
    PageRecipeOf<mseries::UsersPage,
                 WithM350Sections<&mseries::kM355UsersDesign, PageKind::Users>{}>;
inline constexpr PageRecipeFn& CommunicationsM355Page =
    PageRecipeOf<mseries::CommunicationsPage,
                 WithM350Sections<&mseries::kM355CommunicationsDesign, PageKind::Communications>{}>;
inline constexpr PageRecipeFn& ReportCodesM355Page =
    PageRecipeOf<mseries::ReportCodesPage,
                 WithM350Sections<&mseries::kM355ReportCodesDesign, PageKind::ReportCodes>{}>;

}  // namespace corvane::plugin::pages
