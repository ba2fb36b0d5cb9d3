/*
 * Opens the report preview as a user would, works its actions and checks the saved PDF and the
 * message boxes. The dialog is modal, so the steps to run inside it are queued before ShowReport
 * is called, and the dialog is rejected when they are done. The print time comes from a manual
 * clock, and a recorder collects message boxes.
 */
#include "common/report/reportpreview.h"

#include <gtest/gtest.h>

#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QToolBar>

#include "common/report/tablereport.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/kit/qtprinters.h"
#include "tests/report/pdftext.h"
#include "tests/report/tablesources.h"

using corvane::platform::ManualClock;
using corvane::report::PrintStringGrid;
using corvane::report::RecordValues;
using corvane::report::Report;
using corvane::report::ReportPreviewDialog;
using corvane::report::ShowReport;
using corvane::report::UserDataSet;
using corvane::testkit::MakeGrid;
using corvane::testkit::MessageBoxRecorder;
using corvane::testkit::ModalDialogDriver;
using corvane::testkit::PdfPageTexts;

namespace {

class ReportPreviewTest : public ::testing::Test {
protected:
    ReportPreviewTest() : grid_(MakeGrid({{"Account", 200}}, {{"Harbour Road"}})) {
        PrintStringGrid(*grid_, report_, data_, "Corvane 2 Client Accounts Report", "");
        data_.onGetValue = RecordValues(*grid_);
    }

    // Shows the preview; `inside` runs on the open preview, which is then closed.
    void Preview(const std::function<void(ReportPreviewDialog&)>& inside) {
        ModalDialogDriver driver;
        // The handler has to be in place before ShowReport, which does not return until the dialog
        // is closed.
        driver.Expect([&](QWidget* dialog) {
            auto* preview = qobject_cast<ReportPreviewDialog*>(dialog);
            ASSERT_NE(preview, nullptr);
            inside(*preview);
            ModalDialogDriver::Reject(dialog);
        });
        ShowReport(report_, nullptr, clock_);
        // No handler left over proves that the preview really opened and the steps ran.
        EXPECT_EQ(driver.PendingHandlers(), 0u);
    }

    std::unique_ptr<QTableWidget> grid_;
    Report report_;
    UserDataSet data_;
    ManualClock clock_;
    QTemporaryDir dir_;
    MessageBoxRecorder boxes_;
};

TEST_F(ReportPreviewTest, ThePreviewShowsThePagesAndSavesThemAsPdf) {
    const QString path = dir_.filePath("clients.pdf");
    // The time is built as local time and converted to seconds since the epoch, so the PDF shows
    // 15/03/2021 in any time zone.
    clock_.SetWallTime(std::chrono::system_clock::from_time_t(
        QDateTime(QDate(2021, 3, 15), QTime(9, 5, 3)).toSecsSinceEpoch()));
    Preview([&](ReportPreviewDialog& preview) {
        auto* pages = preview.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pages, nullptr);
        // Generates the pages now, so that the count read next is up to date.
        pages->updatePreview();
        EXPECT_EQ(pages->pageCount(), 1);

        auto* toolBar = preview.findChild<QToolBar*>();
        ASSERT_NE(toolBar, nullptr);
        EXPECT_TRUE(toolBar->actions().contains(preview.SaveAsPdfAction()));

        // The chooser returns the path directly, so no file dialog has to be driven.
        preview.SetPdfFileChooser([&](QWidget*) { return path; });
        preview.SaveAsPdfAction()->trigger();
    });

    const QStringList texts = PdfPageTexts(path);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains("Corvane 2 Client Accounts Report"));
    EXPECT_TRUE(texts[0].contains("Harbour Road"));
    EXPECT_TRUE(texts[0].contains("15/03/2021"));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(ReportPreviewTest, ASaveThatFailsIsReportedAndACancelledOneWritesNothing) {
    Preview([&](ReportPreviewDialog& preview) {
        // An empty path stands for a cancelled choice: no message and no file.
        preview.SetPdfFileChooser([](QWidget*) { return QString(); });
        preview.SaveAsPdfAction()->trigger();
        EXPECT_TRUE(boxes_.Boxes().empty());

        preview.SetPdfFileChooser([&](QWidget*) { return dir_.filePath("missing/clients.pdf"); });
        preview.SaveAsPdfAction()->trigger();
    });
    // The one box comes from the second attempt, since the list was still empty after the
    // cancelled one.
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().caption, "Error");
    EXPECT_TRUE(boxes_.Last().text.contains("missing/clients.pdf"));
    // Neither attempt may leave anything behind, not even the missing folder.
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

}  // namespace
