#include "plugin/m350/m350pages.h"

#include <iterator>

#include "plugin/builds/buildpagerow.h"

namespace corvane::plugin::m350 {

namespace {

// The M350's row of the table of builds.
const BuildPages kM350PageRows[] = {
#include CORVANE_BUILD_PAGE_ROWS
};
static_assert(std::size(kM350PageRows) == 1, "The M350 has one build");

}  // namespace

PageConstructors M350Pages() {
    return PageSetOf(kM350PageRows[0]);
}

}  // namespace corvane::plugin::m350
