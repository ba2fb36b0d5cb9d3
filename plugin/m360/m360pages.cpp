#include "plugin/m360/m360pages.h"

#include <iterator>

#include "plugin/builds/buildpagerow.h"

namespace corvane::plugin::m360 {

namespace {

// The M360's row of the table of builds.
const BuildPages kM360PageRows[] = {
#include CORVANE_BUILD_PAGE_ROWS
};
static_assert(std::size(kM360PageRows) == 1, "The M360 has one build");

}  // namespace

PageConstructors Pages() {
    return PageSetOf(kM360PageRows[0]);
}

}  // namespace corvane::plugin::m360
