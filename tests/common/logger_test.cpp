/*
 * Checks the byte dump logger by the file it leaves behind, with a manual clock so that the time
 * stamps are predictable. Open takes a bare file name and prepares the folder; the file itself
 * appears with the first accepted WriteBytes. After a missing, refused or failed Open, WriteBytes
 * leaves no dump. Expected lines contain NULs, so they are written as std::string literals with
 * the s suffix, which keeps the full length where a plain C string would stop early.
 */
#include "common/core/logger.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <ctime>
#include <string>

#include "tests/kit/tempsettingsscope.h"

using corvane::common::ByteRange;
using corvane::common::Logger;
using corvane::platform::ManualClock;

namespace {

using namespace std::string_literals;

const char kDumpName[] = "EPROM_Dump.log";

// The wall time of a local calendar moment, whatever the machine's time zone.
std::chrono::system_clock::time_point LocalTime(int day, int month, int year, int hour, int minute,
                                                int second) {
    // std::tm counts months from 0 and years from 1900, so March 2021 is stored as month 2 and
    // year 121.
    std::tm local{};
    local.tm_mday = day;
    local.tm_mon = month - 1;
    local.tm_year = year - 1900;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value makes mktime work out for itself whether daylight saving time applies at
    // that moment.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// Starts each test at 15/03/2021 09:05:03 local time. The loggers take clock_ at construction, and
// moving it later changes the stamp of their next line.
class LoggerTest : public ::testing::Test {
protected:
    LoggerTest() { clock_.SetWallTime(LocalTime(15, 3, 2021, 9, 5, 3)); }

    QString LogFolder() const { return scope_.DataFolder() + "/Corvane/Log"; }
    QString DumpPath() const { return LogFolder() + "/" + kDumpName; }
    // The marker text keeps a missing file apart from an empty one in a failed comparison.
    std::string DumpBytes() const {
        QFile file(DumpPath());
        if (!file.open(QIODevice::ReadOnly)) {
            return "<no file>";
        }
        return file.readAll().toStdString();
    }

    corvane::testkit::TempSettingsScope scope_;
    ManualClock clock_;
};

// A slot is the decimal value padded with NULs to four bytes, so 10 is stored as "10\0\0" and 255
// as "255\0". The line ends in a lone carriage return, and an empty block still leaves the stamp.
// The literals are split between slots because a digit straight after \0 would be read as part of
// the octal escape.
TEST_F(LoggerTest, EachByteTakesAFourByteSlotAfterTheTimeStamp) {
    const struct {
        std::vector<uint8_t> bytes;
        std::string line;
    } cases[] = {
        {{7, 0, 255},
         "15/03/2021 09:05:03 7\0\0\0"
         "0\0\0\0"
         "255\0\r"s},
        {{}, "15/03/2021 09:05:03 \r"s},
        {{10, 99, 100},
         "15/03/2021 09:05:03 10\0\0"
         "99\0\0"
         "100\0\r"s},
    };
    for (const auto& c : cases) {
        Logger logger(clock_);
        logger.Open(kDumpName, true);
        logger.WriteBytes(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        EXPECT_EQ(DumpBytes(), c.line) << c.bytes.size() << " bytes";
    }
}

// Overwriting happens at each write, not once in Open: the same logger writes twice and just the
// second line remains.
TEST_F(LoggerTest, AppendKeepsEveryLineAndOverwriteOnlyTheLast) {
    const uint8_t first[] = {1};
    const uint8_t second[] = {2};
    for (const bool overwrite : {false, true}) {
        QFile::remove(DumpPath());
        // The previous pass moved the clock on by a second, so it is set back along with removing
        // the file.
        clock_.SetWallTime(LocalTime(15, 3, 2021, 9, 5, 3));
        Logger logger(clock_);
        logger.Open(kDumpName, overwrite);
        logger.WriteBytes(first, 1);
        clock_.Advance(std::chrono::seconds(1));
        logger.WriteBytes(second, 1);
        const std::string secondLine = "15/03/2021 09:05:04 2\0\0\0\r"s;
        const std::string expected =
            overwrite ? secondLine : "15/03/2021 09:05:03 1\0\0\0\r"s + secondLine;
        EXPECT_EQ(DumpBytes(), expected) << "overwrite " << overwrite;
    }
}

TEST_F(LoggerTest, WritesNothingWithoutOpenOrForABadBlock) {
    const uint8_t bytes[] = {1, 2};
    Logger never(clock_);
    never.WriteBytes(bytes, 2);
    EXPECT_FALSE(QFileInfo::exists(DumpPath()));

    Logger logger(clock_);
    logger.Open(kDumpName, false);
    // Neither a negative count nor a null block with a count may create the file, even though the
    // logger is open.
    logger.WriteBytes(bytes, -1);
    logger.WriteBytes(nullptr, 2);
    EXPECT_FALSE(QFileInfo::exists(DumpPath()));
    // A null block of no bytes is an empty dump, not a fault.
    logger.WriteBytes(nullptr, 0);
    EXPECT_EQ(DumpBytes(), "15/03/2021 09:05:03 \r");
}

TEST_F(LoggerTest, OpenCreatesTheLogFolderAndTheFileIsTheOwnersOnly) {
    ASSERT_FALSE(QDir(LogFolder()).exists());
    Logger logger(clock_);
    logger.Open(kDumpName, false);
    EXPECT_TRUE(QDir(LogFolder()).exists());
    EXPECT_EQ(QString::fromStdString(logger.Path()), DumpPath());

    // A dump left readable by others is closed down on the next write.
    {
        // Made by the test itself, so that its permissions do not come from the logger.
        QFile old(DumpPath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chmod(DumpPath().toLocal8Bit().constData(), 0644), 0);
    const uint8_t bytes[] = {1};
    logger.WriteBytes(bytes, 1);

    struct stat info {};
    ASSERT_EQ(::stat(DumpPath().toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(LogFolder().toLocal8Bit().constData(), &info), 0);
    // Checks the group and other bits alone; the owner's bits are not tested here.
    EXPECT_EQ(info.st_mode & 0077, 0u);
}

// A refused name leaves Path() empty and makes the later write do nothing. From the log folder,
// "../escaped.log" would land directly in the Corvane folder, which is where the last check looks.
TEST_F(LoggerTest, OnlyABareFileNameIsAccepted) {
    const uint8_t bytes[] = {1};
    for (const char* name : {"../escaped.log", "sub/dump.log", "..", ""}) {
        Logger logger(clock_);
        logger.Open(name, true);
        logger.WriteBytes(bytes, 1);
        EXPECT_TRUE(logger.Path().empty()) << name;
    }
    EXPECT_FALSE(QFileInfo::exists(scope_.DataFolder() + "/Corvane/escaped.log"));
}

// A range is a start index and a length. {1, 2} hides 34 and 56, {5, 4} runs past the end and is
// cut to the last byte, and {-3, 1} lies before the block and hides nothing. A masked byte keeps
// its four-byte slot, so the others stay in place.
TEST_F(LoggerTest, SecretBytesAreMaskedInPlace) {
    const uint8_t bytes[] = {12, 34, 56, 78, 9, 255};
    Logger logger(clock_);
    logger.Open(kDumpName, true);
    logger.WriteBytes(bytes, 6, {ByteRange{1, 2}, ByteRange{5, 4}, ByteRange{-3, 1}});
    EXPECT_EQ(DumpBytes(),
              "15/03/2021 09:05:03 12\0\0"
              "*\0\0\0"
              "*\0\0\0"
              "78\0\0"
              "9\0\0\0"
              "*\0\0\0\r"s);
}

TEST_F(LoggerTest, AFolderThatCannotBeMadeLeavesTheDumpUnwritten) {
    // A plain file where the folder should be.
    QDir().mkpath(scope_.DataFolder());
    QFile blocker(scope_.DataFolder() + "/Corvane");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // Open and WriteBytes must absorb the failure, as an exception from either would fail the
    // test.
    Logger logger(clock_);
    logger.Open(kDumpName, false);
    const uint8_t bytes[] = {1};
    logger.WriteBytes(bytes, 1);
    EXPECT_FALSE(QFileInfo::exists(DumpPath()));
}

// The parts are calendar values, month 12 and year 1999, not the raw std::tm counts of 11 and 99.
TEST_F(LoggerTest, TimePartsComeFromTheClockInLocalTime) {
    clock_.SetWallTime(LocalTime(31, 12, 1999, 23, 59, 58));
    const auto parts = Logger(clock_).GetTimeParts();
    EXPECT_EQ((std::vector<int32_t>{parts.day, parts.month, parts.year, parts.hour, parts.minute,
                                    parts.second}),
              (std::vector<int32_t>{31, 12, 1999, 23, 59, 58}));
}

}  // namespace
