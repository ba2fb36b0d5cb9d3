// The preview window of a report: the pages as they will print, the print button of the preview,
// and a "Save as PDF" action.
#pragma once

#include <QAction>
#include <QDateTime>
#include <QPrintPreviewDialog>
#include <functional>

#include "common/platform/clock.h"
#include "common/report/reportmodel.h"

namespace corvane::report {

class ReportPreviewDialog : public QPrintPreviewDialog {
    Q_OBJECT
public:
    // Asks the user for the PDF file to write; an empty text cancels.
    using PdfFileChooser = std::function<QString(QWidget* parent)>;

    // Borrows `report`, which must outlive the dialog. The print date and time are taken from
    // `clock` once, so preview, print and PDF show the same.
    explicit ReportPreviewDialog(const Report& report,
                                 const platform::Clock& clock = platform::SystemClock(),
                                 QWidget* parent = nullptr);

    void SetPdfFileChooser(PdfFileChooser chooser) { chooser_ = std::move(chooser); }
    QAction* SaveAsPdfAction() const { return saveAsPdf_; }

private:
    void Paint(QPrinter* printer);
    void SaveAsPdf();

    const Report& report_;
    QDateTime printTime_;
    PdfFileChooser chooser_;
    QAction* saveAsPdf_;
};

// Shows the preview of `report` modally and returns when it is closed.
void ShowReport(const Report& report, QWidget* parent = nullptr,
                const platform::Clock& clock = platform::SystemClock());

}  // namespace corvane::report
