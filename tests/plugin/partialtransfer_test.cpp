/*
 * Checks how ticked page sections turn into the byte ranges of a transfer. The range tests feed
 * PartialTransferRanges a section table, a fake set of ticked boxes and a handler over hand-made
 * location rows, then look at the returned count, the block list or the keys that were asked.
 * Other tests cover merging, single location ranges, the rule that leaves out location 196, and
 * the selection helpers. Blocks are half-open byte ranges, so an 8-bit location at address 20
 * becomes {20, 21}.
 */
#include "plugin/core/partialtransfer.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <vector>

#include "tests/plugin/fakeselection.h"
#include "tests/plugin/partsectiontable.h"

using namespace corvane::plugin;

namespace {

constexpr int32_t kImageEnd = 6621;

// Bound to a static inside the function, which is built on the first call, so this does not depend
// on the initialisation order of other translation units.
const SectionTable& kTable = corvane::testing::PartSectionTable();

// EEPROM_BitCount is in bits while blocks count bytes: 24 bits at address 3000 must come out as
// {3000, 3003}.
PanelConfig Row(int32_t number, int32_t address, int32_t bitCount) {
    PanelConfig row{};
    row.Seq = number;
    row.Number = number;
    row.EEPROM_Address = address;
    row.EEPROM_BitCount = bitCount;
    return row;
}

// Every section key the pages register, so "every box ticked" means all of these.
const std::set<QString> kAllKeys = {
    "GlobalSystemOptions", "TroubleDisplay",       "SystemTimers",
    "ZoneProperties",      "ZoneTimers",           "KeypadOptions",
    "KeypadProperties",    "KeypadTimers",         "OutputProperties",
    "GlobalEventOutput",   "PartitionEventOutput", "ZoneAlarmEventOutput",
    "OutputScheduling",    "SwitchMapping",        "UserCodeConfig",
    "PersonalReporting",   "SystemSecurityCodes",  "CommsSettings",
    "DownloadSettings",    "ReportingTelephone",   "ZoneReportCodes",
    "GlobalReportCodes",   "PartitionReportCodes", "PartitionOptions",
    "AccountCodes",        "NoMovement",           "AutoArm",
    "EntryExit",           "VoiceReporting",       "DoorOptions",
    "DorvoCardsOptions",   "DorvoLevelOptions",
};

class PartialTransferTest : public ::testing::Test {
protected:
    // The addresses are chosen for their gaps. Locations 20, 21 and 22 lie out of order at 42, 40
    // and 41, 197 ends at 56 where 198 begins, and byte 603 belongs to no location, so 2602 and
    // 2604 must stay in separate blocks. Locations that the table names but that have no row here
    // add no block.
    std::vector<PanelConfig> rows_ = {
        Row(10, 20, 8),    Row(20, 42, 8),    Row(21, 40, 8),     Row(22, 41, 8),
        Row(23, 50, 8),    Row(34, 51, 8),    Row(196, 3000, 24), Row(197, 53, 24),
        Row(198, 56, 24),  Row(199, 70, 8),   Row(260, 600, 8),   Row(2601, 601, 8),
        Row(2602, 602, 8), Row(2604, 604, 8), Row(2605, 605, 8),  Row(342, 1000, 8),
        Row(701, 1010, 8), Row(-1, 900, 8),   Row(300, 910, 8),   Row(575, 920, 16),
    };
    // Takes the address of rows_, so it is declared after that vector and must not outlive it.
    CEepromDataHandler handler_{&rows_, kImageEnd};
};

// The result counts matching table rows, not blocks. ZoneProperties and ZoneTimers each own two
// rows, which gives 4, although their shared locations 260, 2602 and 2604 end up in the list once.
TEST_F(PartialTransferTest, SectionsBecomeMergedBlocks) {
    struct Case {
        const char* name;
        std::set<QString> ticked;
        bool skip196;
        int32_t result;
        AddressBlockList blocks;
    };
    const Case cases[] = {
        {"keypad timers join where they touch", {"KeypadTimers"}, false, 1, {{40, 43}}},
        {"keys asked twice count twice, duplicates go",
         {"ZoneProperties", "ZoneTimers"},
         false,
         4,
         {{20, 21}, {600, 603}, {604, 606}}},
        {"user codes or personal reporting count once",
         {"UserCodeConfig", "PersonalReporting"},
         false,
         1,
         {{1000, 1001}, {1010, 1011}}},
        {"personal reporting alone adds the same locations",
         {"PersonalReporting"},
         false,
         1,
         {{1000, 1001}, {1010, 1011}}},
        {"security codes with 196",
         {"SystemSecurityCodes"},
         false,
         1,
         {{50, 52}, {53, 59}, {70, 71}, {3000, 3003}}},
        {"security codes without 196",
         {"SystemSecurityCodes"},
         true,
         1,
         {{50, 52}, {53, 59}, {70, 71}}},
        {"location -1 and the second global report test",
         {"GlobalReportCodes"},
         false,
         2,
         {{900, 901}, {910, 911}, {920, 922}}},
        {"only boxes outside the table", {"DorvoCardsOptions", "DorvoLevelOptions"}, false, 0, {}},
    };
    for (const Case& c : cases) {
        const FakeSelection selection(kAllKeys, c.ticked);
        // The stale block proves the clearing: it must vanish even in the last case, where no
        // table row matches.
        AddressBlockList blocks = {{1, 2}};  // emptied first
        EXPECT_EQ(
            PartialTransferRanges(kTable, selection, handler_, blocks, true, kImageEnd, c.skip196),
            c.result)
            << c.name;
        EXPECT_EQ(blocks, c.blocks) << c.name;
    }
}

// The table gives PersonalReporting as the second key of the UserCodeConfig row. Once the first
// key is ticked the row is settled, so the second must not be asked.
TEST_F(PartialTransferTest, UserCodesAskPersonalReportingOnlyWhenNotTicked) {
    const FakeSelection selection(kAllKeys, {"UserCodeConfig"});
    AddressBlockList blocks;
    PartialTransferRanges(kTable, selection, handler_, blocks, true, kImageEnd, false);
    EXPECT_EQ(std::count(selection.asked.begin(), selection.asked.end(), "PersonalReporting"), 0);
}

// A full transfer happens when partial is false, or when partial is true and every registered box
// is ticked. With no box registered that condition holds trivially, so the whole image is sent.
// Here the result is the number of blocks appended: leaving out 196 at 3000 splits the image in
// two, while 196 in the last three bytes leaves only the part before it, because an empty tail
// block is not added.
TEST_F(PartialTransferTest, FullTransfers) {
    struct Case {
        const char* name;
        std::set<QString> registered;
        std::set<QString> ticked;
        bool partial;
        bool skip196;
        int32_t location196Address;  // -1: no rows for 196
        int32_t result;
        AddressBlockList blocks;
    };
    const Case cases[] = {
        {"whole image", kAllKeys, {}, false, false, 3000, 1, {{0, kImageEnd}}},
        {"around 196", kAllKeys, {}, false, true, 3000, 2, {{0, 3000}, {3003, kImageEnd}}},
        {"196 at the end", kAllKeys, {}, false, true, kImageEnd - 3, 1, {{0, kImageEnd - 3}}},
        {"196 without rows", kAllKeys, {}, false, true, -1, 1, {{0, kImageEnd}}},
        {"every box ticked", kAllKeys, kAllKeys, true, false, 3000, 1, {{0, kImageEnd}}},
        {"no box registered", {}, {}, true, false, 3000, 1, {{0, kImageEnd}}},
    };
    for (const Case& c : cases) {
        std::vector<PanelConfig> rows;
        // With no row for 196 there is no address to cut around, so the skip flag has no effect
        // and the image stays whole.
        if (c.location196Address >= 0) {
            rows.push_back(Row(196, c.location196Address, 24));
        }
        // Built after rows is filled, and used only while that vector is alive, since it is given
        // a pointer to it.
        const CEepromDataHandler handler(&rows, kImageEnd);
        const FakeSelection selection(c.registered, c.ticked);
        AddressBlockList blocks = {{7, 8}};  // kept: a full transfer appends
        EXPECT_EQ(PartialTransferRanges(kTable, selection, handler, blocks, c.partial, kImageEnd,
                                        c.skip196),
                  c.result)
            << c.name;
        AddressBlockList expected = {{7, 8}};
        expected.insert(expected.end(), c.blocks.begin(), c.blocks.end());
        EXPECT_EQ(blocks, expected) << c.name;
    }
}

// With nothing ticked the call returns 0 before touching the list. ABoxOnlySectionMovesNoLocation
// also returns 0 but with the list emptied, so a caller cannot tell from 0 alone what happened to
// its blocks.
TEST_F(PartialTransferTest, NothingTickedLeavesTheListAlone) {
    const FakeSelection selection(kAllKeys, {});
    AddressBlockList blocks = {{7, 8}};
    EXPECT_EQ(PartialTransferRanges(kTable, selection, handler_, blocks, true, kImageEnd, false),
              0);
    EXPECT_EQ(blocks, (AddressBlockList{{7, 8}}));
}

// Ticked but unregistered must count as not ticked. Locations 20 to 22 do have rows, so a wrongly
// accepted KeypadTimers would show up both as a result of 2 and as block {40, 43}. The 1 comes
// from EntryExit alone.
TEST_F(PartialTransferTest, SectionWithoutARegisteredBoxAddsNothing) {
    std::set<QString> registered = kAllKeys;
    registered.erase("KeypadTimers");
    const FakeSelection selection(registered, {"KeypadTimers", "EntryExit"});
    AddressBlockList blocks;
    EXPECT_EQ(PartialTransferRanges(kTable, selection, handler_, blocks, true, kImageEnd, false),
              1);
    EXPECT_TRUE(blocks.empty());  // EntryExit's locations have no rows here
}

TEST_F(PartialTransferTest, ABoxOnlySectionMovesNoLocation) {
    const FakeSelection selection(kAllKeys, {"DorvoCardsOptions"});
    AddressBlockList blocks = {{7, 8}};
    EXPECT_EQ(PartialTransferRanges(kTable, selection, handler_, blocks, true, kImageEnd, false),
              0);
    EXPECT_TRUE(blocks.empty());
}

// Blocks are sorted by start, then by end, and a block is joined to its predecessor only when one
// ends exactly where the other starts. In the case with {1, 2}, {1, 4} and {2, 3}, the first and
// last do touch, but {1, 4} sorts between them, so nothing is joined.
TEST(MergeBlockListTest, SortsDropsDuplicatesAndJoinsTouchingBlocks) {
    struct Case {
        AddressBlockList in;
        AddressBlockList out;
    };
    const Case cases[] = {
        {{}, {}},
        {{{5, 7}, {1, 3}, {3, 5}}, {{1, 7}}},
        {{{1, 3}, {1, 3}, {1, 3}}, {{1, 3}}},
        {{{1, 5}, {3, 8}}, {{1, 5}, {3, 8}}},                  // overlapping, not touching
        {{{4, 4}, {2, 4}, {4, 6}}, {{2, 6}}},                  // an empty block joins both sides
        {{{1, 4}, {2, 3}, {1, 2}}, {{1, 2}, {1, 4}, {2, 3}}},  // only neighbours are compared
        {{{10, 12}, {0, 10}, {12, 20}, {30, 31}}, {{0, 20}, {30, 31}}},
    };
    for (const Case& c : cases) {
        AddressBlockList blocks = c.in;
        MergeBlockList(blocks);
        EXPECT_EQ(blocks, c.out);
    }
}

// A reversed range and a disabled one both add nothing. The enabled call appends in location order
// and leaves sorting and joining to MergeBlockList, hence 42 before 40, and {40, 41} still apart
// from {41, 42}.
TEST_F(PartialTransferTest, LocationRangesAddEveryLocationWhenEnabled) {
    AddressBlockList blocks;
    AddLocationRangeBlocks(handler_, blocks, 22, 20, true);
    AddLocationRangeBlocks(handler_, blocks, 20, 22, false);
    EXPECT_TRUE(blocks.empty());
    AddLocationRangeBlocks(handler_, blocks, 20, 22, true);
    EXPECT_EQ(blocks, (AddressBlockList{{42, 43}, {40, 41}, {41, 42}}));
}

// The code is read as packed digits, high half of each byte first: 0x1A holds 1 and then 10.
// WhenCodeDigitsFit skips the location when one of the first three digits is above 9, so 0x3F
// passes because its F is the fourth digit.
TEST_F(PartialTransferTest, Location196SkipRule) {
    using enum Location196Write;
    struct Case {
        Location196Write rule;
        std::array<uint8_t, 3> code;
        bool skipped;
    };
    const Case cases[] = {
        {Never, {0x12, 0x34, 0x56}, true},  // whatever the digits
        {WhenCodeDigitsFit, {0x12, 0x34, 0x56}, false},
        {WhenCodeDigitsFit, {0x1A, 0x34, 0x56}, true},   // second digit
        {WhenCodeDigitsFit, {0x12, 0xF4, 0x56}, true},   // third digit
        {WhenCodeDigitsFit, {0x12, 0x3F, 0xFF}, false},  // only the first three count
    };
    for (const Case& c : cases) {
        std::array<uint8_t, kImageEnd> image{};
        // 3000 is the address that rows_ gives location 196, so the two must change together.
        std::copy(c.code.begin(), c.code.end(), image.begin() + 3000);
        EXPECT_EQ(IsLocation196Skipped(handler_, image.data(), c.rule), c.skipped)
            << int(c.rule) << " " << int(c.code[0]);
    }
    const std::vector<PanelConfig> none;
    const CEepromDataHandler empty(&none, kImageEnd);
    std::array<uint8_t, 4> image{};
    EXPECT_FALSE(IsLocation196Skipped(empty, image.data(), WhenCodeDigitsFit));  // no rows: sent
}

TEST(SelectionHelpersTest, AskTheirSections) {
    const FakeSelection codes(kAllKeys, {"SystemSecurityCodes"});
    const FakeSelection cards(kAllKeys, {"DorvoCardsOptions"});
    const FakeSelection remotes(kAllKeys, {"UserCodeConfig"});
    // Comparing addresses makes each helper true for its own selection and false for the other
    // two, so a helper that asked another helper's key would fail twice.
    for (const FakeSelection* selection : {&codes, &cards, &remotes}) {
        EXPECT_EQ(AreCodesSelectedHelper(*selection), selection == &codes);
        EXPECT_EQ(IsDorvoCardsSelectedHelper(*selection), selection == &cards);
        EXPECT_EQ(IsSkyraRemotesSelectedHelper(*selection), selection == &remotes);
    }
}

}  // namespace
