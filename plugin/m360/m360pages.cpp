#include "plugin/m360/m360pages.h"

#include "plugin/m360/m360page.h"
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
                 M360SectionDecls(PageKind::SystemConfiguration));
         }},
        {PageKind::Zones,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::TfrmZones(arguments, pages::mseries::M360ZonesDesign(),
                                                  M360SectionDecls(PageKind::Zones));
         }},
        {PageKind::Outputs,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::OutputsPage(arguments, pages::mseries::kM360OutputsDesign,
                                                    M360SectionDecls(PageKind::Outputs));
         }},
        {PageKind::Users,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::UsersPage(arguments, pages::mseries::kM360UsersDesign,
                                                  M360SectionDecls(PageKind::Users));
         }},
        {PageKind::ReportCodes,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::ReportCodesPage(arguments,
                                                        pages::mseries::kM360ReportCodesDesign,
                                                        M360SectionDecls(PageKind::ReportCodes));
         }},
        {PageKind::Communications,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::CommunicationsPage(
                 arguments, pages::mseries::kM360CommunicationsDesign,
                 M360SectionDecls(PageKind::Communications));
         }},
    };
}

}  // namespace corvane::plugin::m360
