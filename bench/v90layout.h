// The V90 2.80 layout rows in the order the host loads them, and the build's factory image with
// one spare byte; read once from the reference files.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "abi/records.h"
#include "database/generator/layoutfile.h"

namespace corvane::bench {

struct V90Layout {
    std::vector<PanelConfig> rows;
    std::vector<uint8_t> image;
};

inline const V90Layout& V90LayoutData() {
    static const V90Layout* const data = [] {
        auto* loaded = new V90Layout;
        const database::LayoutFile layout = database::LoadLayoutFile(
            database::LayoutFilePath(CORVANE_REFERENCE_DIR, "V90", "2.80"));
        int64_t seq = 1;
        for (const database::LayoutLocation& row : layout.locations) {
            loaded->rows.push_back(PanelConfig{seq++, 1, row.number, row.type, row.address,
                                               row.bitCount, row.bitOffset});
        }
        std::stable_sort(loaded->rows.begin(), loaded->rows.end(),
                         [](const auto& a, const auto& b) {
                             return a.Number != b.Number ? a.Number < b.Number
                                                         : a.EEPROM_Address < b.EEPROM_Address;
                         });
        loaded->image = database::FactoryImage(layout);
        loaded->image.push_back(0);
        return loaded;
    }();
    return *data;
}

}  // namespace corvane::bench
