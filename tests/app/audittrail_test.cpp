/*
 * Writes audit lines through LogAction into a real client database and reads them back with the
 * session's action log handler. A manual clock and standard format settings fix the date text, so
 * it can be compared exactly. The account text is tested by itself, without a database.
 */
#include "app/audittrail.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "app/clientsession.h"
#include "tests/app/appdatabase.h"

namespace corvane::app {
namespace {

using namespace std::chrono_literals;

class AuditTrailTest : public ::testing::Test {
protected:
    AuditTrailTest() {
        common::MakeStandardFormatSettings(formats_);
        // Noon, 3 February 2021, so no time zone moves the day.
        clock_.SetWallTime(std::chrono::system_clock::time_point(1612353600s));
    }
    // Must stay ahead of session_, which is built from its path and, as members are destroyed in
    // reverse, is gone before the folder is deleted.
    testing::AppDatabase file_;
    ClientSession session_{file_.FilePath()};
    common::FormatSettings formats_;
    platform::ManualClock clock_;
};

TEST_F(AuditTrailTest, WritesTypeUserAndDayWithoutTime) {
    database::CActionLogHandler& log = session_.Handlers().actionLog;
    LogAction(&log, 0, formats_, clock_, kSystemLine, QStringLiteral("Start-up"));
    clock_.Advance(3h);
    LogAction(&log, 7, formats_, clock_, kUserLine, QStringLiteral("Opened account 12|A1|Smith"));
    ASSERT_EQ(log.SelectAll(), 2);
    // SelectAll puts the newest line first, so the second line written is at index 0.
    const ActionLog& newest = log.Records.at(0);
    const ActionLog& oldest = log.Records.at(1);
    EXPECT_STREQ(oldest.Description, "Start-up");
    EXPECT_EQ(oldest.Users_Seq, 0);
    EXPECT_EQ(oldest.Type, 0);
    EXPECT_STREQ(newest.Description, "Opened account 12|A1|Smith");
    EXPECT_EQ(newest.Users_Seq, 7);
    EXPECT_EQ(newest.Type, 1);
    EXPECT_STREQ(oldest.Occured, "03/02/2021");
    // Written three hours apart, yet equal, because the time of day is left out.
    EXPECT_STREQ(newest.Occured, oldest.Occured);
}

TEST_F(AuditTrailTest, CutsALongTextAndIgnoresAMissingLog) {
    database::CActionLogHandler& log = session_.Handlers().actionLog;
    LogAction(&log, 1, formats_, clock_, kUserLine, QString(300, QLatin1Char('x')));
    LogAction(nullptr, 1, formats_, clock_, kUserLine, QStringLiteral("nowhere"));
    ASSERT_EQ(log.SelectAll(), 1);
    // The last byte of the field is kept for the terminator.
    EXPECT_EQ(std::strlen(log.Records.at(0).Description), sizeof(ActionLog::Description) - 1);
}

TEST(AccountAuditText, JoinsSeqCodeAndName) {
    Account account{};
    account.Seq = 42;
    // The counts include the terminator: three characters and one here, six and one for the name.
    std::char_traits<char16_t>::copy(account.Code, u"C-7", 4);
    std::char_traits<char16_t>::copy(account.Name, u"Müller", 7);
    EXPECT_EQ(AccountAuditText(QStringLiteral("Account saved: "), account),
              QStringLiteral("Account saved: 42|C-7|Müller"));
}

}  // namespace
}  // namespace corvane::app
