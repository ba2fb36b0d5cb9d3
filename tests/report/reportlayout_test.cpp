/*
 * Builds reports from table and list widgets, lays them out and checks where each text lands on
 * which page, without painting anything. A test makes the widget, lets PrintStringGrid or
 * PrintListView fill the report and its data set, connects the cell values through onGetValue and
 * then calls LayOutReport. A measure with fixed line heights and a fixed print time make the
 * expected rectangles exact numbers. The fixture holds the widget, report and data set as members,
 * so they stay alive while the pages are examined.
 */
#include "common/report/reportlayout.h"

#include <gtest/gtest.h>

#include "common/report/tablereport.h"
#include "tests/kit/qtprinters.h"
#include "tests/report/tablesources.h"

using corvane::report::FontSpec;
using corvane::report::LaidOutPage;
using corvane::report::LayOutReport;
using corvane::report::Orientation;
using corvane::report::PlacedText;
using corvane::report::PrintableHeight;
using corvane::report::PrintableWidth;
using corvane::report::PrintListView;
using corvane::report::PrintStringGrid;
using corvane::report::RecordValues;
using corvane::report::Report;
using corvane::report::TextMeasure;
using corvane::report::UserDataSet;
using corvane::testkit::MakeGrid;
using corvane::testkit::MakeListView;

namespace {

// Ten units a line; lines are split at '\n' only.
class LineMeasure final : public TextMeasure {
public:
    // The font and the number are ignored, so the results do not depend on installed fonts and
    // long text never wraps. "one\ntwo\nthree" has two line breaks and measures 30; empty text
    // measures 0.
    double TextHeight(const FontSpec&, double, const QString& text) const override {
        return text.isEmpty() ? 0 : 10.0 * (text.count(QLatin1Char('\n')) + 1);
    }
};

const QDateTime kPrintTime(QDate(2021, 3, 15), QTime(9, 5, 3));

std::vector<QStringList> Rows(int count) {
    std::vector<QStringList> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back({QStringLiteral("name %1").arg(i), QStringLiteral("%1").arg(i)});
    }
    return rows;
}

// Returns the first text on the page that matches exactly, or null. The pointer refers into the
// page, so the page must outlive it.
const PlacedText* Find(const LaidOutPage& page, const QString& text) {
    for (const PlacedText& placed : page.texts) {
        if (placed.text == text) {
            return &placed;
        }
    }
    return nullptr;
}

class ReportLayoutTest : public ::testing::Test {
protected:
    // The columns ask for 300 units together, less than the printable width, so the page stays
    // portrait and the last column has room to grow.
    std::vector<LaidOutPage> LayOutGrid(int rows) {
        grid_ = MakeGrid({{"Name", 200}, {"Number", 100}}, Rows(rows));
        PrintStringGrid(*grid_, report_, data_, "Clients", "all of them");
        data_.onGetValue = RecordValues(*grid_);
        return LayOutReport(report_, measure_, kPrintTime);
    }

    std::unique_ptr<QTableWidget> grid_;
    Report report_;
    UserDataSet data_;
    LineMeasure measure_;
};

TEST_F(ReportLayoutTest, RowsFollowTheHeaderAndTheFooterSitsAtTheFootOfThePage) {
    const auto pages = LayOutGrid(2);
    ASSERT_EQ(pages.size(), 1u);
    const double width = PrintableWidth(pages[0].settings);
    const double height = PrintableHeight(pages[0].settings);
    EXPECT_NEAR(width, 718.1, 0.1);

    // The last column runs to the right edge whatever width it asked for: Number starts at 200 and
    // gets width - 200, not 100. Rows start at 85, where the header ends, and are 20 high, so the
    // second one is at 105. The footer takes the last 36 units of the page.
    const struct {
        QString text;
        QRectF rect;
    } cases[] = {
        {"Clients", {0, 0, width, 28}},
        {"all of them", {0, 28, width, 16}},
        // Captions reach the foot of the stretching header.
        {"Name", {0, 55, 200, 30}},
        {"Number", {200, 55, width - 200, 30}},
        {"name 0", {0, 85, 200, 20}},
        {"1", {200, 105, width - 200, 20}},
        {"Report Created by Corvane 2 - Velmar", {0, height - 36, 367, 16}},
        {"Page 1 of 1", {367, height - 36, width - 367, 16}},
    };
    for (const auto& c : cases) {
        const PlacedText* placed = Find(pages[0], c.text);
        ASSERT_NE(placed, nullptr) << c.text.toStdString();
        EXPECT_EQ(placed->rect, c.rect) << c.text.toStdString();
    }
}

