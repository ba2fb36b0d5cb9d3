/*
 * Feeds DorvoLogParser hand-built door buffers and checks which access records it decodes, in what
 * order and under which names. The fixture keeps one zeroed buffer per door interface and the
 * event tables of firmware 2.80. A test writes records with Put, Doors() pairs the buffers with a
 * record count, and the parser is built from the result. Entries() then holds the records without
 * descriptions, highest door first; AppendReversedWithNames turns that order round and adds the
 * names.
 */
#include "plugin/eventlog/doorlogparser.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "logbytes.h"
#include "plugin/builds/versionrules.h"
#include "plugin/eventlog/eventtableselection.h"

using namespace corvane::eventlog;
using namespace corvane::eventlog::testing;

namespace {

// More records than a buffer of 23000 bytes can hold, so where Doors() is called without an
// argument this count is not what ends a log; the first empty record is.
constexpr int32_t kRecordsPerDoor = 23000;
constexpr uint8_t kPermitted = 0;
constexpr uint8_t kUnknownCard = 16;
constexpr uint8_t kDoorLeftOpen = 20;

DateTime At(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s);
}

// The records are built without a year. The dates expected below fall earlier in the year than
// this reading time and get its year, 2026.
const DateTime kRead = At(2026, 12, 17, 4, 50);

class DorvoLogParserTest : public ::testing::Test {
protected:
    DorvoLogParserTest() {
        SelectEventTables(tables_, corvane::plugin::EventTableLayers("2.80"));
        for (Bytes& door : buffers_) {
            door.assign(10 * 2300, 0);  // what a reader fills of a door's buffer
        }
    }

    // Door interface `door` (1 to 8) holds `log` from the start of its buffer.
    void Put(int32_t door, const Bytes& log) {
        // Doors count from 1 and the array from 0. The log must not be longer than the buffer; the
        // zeros left behind it mark its end.
        std::copy(log.begin(), log.end(), buffers_[static_cast<std::size_t>(door - 1)].begin());
    }

    std::array<DoorLogBuffer, kDoorInterfaceCount> Doors(int32_t records = kRecordsPerDoor) const {
        std::array<DoorLogBuffer, kDoorInterfaceCount> doors;
        for (std::size_t d = 0; d < doors.size(); ++d) {
            doors[d] = {records, buffers_[d]};
        }
        return doors;
    }

    EventTables tables_;
    std::array<Bytes, kDoorInterfaceCount> buffers_;
};

// A zeroed record has day and month 0, which ends a door's log at its first record.
TEST_F(DorvoLogParserTest, ZeroBuffersHoldNoRecords) {
    const DorvoLogParser parser(Doors(), tables_.AccessNames, kDoorAccessRecordSize, kRead);
    EXPECT_TRUE(parser.Entries().empty());
    std::vector<EventLogEntry> target;
    parser.AppendReversedWithNames(target);
    EXPECT_TRUE(target.empty());
}

// Door 5 is decoded before door 3, and each door in stored order: cards 4294967295, 1001, 1002.
// Reversed, that is 1002, 1001, 4294967295. The last is the largest uint32_t, so a card number
// must not pass through a signed 32-bit type.
TEST_F(DorvoLogParserTest, HighestDoorFirstThenReversed) {
    Put(3, Join({Access(12, 1, 8, 0, 0, kPermitted, 1001),
                 Access(11, 30, 17, 5, 0, kDoorLeftOpen, 1002)}));
    Put(5, Access(6, 2, 9, 30, 15, kUnknownCard, 4294967295u));
    const DorvoLogParser parser(Doors(), tables_.AccessNames, kDoorAccessRecordSize, kRead);

    ASSERT_EQ(parser.Entries().size(), 3u);
    EXPECT_EQ(parser.Entries()[0].DoorInterface, 5);
    EXPECT_EQ(parser.Entries()[1].CardNumber, 1001u);
    EXPECT_EQ(parser.Entries()[2].CardNumber, 1002u);
    EXPECT_TRUE(parser.Entries()[0].Description.empty());

    std::vector<EventLogEntry> target;
    parser.AppendReversedWithNames(target);
    ASSERT_EQ(target.size(), 3u);  // the first decoded record is kept too
    EXPECT_EQ(target[0].CardNumber, 1002u);
    EXPECT_EQ(target[0].Description, "DOOR LEFT OPEN");
    EXPECT_EQ(target[0].EventTime, At(2026, 11, 30, 17, 5, 0));
    EXPECT_EQ(target[1].Description, "PERMITTED");
    EXPECT_EQ(target[1].DoorInterface, 3);
    EXPECT_EQ(target[2].Description, "UNKNOWN CARD");
    EXPECT_EQ(target[2].DoorInterface, 5);
    EXPECT_EQ(target[2].CardNumber, 4294967295u);
    EXPECT_EQ(target[2].EventTime, At(2026, 6, 2, 9, 30, 15));
    for (const EventLogEntry& entry : target) {
        EXPECT_EQ(entry.IsAccessRecord, 1);
        EXPECT_FALSE(entry.TimeUnknown);
    }
}

