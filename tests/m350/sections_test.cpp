// The M350's widget-free parts: the section table turned into 4-byte block ranges, the bit-text
// nibble, and what the status window shows of a record and sends for each command.
#include <gtest/gtest.h>

#include <QString>
#include <set>
#include <string>
#include <vector>

#include "plugin/m350/kestonibble.h"
#include "plugin/m350/m350statusrecord.h"
#include "plugin/m350/m350transfers.h"
#include "plugin/pages/mseries/m35xsections.h"

namespace corvane::plugin::m350 {
namespace {

// A selection with the given keys ticked among every section's registered box.
class Ticked final : public IPartialSelection {
public:
    explicit Ticked(std::set<std::string> keys) : keys_(std::move(keys)) {}
    bool IsChecked(QStringView key) const override {
        return keys_.count(key.toString().toStdString()) != 0;
    }
    int32_t CountChecked() const override { return int32_t(keys_.size()); }
    // Compares counts and not keys, so a test has to pass keys the section table really has: a
    // misspelt one would count towards the total all the same.
    bool AllChecked() const override { return keys_.size() == mseries::M35xSections().size(); }

private:
    std::set<std::string> keys_;
};

// Built from the table itself, so the case with every box ticked stays complete when a section is
// added.
std::set<std::string> AllKeys() {
    std::set<std::string> keys;
    for (const mseries::Section& section : mseries::M35xSections()) {
        keys.insert(section.key);
    }
    return keys;
}

// One transfer request and the blocks it has to give; with `partial` false the ticks must have no
// effect.
struct RangesCase {
    const char* name;
    bool partial;
    std::set<std::string> ticked;
    AddressBlockList blocks;
};

TEST(M350SectionsTest, TransfersMoveWholeBlocksOfTheTickedSectionsInTableOrder) {
    // Ranges count blocks and leave their end out: 65 blocks of 4 bytes are the whole 260-byte
    // image, and {35, 36} is block 35 alone, locations 140-143.
    const AddressBlockList whole = {{0, 65}};
    const std::vector<RangesCase> cases = {
        {"full", false, {}, whole},
        {"full ignores the ticks", false, {"ZoneTimers"}, whole},
        {"every box ticked", true, AllKeys(), whole},
        {"zone timers", true, {"ZoneTimers"}, {{35, 36}}},
        // Blocks 36 and 37 are moved more than once: ranges are neither sorted nor merged.
        {"trouble and timers",
         true,
         {"SystemTimers", "TroubleDisplay"},
         {{36, 37}, {37, 38}, {36, 38}, {47, 49}}},
        {"security codes", true, {"SystemSecurityCodes"}, {{34, 35}, {64, 65}}},
        {"global options", true, {"GlobalSystemOptions"}, {{2, 6}, {37, 38}}},
        {"report codes",
         true,
         {"GlobalReportCodes", "ZoneReportCodes"},
         {{21, 26}, {20, 22}, {25, 34}}},
    };
    for (const RangesCase& c : cases) {
        AddressBlockList blocks;
        mseries::M35xTransferRanges(Ticked(c.ticked), blocks, kBlockSize, c.partial);
        // The lists are compared in order, so a transfer that moved the right blocks in another
        // sequence fails here.
        EXPECT_EQ(blocks, c.blocks) << c.name;
    }
}

TEST(M350SectionsTest, APartialTransferWithNothingTickedIsRefusedWithNoBlocks) {
    AddressBlockList blocks;
    // Caught by hand because the message text is checked too; `blocks` is declared outside the try
    // so that it can be inspected after the throw.
    try {
        mseries::M35xTransferRanges(Ticked({}), blocks, kBlockSize, true);
        FAIL() << "no error";
    } catch (const mseries::NoSectionTicked& error) {
        EXPECT_STREQ(error.what(),
                     "No partial transfer check boxes have been ticked. Please tick one and try "
                     "again.");
    }
    EXPECT_TRUE(blocks.empty());
}

TEST(M350SectionsTest, SectionsStayInsideTheImageAndDoNotOverlap) {
    // The index of the section that claimed a location, or -1 while none has; a second claim finds
    // an entry that is no longer -1.
    std::vector<int> owner(mseries::kM35xLocations, -1);
    int index = 0;
    for (const mseries::Section& section : mseries::M35xSections()) {
        for (const mseries::LocationRange& range : section.ranges) {
            // Asserted before the inner loop, since `owner` is indexed with these values. Here
            // `last` belongs to the range, unlike the end of a block range.
            ASSERT_LE(0, range.first) << section.key;
            ASSERT_LE(range.first, range.last) << section.key;
            ASSERT_LT(range.last, mseries::kM35xLocations) << section.key;
            for (int location = range.first; location <= range.last; ++location) {
                EXPECT_EQ(owner[location], -1) << section.key << " " << location;
                owner[location] = index;
            }
        }
        ++index;
    }
    // The locations no section covers.
    std::vector<int> free;
    for (int location = 0; location < mseries::kM35xLocations; ++location) {
        if (owner[location] == -1) {
            free.push_back(location);
        }
    }
    // Pinned by number, so a section that grows over one of these locations, or gives up one of
    // its own, fails here.
    EXPECT_EQ(free, (std::vector<int>{0, 134, 135, 171, 184, 185, 186, 187}));
}

TEST(KestonibbleTest, ValuesAndBitTextsConvertBothWays) {
    const struct {
        int value;
        const char* bits;
    } cases[] = {{0, "0000"}, {1, "0001"}, {6, "0110"}, {10, "1010"}, {15, "1111"}};
    for (const auto& c : cases) {
        char out[4] = {};
        Kestonibble(c.value).CopyBitText(out);
        EXPECT_EQ(std::string(out, 4), c.bits) << c.value;
        EXPECT_EQ(Kestonibble(c.bits).BitTextToNibble(), c.value) << c.bits;
    }
    char reversed[4] = {};
    Kestonibble(1).CopyReversed(reversed);
    EXPECT_EQ(std::string(reversed, 4), "1000");
    // Anything but a digit counts 0; an out-of-range value changes nothing.
    EXPECT_EQ(Kestonibble("1x01").BitTextToNibble(), 9);
    Kestonibble kept(10);
    kept.NibbleToBitText(16);
    kept.NibbleToBitText(-1);
    EXPECT_EQ(kept.BitTextToNibble(), 10);
}

// `first16` goes to bytes 0-15 and `zones16` to bytes 20-35; bytes 16-19 keep what a new record
// holds.
M350StatusRecord RecordOf(const std::string& first16, const std::string& zones16 = "") {
    M350StatusRecord record;
    for (std::size_t i = 0; i < first16.size(); ++i) {
        record.bytes[i] = first16[i];
    }
    for (std::size_t i = 0; i < zones16.size(); ++i) {
        record.bytes[20 + i] = zones16[i];
    }
    return record;
}

TEST(M350StatusRecordTest, TheViewReadsZonesEighthFirstAndTheArmAndTroubleBits) {
    // bypassed zone 1 (byte 7), low battery, mains present, stay and away
    const StatusView view = ViewOf(RecordOf("0000000100110011", "0100000010000001"));
    // A zone's byte counts down from the end of its group: bypass at 8 - zone, tamper at 28 -
    // zone, violation at 36 - zone.
    EXPECT_TRUE(view.bypassed[0]);
    for (int zone = 2; zone <= kZones; ++zone) {
        EXPECT_FALSE(view.bypassed[zone - 1]) << zone;
    }
    EXPECT_TRUE(view.tampered[6]);  // byte 21: zone 7
    EXPECT_TRUE(view.violated[7]);  // byte 28: zone 8
    EXPECT_TRUE(view.violated[0]);  // byte 35: zone 1
    EXPECT_TRUE(view.stayArmed);
    EXPECT_TRUE(view.awayArmed);
    EXPECT_FALSE(view.disarmed);
    EXPECT_TRUE(view.lowBattery);
    EXPECT_FALSE(view.acFail);

    // The record stores mains as present, so one with no bit set reports a mains failure but no
    // low battery.
    const StatusView zero = ViewOf(M350StatusRecord{});
    EXPECT_TRUE(zero.disarmed);
    EXPECT_TRUE(zero.acFail);
    EXPECT_FALSE(zero.lowBattery);
}

TEST(M350StatusRecordTest, CommandsChangeOnlyTheirBytes) {
    // Zone 3's byte starts as '0' and zone 8's as '1', so both bypass calls below have to change
    // something. The arm bytes 13-15 start as "011", stay and away, and arming away must clear the
    // stay bit.
    const M350StatusRecord read = RecordOf("1010101011011011");
    M350StatusRecord record = read;
    SetZoneBypassed(record, 3, true);
    EXPECT_EQ(record.bytes[5], '1');
    SetZoneBypassed(record, 8, false);
    EXPECT_EQ(record.bytes[0], '0');
    SetAwayArmed(record);
    EXPECT_EQ(std::string(record.bytes.data() + 13, 3), "001");
    SetDisarmed(record);
    EXPECT_EQ(std::string(record.bytes.data() + 13, 3), "000");
    SetAllBypassed(record, true);
    EXPECT_EQ(std::string(record.bytes.data(), 8), "11111111");
    // Bytes 8-12 lie between the bypass and the arm bytes and must come through the commands above
    // as they were read.
    EXPECT_EQ(std::string(record.bytes.data() + 8, 5), std::string(read.bytes.data() + 8, 5));
    // The bypass and arm bytes were overwritten above, so equality with `read` shows that the
    // restore state carries both groups.
    ApplyRestoreState(record, RestoreStateOf(read));
    EXPECT_EQ(record.bytes, read.bytes);
    EXPECT_THROW(SetZoneBypassed(record, 9, true), std::out_of_range);
}

}  // namespace
}  // namespace corvane::plugin::m350
