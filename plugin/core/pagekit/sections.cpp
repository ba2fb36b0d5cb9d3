/*
 * Merges the sections declared by the pages into one table ordered by place, and tells whether a
 * location falls in a declared span.
 */
#include "plugin/core/pagekit/sections.h"

#include <map>
#include <stdexcept>

namespace corvane::plugin::pagekit {

std::string SectionBoxName(const std::string& key) {
    return "chkUpdate" + key + "Tab";
}

SectionTable AssembleSectionTable(const std::vector<std::vector<SectionDecl>>& pages) {
    // The map's key order sorts the table, whatever order the pages come in, and gaps between
    // places are harmless. Its pointers refer into `pages`, so the rows are copied out before
    // returning.
    std::map<int32_t, const SectionDecl*> byPlace;
    for (const auto& page : pages) {
        for (const SectionDecl& section : page) {
            if (section.order <= 0) {
                continue;
            }
            // On a duplicate, emplace keeps the earlier section, which is why the message can
            // still look it up by place.
            if (!byPlace.emplace(section.order, &section).second) {
                throw std::logic_error("Two sections take place " + std::to_string(section.order) +
                                       " of the section table: " + byPlace[section.order]->key +
                                       " and " + section.key + ".");
            }
        }
    }
    SectionTable table;
    table.reserve(byPlace.size());
    for (const auto& [place, section] : byPlace) {
        table.push_back({section->key, section->elseKey, section->locations});
    }
    return table;
}

bool Covers(const std::vector<SectionDecl>& sections, int32_t location) {
    for (const SectionDecl& section : sections) {
        for (const LocationSpan& span : section.locations) {
            // Both ends belong to the span: 10 to 12 covers 10, 11 and 12.
            if (location >= span.first && location <= span.last) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace corvane::plugin::pagekit