TEST_F(DorvoLogParserTest, ASingleRecordIsListed) {
    Put(8, Access(1, 1, 0, 0, 0, kPermitted, 7));
    const DorvoLogParser parser(Doors(), tables_.AccessNames, kDoorAccessRecordSize, kRead);
    std::vector<EventLogEntry> target;
    parser.AppendReversedWithNames(target);
    ASSERT_EQ(target.size(), 1u);
    EXPECT_EQ(target[0].CardNumber, 7u);
    // A record stamped 00:00:00 is listed one second later, at 00:00:01.
    EXPECT_EQ(target[0].EventTime, At(2026, 1, 1, 0, 0, 1));
}

// A single zero is read as 1: month 4 with day 0 becomes 1 April, and month 0 with day 9 becomes 9
// January. The third record has both at zero and ends the log despite its time, so the valid 5 May
// behind it is not read.
TEST_F(DorvoLogParserTest, OnlyDayAndMonthBothZeroEndALog) {
    Put(1, Join({Access(4, 0, 0, 0, 0, kPermitted), Access(0, 9, 0, 0, 0, kPermitted),
                 Access(0, 0, 1, 1, 1, kPermitted), Access(5, 5, 0, 0, 0, kPermitted)}));
    const DorvoLogParser parser(Doors(), tables_.AccessNames, kDoorAccessRecordSize, kRead);
    ASSERT_EQ(parser.Entries().size(), 2u);
    EXPECT_EQ(parser.Entries()[0].EventTime, At(2026, 4, 1, 0, 0, 1));
    EXPECT_EQ(parser.Entries()[1].EventTime, At(2026, 1, 9, 0, 0, 1));
}

// Five valid records with a count of 4: the count alone keeps the fifth out.
TEST_F(DorvoLogParserTest, RecordCountBoundsALogWithoutEnd) {
    Bytes full;
    for (int i = 0; i < 5; ++i) {
        const Bytes record = Access(3, static_cast<uint8_t>(i + 1), 1, 2, 3, kPermitted);
        full.insert(full.end(), record.begin(), record.end());
    }
    Put(2, full);
    const DorvoLogParser parser(Doors(4), tables_.AccessNames, kDoorAccessRecordSize, kRead);
    EXPECT_EQ(parser.Entries().size(), 4u);
}

// The reverse case: the count asks for far more than the two records present, and the end of the
// buffer ends the log. Index 6 is door 7.
TEST_F(DorvoLogParserTest, BufferShorterThanItsCountIsReadToItsEnd) {
    const Bytes shortLog = Join({Access(3, 1, 1, 2, 3, kPermitted), Access(3, 2, 1, 2, 3, 1)});
    std::array<DoorLogBuffer, kDoorInterfaceCount> doors{};
    doors[6] = {kRecordsPerDoor, shortLog};
    const DorvoLogParser parser(doors, tables_.AccessNames, kDoorAccessRecordSize, kRead);
    EXPECT_EQ(parser.Entries().size(), 2u);
}

// Eight doors with three records each; one record of door 4 has no date. It alone is left out.
TEST_F(DorvoLogParserTest, AMalformedRecordIsSkipped) {
    for (int32_t door = 1; door <= 8; ++door) {
        const auto card = static_cast<uint32_t>(door * 100);
        // Month 13 gives no date, but as it is not zero it does not end the log either, so card
        // 403 behind it is still read.
        const uint8_t month = door == 4 ? 13 : 7;
        Put(door, Join({Access(7, 1, 10, 0, 0, kPermitted, card + 1),
                        Access(month, 2, 10, 0, 0, kPermitted, card + 2),
                        Access(7, 3, 10, 0, 0, kPermitted, card + 3)}));
    }
    const DorvoLogParser parser(Doors(), tables_.AccessNames, kDoorAccessRecordSize, kRead);
    EXPECT_EQ(parser.SkippedRecords(), 1u);
    std::vector<EventLogEntry> target;
    parser.AppendReversedWithNames(target);
    // 8 * 3 records less the skipped one.
    ASSERT_EQ(target.size(), 23u);
    std::vector<uint32_t> cards;
    for (const EventLogEntry& entry : target) {
        cards.push_back(entry.CardNumber);
    }
    // After the reversal door 1 comes first, each door with its last record first. 402 is missing
    // between 403 and 401.
    const std::vector<uint32_t> firstDoors = {103, 102, 101, 203, 202, 201,
                                              303, 302, 301, 403, 401, 503};
    EXPECT_EQ(std::vector<uint32_t>(cards.begin(), cards.begin() + 12), firstDoors);
    EXPECT_EQ(cards.back(), 801u);
}

// With an empty name map each code is named by its number, code 0 included. Code 7 was stored
// first and is therefore listed last.
TEST_F(DorvoLogParserTest, UnknownAccessCodesAreNamedByNumber) {
    Put(1, Join({Access(1, 1, 1, 0, 0, 7), Access(1, 1, 1, 0, 0, kPermitted)}));
    const AccessNameMap none;
    const DorvoLogParser parser(Doors(), none, kDoorAccessRecordSize, kRead);
    std::vector<EventLogEntry> target;
    parser.AppendReversedWithNames(target);
    ASSERT_EQ(target.size(), 2u);
    EXPECT_EQ(target[0].Description, "Event Code: 0");
    EXPECT_EQ(target[1].Description, "Event Code: 7");
}

}  // namespace