TEST_F(ReportLayoutTest, EveryPageRepeatsTheHeaderAndCountsThePages) {
    // The page holds (printable height - footer - header) / 20 rows.
    const int perPage = static_cast<int>((PrintableHeight({}) - 36 - 85) / 20);
    // One row more than fits forces exactly one row onto a second page. Rows count from 0, so the
    // last row of the first page is perPage - 1 and the carried one is perPage.
    const auto pages = LayOutGrid(perPage + 1);
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_NE(Find(pages[p], "Clients"), nullptr);
        EXPECT_NE(Find(pages[p], "Number"), nullptr);
        EXPECT_NE(Find(pages[p], QStringLiteral("Page %1 of 2").arg(p + 1)), nullptr);
    }
    EXPECT_NE(Find(pages[0], QStringLiteral("name %1").arg(perPage - 1)), nullptr);
    const PlacedText* carried = Find(pages[1], QStringLiteral("name %1").arg(perPage));
    ASSERT_NE(carried, nullptr);
    // The carried row is first under the repeated header, at the same height as the first row of
    // page one.
    EXPECT_EQ(carried->rect.top(), 85);
}

TEST_F(ReportLayoutTest, TheTallestCellSetsTheHeightOfItsRow) {
    grid_ = MakeGrid({{"Name", 200}, {"Number", 100}}, {{"one\ntwo\nthree", "1"}, {"next", "2"}});
    PrintStringGrid(*grid_, report_, data_, "Clients", "");
    data_.onGetValue = RecordValues(*grid_);
    const auto pages = LayOutReport(report_, measure_, kPrintTime);
    // Three lines of ten and a gap above and below.
    EXPECT_EQ(Find(pages[0], "one\ntwo\nthree")->rect, QRectF(0, 85, 200, 32));
    // The short cell gets the full 32 units of its tall neighbour, and the next row starts at 85 +
    // 32 = 117.
    EXPECT_EQ(Find(pages[0], "1")->rect.height(), 32);
    EXPECT_EQ(Find(pages[0], "next")->rect.top(), 117);
}

TEST_F(ReportLayoutTest, ValuesPrintLiterallyWhileFooterFieldsAreFilled) {
    // The cell holds the same field marks that the footer uses, so filling them in here would show
    // up as a changed text.
    grid_ = MakeGrid({{"Name", 200}}, {{"[<Page#>] [<Date>]"}});
    PrintStringGrid(*grid_, report_, data_, "Clients", "");
    data_.onGetValue = RecordValues(*grid_);
    const auto pages = LayOutReport(report_, measure_, kPrintTime);
    EXPECT_NE(Find(pages[0], "[<Page#>] [<Date>]"), nullptr);
    // The date, then the time in the system's long time format.
    const PlacedText* printed = Find(pages[0], "Page 1 of 1");
    ASSERT_NE(printed, nullptr);
    bool dated = false;
    for (const PlacedText& placed : pages[0].texts) {
        // Only the start is compared, because the system's time format may add something after the
        // seconds.
        dated = dated || placed.text.startsWith("15/03/2021 9:05:03");
    }
    EXPECT_TRUE(dated);
}

TEST_F(ReportLayoutTest, AnEmptyTableIsOnePageOfHeaderAndFooter) {
    const auto pages = LayOutGrid(0);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(Find(pages[0], "Number"), nullptr);
    EXPECT_NE(Find(pages[0], "Page 1 of 1"), nullptr);
}

TEST_F(ReportLayoutTest, AWideListViewLaysOutOnALandscapePage) {
    // The columns take 700 units and the check box column 15 more, which is too wide for a
    // portrait list. The trailing list gives the check state of the first item.
    const auto view = MakeListView({{"Event", 400}, {"Zone", 300}}, {{"Alarm", "3"}}, {true});
    PrintListView(*view, true, report_, data_, "Events", "");
    data_.onGetValue = RecordValues(*view);
    const auto pages = LayOutReport(report_, measure_, kPrintTime);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].settings.orientation, Orientation::Landscape);
    const double width = PrintableWidth(pages[0].settings);
    EXPECT_NEAR(width, 1046.9, 0.1);
    EXPECT_EQ(Find(pages[0], "X")->rect, QRectF(0, 85, 15, 20));
    // Zone starts after the check box column and Event, at 15 + 400 = 415, and is stretched to the
    // right edge.
    EXPECT_EQ(Find(pages[0], "3")->rect, QRectF(415, 85, width - 415, 20));
}

}  // namespace
