#include "plugin/m360/m360pages.h"

#include "plugin/m360/m360sections.h"
#include "plugin/pages/mseries/communicationsdesigns.h"
#include "plugin/pages/mseries/outputsdesigns.h"
#include "plugin/pages/mseries/reportcodesdesigns.h"
#include "plugin/pages/mseries/systempage.h"
#include "plugin/pages/mseries/usersdesigns.h"
#include "plugin/pages/mseries/zonespage.h"

namespace corvane::plugin::m360 {

PageConstructors Pages() {
    return {
        {PageKind::SystemConfiguration,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::TfrmSystemConfiguration(
                 arguments, pages::mseries::M360SystemDesign(),
                 mseries::SectionDeclsOf(Sections(), PageKind::SystemConfiguration));
         }},
        {PageKind::Zones,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::TfrmZones(
                 arguments, pages::mseries::M360ZonesDesign(),
                 mseries::SectionDeclsOf(Sections(), PageKind::Zones));
         }},
        {PageKind::Outputs,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::OutputsPage(
                 arguments, pages::mseries::kM360OutputsDesign,
                 mseries::SectionDeclsOf(Sections(), PageKind::Outputs));
         }},
        {PageKind::Users,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::UsersPage(
                 arguments, pages::mseries::kM360UsersDesign,
                 mseries::SectionDeclsOf(Sections(), PageKind::Users));
         }},
        {PageKind::ReportCodes,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::ReportCodesPage(
                 arguments, pages::mseries::kM360ReportCodesDesign,
                 mseries::SectionDeclsOf(Sections(), PageKind::ReportCodes));
         }},
        {PageKind::Communications,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::CommunicationsPage(
                 arguments, pages::mseries::kM360CommunicationsDesign,
                 mseries::SectionDeclsOf(Sections(), PageKind::Communications));
         }},
    };
}

}  // namespace corvane::plugin::m360
