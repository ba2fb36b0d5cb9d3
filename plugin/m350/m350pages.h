// The M350's page set, from its row of the table of builds: one recipe a page kind, the family's
// pages over the M350's designs, each carrying the boxes of the M35x sections on it.
#pragma once

#include "plugin/core/windows/formfactory.h"
#include "plugin/pages/mseries/mseriesrecipes.h"

namespace corvane::plugin::m350 {

PageConstructors M350Pages();

}  // namespace corvane::plugin::m350

namespace corvane::plugin::pages {

// The recipes the M350's row names.
inline constexpr PageRecipeFn& SystemConfigurationM350Page =
    PageRecipeOf<mseries::TfrmSystemConfiguration,
                 WithM35xSections<mseries::M350SystemDesign, PageKind::SystemConfiguration>{}>;
inline constexpr PageRecipeFn& ZonesM350Page =
    PageRecipeOf<mseries::TfrmZones, WithM35xSections<mseries::M350ZonesDesign, PageKind::Zones>{}>;
inline constexpr PageRecipeFn& ProgrammableOutputsM350Page =
    PageRecipeOf<mseries::OutputsPage,
                 WithM35xSections<&mseries::kM350OutputsDesign, PageKind::Outputs>{}>;
inline constexpr PageRecipeFn& UsersM350Page =
    PageRecipeOf<mseries::UsersPage,
                 WithM35xSections<&mseries::kM350UsersDesign, PageKind::Users>{}>;
inline constexpr PageRecipeFn& CommunicationsM350Page =
    PageRecipeOf<mseries::CommunicationsPage,
                 WithM35xSections<&mseries::kM350CommunicationsDesign, PageKind::Communications>{}>;
inline constexpr PageRecipeFn& ReportCodesM350Page =
    PageRecipeOf<mseries::ReportCodesPage,
                 WithM35xSections<&mseries::kM350ReportCodesDesign, PageKind::ReportCodes>{}>;

}  // namespace corvane::plugin::pages
