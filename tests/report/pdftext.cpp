/*
 * Runs the poppler command line tools on a PDF file and turns their output into page texts and a
 * page size for the tests to compare.
 */
#include "tests/report/pdftext.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

namespace corvane::testkit {

namespace {

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A program that does not finish within a minute or exits with an error fails the running
    // test, but the caller goes on with a null string.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QStringList PdfPageTexts(const QString& path) {
    QStringList pages = Run("pdftotext", {"-layout", path, "-"}).split(QLatin1Char('\f'));
    // pdftotext ends the last page with a form feed too.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

QString PdfPageSize(const QString& path) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+ x [0-9.]+)"))
            .match(Run("pdfinfo", {path}));
    // Only the two numbers are captured, without the unit after them; no match gives a null
    // string.
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace corvane::testkit
