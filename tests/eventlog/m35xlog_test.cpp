// The M350 and M355 event logs around the decoder: the readers' byte joins, the listed rows and
// their time texts, the records a read leaves with the host, the sort order, the guard of the
// manual time, and the two export files against their expected bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plugin/eventlog/eventlogprocessorm350.h"
#include "plugin/eventlog/m35xeventrows.h"
#include "plugin/eventlog/m35xlogbytes.h"
#include "plugin/eventlog/m35xlogexport.h"

using namespace corvane::eventlog;

namespace {

using Bytes = std::vector<uint8_t>;

// DateTime counts days, with the time of day as the fraction, so a date and a time can simply be
// added. Left-out parts are zero, which gives midnight.
DateTime At(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0) {
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s);
}

// The 30 seconds matter: event times come out in whole minutes, so a newest event dated from this
// download reads 12:00:00, while the plain time text of the value itself keeps 12:00:30.
const DateTime kDownload = At(2024, 5, 10, 12, 0, 30);
// Used as the "now" of the row builder when events dated after the download must still be listed,
// since rows later than "now" are left out.
const DateTime kLater = At(2024, 5, 11);

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Binary mode keeps the carriage returns of the expected files on platforms that would translate
// line ends. A file that cannot be opened gives an empty string, so the comparison fails instead
// of throwing.
std::string FileBytes(const std::string& name) {
    std::ifstream in(std::string(CORVANE_EVENTLOG_TEST_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(M35xLogBytesTest, JoinsOnlyWhatThePanelSent) {
    // The M350 sends 190 blocks of four characters; a pair is low half first.
    std::string sent = "30F1A0740000";
    // Twelve characters are there already, so 187 rounds of four bring the text to 190 * 4 = 760
    // characters, which join into the 380 bytes checked below.
    while (sent.size() < kM350LogCharacters) {
        sent += "FFFF";
    }
    const Bytes log = JoinM350LogCharacters(Text(sent));
    ASSERT_EQ(log.size(), 380u);
    // "30" has low half 3 and high half 0, giving 3; "F1" gives 0x1F = 31, "A0" gives 0x0A = 10
    // and "74" gives 0x47 = 71.
    EXPECT_EQ(Bytes(log.begin(), log.begin() + 6), (Bytes{3, 31, 10, 71, 0, 0}));
    EXPECT_EQ(log.back(), 255);
    // Hex letters count the same in either case: both pairs are 0x0B.
    EXPECT_EQ(JoinM350LogCharacters(Text("b0B0")), (Bytes{11, 11}));

    // With no unwritten tail there is no filler record to become the newest event.
    Bytes ring = log;
    EventLogProcessorM350 p;
    // Each record is a minute count and a code, and the 0, 0 pair marks where the ring was last
    // written. The record before it, code 71 at minute 10, is the newest and takes the download
    // time. Code 31 at minute 3 lies 10 - 3 = 7 minutes earlier, at 11:53.
    ASSERT_EQ(p.ParseEventLogM350(ring, kDownload), 1);
    const std::vector<M35xRow> rows = BuildEventRows(p, kLater, M35xModel::M350);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Time, "10/05/2024 12:00:00");
    EXPECT_EQ(rows[1].Time, "10/05/2024 11:53:00");

    // The M355 gives one 4-bit value per entry, low half first.
    EXPECT_EQ(JoinM355LogNibbles(Bytes{1, 2, 3, 4}), (Bytes{0x21, 0x43}));
    // Three entries give one byte: the last has no partner to form a pair with.
    EXPECT_EQ(JoinM355LogNibbles(Bytes{0x2A, 0x0F, 7}), (Bytes{0xF2}));
}

TEST(M35xLogRowsTest, TimeTexts) {
    const DateTime minute = 1.0 / 1440;
    // Zero has a text of its own, without the colon. Negative spans show their size without a
    // sign, so -1.5 reads as 1 day 12 hours. The same number serves as span or date: the 1999
    // value is listed as 36231 days, while 1 January 2000 is already a date, shown without a time
    // because it is midnight.
    const std::vector<std::tuple<DateTime, M35xModel, std::string>> cases = {
        {0, M35xModel::M350, "00h00m "},
        {30 * minute, M35xModel::M350, "00h:30m "},
        {-1.5, M35xModel::M350, "1d 12h:00m "},
        {2 + 125 * minute, M35xModel::M350, "2d 02h:05m "},
        {-0.25, M35xModel::M350, "06h:00m "},
        {2.5, M35xModel::M355, "2 d 12:00 "},
        {At(1999, 3, 12, 10, 5), M35xModel::M355, "36231 d 10:05 "},
        {kDownload, M35xModel::M350, "10/05/2024 12:00:30"},
        {At(2000, 1, 1), M35xModel::M355, "01/01/2000"},
    };
    for (const auto& [value, model, text] : cases) {
        EXPECT_EQ(M35xTimeText(value, model), text) << value;
    }
}

TEST(M35xLogRowsTest, ListsTheShownEventsNewestFirst) {
    // V3 with an event that lies after the newest one (a clock set back) and a filler record.
    Bytes log = {30, 31, 3, 103, 90, 71, 200, 208, 9, 32, 0, 0};
    EventLogProcessorM350 p;
    // By record index: 0 is code 31 at minute 30, 1 the power-up, 2 code 71 at minute 90, 3 the
    // filler, 4 code 32 at minute 9 and 5 the marker. Index 4 is the newest, at 12:00. Index 2
    // then falls 90 - 9 = 81 minutes after it, at 13:21, which is later than the download.
    ASSERT_EQ(p.ParseEventLogM350(log, kDownload), 1);
    const std::vector<M35xRow> rows = BuildEventRows(p, kDownload, M35xModel::M350);
    ASSERT_EQ(rows.size(), 3u) << "not the marker, the filler nor the event after now";
    EXPECT_EQ(rows[0].Sequence, "1");
    EXPECT_EQ(rows[0].Event, "User2 Armed Event (32)");
    EXPECT_EQ(rows[0].EventIndex, 4);
    EXPECT_EQ(rows[1].Event, "System Power-up Event (103)");
    // This event is older than the power-up, so nothing ties it to the download and its own count
    // of 30 minutes is shown instead of a date.
    EXPECT_EQ(rows[2].Time, "00h:30m ");
    EXPECT_EQ(rows[2].EventIndex, 0);
    // With "now" at the following midnight, the 13:21 event is no longer in the future and makes
    // the fourth row.
    EXPECT_EQ(BuildEventRows(p, kLater, M35xModel::M355).size(), 4u);
    EXPECT_TRUE(BuildEventRows(p, kLater, M35xModel::M355)[0].Sequence.empty());
}

TEST(M35xLogRowsTest, RecordsForTheHostAndBack) {
    M35xRow row{"7", "10/05/2024 12:00:00", "User1 Armed Event (31)", 3, kDownload};
    const EventLog record = MakeStoredEventRecord(row, 42);
    EXPECT_EQ(record.Seq, 7);
    EXPECT_EQ(record.Accounts_Seq, 42);
    EXPECT_STREQ(record.DateTime, "10/05/2024 12:00:00");
    EXPECT_STREQ(record.EventType, "PANEL");
    EXPECT_EQ(record.EventCode, -1);
    EXPECT_STREQ(record.EventDescription, "User1 Armed Event (31)");
    EXPECT_STREQ(record.Reserve1, "");
    EXPECT_EQ(record.DoorInterface, 0);

    // The edge cases in one row: an empty sequence is stored as 0, the time text "0" as an empty
    // text, and a 300-character description is cut to 249 characters with its terminator kept,
    // which the string built from it below relies on.
    const EventLog blank = MakeStoredEventRecord({"", "0", std::string(300, 'x'), -1, 0}, 1);
    EXPECT_EQ(blank.Seq, 0);
    EXPECT_STREQ(blank.DateTime, "");
    EXPECT_EQ(std::string(blank.EventDescription).size(), 249u);

    const std::vector<M35xRow> back = StoredLogRows({record, blank}, M35xModel::M350);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].Sequence, "1");
    EXPECT_EQ(back[0].Time, row.Time);
    EXPECT_EQ(back[0].Event, row.Event);
    // The position in the log, 3 in the original row, does not survive storing. Rows read back
    // carry -1, the mark by which the sorting below tells them from freshly decoded ones.
    EXPECT_EQ(back[0].EventIndex, -1);
}

