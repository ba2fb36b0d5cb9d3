/*
 * Hooks report painting into Qt's print preview dialog. The dialog asks for the pages through
 * paintRequested, for the preview as well as for printing, and Paint answers with a full layout
 * and painting on the printer it is given. The added action writes the same report with the same
 * fixed time to a PDF file.
 */
#include "common/report/reportpreview.h"

#include <QFileDialog>
#include <QPrinter>
#include <QToolBar>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "common/report/reportpainter.h"

namespace corvane::report {

namespace {

// Empty when the user cancels, which SaveAsPdf takes as nothing to do.
QString ChoosePdfFile(QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save as PDF"), QString(),
                                        QStringLiteral("PDF files (*.pdf)"));
}

}  // namespace

ReportPreviewDialog::ReportPreviewDialog(const Report& report, const platform::Clock& clock,
                                         QWidget* parent)
    : QPrintPreviewDialog(parent),
      report_(report),
      printTime_(PrintTime(clock)),
      chooser_(ChoosePdfFile),
      saveAsPdf_(new QAction(QStringLiteral("Save as PDF"), this)) {
    setObjectName(QStringLiteral("dlgReportPreview"));
    saveAsPdf_->setObjectName(QStringLiteral("actSaveReportAsPdf"));
    if (auto* toolBar = findChild<QToolBar*>()) {
        toolBar->addSeparator();
        toolBar->addAction(saveAsPdf_);
    }
    connect(saveAsPdf_, &QAction::triggered, this, &ReportPreviewDialog::SaveAsPdf);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreviewDialog::Paint);
}

// Runs as a slot, so a ReportError is shown here instead of travelling through Qt's signal code,
// which does not support exceptions.
void ReportPreviewDialog::Paint(QPrinter* printer) {
    try {
        PaintReport(report_, *printer, printTime_);
    } catch (const ReportError& error) {
        gui::MessageBoxSingleton::Instance().Show(QString::fromStdString(error.what()),
                                                  QStringLiteral("Error"), MB_OK | MB_ICONERROR);
    }
}

void ReportPreviewDialog::SaveAsPdf() {
    // An empty chooser counts as a cancel, since calling an empty std::function throws.
    const QString path = chooser_ ? chooser_(this) : QString();
    if (path.isEmpty()) {
        return;
    }
    try {
        SaveReportAsPdf(report_, path, printTime_);
    } catch (const ReportError& error) {
        gui::MessageBoxSingleton::Instance().Show(QString::fromStdString(error.what()),
                                                  QStringLiteral("Error"), MB_OK | MB_ICONERROR);
    }
}

void ShowReport(const Report& report, QWidget* parent, const platform::Clock& clock) {
    ReportPreviewDialog dialog(report, clock, parent);
    dialog.exec();
}

}  // namespace corvane::report
