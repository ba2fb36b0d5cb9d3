/*
 * Turns a report model into a list of pages of positioned texts, in two steps. LayOutPage walks
 * the bands of a report page, lets PrintBand measure and stretch one printing of a band, and
 * stacks the results with Place, starting a new page when the next record would run into the
 * footer. Page-number and date fields stay unfilled in these pending pages, because the total is
 * known only after the last one exists. LayOutReport then fills them and moves the texts into the
 * result.
 */
#include "common/report/reportlayout.h"

#include <algorithm>

#include "common/core/datetimeformat.h"
#include "common/core/formatsettings.h"

namespace corvane::report {

namespace {

double MillimetresToUnits(double millimetres) {
    return millimetres * kUnitsPerInch / kMillimetresPerInch;
}

// A placed text that may still hold page fields.
struct PendingText {
    PlacedText placed;
    // Stays false for data values, so a cell whose text happens to hold a field such as [<Page#>]
    // prints it literally.
    bool fillsFields = false;
};

struct PendingPage {
    PageSettings settings;
    std::vector<PendingText> texts;
};

// One printing of a band: its texts at band-relative places and its height.
struct BandPrint {
    std::vector<PendingText> texts;
    double height = 0;
};

// Works in two passes, since the final band height is known only after every object is measured.
// In a stretching band 20 high, a cell at top 0 whose text needs 40 becomes 40 + 2 * 1 = 42 high,
// and so does the band; the second pass then raises the other max-height cells from 20 to 42.
// Without band.stretch the band keeps its height even if an object grows.
BandPrint PrintBand(const Band& band, int32_t record, double bandWidth,
                    const TextMeasure& measure) {
    BandPrint print;
    print.height = band.height;
    for (const TextObject& object : band.objects) {
        PendingText pending;
        PlacedText& placed = pending.placed;
        if (!object.dataField.isEmpty() && object.dataSet != nullptr) {
            placed.text = object.dataSet->onGetValue
                              ? object.dataSet->onGetValue(object.dataField, record)
                              : QString();
        } else {
            placed.text = object.text;
        }
        const double width =
            object.widthToBand ? std::max(0.0, bandWidth - object.left) : object.width;
        double height = object.height;
        if (object.stretch != StretchMode::None) {
            const double textWidth = std::max(0.0, width - 2 * kTextGapX);
            height = std::max(
                height, measure.TextHeight(object.font, textWidth, placed.text) + 2 * kTextGapY);
            if (band.stretch) {
                print.height = std::max(print.height, object.top + height);
            }
        }
        placed.rect = QRectF(object.left, object.top, width, height);
        placed.font = object.font;
        placed.fill = object.fill;
        placed.horizontal = object.horizontal;
        placed.vertical = object.vertical;
        placed.frame = object.frame;
        pending.fillsFields = object.expressions && object.dataField.isEmpty();
        print.texts.push_back(std::move(pending));
    }
    // Every "max height" object reaches the foot of the band, so a row's cells line up.
    for (std::size_t i = 0; i < band.objects.size(); ++i) {
        // print.texts has one entry per object in the same order, so one index serves both.
        if (band.objects[i].stretch == StretchMode::MaxHeight) {
            QRectF& rect = print.texts[i].placed.rect;
            rect.setHeight(std::max(rect.height(), print.height - rect.top()));
        }
    }
    return print;
}

// Takes each text by value, because one footer print is placed on many pages and must keep its
// band-relative places.
void Place(const BandPrint& print, double y, PendingPage& page) {
    for (PendingText text : print.texts) {
        text.placed.rect.translate(0, y);
        page.texts.push_back(std::move(text));
    }
}

const Band* FindBand(const ReportPage& page, BandKind kind) {
    for (const Band& band : page.bands) {
        if (band.kind == kind) {
            return &band;
        }
    }
    return nullptr;
}

void LayOutPage(const ReportPage& page, const TextMeasure& measure,
                std::vector<PendingPage>& pages) {
    const double width = PrintableWidth(page.settings);
    const double height = PrintableHeight(page.settings);
    const Band* header = FindBand(page, BandKind::PageHeader);
    const Band* footer = FindBand(page, BandKind::PageFooter);
    // Printed once, before any record, because its height decides where the records must stop.
    const std::optional<BandPrint> footerPrint =
        footer != nullptr ? std::optional(PrintBand(*footer, 0, width, measure)) : std::nullopt;
    const double footerTop = footerPrint ? height - footerPrint->height : height;

    bool firstOfReportPage = true;
    double y = 0;
    bool pageHasRecords = false;
    auto startPage = [&] {
        pages.push_back(PendingPage{page.settings, {}});
        y = 0;
        pageHasRecords = false;
        if (header != nullptr && (!firstOfReportPage || header->printOnFirstPage)) {
            const BandPrint print = PrintBand(*header, 0, width, measure);
            Place(print, y, pages.back());
            y += print.height;
        }
        firstOfReportPage = false;
    };
    auto finishPage = [&] {
        if (footerPrint) {
            Place(*footerPrint, footerTop, pages.back());
        }
    };

    // Runs before the loop, so a report page without records still gives one printed page.
    startPage();
    for (const Band& band : page.bands) {
        if (band.kind != BandKind::MasterData || band.dataSet == nullptr) {
            continue;
        }
        for (int32_t record = 0; record < band.dataSet->recordCount; ++record) {
            const BandPrint print = PrintBand(band, record, width, measure);
            // A row taller than a whole page still goes on a page of its own.
            if (pageHasRecords && y + print.height > footerTop) {
                finishPage();
                startPage();
            }
            Place(print, y, pages.back());
            y += print.height;
            pageHasRecords = true;
        }
    }
    finishPage();
}

QString FillFields(QString text, int pageNumber, int totalPages, const QString& date,
                   const QString& time) {
    return text.replace(QLatin1String(kPageNumberField), QString::number(pageNumber))
        .replace(QLatin1String(kTotalPagesField), QString::number(totalPages))
        .replace(QLatin1String(kDateField), date)
        .replace(QLatin1String(kTimeField), time);
}

}  // namespace

// Paper sizes are kept as for portrait and swapped here for landscape. A4 with 10 mm margins gives
// (210 - 20) * 96 / 25.4, about 718.1 units, in portrait and (297 - 20) * 96 / 25.4, about 1046.9,
// in landscape.
double PrintableWidth(const PageSettings& settings) {
    const double paper =
        settings.orientation == Orientation::Portrait ? settings.paperWidth : settings.paperHeight;
    return MillimetresToUnits(paper - settings.leftMargin - settings.rightMargin);
}

double PrintableHeight(const PageSettings& settings) {
    const double paper =
        settings.orientation == Orientation::Portrait ? settings.paperHeight : settings.paperWidth;
    return MillimetresToUnits(paper - settings.topMargin - settings.bottomMargin);
}

std::vector<LaidOutPage> LayOutReport(const Report& report, const TextMeasure& measure,
                                      const QDateTime& printTime) {
    std::vector<PendingPage> pending;
    for (const ReportPage& page : report.pages) {
        LayOutPage(page, measure, pending);
    }

    common::FormatSettings format;
    common::MakeStandardFormatSettings(format);
    const QString date = common::DateToStr(printTime.date(), format);
    const QString time = common::TimeToStr(printTime.time(), format);
    // Without the counting pass the total is not known.
    const int total = report.twoPasses ? static_cast<int>(pending.size()) : 0;

    std::vector<LaidOutPage> pages;
    pages.reserve(pending.size());
    // Page numbers run on through all report pages: index 0 prints as 1, whichever report page it
    // came from.
    for (std::size_t p = 0; p < pending.size(); ++p) {
        LaidOutPage page{pending[p].settings, {}};
        for (PendingText& text : pending[p].texts) {
            if (text.fillsFields) {
                text.placed.text =
                    FillFields(text.placed.text, static_cast<int>(p) + 1, total, date, time);
            }
            page.texts.push_back(std::move(text.placed));
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace corvane::report
