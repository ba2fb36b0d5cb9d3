// The page recipes of the V-family builds: one row per build naming, for each page kind, the
// recipe that makes its page (the "pages" column of the table of builds, builds.tsv). From a row
// come the build's page set and its partial-transfer section table, assembled from the sections
// its pages declare.
#pragma once

#include <span>
#include <string_view>

#include "plugin/core/sectiontable.h"
#include "plugin/core/windows/formfactory.h"
#include "plugin/core/windows/ipluginmainwindow.h"
#include "plugin/pages/kit/pagerecipe.h"

namespace corvane::plugin {

using PageRecipeRef = const pages::PageRecipe& (*)();

// The page kinds in the order of the table's "pages" column.
struct BuildPages {
    const char* module;
    PageRecipeRef systemConfiguration;
    PageRecipeRef zones;
    PageRecipeRef partitions;
    PageRecipeRef keypads;
    PageRecipeRef outputs;
    PageRecipeRef users;
    PageRecipeRef communications;
    PageRecipeRef reportCodes;
    PageRecipeRef doors;
    PageRecipeRef accessCards;
};

// Every row, in the order of the build-profile table.
std::span<const BuildPages> BuildPageRows();
// The row of a module; null when there is none.
const BuildPages* FindBuildPages(std::string_view module);
// As FindBuildPages; throws std::logic_error when the module has no row.
const BuildPages& RequireBuildPages(std::string_view module);

// The recipe of each page kind of the row.
std::vector<std::pair<PageKind, const pages::PageRecipe*>> RecipesOf(const BuildPages& row);
PageConstructors PageSetOf(const BuildPages& row);
// The box keys each page of the row declares, for a window that builds its pages on demand.
PageSectionKeys SectionKeysOf(const BuildPages& row);
SectionTable SectionTableOf(const BuildPages& row);

}  // namespace corvane::plugin
