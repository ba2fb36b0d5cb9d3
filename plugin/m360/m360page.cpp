/*
 * Converts the module's section table into the declarations a page carries, so that each page is
 * built with the partial-transfer sections of its own kind.
 */
#include "plugin/m360/m360page.h"

#include "plugin/m360/m360sections.h"

namespace corvane::plugin::m360 {

std::vector<pagekit::SectionDecl> M360SectionDecls(PageKind kind) {
    std::vector<pagekit::SectionDecl> sections;
    for (const Section* section : SectionsOf(kind)) {
        pagekit::SectionDecl decl;
        decl.key = QString::fromUtf16(section->key).toStdString();
        for (const InclusiveRange& range : section->ranges) {
            // Both ends are copied unchanged; the last location belongs to the range.
            decl.locations.push_back({range.first, range.last});
        }
        sections.push_back(std::move(decl));
    }
    return sections;
}

M360Page::M360Page(const PageArguments& arguments, PageKind kind,
                   std::span<const pages::ControlDecl> controls)
    : MSeriesPage(arguments, controls, pagekit::DigitForm::ByteValue, M360SectionDecls(kind)) {}

}  // namespace corvane::plugin::m360
