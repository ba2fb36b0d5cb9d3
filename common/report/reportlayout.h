// Lays a report out over pages, without painting: the page header at the top of every page, one
// master-data band a record below it, the page footer at the foot of every page. Stretching
// bands grow to hold their stretching objects; objects with "max height" take the height of the
// tallest in their band. Page-number and print-date fields are filled once all pages are known.
#pragma once

#include <QDateTime>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "common/report/reportmodel.h"

namespace corvane::report {

// Space between a text object's edges and its text, in report units.
inline constexpr double kTextGapX = 2;
inline constexpr double kTextGapY = 1;

// The height, in report units, that `text` needs when wrapped at `width` report units (the
// gaps excluded).
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual double TextHeight(const FontSpec& font, double width, const QString& text) const = 0;
};

// One text as printed: its rectangle in report units from the top left of the printable area.
struct PlacedText {
    QRectF rect;
    QString text;
    FontSpec font;
    std::optional<QColor> fill;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    std::optional<Frame> frame;
};

struct LaidOutPage {
    PageSettings settings;
    std::vector<PlacedText> texts;
};

// Printable width and height of a page, in report units, for its orientation.
double PrintableWidth(const PageSettings& settings);
double PrintableHeight(const PageSettings& settings);

// All pages of `report`; `printTime` fills the date and time fields. Data values come from the
// bands' data sets, asked once per cell. An exception of a value callback passes out.
std::vector<LaidOutPage> LayOutReport(const Report& report, const TextMeasure& measure,
                                      const QDateTime& printTime);

}  // namespace corvane::report
