/*
 * Builds a printable report from a table or tree widget on the screen. PrintStringGrid and
 * PrintListView copy captions, column widths and the record count into a TableSource, and
 * BuildTable turns that into one report page with header, record and footer bands. Cell texts are
 * not copied: a cell carries its column's caption as field name, and the callbacks made by
 * RecordValues look the text up in the live widget when the report is laid out. The data set, and
 * the widget behind such a callback, must therefore outlive the use of the report.
 */
#include "common/report/tablereport.h"

#include <QHeaderView>
#include <QTreeWidgetItem>
#include <numeric>

#include "common/gui/stringgridwrapper.h"

namespace corvane::report {

namespace {

// Places are left, top, width, height in report units.
struct Place {
    double left;
    double top;
    double width;
    double height;
};

struct BandLayout {
    BandKind kind;
    const char* name;
    double top;
    double height;
    bool stretch;
};

// The caption row starts at 55 with height 20, but as max-height objects the captions reach the
// foot of the 85 high header, 85 - 55 = 30 high, and meet the first record without a gap. A
// caption that needs 42 makes the header grow to 55 + 42 = 97. The footer does not stretch; its
// two lines of 16 fit within its 36.
constexpr BandLayout kBands[] = {
    {BandKind::PageHeader, "PageHeader1", 0, 85, true},
    {BandKind::MasterData, "MasterData1", 95, 20, true},
    {BandKind::PageFooter, "PageFooter1", 190, 36, false},
};

// The texts of the page that do not depend on the columns.
enum class Content { Title, SubTitle, Fixed };

struct FixedText {
    const char* name;
    BandKind band;
    Place place;
    bool widthToBand;
    Content content;
    const char* text;
    double pointSize;
    bool boldUnderlined;
    HorizontalAlignment alignment;
};

// CreatorLine and PageNumber share the footer's first line: one ends at 367, where the other
// begins and runs to the band's right edge. The page and date fields are filled by the layout,
// page by page.
constexpr FixedText kFixedTexts[] = {
    {"Title",
     BandKind::PageHeader,
     {0, 0, 100, 28},
     true,
     Content::Title,
     "",
     17,
     true,
     HorizontalAlignment::Center},
    {"SubTitle",
     BandKind::PageHeader,
     {0, 28, 100, 16},
     true,
     Content::SubTitle,
     "",
     9,
     false,
     HorizontalAlignment::Center},
    {"CreatorLine",
     BandKind::PageFooter,
     {0, 0, 367, 16},
     false,
     Content::Fixed,
     "Report Created by Corvane 2 - Velmar",
     9,
     false,
     HorizontalAlignment::Left},
    {"PageNumber",
     BandKind::PageFooter,
     {367, 0, 100, 16},
     true,
     Content::Fixed,
     "Page [<Page#>] of [<TotalPages#>]",
     9,
     false,
     HorizontalAlignment::Right},
    {"PrintDateTime",
     BandKind::PageFooter,
     {0, 16, 100, 16},
     true,
     Content::Fixed,
     "[<Date>] [<Time>]",
     9,
     false,
     HorizontalAlignment::Right},
};

// The caption row in the page header and the cells of a record's band.
constexpr double kCaptionTop = 55;
constexpr double kCellTop = 0;
constexpr double kCellHeight = 20;
const QColor kCaptionFill(192, 192, 192);

// What a builder takes from the control on the screen.
struct TableSource {
    // captions and widths run in parallel, one entry a column; AddColumns indexes both with the
    // same counter.
    std::vector<QString> captions;
    // Widget column widths in pixels, used unchanged as report units.
    std::vector<double> widths;
    bool checkBoxes = false;
    double portraitLimit = 0;
    int32_t recordCount = 0;
};

TextObject MakeText(const QString& name, Place place, const FontSpec& font) {
    TextObject text;
    text.name = name;
    text.left = place.left;
    text.top = place.top;
    text.width = place.width;
    text.height = place.height;
    text.font = font;
    return text;
}

TextObject MakeFixedText(const FixedText& fixed, const Report& report, const QString& title,
                         const QString& subTitle) {
    FontSpec font = report.defaultFont;
    font.pointSize = fixed.pointSize;
    font.bold = fixed.boldUnderlined;
    font.underline = fixed.boldUnderlined;
    TextObject text = MakeText(fixed.name, fixed.place, font);
    text.widthToBand = fixed.widthToBand;
    text.horizontal = fixed.alignment;
    switch (fixed.content) {
        case Content::Title:
            text.text = title;
            break;
        case Content::SubTitle:
            text.text = subTitle;
            break;
        case Content::Fixed:
            text.text = QString::fromUtf8(fixed.text);
            break;
    }
    return text;
}

// Has a data set but no dataField, so the layout prints its own text and asks no callback. The
// font is one point larger than the default: 10 becomes 11.
TextObject MakeCaption(const QString& name, Place place, const QString& text, const Report& report,
                       const UserDataSet& dataSet, const Frame& frame) {
    FontSpec font = report.defaultFont;
    font.pointSize += 1;
    font.bold = true;
    TextObject caption = MakeText(name, place, font);
    caption.text = text;
    caption.dataSet = &dataSet;
    caption.fill = kCaptionFill;
    caption.horizontal = HorizontalAlignment::Center;
    caption.vertical = VerticalAlignment::Top;
    caption.frame = frame;
    caption.stretch = StretchMode::MaxHeight;
    return caption;
}

TextObject MakeCell(const QString& name, Place place, const QString& field, const Report& report,
                    const UserDataSet& dataSet, const Frame& frame, HorizontalAlignment alignment) {
    TextObject cell = MakeText(name, place, report.defaultFont);
    cell.dataField = field;
    cell.dataSet = &dataSet;
    cell.horizontal = alignment;
    cell.frame = frame;
    cell.stretch = StretchMode::MaxHeight;
    cell.expressions = false;
    return cell;
}

// Counts the check-box column when it is shown. The comparison is strict: with a limit of 700,
// columns of 300 and 400 stay in portrait, while 300 and 401 turn the page to landscape.
Orientation OrientationFor(const TableSource& source) {
    if (source.widths.empty()) {
        return Orientation::Portrait;
    }
    const double total = std::accumulate(source.widths.begin(), source.widths.end(), 0.0) +
                         (source.checkBoxes ? kCheckBoxWidth : 0.0);
    return total > source.portraitLimit ? Orientation::Landscape : Orientation::Portrait;
}

// The caption row, or the data cells of one record: the check-box column first when there is
// one, then the columns side by side, the last reaching the band's right edge.
void AddColumns(Band& band, const TableSource& source, const Report& report,
                const UserDataSet& dataSet, const Frame& frame) {
    // The header and the record band go through the same code with the same widths, which keeps
    // the captions exactly above their cells.
    const bool captions = band.kind == BandKind::PageHeader;
    const double top = captions ? kCaptionTop : kCellTop;
    if (source.checkBoxes) {
        const Place place{0, top, kCheckBoxWidth, kCellHeight};
        band.objects.push_back(
            captions
                ? MakeCaption("CheckBoxCaption", place, QStringLiteral(" "), report, dataSet, frame)
                : MakeCell("CheckBoxCell", place, QString::fromLatin1(kCheckBoxField), report,
                           dataSet, frame, HorizontalAlignment::Center));
    }
    // With widths 100, 150 and 80 and no check boxes the columns start at 0, 100 and 250. The last
    // one ignores its own 80: on a band 718.1 wide it is laid out 468.1 wide.
    double left = source.checkBoxes ? kCheckBoxWidth : 0.0;
    for (std::size_t c = 0; c < source.widths.size(); ++c) {
        const Place place{left, top, source.widths[c], kCellHeight};
        TextObject object =
            captions ? MakeCaption(QStringLiteral("Caption%1").arg(c + 1), place,
                                   source.captions[c], report, dataSet, frame)
                     : MakeCell(QStringLiteral("Cell%1").arg(c + 1), place, source.captions[c],
                                report, dataSet, frame, HorizontalAlignment::Left);
        object.widthToBand = c + 1 == source.widths.size();
        band.objects.push_back(std::move(object));
        left += source.widths[c];
    }
}

// Replaces whatever the report held, keeping just its default font, so a report object can be
// filled again. Stores the address of dataSet in the report, the record band and the column
// objects, but leaves onGetValue alone; without a callback the cells print empty.
void BuildTable(const TableSource& source, Report& report, UserDataSet& dataSet,
                const QString& title, const QString& subTitle) {
    dataSet.recordCount = source.recordCount;

    const FontSpec defaultFont = report.defaultFont;
    report = Report{};
    report.defaultFont = defaultFont;
    // The footer shows the total page count, which the layout would print as 0 without this.
    report.twoPasses = true;
    report.dataSets.push_back(&dataSet);
    report.dataPageName = QStringLiteral("Data");

    ReportPage page;
    page.name = QStringLiteral("Page1");
    page.settings.paperSize = 9;  // A4
    page.settings.paperWidth = 210;
    page.settings.paperHeight = 297;
    page.settings.orientation = OrientationFor(source);

    const Frame frame{true, true, true, true, Qt::black};
    for (const BandLayout& layout : kBands) {
        Band band;
        band.kind = layout.kind;
        band.name = layout.name;
        band.top = layout.top;
        band.height = layout.height;
        band.stretch = layout.stretch;
        for (const FixedText& fixed : kFixedTexts) {
            if (fixed.band == band.kind) {
                band.objects.push_back(MakeFixedText(fixed, report, title, subTitle));
            }
        }
        if (band.kind == BandKind::MasterData) {
            // The layout skips a record band that has no data set.
            band.dataSet = &dataSet;
        }
        if (band.kind != BandKind::PageFooter) {
            AddColumns(band, source, report, dataSet, frame);
        }
        page.bands.push_back(std::move(band));
    }
    report.pages.push_back(std::move(page));
}

QString ListViewCaption(const QTreeWidget& view, int column) {
    const QTreeWidgetItem* header = view.headerItem();
    return header == nullptr ? QString() : header->text(column);
}

// The first column whose caption is `field`, or -1.
template <typename CaptionOf>
int ColumnOf(const QString& field, int columnCount, CaptionOf captionOf) {
    for (int c = 0; c < columnCount; ++c) {
        if (captionOf(c) == field) {
            return c;
        }
    }
    return -1;
}

// A title holding [<Page#>] becomes (<Page#>), which the layout no longer takes for a field, so it
// prints as text rather than as a number.
QString RoundBrackets(QString text) {
    return text.replace(QLatin1Char('['), QLatin1Char('('))
        .replace(QLatin1Char(']'), QLatin1Char(')'));
}

}  // namespace

void PrintStringGrid(const QTableWidget& grid, Report& report, UserDataSet& dataSet,
                     const QString& title, const QString& subTitle) {
    TableSource source;
    for (int c = 0; c < grid.columnCount(); ++c) {
        source.captions.push_back(gui::GridColumnCaption(grid, c));
        source.widths.push_back(grid.columnWidth(c));
    }
    source.portraitLimit = kGridPortraitLimit;
    // The number of records is fixed here, while cell texts are read at layout; rows added in
    // between are not printed.
    source.recordCount = grid.rowCount();
    BuildTable(source, report, dataSet, title, subTitle);
}

void PrintListView(const QTreeWidget& view, bool showsCheckBoxes, Report& report,
                   UserDataSet& dataSet, const QString& title, const QString& subTitle) {
    TableSource source;
    for (int c = 0; c < view.columnCount(); ++c) {
        source.captions.push_back(ListViewCaption(view, c));
        source.widths.push_back(view.columnWidth(c));
    }
    source.checkBoxes = showsCheckBoxes;
    source.portraitLimit = kListViewPortraitLimit;
    // Top-level items alone are records; child items are not printed.
    source.recordCount = view.topLevelItemCount();
    BuildTable(source, report, dataSet, RoundBrackets(title), RoundBrackets(subTitle));
}

UserDataSet::ValueCallback RecordValues(const QTableWidget& grid) {
    return [&grid](const QString& field, int32_t record) {
        const int column = ColumnOf(field, grid.columnCount(),
                                    [&grid](int c) { return gui::GridColumnCaption(grid, c); });
        // A cell that never got an item gives a null pointer and, like an unknown field, prints
        // empty.
        const QTableWidgetItem* item = column < 0 ? nullptr : grid.item(record, column);
        return item == nullptr ? QString() : item->text();
    };
}

// Looks at the first column alone and stops at the first item with a check state; a view without
// items gives false.
bool ShowsCheckBoxes(const QTreeWidget& view) {
    for (int i = 0; i < view.topLevelItemCount(); ++i) {
        // Items are checkable by default; a box shows only once a check state is set.
        if (view.topLevelItem(i)->data(0, Qt::CheckStateRole).isValid()) {
            return true;
        }
    }
    return false;
}

UserDataSet::ValueCallback RecordValues(const QTreeWidget& view) {
    return [&view](const QString& field, int32_t record) {
        // topLevelItem gives null past the last item, so a view that has shrunk since the report
        // was built prints empty cells for the missing records.
        const QTreeWidgetItem* item =
            record < 0 ? nullptr : view.topLevelItem(static_cast<int>(record));
        if (item == nullptr) {
            return QString();
        }
        // The check-box column is not a column of the view, so its field is answered before the
        // captions are searched. A partly checked item prints empty, like an unchecked one.
        if (field == QLatin1String(kCheckBoxField)) {
            return item->checkState(0) == Qt::Checked ? QStringLiteral("X") : QString();
        }
        const int column = ColumnOf(field, view.columnCount(),
                                    [&view](int c) { return ListViewCaption(view, c); });
        return column < 0 ? QString() : item->text(column);
    };
}

}  // namespace corvane::report
