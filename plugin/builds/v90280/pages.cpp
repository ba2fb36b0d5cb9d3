// The model kit of the 2.80 build: the V-family kit with the build's page recipes, one per page
// kind, for its V90 and V40 page sets. A recipe gets the page's arguments (the V40 cut among them)
// and builds the page of its kind; a page whose form differs by build picks its variant here.
#include "plugin/builds/sectionplaceholders.h"
#include "plugin/core/adaptors/vfamilykit.h"

namespace corvane::plugin {

namespace {

// The pages stand in until the programming pages join the build.
PageConstructors Pages() {
    return SectionPlaceholderPages();
}

constexpr ModelKit kKit = VFamilyKit(Pages);

}  // namespace

const ModelKit& ModuleModelKit() {
    return kKit;
}

}  // namespace corvane::plugin
