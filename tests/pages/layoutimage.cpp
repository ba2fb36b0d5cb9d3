/*
 * Builds test copies of a panel's shipped layout: the parsed layout file, a row for each location
 * entry that is not left out, and the factory image. LoadLayoutImage looks in a cache shared by
 * the whole process and calls ReadLayoutImage on a miss. AddressOf then finds the image address of
 * one byte of a location by counting through the rows, so its answer depends on the order the sort
 * gives them.
 */
#include "tests/pages/layoutimage.h"

#include <algorithm>
#include <mutex>
#include <tuple>

namespace corvane::testing {

std::string ReferenceFolder() {
    return CORVANE_REFERENCE_DIR;
}

int32_t LayoutImage::AddressOf(int32_t location, int32_t index) const {
    int32_t seen = 0;
    for (const PanelConfig& row : rows) {
        if (row.Number != location) {
            continue;
        }
        // A row of fewer than 8 bits still counts as one byte. With two 16-bit rows at 10 and 40,
        // index 3 passes the first row (seen becomes 2) and gives 40 + (3 - 2) = 41.
        const int32_t bytes = std::max(1, row.EEPROM_BitCount / 8);
        if (index < seen + bytes) {
            return row.EEPROM_Address + (index - seen);
        }
        seen += bytes;
    }
    return -1;
}

namespace {

LayoutImage ReadLayoutImage(const std::string& panel, const std::string& firmware,
                            const std::set<int32_t>& withoutRows) {
    LayoutImage result;
    result.layout =
        database::LoadLayoutFile(database::LayoutFilePath(ReferenceFolder(), panel, firmware));
    int64_t seq = 1;
    for (const database::LayoutLocation& row : result.layout.locations) {
        if (withoutRows.count(row.number) == 0) {
            // Sequence numbers follow the file order of the kept rows; the sort below does not
            // renumber them.
            result.rows.push_back(PanelConfig{seq++, 1, row.number, row.type, row.address,
                                              row.bitCount, row.bitOffset});
        }
    }
    // The host's order: by location, then address.
    std::stable_sort(result.rows.begin(), result.rows.end(), [](const auto& a, const auto& b) {
        return a.Number != b.Number ? a.Number < b.Number : a.EEPROM_Address < b.EEPROM_Address;
    });
    result.image = database::FactoryImage(result.layout);
    return result;
}

}  // namespace

LayoutImage LoadLayoutImage(const std::string& panel, const std::string& firmware,
                            const std::set<int32_t>& withoutRows) {
    // The shipped layouts do not change during a run: each is parsed once, and every caller gets
    // its own copy to change.
    using Key = std::tuple<std::string, std::string, std::set<int32_t>>;
    static std::mutex guard;
    static std::map<Key, LayoutImage> parsed;
    // Held through the parse and the copy made on return, so two callers cannot parse or insert at
    // once.
    const std::lock_guard<std::mutex> lock(guard);
    Key key{panel, firmware, withoutRows};
    auto found = parsed.find(key);
    if (found == parsed.end()) {
        found = parsed.emplace(std::move(key), ReadLayoutImage(panel, firmware, withoutRows)).first;
    }
    return found->second;
}

}  // namespace corvane::testing
