/*
 * Adapts the shared system page to the M355 by handing its base constructor a variant that drops
 * controls, shortens one list and rewords one caption.
 */
#include "plugin/m355/m355settingspages.h"

#include <utility>

namespace corvane::plugin::m355 {

pages::FormVariant M355SystemVariant() {
    pages::FormVariant variant;
    // These keys are control names on the shared form, so a control renamed there must be renamed
    // here too.
    variant.absent = {"grpRingsBeforeAnswer", "chkTelLineMonitoring"};
    variant.itemCounts = {{"cbxKeypadBuzzerOptions", 2}};
    variant.captions = {{"grpTroubleDisplay1", "144: Programmable Trouble Display 1"}};
    return variant;
}

TfrmSystemConfigurationM355::TfrmSystemConfigurationM355(const PageArguments& arguments,
                                                         const pages::mseries::SystemDesign& design,
                                                         std::vector<pagekit::SectionDecl> sections)
    : TfrmSystemConfiguration(arguments, design, std::move(sections), M355SystemVariant()) {
    // This runs after the base constructor, so it replaces any object name set there.
    setObjectName(QStringLiteral("frmSystemConfigurationM355"));
}

}  // namespace corvane::plugin::m355
