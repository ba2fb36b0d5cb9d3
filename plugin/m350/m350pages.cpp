#include "plugin/m350/m350pages.h"

#include "plugin/core/windows/mseriespageset.h"
#include "plugin/m350/partialtransferfunctions.h"
#include "plugin/pages/mseries/communicationsdesigns.h"
#include "plugin/pages/mseries/outputsdesigns.h"
#include "plugin/pages/mseries/reportcodesdesigns.h"
#include "plugin/pages/mseries/systempage.h"
#include "plugin/pages/mseries/usersdesigns.h"
#include "plugin/pages/mseries/zonespage.h"

namespace corvane::plugin::m350 {

namespace {

bool OnPage(const Section& section, PageKind kind) {
    return MSeriesPageKind(section.button) == kind;
}

}  // namespace

PageConstructors M350Pages() {
    return {
        {PageKind::SystemConfiguration,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::TfrmSystemConfiguration(
                 arguments, pages::mseries::M350SystemDesign(),
                 M350SectionDecls(PageKind::SystemConfiguration));
         }},
        {PageKind::Zones,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::TfrmZones(arguments, pages::mseries::M350ZonesDesign(),
                                                  M350SectionDecls(PageKind::Zones));
         }},
        {PageKind::Outputs,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::OutputsPage(arguments, pages::mseries::kM350OutputsDesign,
                                                    M350SectionDecls(PageKind::Outputs));
         }},
        {PageKind::Users,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::UsersPage(arguments, pages::mseries::kM350UsersDesign,
                                                  M350SectionDecls(PageKind::Users));
         }},
        {PageKind::Communications,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::CommunicationsPage(
                 arguments, pages::mseries::kM350CommunicationsDesign,
                 M350SectionDecls(PageKind::Communications));
         }},
        {PageKind::ReportCodes,
         [](const PageArguments& arguments) -> TfrmBasic* {
             return new pages::mseries::ReportCodesPage(arguments,
                                                        pages::mseries::kM350ReportCodesDesign,
                                                        M350SectionDecls(PageKind::ReportCodes));
         }},
    };
}

std::vector<pagekit::SectionDecl> M350SectionDecls(PageKind kind) {
    std::vector<pagekit::SectionDecl> sections;
    for (const Section& section : Sections()) {
        if (!OnPage(section, kind)) {
            continue;
        }
        pagekit::SectionDecl decl;
        decl.key = section.key;
        for (const LocationRange& range : section.ranges) {
            decl.locations.push_back({range.first, range.last});
        }
        sections.push_back(std::move(decl));
    }
    return sections;
}

}  // namespace corvane::plugin::m350
