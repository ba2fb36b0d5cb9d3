/*
 * Saves reports as real PDF files and reads them back with the poppler tools, so painting, page
 * breaks, page size and file permissions are tested together. Each test fills report_ and data_
 * from a widget, sets onGetValue, and then saves with a fixed print time. PdfPageTexts gives the
 * words of each page and PdfPageSize its shape. The files go to a temporary folder that is removed
 * with the fixture.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "common/report/reportpainter.h"
#include "common/report/tablereport.h"
#include "tests/kit/qtprinters.h"
#include "tests/report/pdftext.h"
#include "tests/report/tablesources.h"

using corvane::report::PrintListView;
using corvane::report::PrintStringGrid;
using corvane::report::RecordValues;
using corvane::report::Report;
using corvane::report::ReportError;
using corvane::report::SaveReportAsPdf;
using corvane::report::UserDataSet;
using corvane::testkit::MakeGrid;
using corvane::testkit::MakeListView;
using corvane::testkit::PdfPageSize;
using corvane::testkit::PdfPageTexts;

namespace {

const QDateTime kPrintTime(QDate(2021, 3, 15), QTime(9, 5, 3));

// "842 x 595" is landscape and "595 x 842" is not. Text that does not split into exactly two
// sides, such as an empty size, counts as not landscape.
bool IsLandscape(const QString& pageSize) {
    const QStringList sides = pageSize.split(" x ");
    return sides.size() == 2 && sides[0].toDouble() > sides[1].toDouble();
}

class ReportPdfTest : public ::testing::Test {
protected:
    // The file name is the same on every call, so a second save in one test replaces the first
    // file.
    QString Save(const Report& report) {
        const QString path = dir_.filePath("report.pdf");
        SaveReportAsPdf(report, path, kPrintTime);
        return path;
    }

    QTemporaryDir dir_;
    Report report_;
    UserDataSet data_;
};

TEST_F(ReportPdfTest, AGridPrintsTitleCaptionsCellsAndFooter) {
    // The columns add up to 420, well inside a portrait page. One cell has square brackets, which
    // must come out unchanged.
    const auto grid =
        MakeGrid({{"Account", 150}, {"Panel", 120}, {"Phone", 150}},
                 {{"Harbour Road", "V90", "0123 456"}, {"Mill Lane [rear]", "M360", "0987 654"}});
    PrintStringGrid(*grid, report_, data_, "Corvane 2 Client Accounts Report", "");
    data_.onGetValue = RecordValues(*grid);
    const QString path = Save(report_);

    const QStringList pages = PdfPageTexts(path);
    ASSERT_EQ(pages.size(), 1);
    for (const char* expected :
         {"Corvane 2 Client Accounts Report", "Account", "Panel", "Phone", "Harbour Road", "V90",
          "0123 456", "Mill Lane [rear]", "M360", "Report Created by Corvane 2 - Velmar",
          "Page 1 of 1", "15/03/2021"}) {
        EXPECT_TRUE(pages[0].contains(expected)) << expected << " missing from\n"
                                                 << pages[0].toStdString();
    }
    // Rows keep their cells on one line, in column order.
    EXPECT_TRUE(pages[0].contains(QRegularExpression("Harbour Road +V90 +0123 456")))
        << pages[0].toStdString();
    EXPECT_FALSE(IsLandscape(PdfPageSize(path)));
}

TEST_F(ReportPdfTest, ALongTableRepeatsItsHeaderOnEveryPage) {
    std::vector<QStringList> rows;
    for (int i = 0; i < 60; ++i) {
        // The number is padded to two digits, as in "client 07", so no name is the beginning of
        // another one.
        rows.push_back({QStringLiteral("client %1").arg(i, 2, 10, QLatin1Char('0'))});
    }
    const auto grid = MakeGrid({{"Account", 300}}, rows);
    PrintStringGrid(*grid, report_, data_, "Corvane 2 Client Accounts Report", "every one");
    data_.onGetValue = RecordValues(*grid);

    const QStringList pages = PdfPageTexts(Save(report_));
    // Sixty rows are more than one page holds and fewer than three pages need.
    ASSERT_EQ(pages.size(), 2);
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(pages[p].contains("Corvane 2 Client Accounts Report"));
        EXPECT_TRUE(pages[p].contains("every one"));
        EXPECT_TRUE(pages[p].contains("Account"));
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Page %1 of 2").arg(p + 1)));
    }
    EXPECT_TRUE(pages[0].contains("client 00"));
    EXPECT_TRUE(pages[1].contains("client 59"));
    // Each record once, on one page only.
    EXPECT_EQ((pages[0] + pages[1]).count("client "), 60);
}

TEST_F(ReportPdfTest, AListViewPrintsCheckMarksAndRoundBracketsOnAWidePage) {
    // The columns need 700 units before the check box column is added, which turns the page to
    // landscape. The last list ticks the first item and leaves the second unticked.
    const auto view = MakeListView({{"Event", 450}, {"Zone", 250}},
                                   {{"Alarm", "Zone 3"}, {"Restore", "Zone 4"}}, {true, false});
    PrintListView(*view, true, report_, data_, "Event Log [V90]", "");
    data_.onGetValue = RecordValues(*view);
    const QString path = Save(report_);

    const QStringList pages = PdfPageTexts(path);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("Event Log (V90)")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(QRegularExpression("X +Alarm +Zone 3")))
        << pages[0].toStdString();
    // Only spaces may stand between the line break and Restore, which shows that the unticked row
    // has no mark.
    EXPECT_TRUE(pages[0].contains(QRegularExpression("\n +Restore +Zone 4")))
        << pages[0].toStdString();
    EXPECT_TRUE(IsLandscape(PdfPageSize(path)));
}

// The report lists clients: only its owner may read it, also where an older report stood.
TEST_F(ReportPdfTest, TheFileIsReadableByItsOwnerOnly) {
    const auto grid = MakeGrid({{"Account", 100}}, {{"Harbour Road"}});
    PrintStringGrid(*grid, report_, data_, "T", "");
    data_.onGetValue = RecordValues(*grid);
    const QString path = dir_.filePath("report.pdf");
    // The first pass creates the file. The second opens that same file to group and others before
    // saving over it, so the old permissions would show if they were kept.
    for (bool older : {false, true}) {
        if (older) {
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ReadOther);
        }
        SaveReportAsPdf(report_, path, kPrintTime);
        const auto perms = std::filesystem::status(path.toStdString()).permissions();
        // The whole permission set is compared, so one extra bit for group or others fails the
        // test.
        EXPECT_EQ(perms, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << "older report: " << older;
        // value(0) gives an empty string when no page was read, so the check fails instead of
        // indexing past the end.
        EXPECT_TRUE(PdfPageTexts(path).value(0).contains("Harbour Road"));
    }
}

TEST_F(ReportPdfTest, AFileThatCannotBeWrittenIsAnError) {
    const auto grid = MakeGrid({{"Account", 100}}, {});
    PrintStringGrid(*grid, report_, data_, "T", "");
    // filePath only joins the names and creates nothing, so the folders in this path do not exist
    // and the save has to throw.
    EXPECT_THROW(SaveReportAsPdf(report_, dir_.filePath("no/such/folder/report.pdf"), kPrintTime),
                 ReportError);
}

}  // namespace
