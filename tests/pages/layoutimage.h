// A panel image and its layout rows as a new account gets them: the shipped layout file of a model
// and firmware version, its rows in the order the host loads them and its factory image.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "abi/records.h"
#include "database/generator/layoutfile.h"

namespace corvane::testing {

struct LayoutImage {
    database::LayoutFile layout;
    std::vector<PanelConfig> rows;
    std::vector<uint8_t> image;

    // Address of byte `index` of `location`, -1 when the location has no such byte.
    int32_t AddressOf(int32_t location, int32_t index) const;
};

// `withoutRows` are left out of the rows (not of the image).
LayoutImage LoadLayoutImage(const std::string& panel, const std::string& firmware,
                            const std::set<int32_t>& withoutRows = {});

std::string ReferenceFolder();

// Addresses whose byte differs, with the new value.
inline std::map<int32_t, uint8_t> ChangedBytes(const std::vector<uint8_t>& before,
                                               const std::vector<uint8_t>& after) {
    std::map<int32_t, uint8_t> changes;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] != after[i]) {
            changes[int32_t(i)] = after[i];
        }
    }
    return changes;
}

}  // namespace corvane::testing
