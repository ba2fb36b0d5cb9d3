// The table of per-build facts: one row per plug-in build sharing the plug-in core. A module
// target picks its row by module name, and lists the exports it offers in the build table of
// CMake.
#pragma once

#include <span>
#include <string_view>

#include "plugin/core/buildprofile.h"

namespace corvane::plugin {

// Every build's row, newest V90 first.
std::span<const BuildProfile> BuildProfiles();
// The row of a module; null when there is none.
const BuildProfile* FindBuildProfile(std::string_view module);
// As FindBuildProfile; throws std::logic_error when the module has no row.
const BuildProfile& RequireBuildProfile(std::string_view module);

}  // namespace corvane::plugin
