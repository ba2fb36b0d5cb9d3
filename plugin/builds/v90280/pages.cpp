// The page recipes of the 2.80 build, for its V90 and V40 page sets: one recipe per page kind.
// A recipe gets the page's arguments (the V40 cut among them) and builds the page of its kind.
#include "plugin/builds/sectionplaceholders.h"
#include "plugin/core/adaptors/modelkit.h"

namespace corvane::plugin {

namespace {

// The pages stand in until the programming pages join the build.
PageConstructors Pages() {
    return SectionPlaceholderPages();
}

constexpr ModelKit kKit{.pages = Pages};

}  // namespace

const ModelKit& ModuleModelKit() {
    return kKit;
}

}  // namespace corvane::plugin
