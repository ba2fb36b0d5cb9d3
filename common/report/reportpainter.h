// Paints a laid-out report on a paged device: a PDF file, a printer, the preview's printer.
#pragma once

#include <QDateTime>
#include <QPagedPaintDevice>
#include <QString>
#include <stdexcept>

#include "common/platform/clock.h"
#include "common/report/reportlayout.h"
#include "common/report/reportmodel.h"

namespace corvane::report {

class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Measures texts as they come out on `device`.
class DeviceTextMeasure final : public TextMeasure {
public:
    explicit DeviceTextMeasure(QPaintDevice& device) : device_(device) {}
    double TextHeight(const FontSpec& font, double width, const QString& text) const override;

private:
    QPaintDevice& device_;
};

// The moment a report is prepared, for its date and time fields.
QDateTime PrintTime(const platform::Clock& clock);

// Lays `report` out for `device` and paints every page on it, each page with its own paper and
// orientation. Throws ReportError when the device cannot be painted on (a PDF file that cannot
// be written, a printer that fails).
void PaintReport(const Report& report, QPagedPaintDevice& device, const QDateTime& printTime);

// Writes the report as a PDF file at `path`. Throws ReportError when it cannot be written.
void SaveReportAsPdf(const Report& report, const QString& path, const QDateTime& printTime);

}  // namespace corvane::report
