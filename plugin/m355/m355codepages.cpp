/*
 * Makes three pages by joining a shared M-series page class with an M355 design and the section
 * boxes of one page kind, all taken from the same section table.
 */
#include "plugin/m355/m355codepages.h"

#include "common/gui/messageboxflags.h"
#include "plugin/pages/mseries/communicationsdesigns.h"
#include "plugin/pages/mseries/m35xsections.h"
#include "plugin/pages/mseries/reportcodesdesigns.h"
#include "plugin/pages/mseries/usersdesigns.h"

namespace corvane::plugin::m355 {

// The design and the page kind are picked separately with nothing here tying them together, so a
// change to one has to be matched in the other.
TfrmBasic* MakeM355UsersPage(const PageArguments& arguments) {
    return new pages::mseries::UsersPage(
        arguments, pages::mseries::kM355UsersDesign,
        mseries::SectionDeclsOf(mseries::M35xSections(), PageKind::Users));
}

TfrmBasic* MakeM355ReportCodesPage(const PageArguments& arguments) {
    return new pages::mseries::ReportCodesPage(
        arguments, pages::mseries::kM355ReportCodesDesign,
        mseries::SectionDeclsOf(mseries::M35xSections(), PageKind::ReportCodes));
}

TfrmBasic* MakeM355CommunicationsPage(const PageArguments& arguments) {
    return new pages::mseries::CommunicationsPage(
        arguments, pages::mseries::kM355CommunicationsDesign,
        mseries::SectionDeclsOf(mseries::M35xSections(), PageKind::Communications));
}

}  // namespace corvane::plugin::m355
