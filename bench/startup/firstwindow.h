// Ends the process as soon as the first top-level window named `name` (any, when empty) has been
// shown and has had one turn of the event loop to paint itself: the moment a user sees it.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace corvane::bench {

class EndAtFirstWindow final : public QObject {
public:
    explicit EndAtFirstWindow(QString name) : name_(std::move(name)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() &&
            (name_.isEmpty() || watched->objectName() == name_)) {
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    QString name_;
};

}  // namespace corvane::bench
