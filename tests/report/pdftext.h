// Reads back what a PDF file shows, through the poppler tools.
#pragma once

#include <QString>
#include <QStringList>

namespace corvane::testkit {

// The text of every page, laid out as on the page (pdftotext -layout), one entry a page.
QStringList PdfPageTexts(const QString& path);

// The size of the first page in points, "<width> x <height>" as pdfinfo writes it.
QString PdfPageSize(const QString& path);

}  // namespace corvane::testkit
