// The partial-transfer sections of the V-family pages, stated once: each section's key (its box is
// "chkUpdate<key>Tab"), the page that carries the box, and the locations the section moves. The
// transfers walk the rules; the pages (and the placeholder pages) take their boxes from here.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "plugin/core/pagekind.h"

namespace corvane::plugin {

// Locations first .. last; `serialCode` marks location 196, left out when it is to be skipped.
struct LocationSpan {
    int32_t first;
    int32_t last;
    bool serialCode = false;
};

// One section test: asks `key`, and `elseKey` only when `key` is not ticked. A rule without
// locations only places a box on its page; no transfer asks it.
struct SectionRule {
    const char16_t* key;
    const char16_t* elseKey;
    PageKind page;
    std::vector<LocationSpan> locations;
};

// The rules in the order a partial transfer asks them; some keys are asked a second time and then
// count twice.
const std::vector<SectionRule>& VFamilySectionRules();

// The section keys whose boxes each page carries, in the order the rules first name them.
std::map<PageKind, std::vector<const char16_t*>> VFamilySectionBoxes();

}  // namespace corvane::plugin
