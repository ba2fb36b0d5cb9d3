// The partial-transfer sections a page carries: each a key, the tab whose heading panel holds its
// "chkUpdate<key>Tab" box and, for a section a transfer asks, its place among the build's tests,
// its else-key and the locations it moves. A build's section table is assembled once from the
// sections its pages declare.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plugin/core/sectiontable.h"

namespace corvane::plugin::pagekit {

using plugin::LocationSpan;

struct SectionDecl {
    std::string key;
    std::string tab = {};  // objectName of the tab that carries the box
    std::vector<LocationSpan> locations = {};
    // The test's place in the build's table (1 asks first); 0 for a box no test asks by itself
    // (an else-key, the access-card boxes).
    int32_t order = 0;
    std::string elseKey = {};  // asked only when `key` is not ticked
};

// "chkUpdate" + key + "Tab".
std::string SectionBoxName(const std::string& key);

// The build's table: every asked section of the pages, by its place. Two sections claiming one
// place are a fault of the pages and throw std::logic_error.
SectionTable AssembleSectionTable(const std::vector<std::vector<SectionDecl>>& pages);

bool Covers(const std::vector<SectionDecl>& sections, int32_t location);

}  // namespace corvane::plugin::pagekit
