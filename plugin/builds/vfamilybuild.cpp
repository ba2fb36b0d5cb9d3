// The model kit of a V-family build: the V-family kit with the page set and the section table of
// the build's row of page recipes, found by the module name that the build table of CMake gives
// the target (CORVANE_BUILD_MODULE).
#include <string_view>

#include "plugin/builds/buildpages.h"
#include "plugin/builds/v20factorychoice.h"
#include "plugin/core/adaptors/vfamilykit.h"
#include "plugin/core/partialtransfer.h"
#include "plugin/pages/v90/reducedaccesspages.h"

#ifndef CORVANE_BUILD_MODULE
#error "A plug-in build names its module"
#endif

namespace corvane::plugin {

namespace {

const BuildPages& VFamilyBuildPages() {
    static const BuildPages& row = RequireBuildPages(CORVANE_BUILD_MODULE);
    return row;
}

PageConstructors VFamilyBuildPageSet() {
    return PageSetOf(VFamilyBuildPages());
}

// The section table is assembled once, on the first transfer.
int32_t VFamilyBuildRanges(const IPartialSelection& selection, const CEepromDataHandler& handler,
                           AddressBlockList& blocks, bool partial, int32_t imageEnd,
                           bool skipLocation196) {
    static const SectionTable table = SectionTableOf(VFamilyBuildPages());
    return PartialTransferRanges(table, selection, handler, blocks, partial, imageEnd,
                                 skipLocation196);
}

// The pages the build makes disabled: their buttons stay greyed before the pages are built.
std::set<PageKind> VFamilyBuildPagesBuiltDisabled() {
    std::set<PageKind> kinds;
    for (const auto& [kind, recipe] : RecipesOf(VFamilyBuildPages())) {
        if (pages::BuiltDisabled(*recipe)) {
            kinds.insert(kind);
        }
    }
    return kinds;
}

// The window builds each page when it is first shown; the build's declared section keys let it
// answer for the boxes of the pages not built yet.
IPluginMainWindow* VFamilyBuildMainWindow(const MainWindowInit& init) {
    static const PageSectionKeys keys = SectionKeysOf(VFamilyBuildPages());
    MainWindowInit onDemand = init;
    onDemand.pageSectionKeys = &keys;
    onDemand.pagesBuiltDisabled = VFamilyBuildPagesBuiltDisabled();
    return CreateVFamilyMainWindow(onDemand);
}

// A V20 build makes its pages through the V20 factory for any V20 panel name, and for no other.
constexpr ModelKit VFamilyBuildKit() {
    ModelKit kit = VFamilyKit(VFamilyBuildPageSet, VFamilyBuildRanges, VFamilyBuildMainWindow);
    if (std::string_view(CORVANE_BUILD_MODULE).starts_with("GUIV20")) {
        kit.formFactory = CreateV20BuildFormFactory;
    }
    return kit;
}

constexpr ModelKit kVFamilyBuildKit = VFamilyBuildKit();

}  // namespace

const ModelKit& ModuleModelKit() {
    return kVFamilyBuildKit;
}

}  // namespace corvane::plugin
