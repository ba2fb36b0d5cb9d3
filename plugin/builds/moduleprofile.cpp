// The build profile of a module target: its row of the table, found by the module name that the
// build table of CMake gives it (CORVANE_BUILD_MODULE).
#include "plugin/builds/buildprofiles.h"

#ifndef CORVANE_BUILD_MODULE
#error "A plug-in build names its module"
#endif

namespace corvane::plugin {

const BuildProfile& ModuleBuildProfile() {
    static const BuildProfile& profile = RequireBuildProfile(CORVANE_BUILD_MODULE);
    return profile;
}

}  // namespace corvane::plugin
