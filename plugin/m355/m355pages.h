// The M355's page set, from its row of the table of builds: one recipe a page kind, the family's
// pages over the M355's designs (its system page over the M350's), each carrying the boxes of
// the M35x sections on it.
#pragma once

#include "plugin/core/windows/formfactory.h"
#include "plugin/m355/m355settingspages.h"
#include "plugin/pages/mseries/mseriesrecipes.h"

namespace corvane::plugin::m355 {

PageConstructors M355Pages();

}  // namespace corvane::plugin::m355

namespace corvane::plugin::pages {

// The recipes the M355's row names.
inline constexpr PageRecipeFn& SystemConfigurationM355Page =
    PageRecipeOf<m355::TfrmSystemConfigurationM355,
                 WithM35xSections<mseries::M350SystemDesign, PageKind::SystemConfiguration>{}>;
inline constexpr PageRecipeFn& ZonesM355Page =
    PageRecipeOf<mseries::TfrmZones, WithM35xSections<mseries::M355ZonesDesign, PageKind::Zones>{}>;
inline constexpr PageRecipeFn& ProgrammableOutputsM355Page =
    PageRecipeOf<mseries::OutputsPage,
                 WithM35xSections<&mseries::kM355OutputsDesign, PageKind::Outputs>{}>;
inline constexpr PageRecipeFn& UsersM355Page =
    PageRecipeOf<mseries::UsersPage,
                 WithM35xSections<&mseries::kM355UsersDesign, PageKind::Users>{}>;
inline constexpr PageRecipeFn& CommunicationsM355Page =
    PageRecipeOf<mseries::CommunicationsPage,
                 WithM35xSections<&mseries::kM355CommunicationsDesign, PageKind::Communications>{}>;
inline constexpr PageRecipeFn& ReportCodesM355Page =
    PageRecipeOf<mseries::ReportCodesPage,
                 WithM35xSections<&mseries::kM355ReportCodesDesign, PageKind::ReportCodes>{}>;

}  // namespace corvane::plugin::pages
