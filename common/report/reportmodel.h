// A table report as plain data: pages, bands and the text objects on them, all placed in report
// units of 1/96 inch. Builders fill it; the layout engine turns it into printed pages.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace corvane::report {

// The records a report prints and the text of each of their fields. The caller owns it; the
// report only borrows it.
struct UserDataSet {
    // Text of the field `fieldName` of record `record` (0 .. recordCount - 1).
    using ValueCallback = std::function<QString(const QString& fieldName, int32_t record)>;

    // The range runs from the first record for this many records.
    int32_t recordCount = 0;
    ValueCallback onGetValue;
};

enum class Orientation { Portrait, Landscape };

// Paper and margins, in millimetres; the defaults are the report's own page settings.
struct PageSettings {
    int32_t paperSize = 9;  // the classic paper code; 9 is A4
    double paperWidth = 210.0;
    double paperHeight = 297.0;
    double leftMargin = 10.0;
    double rightMargin = 10.0;
    double topMargin = 10.0;
    double bottomMargin = 10.0;
    Orientation orientation = Orientation::Portrait;
};

struct FontSpec {
    QString family;
    double pointSize = 10.0;
    bool bold = false;
    bool underline = false;

    bool operator==(const FontSpec&) const = default;
};

// Lines drawn around a text object.
struct Frame {
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    QColor color = Qt::black;

    bool operator==(const Frame&) const = default;
};

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Center, Bottom };
enum class StretchMode { None, MaxHeight };

struct TextObject {
    QString name;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    // The object reaches the band's right edge whatever its own width.
    bool widthToBand = false;
    // Printed as is unless `dataField` names a field of `dataSet`.
    QString text;
    QString dataField;
    const UserDataSet* dataSet = nullptr;
    FontSpec font;
    std::optional<QColor> fill;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    std::optional<Frame> frame;
    StretchMode stretch = StretchMode::None;
    // With expressions on, the engine fills the page-number and print-date fields in the text;
    // nothing else is ever evaluated, and data values always print literally.
    bool expressions = true;
};

enum class BandKind { PageHeader, MasterData, PageFooter };

struct Band {
    BandKind kind = BandKind::MasterData;
    QString name;
    double top = 0;
    double height = 0;
    // The band grows to hold the objects that stretch.
    bool stretch = false;
    bool printOnFirstPage = true;
    // The records of a master-data band: one band a record.
    const UserDataSet* dataSet = nullptr;
    std::vector<TextObject> objects;
};

struct ReportPage {
    QString name;
    PageSettings settings;
    std::vector<Band> bands;
};

struct Report {
    // The text font objects take unless they set their own.
    FontSpec defaultFont{QStringLiteral("Sans Serif"), 10.0};
    // A first pass counts the pages, so that page footers can show the total.
    bool twoPasses = false;
    QString dataPageName;
    std::vector<const UserDataSet*> dataSets;
    std::vector<ReportPage> pages;
};

// The fields the engine fills in texts with expressions on.
inline constexpr char kPageNumberField[] = "[<Page#>]";
inline constexpr char kTotalPagesField[] = "[<TotalPages#>]";
inline constexpr char kDateField[] = "[<Date>]";
inline constexpr char kTimeField[] = "[<Time>]";

// One report unit is 1/96 inch.
inline constexpr double kUnitsPerInch = 96.0;
inline constexpr double kMillimetresPerInch = 25.4;

}  // namespace corvane::report
