// Ends the process as soon as the first top-level window named `name` (any, when empty) has
// painted and its picture has reached the display server: the moment a user sees it. Ending at
// the Show event instead would leave out the first paint, the fonts it loads and the upload;
// ending later would count what the program does once the window is already seen.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QWidget>
#include <cstdlib>

#include "bench/displayserver.h"

namespace corvane::bench {

class EndAtFirstPaint final : public QObject {
public:
    explicit EndAtFirstPaint(QString name) : name_(std::move(name)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!ending_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() &&
            (name_.isEmpty() || watched->objectName() == name_)) {
            ending_ = true;
            // The picture goes to the server once every widget of the window has painted; the
            // end comes next, ahead of anything else the program has queued meanwhile.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        }
        return false;
    }
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            WaitForDisplayServer();
            std::_Exit(0);
        }
        return QObject::event(event);
    }

private:
    QString name_;
    bool ending_ = false;
};

}  // namespace corvane::bench
