#include "plugin/m355/m355pages.h"

#include <iterator>

#include "plugin/builds/buildpagerow.h"

namespace corvane::plugin::m355 {

namespace {

// The M355's row of the table of builds.
const BuildPages kM355PageRows[] = {
#include CORVANE_BUILD_PAGE_ROWS
};
static_assert(std::size(kM355PageRows) == 1, "The M355 has one build");

}  // namespace

PageConstructors M355Pages() {
    return PageSetOf(kM355PageRows[0]);
}

}  // namespace corvane::plugin::m355
