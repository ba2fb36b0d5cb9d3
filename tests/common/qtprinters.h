// Readable gtest output for the Qt values these tests compare.
#pragma once

#include <QDateTime>
#include <QString>
#include <ostream>

// gtest finds PrintTo through the argument's namespace, so these overloads stay in the global one,
// beside the Qt types. The quotes make empty texts and outer spaces visible.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QDate& date, std::ostream* out) {
    *out << date.toString(Qt::ISODate).toStdString();
}
inline void PrintTo(const QTime& time, std::ostream* out) {
    *out << time.toString(Qt::ISODateWithMs).toStdString();
}
inline void PrintTo(const QDateTime& value, std::ostream* out) {
    *out << value.toString(Qt::ISODateWithMs).toStdString();
}
