// The shape of a build's partial-transfer section table. The table itself is no constant of the
// core: a build assembles it once from the sections its pages declare (plugin/core/pagekit), in
// the order the pages give each test its place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::plugin {

// Locations first .. last; `serialCode` marks location 196, left out when it is to be skipped.
struct LocationSpan {
    int32_t first = 0;
    int32_t last = 0;
    bool serialCode = false;

    bool operator==(const LocationSpan&) const = default;
};

// One section test: asks `key`, and `elseKey` (when not empty) only when `key` is not ticked;
// either ticked box adds the locations once. A key asked by two tests counts twice.
struct SectionRule {
    std::string key;
    std::string elseKey = {};
    std::vector<LocationSpan> locations = {};

    bool operator==(const SectionRule&) const = default;
};

// The tests in the order a partial transfer asks them.
using SectionTable = std::vector<SectionRule>;

}  // namespace corvane::plugin
