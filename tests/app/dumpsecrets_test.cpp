/*
 * Checks which bytes of a panel dump DumpSecretRanges hides for a given model and layout. One test
 * expands the returned ranges into a set of byte addresses and compares it with the expected
 * spans, so a missed secret and a needlessly hidden neighbour both fail, while the order or
 * overlap of ranges does not matter. The other looks at the raw ranges, because there the result
 * must be one range that covers a dump of whatever length.
 */
#include "app/dumpsecrets.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

namespace corvane::app {
namespace {

PanelConfig Row(int32_t number, int32_t address, int32_t bitCount = 8) {
    PanelConfig row{};
    row.Number = number;
    row.EEPROM_Address = address;
    row.EEPROM_BitCount = bitCount;
    return row;
}

// The masked bytes below `length`, as a set.
std::set<int32_t> Masked(const std::vector<common::ByteRange>& ranges, int32_t length) {
    // The sum is done in 64 bits because a range may have the largest int32_t as its count, which
    // would overflow for a first above 0. Clipping at `length` keeps such a range short: {0, max}
    // with length 260 gives bytes 0 to 259.
    std::set<int32_t> bytes;
    for (const common::ByteRange& range : ranges) {
        for (int64_t i = range.first; i < int64_t(range.first) + range.count && i < length; ++i) {
            bytes.insert(int32_t(i));
        }
    }
    return bytes;
}

std::set<int32_t> Span(int32_t first, int32_t count) {
    std::set<int32_t> bytes;
    for (int32_t i = first; i < first + count; ++i) {
        bytes.insert(i);
    }
    return bytes;
}

std::set<int32_t> Union(std::initializer_list<std::set<int32_t>> parts) {
    std::set<int32_t> all;
    for (const auto& part : parts) {
        all.insert(part.begin(), part.end());
    }
    return all;
}

// A V-family layout in the stored form: one 8-bit row a byte, and neighbours that are no secret.
std::vector<PanelConfig> CodeLayout() {
    // These rows end right before the first code byte: 23 takes byte 1271, and the 24 bits of 196
    // take 1272 to 1274. A mask that starts too early would therefore show up.
    std::vector<PanelConfig> rows = {Row(23, 1271), Row(196, 1272, 24)};
    for (int32_t i = 0; i < 3; ++i) {
        rows.push_back(Row(197, 1275 + i));
        rows.push_back(Row(199, 1363 + i));
    }
    rows.push_back(Row(198, 1278));
    rows.push_back(Row(198, 1279, 4));  // a part byte still masks its byte
    // The 384 rows fill bytes 1594 to 1977, so row 721 at 1978 is the first byte that must stay
    // visible.
    for (int32_t i = 0; i < 384; ++i) {
        rows.push_back(Row(701, 1594 + i));
    }
    rows.push_back(Row(721, 1978));
    return rows;
}

TEST(DumpSecretRanges, EachModelMasksItsCodesAndNothingElse) {
    const std::set<int32_t> codeBytes =
        Union({Span(1275, 3), Span(1278, 2), Span(1363, 3), Span(1594, 384)});
    // The last span covers bytes 256 to 259 and so ends exactly at the dump length of 260.
    const std::set<int32_t> m350 = Union({Span(136, 4), Span(196, 60), Span(256, 4)});
    struct Case {
        const char* model;
        std::vector<PanelConfig> layout;
        int32_t length;
        std::set<int32_t> masked;
    };
    const std::vector<Case> cases = {
        {"V90", CodeLayout(), 6621, codeBytes},
        {"V40", CodeLayout(), 6621, codeBytes},
        {"V20s", CodeLayout(), 6621, codeBytes},
        {"M360", {}, 701, Union({Span(136, 4), Span(196, 60), Span(604, 4)})},
        {"M350", {}, 260, m350},
        {"M355", {Row(136, 136)}, 260, m350},  // addressed directly: rows play no part
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Masked(DumpSecretRanges(c.model, c.layout), c.length), c.masked) << c.model;
    }
}

// When the codes cannot be located, the answer is to hide everything rather than to return no
// ranges. A partly usable layout counts as unusable too: the codes that can still be found are not
// masked on their own.
TEST(DumpSecretRanges, WhatItCannotPlaceMasksEveryByte) {
    std::vector<PanelConfig> withoutUserCodes = CodeLayout();
    // Drops all 384 rows of number 701 and keeps the other code locations, so this one gap must be
    // enough to mask the whole dump.
    std::erase_if(withoutUserCodes, [](const PanelConfig& row) { return row.Number == 701; });
    struct Case {
        const char* model;
        std::vector<PanelConfig> layout;
    };
    const std::vector<Case> cases = {
        {"X99", CodeLayout()},      // a model the table does not know
        {"v90", CodeLayout()},      // names are exact
        {"", {}},                   //
        {"V90", {}},                // no layout rows
        {"V90", withoutUserCodes},  // one code location missing
    };
    for (const Case& c : cases) {
        const std::vector<common::ByteRange> ranges = DumpSecretRanges(c.model, c.layout);
        // Fatal, because the lines below index the first range.
        ASSERT_EQ(ranges.size(), 1u) << c.model;
        EXPECT_EQ(ranges[0].first, 0) << c.model;
        EXPECT_EQ(ranges[0].count, std::numeric_limits<int32_t>::max()) << c.model;
    }
}

}  // namespace
}  // namespace corvane::app
