/*
 * Checks the report description that PrintStringGrid and PrintListView build from a widget, before
 * any layout or painting. Each test makes a small widget, builds the report and examines the bands
 * of its first page: a page header with title, subtitle and captions, a data band whose objects
 * name fields, and a page footer. The data set receives the record count, while RecordValues
 * supplies the cell texts separately, by column caption and record number. The objects in a band
 * have a fixed order, and the tests rely on it when they pick one by index.
 */
#include "common/report/tablereport.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/kit/qtprinters.h"
#include "tests/report/tablesources.h"

using corvane::report::Band;
using corvane::report::BandKind;
using corvane::report::Frame;
using corvane::report::HorizontalAlignment;
using corvane::report::Orientation;
using corvane::report::PrintListView;
using corvane::report::PrintStringGrid;
using corvane::report::RecordValues;
using corvane::report::Report;
using corvane::report::StretchMode;
using corvane::report::TextObject;
using corvane::report::UserDataSet;
using corvane::testkit::Column;
using corvane::testkit::MakeGrid;
using corvane::testkit::MakeListView;

namespace {

// Finds the first band of the kind on the first page. The reference points into the report, so it
// must not be used after the report is built again.
const Band& BandOf(const Report& report, BandKind kind) {
    for (const Band& band : report.pages.at(0).bands) {
        if (band.kind == kind) {
            return band;
        }
    }
    // A missing band ends the test with an exception, so callers need no check of their own.
    throw std::runtime_error("no such band");
}

// Where an object sits and what it prints: "left,top,width[+band] text|=field".
QStringList Layout(const Band& band) {
    QStringList out;
    for (const TextObject& o : band.objects) {
        // The object's own text is inserted last, so a percent sign in it cannot be taken for a
        // placeholder. A field name is shown instead of the text when there is one:
        // "200,0,100+band =Phone" is a cell at left 200 that widens to the band's edge.
        out << QStringLiteral("%1,%2,%3%4 %5")
                   .arg(o.left)
                   .arg(o.top)
                   .arg(o.width)
                   .arg(o.widthToBand ? "+band" : "")
                   .arg(o.dataField.isEmpty() ? o.text : "=" + o.dataField);
    }
    return out;
}

TEST(TableReportTest, OrientationFollowsTheTotalColumnWidth) {
    // The pairs sit on both sides of each limit. A grid stays portrait up to a total of 718, a
    // list view up to 649. Check boxes add a column of 15, so 600 + 34 + 15 = 649 still fits and
    // one unit more does not. Without columns the page is portrait.
    const struct {
        bool listView;
        bool checkBoxes;
        std::vector<Column> columns;
        Orientation expected;
    } cases[] = {
        {false, false, {{"A", 718}}, Orientation::Portrait},
        {false, false, {{"A", 719}}, Orientation::Landscape},
        {false, false, {{"A", 300}, {"B", 418}}, Orientation::Portrait},
        {false, false, {{"A", 300}, {"B", 419}}, Orientation::Landscape},
        {false, false, {}, Orientation::Portrait},
        {true, false, {{"A", 649}}, Orientation::Portrait},
        {true, false, {{"A", 650}}, Orientation::Landscape},
        {true, true, {{"A", 600}, {"B", 34}}, Orientation::Portrait},
        {true, true, {{"A", 600}, {"B", 35}}, Orientation::Landscape},
        {true, true, {}, Orientation::Portrait},
    };
    for (const auto& c : cases) {
        Report report;
        UserDataSet data;
        if (c.listView) {
            // The widget is a temporary that is gone after this statement; the checks below read
            // only the report.
            PrintListView(*MakeListView(c.columns, {}), c.checkBoxes, report, data, "T", "");
        } else {
            PrintStringGrid(*MakeGrid(c.columns, {}), report, data, "T", "");
        }
        // The sum is used in the failure message only and leaves out the check box column.
        double total = 0;
        for (const Column& column : c.columns) {
            total += column.width;
        }
        EXPECT_EQ(report.pages.at(0).settings.orientation, c.expected)
            << (c.listView ? "list view" : "grid") << (c.checkBoxes ? " with check boxes" : "")
            << " of width " << total;
    }
}

TEST(TableReportTest, AGridPrintsItsCaptionsAndOneRowPerDataRow) {
    const auto grid = MakeGrid({{"Name", 120}, {"Panel", 80}, {"Phone", 100}},
                               {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});
    Report report;
    UserDataSet data;
    // A wrong count is put in first, so the 3 expected below can only come from the call.
    data.recordCount = 99;
    PrintStringGrid(*grid, report, data, "Corvane 2 Client Accounts Report", "");

    EXPECT_EQ(data.recordCount, 3);
    EXPECT_TRUE(report.twoPasses);
    // The report holds the address of the data set and not a copy, so the data set must live as
    // long as the report is used.
    ASSERT_EQ(report.dataSets, std::vector<const UserDataSet*>{&data});
    ASSERT_EQ(report.pages.size(), 1u);
    const auto& settings = report.pages[0].settings;
    EXPECT_EQ(settings.paperSize, 9);
    EXPECT_EQ(settings.paperWidth, 210);
    EXPECT_EQ(settings.paperHeight, 297);

    const Band& header = BandOf(report, BandKind::PageHeader);
    const Band& data_band = BandOf(report, BandKind::MasterData);
    const Band& footer = BandOf(report, BandKind::PageFooter);
    // The values are top and height of header, data band and footer. The tops leave gaps, with the
    // header ending at 85 and the data band starting at 95, but the laid-out page closes them and
    // puts the first row at 85.
    EXPECT_EQ((std::vector<double>{header.top, header.height, data_band.top, data_band.height,
                                   footer.top, footer.height}),
              (std::vector<double>{0, 85, 95, 20, 190, 36}));
    EXPECT_TRUE(header.stretch && header.printOnFirstPage && data_band.stretch);
    EXPECT_EQ(data_band.dataSet, &data);

    // Each caption starts where the one before it ends: 0, then 120, then 120 + 80 = 200. The last
    // one also widens to the band. The empty subtitle still has its own object, so the captions
    // begin at index 2.
    EXPECT_EQ(Layout(header),
              (QStringList{"0,0,100+band Corvane 2 Client Accounts Report", "0,28,100+band ",
                           "0,55,120 Name", "120,55,80 Panel", "200,55,100+band Phone"}));
    // The cells use the same left edges and widths as the captions, which keeps the columns in
    // line. Each names its caption as the field to ask for.
    EXPECT_EQ(Layout(data_band),
              (QStringList{"0,0,120 =Name", "120,0,80 =Panel", "200,0,100+band =Phone"}));
    EXPECT_EQ(Layout(footer), (QStringList{"0,0,367 Report Created by Corvane 2 - Velmar",
                                           "367,0,100+band Page [<Page#>] of [<TotalPages#>]",
                                           "0,16,100+band [<Date>] [<Time>]"}));

    std::set<QString> names{report.dataPageName, report.pages[0].name};
    // The count starts at 2 for the data page and the page itself, then grows by one for each band
    // and object. Here that is 2 + 3 bands + 11 objects = 16. A repeated name would leave the set
    // smaller than the count.
    std::size_t objects = 2;
    for (const Band& band : report.pages[0].bands) {
        names.insert(band.name);
        ++objects;
        for (const TextObject& o : band.objects) {
            names.insert(o.name);
            ++objects;
        }
    }
    EXPECT_EQ(names.size(), objects) << "names must be unique";
}

TEST(TableReportTest, TextsCarryTheirFontsFramesAndAlignment) {
    // The grid has no rows, yet the data band still has its cell objects, since they describe a
    // row and do not hold one.
    const auto grid = MakeGrid({{"Name", 120}, {"Panel", 80}}, {});
    Report report;
    UserDataSet data;
    PrintStringGrid(*grid, report, data, "Title", "Sub");
    const double base = report.defaultFont.pointSize;
    const Frame box{true, true, true, true, Qt::black};

    // In the header, object 0 is the title, 1 the subtitle and 2 the first caption.
    const TextObject& title = BandOf(report, BandKind::PageHeader).objects[0];
    EXPECT_EQ(title.font.pointSize, 17);
    EXPECT_TRUE(title.font.bold && title.font.underline);
    EXPECT_EQ(title.horizontal, HorizontalAlignment::Center);
    EXPECT_EQ(BandOf(report, BandKind::PageHeader).objects[1].font.pointSize, 9);

    const TextObject& caption = BandOf(report, BandKind::PageHeader).objects[2];
    // The caption size is relative to the report's default font, while title, subtitle and footer
    // have fixed sizes.
    EXPECT_EQ(caption.font.pointSize, base + 1);
    EXPECT_TRUE(caption.font.bold);
    EXPECT_EQ(caption.fill, QColor(192, 192, 192));
    EXPECT_EQ(caption.horizontal, HorizontalAlignment::Center);
    EXPECT_EQ(caption.frame, box);
    EXPECT_EQ(caption.stretch, StretchMode::MaxHeight);

    const TextObject& cell = BandOf(report, BandKind::MasterData).objects[0];
    EXPECT_EQ(cell.font, report.defaultFont);
    EXPECT_EQ(cell.horizontal, HorizontalAlignment::Left);
    EXPECT_EQ(cell.frame, box);
    // With this mode a short cell grows to the height of the tallest one in its row, so the frames
    // line up.
    EXPECT_EQ(cell.stretch, StretchMode::MaxHeight);
    // Expressions are off for cells, so brackets in the data print as they are.
    EXPECT_FALSE(cell.expressions);
    EXPECT_EQ(cell.dataSet, &data);

    for (const TextObject& o : BandOf(report, BandKind::PageFooter).objects) {
        EXPECT_EQ(o.font.pointSize, 9) << o.name.toStdString();
        EXPECT_FALSE(o.frame.has_value());
    }
    EXPECT_EQ(BandOf(report, BandKind::PageFooter).objects[1].horizontal,
              HorizontalAlignment::Right);
}

TEST(TableReportTest, AListViewWithCheckBoxesStartsEachRowWithTheCheckBoxCell) {
    const std::vector<Column> columns{{"Description", 250}, {"User", 100}};
    // The same list is built both ways, so the two expected layouts differ only by the check box
    // column.
    for (const bool checkBoxes : {false, true}) {
        Report report;
        UserDataSet data;
        PrintListView(*MakeListView(columns, {{"x", "y"}, {"z", "w"}}), checkBoxes, report, data,
                      "Audit Log Report", "");
        EXPECT_EQ(data.recordCount, 2);
        // Skips title and subtitle, leaving only the captions.
        const QStringList header = Layout(BandOf(report, BandKind::PageHeader)).mid(2);
        const QStringList cells = Layout(BandOf(report, BandKind::MasterData));
        if (checkBoxes) {
            // The check box column is 15 wide and moves the others right by that much: Description
            // from 0 to 15, User from 250 to 265. Its caption is a single space, which after the
            // separating space gives two at the end of the text.
            EXPECT_EQ(header,
                      (QStringList{"0,55,15  ", "15,55,250 Description", "265,55,100+band User"}));
            // The check box cell has a field name of its own, which RecordValues answers with X or
            // an empty string.
            EXPECT_EQ(cells, (QStringList{"0,0,15 =_KVR_CHECKBOX", "15,0,250 =Description",
                                          "265,0,100+band =User"}));
            const TextObject& box = BandOf(report, BandKind::MasterData).objects[0];
            EXPECT_EQ(box.horizontal, HorizontalAlignment::Center);
            EXPECT_FALSE(box.expressions);
        } else {
            EXPECT_EQ(header, (QStringList{"0,55,250 Description", "250,55,100+band User"}));
            EXPECT_EQ(cells, (QStringList{"0,0,250 =Description", "250,0,100+band =User"}));
        }
    }
}

TEST(TableReportTest, OnlyListViewTitlesTradeSquareBracketsForRoundOnes) {
    const auto grid = MakeGrid({{"A", 50}}, {});
    const auto view = MakeListView({{"A", 50}}, {});
    Report report;
    UserDataSet data;

    PrintListView(*view, false, report, data, "Log [panel 3]", "[all]");
    const auto& listHeader = BandOf(report, BandKind::PageHeader).objects;
    // Both title and subtitle are changed for a list view.
    EXPECT_EQ(listHeader[0].text, "Log (panel 3)");
    EXPECT_EQ(listHeader[1].text, "(all)");

    // Building into the same report replaces its pages, so listHeader must not be read from here
    // on.
    PrintStringGrid(*grid, report, data, "Log [panel 3]", "[all]");
    const auto& gridHeader = BandOf(report, BandKind::PageHeader).objects;
    EXPECT_EQ(gridHeader[0].text, "Log [panel 3]");
    EXPECT_EQ(gridHeader[1].text, "[all]");
}

TEST(TableReportTest, AControlWithoutColumnsGivesHeaderAndFooterOnly) {
    Report report;
    UserDataSet data;
    PrintStringGrid(*MakeGrid({}, {}), report, data, "T", "S");
    EXPECT_EQ(BandOf(report, BandKind::PageHeader).objects.size(), 2u);
    // The data band is still there, or BandOf would throw; it just has no objects.
    EXPECT_TRUE(BandOf(report, BandKind::MasterData).objects.empty());
    EXPECT_EQ(BandOf(report, BandKind::PageFooter).objects.size(), 3u);

    // Building again replaces what the report held.
    PrintStringGrid(*MakeGrid({{"A", 10}}, {{"1"}}), report, data, "T", "S");
    ASSERT_EQ(report.pages.size(), 1u);
    // Three bands and one data set show that the second build did not add to the first.
    EXPECT_EQ(report.pages[0].bands.size(), 3u);
    EXPECT_EQ(report.dataSets.size(), 1u);
}

TEST(TableReportTest, RecordValuesAnswerFieldsByColumnCaption) {
    const auto grid = MakeGrid({{"Name", 50}, {"Phone", 50}}, {{"Ann", "123"}, {"Bob", "[x]"}});
    const auto view = MakeListView({{"Description", 50}, {"User", 50}, {"Date", 50}},
                                   {{"Start", "", "01/02/2021"}, {"Login", "admin", "02/02/2021"}},
                                   {true, false});
    const auto gridValue = RecordValues(*grid);
    const auto viewValue = RecordValues(*view);
    const struct {
        // Each case refers to one of the two callbacks above without copying it, so both must
        // outlive the table.
        const UserDataSet::ValueCallback& value;
        QString field;
        int32_t record;
        QString expected;
    } cases[] = {
        {gridValue, "Name", 0, "Ann"},          {gridValue, "Phone", 1, "[x]"},
        {gridValue, "Missing", 0, ""},          {gridValue, "Name", 2, ""},
        {viewValue, "Description", 1, "Login"}, {viewValue, "User", 1, "admin"},
        {viewValue, "Date", 0, "01/02/2021"},   {viewValue, "_KVR_CHECKBOX", 0, "X"},
        {viewValue, "_KVR_CHECKBOX", 1, ""},    {viewValue, "User", -1, ""},
    };
    // A caption that does not exist and a record outside the table both give an empty string. With
    // two records, 0 and 1 are valid, so 2 and -1 are outside. An unticked item also answers empty
    // for its check box.
    for (const auto& c : cases) {
        EXPECT_EQ(c.value(c.field, c.record), c.expected)
            << c.field.toStdString() << " of record " << c.record;
    }
}

}  // namespace

TEST(TableReportTest, AListShowsCheckBoxesOnlyWhenAnItemHasACheckState) {
    const std::vector<Column> columns{{"Event", 50}};
    EXPECT_FALSE(corvane::report::ShowsCheckBoxes(*MakeListView(columns, {})));
    EXPECT_FALSE(corvane::report::ShowsCheckBoxes(*MakeListView(columns, {{"a"}, {"b"}})));
    // One item with a check state is enough, even though it is unticked and the second item has
    // none. What counts is that the state exists, not its value.
    EXPECT_TRUE(corvane::report::ShowsCheckBoxes(*MakeListView(columns, {{"a"}, {"b"}}, {false})));
}
