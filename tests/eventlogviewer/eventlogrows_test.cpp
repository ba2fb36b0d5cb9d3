/*
 * Checks how event log records become table rows, stored records and CSV text, without opening a
 * window. Panel and door entries are packed into fixed-size EventLog fields, read back through
 * StoredRecordRow and compared with cells built directly by MakeRowCells, so both routes must
 * agree. The remaining tests pin the rules at the edges: where a text is cut, how rows are ordered
 * by column, and which CSV fields get quotes or a leading apostrophe.
 */
#include "plugin/eventlog/eventlogrows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace corvane::eventlog {
namespace {

// Binary mode keeps the CR line ends as they are on disk. A file that cannot be opened gives an
// empty string, so the comparison fails instead of the test crashing.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

EventLogEntry DoorEntry(uint32_t card) {
    EventLogEntry entry;
    entry.Code = 0;
    entry.Description = "PERMITTED";
    entry.CardNumber = card;
    entry.DoorInterface = 2;
    entry.IsAccessRecord = 1;
    entry.EventTime = EncodeDate(2026, 3, 14) + EncodeTime(10, 0, 0);
    return entry;
}

TEST(EventLogRowsTest, CellsFollowTheColumnRules) {
    struct Case {
        int32_t number;
        int32_t isAccess;
        int32_t door;
        std::string caption;
        std::string type;
        std::string interface;
    };
    // The number is padded to four digits but a longer one is not cut: 7 gives "0007", 12345 stays
    // whole. Just the value 1 makes a DORVO row, so isAccess 2 is still PANEL. Door -1 reads
    // "n/a", while door 0 is printed as a number.
    const Case cases[] = {
        {7, 0, -1, "0007", "PANEL", "n/a"},
        {12345, 1, 3, "12345", "DORVO", "3"},
        {1, 0, 0, "0001", "PANEL", "0"},
        {2, 2, 8, "0002", "PANEL", "8"},
    };
    for (const Case& c : cases) {
        const RowCells cells = MakeRowCells(c.number, "d", "t", c.isAccess, "e", "x", "p", c.door);
        EXPECT_EQ(cells[0], c.caption);
        EXPECT_EQ(cells[3], c.type);
        EXPECT_EQ(cells[7], c.interface);
        EXPECT_EQ(cells[5], "x");
        EXPECT_EQ(cells[6], "p");
    }
}

TEST(EventLogRowsTest, StoredDateTimeSplitsWithoutALocaleLength) {
    struct Case {
        std::string stored;
        std::string date;
        std::string time;
    };
    const Case cases[] = {
        {"14/03/2026 09:05:00", "14/03/2026", "09:05:00"},
        {"unknown unknown", "unknown", "unknown"},
        {"3 d 12:05:00  unknown", "3 d 12:05:00  ", "unknown"},
        {"12 d 01:00:00 ", "", "12 d 01:00:0"},
        {"14/03/2026", "14/03/2026", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const DateTimeTexts split = SplitStoredDateTime(c.stored);
        EXPECT_EQ(split.Date, c.date) << c.stored;
        EXPECT_EQ(split.Time, c.time) << c.stored;
    }
}

TEST(EventLogRowsTest, RecordsRoundTripIntoRowsAndStayInTheirFields) {
    EventLogEntry panel;
    panel.Code = 2;
    // Longer than its field on purpose: 249 of the 300 characters survive, and the row rebuilt
    // from the record shows the same cut text.
    panel.Description = std::string(300, 'e');
    panel.ExtraText = "User 3";
    panel.PartitionText = "Partition 1";
    panel.DateText = "14/03/2026";
    panel.TimeText = "09:05:00";
    const EventLog stored = MakePanelRecord(panel, 42);
    EXPECT_EQ(stored.Accounts_Seq, 42);
    EXPECT_EQ(FieldText(stored.EventType, sizeof stored.EventType), "PANEL");
    EXPECT_EQ(FieldText(stored.EventDescription, sizeof stored.EventDescription).size(), 249u);
    EXPECT_EQ(FieldText(stored.DorvoCard, sizeof stored.DorvoCard), "0");
    const RowCells panelRow = StoredRecordRow(5, stored).Cells;
    // The last argument is 0, not -1: a panel row rebuilt from its stored record shows door "0"
    // instead of "n/a".
    EXPECT_EQ(panelRow, MakeRowCells(5, "14/03/2026", "09:05:00", 0, std::string(249, 'e'),
                                     "User 3", "Partition 1", 0));

    // The largest card has ten digits, all of them kept, and the field stays terminated.
    const EventLog door = MakeAccessRecord(DoorEntry(4294967295u), 42);
    EXPECT_STREQ(door.DorvoCard, "4294967295");
    EXPECT_STREQ(MakeAccessRecord(DoorEntry(123456789u), 42).DorvoCard, "123456789");
    EXPECT_EQ(FieldText(door.DateTime, sizeof door.DateTime), "14/03/2026 10:00:00");
    const EventRow doorRow = StoredRecordRow(6, door);
    EXPECT_EQ(doorRow.Cells,
              MakeRowCells(6, "14/03/2026", "10:00:00", 1, "PERMITTED", "4294967295", "n/a", 2));
    EXPECT_EQ(doorRow.Source, RowSource::StoredRecord);
    EXPECT_EQ(DoorEntryRow(1, DoorEntry(4294967295u)).Cells[5], "4294967295");
}

TEST(EventLogRowsTest, FieldCopiesNeverSplitACharacter) {
    char field[6];
    // Five bytes would fit before the NUL, but the fifth is the first half of the two-byte é, so
    // the copy stops after "abcd".
    CopyField(field, sizeof field, "abcd\xC3\xA9");  // "abcdé" needs 7 bytes with its NUL
    EXPECT_EQ(FieldText(field, sizeof field), "abcd");
    // The shorter second copy must also zero the rest of the field, or the "cd" of the first would
    // stay behind the terminator.
    CopyField(field, sizeof field, "ab");
    EXPECT_EQ(std::string(field, sizeof field), std::string("ab\0\0\0\0", 6));
}

TEST(EventLogRowsTest, RowsCompareByValueWhereTheyCan) {
    const auto row = [](std::string date, std::string time, std::string event) {
        return MakeRowCells(0, date, time, 0, event, "", "", -1);
    };
    RowCells nine = row("14/03/2026", "09:00:00", "b");
    RowCells ten = row("14/03/2026", "10:00:00", "B");
    RowCells later = row("01/04/2026", "08:00:00", "a");
    EXPECT_LT(CompareRows(nine, ten, 2), 0);
    EXPECT_LT(CompareRows(ten, later, 1), 0);  // by date, not by text
    // The time column takes the date into account: 10:00 on 14 March sorts before 08:00 on 1
    // April, though its clock time is later.
    EXPECT_LT(CompareRows(ten, later, 2), 0);
    EXPECT_EQ(CompareRows(nine, ten, 4), 0);  // case is ignored
    RowCells unknown = row("unknown", "unknown", "");
    EXPECT_GT(CompareRows(unknown, nine, 1), 0);  // text order when a date does not parse
    // Captions compare as text: "10000" before "9".
    nine[0] = "9999";
    ten[0] = "10000";
    EXPECT_LT(CompareRows(ten, nine, 0), 0);
    RowCells empty = row("", "", "");
    // An empty cell sorts ahead of one with text.
    EXPECT_LT(CompareRows(empty, later, 4), 0);
}

TEST(EventLogRowsTest, CsvMatchesTheExpectedFile) {
    const std::vector<RowCells> rows = {
        MakeRowCells(1, "14/03/2026", "09:05:00", 0, "OPEN - USER", "User 3", "Partition 1", -1),
        MakeRowCells(2, "14/03/2026", "10:00:00", 1, "PERMITTED", "4294967295", "n/a", 2),
    };
    EXPECT_EQ(CsvText({"Jane Doe", "V90", "2.80"}, rows),
              ReadFile(CORVANE_EVENTLOG_DATA_DIR "/two_rows.csv"));
}

TEST(EventLogRowsTest, CsvFieldsThatWouldBreakTheFileAreQuoted) {
    struct Case {
        std::string event;
        std::string field;
    };
    // A comma, quote or line feed puts the field in quotes, with inner quotes doubled. A leading
    // =, +, - or @ gets an apostrophe so that a spreadsheet takes it as text, and the apostrophe
    // goes inside the quotes when both rules apply, as in "=1,2". The minus inside "OPEN - USER"
    // changes nothing.
    const Case cases[] = {
        {"ZONE 1, FRONT", "\"ZONE 1, FRONT\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"=SUM(A1)", "'=SUM(A1)"},
        {"+1", "'+1"},
        {"-1", "'-1"},
        {"@cmd", "'@cmd"},
        {"=1,2", "\"'=1,2\""},
        {"OPEN - USER", "OPEN - USER"},
    };
    for (const Case& c : cases) {
        const std::string text =
            CsvText({"", "", ""}, {MakeRowCells(1, "d", "t", 0, c.event, "x", "p", -1)});
        // The CSV order differs from the cell order: the partition "p" (cell 6) is written before
        // the extra text "x" (cell 5). Just the end of the text is compared, because header lines
        // come first.
        const std::string expected = "0001,d,t,PANEL," + c.field + ",p,x,n/a\r";
        EXPECT_TRUE(text.ends_with(expected)) << c.event << "\n" << text;
    }
}

}  // namespace
}  // namespace corvane::eventlog
