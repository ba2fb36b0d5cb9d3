/*
 * Passes an M350 page's controls to the M-series base with the section table of its page kind.
 */
#include "plugin/m350/m35xpage.h"

#include "plugin/m350/m350pages.h"

namespace corvane::plugin::m350 {

M35xPage::M35xPage(const PageArguments& arguments, PageKind kind,
                   std::span<const pages::ControlDecl> controls, pagekit::DigitForm form)
    : MSeriesPage(arguments, controls, form, M350SectionDecls(kind)) {}

}  // namespace corvane::plugin::m350
