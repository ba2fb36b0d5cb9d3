// The wait cursor for the life of the object, restored also when an exception passes.
#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace corvane::gui {

class HourglassScope {
public:
    HourglassScope() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~HourglassScope() { QGuiApplication::restoreOverrideCursor(); }
    HourglassScope(const HourglassScope&) = delete;
    HourglassScope& operator=(const HourglassScope&) = delete;
};

}  // namespace corvane::gui
