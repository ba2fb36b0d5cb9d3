// The partial-transfer sections a page carries: each a key, the tab whose heading panel holds its
// "chkUpdate<key>Tab" box, and the locations a transfer of the section moves. A build's section
// list is assembled from the sections its pages declare.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace corvane::plugin::pagekit {

struct LocationSpan {
    int32_t first = 0;
    int32_t last = 0;
};

struct SectionDecl {
    std::string key;
    std::string tab;  // objectName of the tab that carries the box
    std::vector<LocationSpan> locations;
};

// "chkUpdate" + key + "Tab".
std::string SectionBoxName(const std::string& key);

// The pages' sections in page order; a key declared twice keeps its first place and gathers the
// locations of both.
std::vector<SectionDecl> AssembleSections(const std::vector<std::vector<SectionDecl>>& pages);

bool Covers(const std::vector<SectionDecl>& sections, int32_t location);

}  // namespace corvane::plugin::pagekit