TEST(M35xLogRowsTest, SortOrder) {
    const M35xRow nine{"9", "09/05/2024 23:00:00", "b", 0, At(2024, 5, 9, 23)};
    const M35xRow ten{"10", "10/05/2024 01:00:00", "A", 1, At(2024, 5, 10, 1)};
    // The last argument is the column: 0 sequence, 1 time, 2 event. A negative result puts the
    // first row ahead. Compared as texts, "10" would come before "9".
    EXPECT_LT(CompareM350Rows(nine, ten, 0), 0) << "numbers, not texts";
    EXPECT_LT(CompareM350Rows(nine, ten, 1), 0) << "by value, not by the day's digits";
    EXPECT_GT(CompareM350Rows(nine, ten, 2), 0) << "case-blind";
    // Stored rows carry no value: their texts are read as date-times.
    M35xRow storedNine = nine;
    storedNine.EventIndex = -1;
    M35xRow storedTen = ten;
    storedTen.EventIndex = -1;
    EXPECT_LT(CompareM350Rows(storedNine, storedTen, 1), 0);
    // Equal rows must compare as 0, so that neither is placed before the other.
    EXPECT_EQ(CompareM350Rows(storedNine, storedNine, 1), 0);
}

TEST(M35xLogRowsTest, ManualTimeOnlyBeforeTheNewestPowerUp) {
    EventLogProcessorM350 p;
    // Nothing has been parsed yet, so there is no event at index 0 to set a time on.
    EXPECT_EQ(CheckTimeSetting(p, 0), TimeSettingRefusal::OutdatedLog);
    Bytes v12 = {40, 31, 2, 103, 30, 32, 5, 103, 10, 71, 0, 0};
    // The power-ups are records 1 and 3. Record 3 and the newer record 4 get their times from the
    // download and must not be set by hand; records 0 to 2 are cut off from it and may be.
    ASSERT_EQ(p.ParseEventLogM350(v12, kDownload), 1);
    EXPECT_EQ(CheckTimeSetting(p, -1), TimeSettingRefusal::OutdatedLog);
    EXPECT_EQ(CheckTimeSetting(p, 0), TimeSettingRefusal::None);
    EXPECT_EQ(CheckTimeSetting(p, 1), TimeSettingRefusal::None) << "an older power-up";
    EXPECT_EQ(CheckTimeSetting(p, 3), TimeSettingRefusal::AnchoredSegment);
    EXPECT_EQ(CheckTimeSetting(p, 4), TimeSettingRefusal::AnchoredSegment);

    Bytes noPowerUp = {10, 31, 5, 71, 0, 0};
    ASSERT_EQ(p.ParseEventLogM350(noPowerUp, kDownload), 1);
    // Without a power-up there is no boundary to guard, so even the newest event is accepted.
    EXPECT_EQ(CheckTimeSetting(p, 1), TimeSettingRefusal::None);
}

