// Runs a step once a named widget has painted: the moment a user sees it.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <utility>

namespace corvane::bench {

// Runs `step` once the widget named `name` has painted: on the event loop's next turn, when the
// paint that was under way has reached the screen. Armed for one paint at a time.
class AfterPaint final : public QObject {
public:
    AfterPaint() { qApp->installEventFilter(this); }

    // An empty step disarms it.
    void Arm(QString name, std::function<void()> step) {
        name_ = std::move(name);
        waiting_ = static_cast<bool>(step);
        step_ = std::move(step);
    }
    // Until the step has run.
    bool Armed() const { return waiting_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (step_ && event->type() == QEvent::Paint && watched->objectName() == name_) {
            QTimer::singleShot(0, this, [this, step = std::exchange(step_, {})] {
                waiting_ = false;
                step();  // may arm the next
            });
        }
        return false;
    }

private:
    QString name_;
    std::function<void()> step_;
    bool waiting_ = false;
};

// Turns the event loop until `watch` has run its step.
inline void WaitForStep(const AfterPaint& watch) {
    QEventLoop loop;
    while (watch.Armed()) {
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace corvane::bench
