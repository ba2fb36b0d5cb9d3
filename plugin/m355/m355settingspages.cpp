#include "plugin/m355/m355settingspages.h"

#include "plugin/pages/mseries/m35xsections.h"
#include "plugin/pages/mseries/outputsdesigns.h"
#include "plugin/pages/mseries/systempage.h"
#include "plugin/pages/mseries/zonespage.h"

namespace corvane::plugin::m355 {

pages::FormVariant M355SystemVariant() {
    pages::FormVariant variant;
    variant.absent = {"grpRingsBeforeAnswer", "chkTelLineMonitoring"};
    variant.itemCounts = {{"cbxKeypadBuzzerOptions", 2}};
    variant.captions = {{"grpTroubleDisplay1", "144: Programmable Trouble Display 1"}};
    return variant;
}

TfrmBasic* CreateM355ZonesPage(const PageArguments& arguments) {
    return new pages::mseries::TfrmZones(
        arguments, pages::mseries::M355ZonesDesign(),
        mseries::SectionDeclsOf(mseries::M35xSections(), PageKind::Zones));
}

TfrmBasic* CreateM355SystemPage(const PageArguments& arguments) {
    auto* page = new pages::mseries::TfrmSystemConfiguration(
        arguments, pages::mseries::M350SystemDesign(),
        mseries::SectionDeclsOf(mseries::M35xSections(), PageKind::SystemConfiguration),
        M355SystemVariant());
    page->setObjectName(QStringLiteral("frmSystemConfigurationM355"));
    return page;
}

TfrmBasic* CreateM355OutputsPage(const PageArguments& arguments) {
    return new pages::mseries::OutputsPage(
        arguments, pages::mseries::kM355OutputsDesign,
        mseries::SectionDeclsOf(mseries::M35xSections(), PageKind::Outputs));
}

}  // namespace corvane::plugin::m355
