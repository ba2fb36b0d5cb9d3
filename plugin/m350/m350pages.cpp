#include "plugin/m350/m350pages.h"

#include <iterator>

#include "plugin/builds/buildpagerow.h"
#include "plugin/core/windows/mseriespageset.h"
#include "plugin/m350/partialtransferfunctions.h"

namespace corvane::plugin::m350 {

namespace {

// The M350's row of the table of builds.
const BuildPages kM350PageRows[] = {
#include CORVANE_BUILD_PAGE_ROWS
};
static_assert(std::size(kM350PageRows) == 1, "The M350 has one build");

bool OnPage(const Section& section, PageKind kind) {
    return MSeriesPageKind(section.button) == kind;
}

}  // namespace

PageConstructors M350Pages() {
    return PageSetOf(kM350PageRows[0]);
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
