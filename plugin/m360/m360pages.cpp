#include "plugin/m360/m360pages.h"

#include "plugin/m360/m360communicationspage.h"
#include "plugin/m360/m360outputspage.h"
#include "plugin/m360/m360reportcodespage.h"
#include "plugin/m360/m360sections.h"
#include "plugin/m360/m360userspage.h"
#include "plugin/pages/mseries/systempage.h"
#include "plugin/pages/mseries/zonespage.h"

namespace corvane::plugin::m360 {

namespace {

template <typename Page>
TfrmBasic* PageMaker(const PageArguments& arguments) {
    return new Page(arguments);
}

}  // namespace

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
        {PageKind::Outputs, PageMaker<TfrmProgrammableOutputs>},
        {PageKind::Users, PageMaker<TfrmUsers>},
        {PageKind::ReportCodes, PageMaker<TfrmReportCodes>},
        {PageKind::Communications, PageMaker<TfrmCommunications>},
    };
}

}  // namespace corvane::plugin::m360
