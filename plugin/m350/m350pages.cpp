#include "plugin/m350/m350pages.h"

#include "plugin/core/windows/mseriespageset.h"
#include "plugin/pages/mseries/communicationsdesigns.h"
#include "plugin/pages/mseries/m35xsections.h"
#include "plugin/pages/mseries/outputsdesigns.h"
#include "plugin/pages/mseries/reportcodesdesigns.h"
#include "plugin/pages/mseries/systempage.h"
#include "plugin/pages/mseries/usersdesigns.h"
#include "plugin/pages/mseries/zonespage.h"

namespace corvane::plugin::m350 {

PageConstructors M350Pages() {
    return {
        {PageKind::SystemConfiguration,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::TfrmSystemConfiguration(
                 arguments, pages::mseries::M350SystemDesign(),
                 mseries::SectionDeclsOf(mseries::M35xSections(), PageKind::SystemConfiguration));
         }},
        {PageKind::Zones,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::TfrmZones(
                 arguments, pages::mseries::M350ZonesDesign(),
                 mseries::SectionDeclsOf(mseries::M35xSections(), PageKind::Zones));
         }},
        {PageKind::Outputs,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::OutputsPage(
                 arguments, pages::mseries::kM350OutputsDesign,
                 mseries::SectionDeclsOf(mseries::M35xSections(), PageKind::Outputs));
         }},
        {PageKind::Users,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::UsersPage(
                 arguments, pages::mseries::kM350UsersDesign,
                 mseries::SectionDeclsOf(mseries::M35xSections(), PageKind::Users));
         }},
        {PageKind::Communications,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::CommunicationsPage(
                 arguments, pages::mseries::kM350CommunicationsDesign,
                 mseries::SectionDeclsOf(mseries::M35xSections(), PageKind::Communications));
         }},
        {PageKind::ReportCodes,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::ReportCodesPage(
                 arguments, pages::mseries::kM350ReportCodesDesign,
                 mseries::SectionDeclsOf(mseries::M35xSections(), PageKind::ReportCodes));
         }},
    };
}

}  // namespace corvane::plugin::m350
