#include "plugin/core/pagekit/sections.h"

#include <algorithm>

namespace corvane::plugin::pagekit {

std::string SectionBoxName(const std::string& key) {
    return "chkUpdate" + key + "Tab";
}

std::vector<SectionDecl> AssembleSections(const std::vector<std::vector<SectionDecl>>& pages) {
    std::vector<SectionDecl> table;
    for (const auto& page : pages) {
        for (const SectionDecl& section : page) {
            auto found = std::find_if(table.begin(), table.end(), [&](const SectionDecl& known) {
                return known.key == section.key;
            });
            if (found == table.end()) {
                table.push_back(section);
            } else {
                found->locations.insert(found->locations.end(), section.locations.begin(),
                                        section.locations.end());
            }
        }
    }
    return table;
}

bool Covers(const std::vector<SectionDecl>& sections, int32_t location) {
    for (const SectionDecl& section : sections) {
        for (const LocationSpan& span : section.locations) {
            if (location >= span.first && location <= span.last) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace corvane::plugin::pagekit
