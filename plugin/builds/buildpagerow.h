// A build's row of page recipes: for each page kind, the recipe that makes its page (the "pages"
// column of the table of builds, builds.tsv). From a row come the build's page set and its
// partial-transfer section table, assembled from the sections its pages declare.
#pragma once

#include <utility>
#include <vector>

#include "plugin/core/pagekind.h"
#include "plugin/core/sectiontable.h"
#include "plugin/core/windows/formfactory.h"
#include "plugin/core/windows/ipluginmainwindow.h"
#include "plugin/pages/kit/pagerecipe.h"

namespace corvane::plugin {

using pages::PageRecipeRef;

// The page kinds in the order of the table's "pages" column; a kind the build has no page of
// has no recipe.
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

// The recipe of each page kind of the row.
std::vector<std::pair<PageKind, const pages::PageRecipe*>> RecipesOf(const BuildPages& row);
PageConstructors PageSetOf(const BuildPages& row);
// The box keys each page of the row declares, for a window that builds its pages on demand.
PageSectionKeys SectionKeysOf(const BuildPages& row);
SectionTable SectionTableOf(const BuildPages& row);

}  // namespace corvane::plugin