TEST(M35xLogExportTest, FilesAgainstTheirExpectedBytes) {
    M35xExportHeading heading;
    // The quotes, angle brackets, ampersands and comma have a meaning in CSV or HTML, so these
    // fields exercise the quoting of both writers.
    heading.ClientName = "Acme <b>\"Alarms\"</b> & Co, Ltd";
    heading.ClientRef = "R&D-7";
    heading.UserName = "admin";
    // A fixed text instead of the real clock keeps the output the same on each run.
    heading.Now = "17/12/2026 08:00:00";
    struct Case {
        M35xModel model;
        const char* panel;
        const char* firmware;
        const char* csv;
        const char* html;
    };
    for (const Case& c : {Case{M35xModel::M350, "M350", "1.04", "m350log.csv", "m350log.html"},
                          Case{M35xModel::M355, "M355", "1.02", "m355log.csv", "m355log.html"}}) {
        SCOPED_TRACE(c.panel);
        heading.PanelType = c.panel;
        heading.Firmware = c.firmware;
        const bool seq = c.model == M35xModel::M350;
        // One row of each kind: a dated event, an event with just a span of 1/48 day (30 minutes),
        // and a stored row with index -1 whose time text is no date at all. M355 rows have no
        // sequence number.
        const std::vector<M35xRow> rows = {
            {seq ? "12" : "", "10/05/2024 12:00:00", "User1 Disarmed Event (71)", 1, kDownload},
            {seq ? "3" : "", M35xTimeText(1.0 / 48, c.model), "Panel Disconnect Event (95)", 0,
             1.0 / 48},
            {seq ? "0" : "", "stored, with comma", "<Zone1> \"Alarm\" (1)", -1, 0},
        };
        EXPECT_EQ(M35xCsvText(heading, rows, c.model), FileBytes(c.csv));
        EXPECT_EQ(M35xHtmlText(heading, rows, c.model), FileBytes(c.html));
    }
}

TEST(M35xLogExportTest, EmptyListKeepsTheHeadings) {
    const M35xExportHeading heading{"Client", "Ref", "M350", "1.04", "admin", "now"};
    EXPECT_EQ(M35xCsvText(heading, {}, M35xModel::M350),
              "Client M350 1.04\r\n\r\nSeq,Time,Event\r\n");
    const std::string html = M35xHtmlText(heading, {}, M35xModel::M350);
    // The heading row is followed directly by the end of the table, so no empty row is written for
    // an empty list.
    EXPECT_NE(html.find("<td>Event Description</td>\r\n</tr>\r\n</table>"), std::string::npos);
}

}  // namespace
