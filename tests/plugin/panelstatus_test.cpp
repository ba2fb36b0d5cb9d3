/*
 * Checks the flags of the 230-byte panel status record and the validator that compares them with
 * an earlier snapshot. The record keeps flags as characters at fixed places: away from byte 0,
 * stay from byte 10, zone bypass from byte 20. The writer tests fill a record with 'x', call the
 * free functions and look at the raw bytes, so a write beyond its group shows. The validator
 * points at the record and reports what changed after TakeSnapshot.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "plugin/core/panelstatusrecord.h"
#include "plugin/core/panelstatusvalidator.h"

using namespace corvane::plugin;

namespace {

// Copies by length and not up to a null character, because cleared parts of a record consist of
// nulls.
std::string Segment(const PanelStatusRecord& record, size_t offset, size_t length) {
    return std::string(record.Bytes() + offset, length);
}

// A record whose every byte is 'x', so untouched bytes show.
PanelStatusRecord Marked() {
    PanelStatusRecord record;
    std::memset(record.Bytes(), 'x', sizeof(record));
    return record;
}

TEST(PanelStatusRecordTest, FreshRecordIsDisarmedAndQuiet) {
    const PanelStatusRecord record;
    for (int32_t p = 0; p < kStatusPartitions; ++p) {
        EXPECT_EQ(GetPartitionArmState(&record, p), kDisarmed);
    }
    EXPECT_EQ(Segment(record, 0, 230), std::string(230, '\0'));
}

TEST(PanelStatusRecordTest, ArmStatesWriteBothFlags) {
    struct Case {
        int32_t state, first, last;
        const char* away;  // bytes 0..9
        const char* stay;  // bytes 10..19
    };
    // The range includes first but not last: 2 to 4 changes partitions 2 and 3, which are bytes 2,
    // 3, 12 and 13. The range -3 to 12 is cut to 0 to 8.
    const Case cases[] = {
        {kAwayArmed, 0, 8, "11111111xx", "00000000xx"},
        {kStayArmed, 2, 4, "xx00xxxxxx", "xx11xxxxxx"},
        {kDisarmed, 7, 8, "xxxxxxx0xx", "xxxxxxx0xx"},
        {3, 0, 8, "xxxxxxxxxx", "xxxxxxxxxx"},             // not a state
        {kAwayArmed, 4, 4, "xxxxxxxxxx", "xxxxxxxxxx"},    // empty range
        {kAwayArmed, -3, 12, "11111111xx", "00000000xx"},  // the spare bytes are never written
    };
    for (const Case& c : cases) {
        PanelStatusRecord record = Marked();
        SetPartitionArmState(&record, c.state, c.first, c.last);
        EXPECT_EQ(Segment(record, 0, 10), c.away) << c.state << " " << c.first;
        EXPECT_EQ(Segment(record, 10, 10), c.stay) << c.state << " " << c.first;
        EXPECT_EQ(Segment(record, 20, 210), std::string(210, 'x'));
    }
}

TEST(PanelStatusRecordTest, ReadingGivesTheStayFlagPrecedence) {
    PanelStatusRecord record;
    record.away[0] = '1';
    record.stay[1] = '1';
    record.away[2] = '1';
    record.stay[2] = '1';
    record.away[3] = 'Y';  // anything but '1' is clear
    EXPECT_EQ(GetPartitionArmState(&record, 0), kAwayArmed);
    EXPECT_EQ(GetPartitionArmState(&record, 1), kStayArmed);
    EXPECT_EQ(GetPartitionArmState(&record, 2), kStayArmed);
    EXPECT_EQ(GetPartitionArmState(&record, 3), kDisarmed);
    EXPECT_EQ(GetPartitionArmState(&record, 8), kDisarmed);
    EXPECT_EQ(GetPartitionArmState(&record, -1), kDisarmed);
}

TEST(PanelStatusRecordTest, BypassFlagsStayInsideTheZones) {
    PanelStatusRecord record = Marked();
    BypassAllZones(&record);
    EXPECT_EQ(Segment(record, 20, 64), std::string(64, '1'));
    EXPECT_EQ(Segment(record, 84, 6), "xxxxxx");
    UnbypassAllZones(&record);
    EXPECT_EQ(Segment(record, 20, 64), std::string(64, '0'));

    // Zone n has byte 20 + n, so 63 is byte 83. Zones 64 and -1 would fall on bytes 84 and 19,
    // which must keep their 'x'.
    SetStatusDigit(&record, 1, 63);
    EXPECT_EQ(record.Bytes()[83], '1');
    SetStatusDigit(&record, 1, 64);
    SetStatusDigit(&record, 1, -1);
    EXPECT_EQ(Segment(record, 84, 6), "xxxxxx");
    EXPECT_EQ(record.Bytes()[19], 'x');

    ClearStatusCommand(&record);
    EXPECT_EQ(Segment(record, 0, 90), std::string(90, '\0'));
    EXPECT_EQ(Segment(record, 90, 140), std::string(140, 'x'));
}

TEST(PanelStatusValidatorTest, SnapshotComparisonsAndDifferences) {
    PanelStatusRecord record;
    PanelStatusValidator validator(10, 10, &record);
    EXPECT_FALSE(validator.AwayFlagsMatch());  // no snapshot yet
    EXPECT_FALSE(validator.StayFlagsMatch());

    SetPartitionArmState(&record, kDisarmed, 0, 8);
    validator.TakeSnapshot();
    EXPECT_TRUE(validator.AwayFlagsMatch());
    EXPECT_TRUE(validator.StayFlagsMatch());

    record.away[0] = '1';
    record.away[2] = '1';
    record.stay[2] = '1';
    record.stay[7] = '1';
    EXPECT_FALSE(validator.AwayFlagsMatch());
    EXPECT_FALSE(validator.StayFlagsMatch());

    std::set<int32_t> away;
    validator.CollectAwayDifferences(away);
    EXPECT_EQ(away, (std::set<int32_t>{0, 2}));
    // Seeded with the away result to show that collecting adds to the set without clearing it: 2
    // differs in both groups and appears once, while 7 comes from the stay flags alone.
    std::set<int32_t> both = away;
    validator.CollectStayDifferences(both);
    EXPECT_EQ(both, (std::set<int32_t>{0, 2, 7}));
}

TEST(PanelStatusValidatorTest, LengthsAreCutToTheRecord) {
    PanelStatusRecord record;
    // Away starts at byte 0 and stay at byte 10, so the length 1000 is cut to 230 and 220. Byte
    // 229 is then index 229 for away and 219 for stay.
    PanelStatusValidator validator(1000, 1000, &record);
    validator.TakeSnapshot();
    record.tamper[69] = '1';  // the last byte of the record
    std::set<int32_t> indices;
    validator.CollectAwayDifferences(indices);
    validator.CollectStayDifferences(indices);
    EXPECT_EQ(indices, (std::set<int32_t>{219, 229}));
}

TEST(PanelStatusValidatorTest, FormatDifferences) {
    struct Case {
        std::set<int32_t> indices;
        const char* text;
    };
    // Indices count from 0 and the text from 1. The set sorts them, so {2, 0} is listed as 1 and
    // 3.
    const Case cases[] = {
        {{}, ""},
        {{7}, "partition 8"},
        {{2, 0}, "partition 1, partition 3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PanelStatusValidator::FormatDifferences(c.indices, "partition"), c.text);
    }
}

}  // namespace
