/*
 * Draws laid-out pages on a Qt paged device and can send that painting into a PDF file.
 * PaintReport sets the first page's paper, has LayOutReport place the texts with heights measured
 * on the same device, and then paints page by page. Layout works in report units and drawing in
 * device pixels, so rectangles are scaled just before they are drawn and measured heights are
 * scaled back. SaveReportAsPdf runs the same painting into a temporary file that replaces the
 * target only on success.
 */
#include "common/report/reportpainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <string>

namespace corvane::report {

namespace {

// Used for measuring and for painting alike; if the two fonts differed, texts would no longer fit
// the heights the layout gave them.
QFont ToFont(const FontSpec& spec) {
    QFont font(spec.family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setUnderline(spec.underline);
    return font;
}

// Device pixels per report unit: a 96 dpi device gives 1, a 1200 dpi one 12.5.
double ScaleX(const QPaintDevice& device) {
    return device.logicalDpiX() / kUnitsPerInch;
}
double ScaleY(const QPaintDevice& device) {
    return device.logicalDpiY() / kUnitsPerInch;
}

// The size is given as for portrait; QPageLayout swaps the sides for landscape, just as
// PrintableWidth and PrintableHeight do.
QPageLayout ToPageLayout(const PageSettings& settings) {
    const QPageSize size(QSizeF(settings.paperWidth, settings.paperHeight), QPageSize::Millimeter,
                         QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size,
                       settings.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait,
                       QMarginsF(settings.leftMargin, settings.topMargin, settings.rightMargin,
                                 settings.bottomMargin),
                       QPageLayout::Millimeter);
}

int AlignmentFlags(const PlacedText& text) {
    int flags = Qt::TextWordWrap;
    switch (text.horizontal) {
        case HorizontalAlignment::Left:
            flags |= Qt::AlignLeft;
            break;
        case HorizontalAlignment::Center:
            flags |= Qt::AlignHCenter;
            break;
        case HorizontalAlignment::Right:
            flags |= Qt::AlignRight;
            break;
    }
    switch (text.vertical) {
        case VerticalAlignment::Top:
            flags |= Qt::AlignTop;
            break;
        case VerticalAlignment::Center:
            flags |= Qt::AlignVCenter;
            break;
        case VerticalAlignment::Bottom:
            flags |= Qt::AlignBottom;
            break;
    }
    return flags;
}

// Paints the fill first and the frame last, so the fill covers neither the text nor the lines.
void PaintText(QPainter& painter, const PlacedText& text, double sx, double sy) {
    const QRectF rect(text.rect.x() * sx, text.rect.y() * sy, text.rect.width() * sx,
                      text.rect.height() * sy);
    if (text.fill) {
        painter.fillRect(rect, *text.fill);
    }
    if (!text.text.isEmpty()) {
        painter.setFont(ToFont(text.font));
        painter.setPen(Qt::black);
        painter.drawText(
            rect.adjusted(kTextGapX * sx, kTextGapY * sy, -kTextGapX * sx, -kTextGapY * sy),
            AlignmentFlags(text), text.text);
    }
    if (text.frame) {
        const Frame& frame = *text.frame;
        // One report unit wide, whatever the device's resolution.
        painter.setPen(QPen(frame.color, sx));
        if (frame.left) {
            painter.drawLine(rect.topLeft(), rect.bottomLeft());
        }
        if (frame.right) {
            painter.drawLine(rect.topRight(), rect.bottomRight());
        }
        if (frame.top) {
            painter.drawLine(rect.topLeft(), rect.topRight());
        }
        if (frame.bottom) {
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        }
    }
}

}  // namespace

double DeviceTextMeasure::TextHeight(const FontSpec& font, double width,
                                     const QString& text) const {
    if (text.isEmpty()) {
        return 0;
    }
    const QFontMetricsF metrics(ToFont(font), &device_);
    // The huge height leaves the wrapped text unbounded downwards, so the result is its full
    // height. At 1200 dpi a width of 100 units is 1250 pixels, and a text 250 pixels high comes
    // back as 20 units.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width * ScaleX(device_), 1e9),
                                               Qt::TextWordWrap | Qt::AlignLeft, text);
    return bounds.height() / ScaleY(device_);
}

QDateTime PrintTime(const platform::Clock& clock) {
    const auto since = clock.WallNow().time_since_epoch();
    return QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void PaintReport(const Report& report, QPagedPaintDevice& device, const QDateTime& printTime) {
    if (!report.pages.empty()) {
        // Set before painter.begin, which starts the first page; later pages get their layout just
        // before newPage for the same reason.
        device.setPageLayout(ToPageLayout(report.pages.front().settings));
    }
    const std::vector<LaidOutPage> pages =
        LayOutReport(report, DeviceTextMeasure(device), printTime);

    QPainter painter;
    if (!painter.begin(&device)) {
        throw ReportError("The report cannot be printed on this device");
    }
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) {
            device.setPageLayout(ToPageLayout(pages[p].settings));
            if (!device.newPage()) {
                painter.end();
                throw ReportError("A new page cannot be started");
            }
        }
        const double sx = ScaleX(device);
        const double sy = ScaleY(device);
        for (const PlacedText& text : pages[p].texts) {
            PaintText(painter, text, sx, sy);
        }
    }
    if (!painter.end()) {
        throw ReportError("The report could not be finished");
    }
}

void SaveReportAsPdf(const Report& report, const QString& path, const QDateTime& printTime) {
    const std::string failed = "The report cannot be saved as " + path.toStdString();
    // The report lists clients: like the database and the exported files it is readable by its
    // owner only, from its first byte. It is put in place only once it is whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        throw ReportError(failed);
    }
    {
        // The inner block destroys the writer before commit, so nothing can still write to the
        // file when it is put in place.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Corvane 2"));
        // A ReportError is replaced by one that names the path. Another exception, such as one
        // from a value callback, passes out, and the uncommitted QSaveFile then leaves the target
        // as it was.
        try {
            PaintReport(report, writer, printTime);
        } catch (const ReportError&) {
            file.cancelWriting();
            throw ReportError(failed);
        }
    }
    if (!file.commit()) {
        throw ReportError(failed);
    }
}

}  // namespace corvane::report
