// The M360's page set, from its row of the table of builds: one recipe for each of its six page
// kinds, the family's pages over the M360's designs, each carrying the boxes of the M360's
// sections on it.
#pragma once

#include "plugin/core/windows/formfactory.h"
#include "plugin/m360/m360sections.h"
#include "plugin/pages/mseries/mseriesrecipes.h"

namespace corvane::plugin::m360 {

PageConstructors Pages();

}  // namespace corvane::plugin::m360

namespace corvane::plugin::pages {

// A page over its design with the boxes of the M360's sections.
template <auto kDesign, PageKind kKind>
using WithM360Sections = WithSectionTable<kDesign, m360::Sections, kKind>;

// The recipes the M360's row names.
inline constexpr PageRecipeFn& SystemConfigurationM360Page =
    PageRecipeOf<mseries::TfrmSystemConfiguration,
                 WithM360Sections<mseries::M360SystemDesign, PageKind::SystemConfiguration>{}>;
inline constexpr PageRecipeFn& ZonesM360Page =
    PageRecipeOf<mseries::TfrmZones, WithM360Sections<mseries::M360ZonesDesign, PageKind::Zones>{}>;
inline constexpr PageRecipeFn& ProgrammableOutputsM360Page =
    PageRecipeOf<mseries::OutputsPage,
                 WithM360Sections<&mseries::kM360OutputsDesign, PageKind::Outputs>{}>;
inline constexpr PageRecipeFn& UsersM360Page =
    PageRecipeOf<mseries::UsersPage,
                 WithM360Sections<&mseries::kM360UsersDesign, PageKind::Users>{}>;
inline constexpr PageRecipeFn& CommunicationsM360Page =
    PageRecipeOf<mseries::CommunicationsPage,
                 WithM360Sections<&mseries::kM360CommunicationsDesign, PageKind::Communications>{}>;
inline constexpr PageRecipeFn& ReportCodesM360Page =
    PageRecipeOf<mseries::ReportCodesPage,
                 WithM360Sections<&mseries::kM360ReportCodesDesign, PageKind::ReportCodes>{}>;

}  // namespace corvane::plugin::pages
