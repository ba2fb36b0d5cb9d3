// The page recipes of the V-family builds: one row per build (buildpagerow.h), generated from the
// table of builds, builds.tsv.
#pragma once

#include <span>
#include <string_view>

#include "plugin/builds/buildpagerow.h"

namespace corvane::plugin {

// Every row, in the order of the build-profile table.
std::span<const BuildPages> BuildPageRows();
// The row of a module; null when there is none.
const BuildPages* FindBuildPages(std::string_view module);
// As FindBuildPages; throws std::logic_error when the module has no row.
const BuildPages& RequireBuildPages(std::string_view module);

}  // namespace corvane::plugin
