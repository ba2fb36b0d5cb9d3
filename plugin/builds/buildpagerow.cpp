/*
 * Turns a build's row of page recipes into the tables a window and a partial transfer work from.
 * RecipesOf drops the empty columns, and the other functions loop over its result, so a kind
 * without a recipe appears in none of their tables.
 */
#include "plugin/builds/buildpagerow.h"

namespace corvane::plugin {

std::vector<std::pair<PageKind, const pages::PageRecipe*>> RecipesOf(const BuildPages& row) {
    std::vector<std::pair<PageKind, const pages::PageRecipe*>> recipes;
    const auto add = [&recipes](PageKind kind, PageRecipeRef recipe) {
        if (recipe != nullptr) {
            // Calling the reference yields the recipe itself. Only its address is kept, so the
            // recipe must outlive the returned list.
            recipes.emplace_back(kind, &recipe());
        }
    };
    // The order of these calls is the order in which SectionTableOf hands on the pages' sections.
    add(PageKind::SystemConfiguration, row.systemConfiguration);
    add(PageKind::Zones, row.zones);
    add(PageKind::Partitions, row.partitions);
    add(PageKind::Keypads, row.keypads);
    add(PageKind::Outputs, row.outputs);
    add(PageKind::Users, row.users);
    add(PageKind::Communications, row.communications);
    add(PageKind::ReportCodes, row.reportCodes);
    add(PageKind::Doors, row.doors);
    add(PageKind::AccessCards, row.accessCards);
    return recipes;
}

PageConstructors PageSetOf(const BuildPages& row) {
    PageConstructors set;
    for (const auto& [kind, recipe] : RecipesOf(row)) {
        set[kind] = recipe->constructor();
    }
    return set;
}

PageSectionKeys SectionKeysOf(const BuildPages& row) {
    PageSectionKeys keys;
    for (const auto& [kind, recipe] : RecipesOf(row)) {
        // Indexing before the loop gives a page that declares no sections an entry with an empty
        // list.
        QStringList& page = keys[kind];
        for (const pagekit::SectionDecl& section : recipe->sections()) {
            page.append(QString::fromStdString(section.key));
        }
    }
    return keys;
}

SectionTable SectionTableOf(const BuildPages& row) {
    std::vector<std::vector<pagekit::SectionDecl>> declared;
    for (const auto& [kind, recipe] : RecipesOf(row)) {
        declared.push_back(recipe->sections());
    }
    return pagekit::AssembleSectionTable(declared);
}

}  // namespace corvane::plugin
