// Runs a step once a named widget has painted and the picture has settled: the moment a user sees
// the window as it stays, not its first paint, which layouts and updates still queued redo.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QString>
#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>

#include "bench/displayserver.h"

namespace corvane::bench {

// Runs `step` once the widget named `name` has painted and the picture has settled: after that
// paint, a turn of the event loop has delivered nothing at all (no paint, update, layout or
// timer), a round trip to the display server has then carried out what was sent and brought in
// what the server sent, and one more turn has again delivered nothing. Armed for one window at a
// time.
class AfterPaint final : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    AfterPaint() { qApp->installEventFilter(this); }

    // An empty step disarms it.
    void Arm(QString name, std::function<void()> step) {
        name_ = std::move(name);
        waiting_ = static_cast<bool>(step);
        step_ = std::move(step);
        settling_ = false;
        ++generation_;  // checks still queued for an earlier arming are dropped
    }
    // Until the step has run.
    bool Armed() const { return waiting_; }
    // The end of the last settling: its first quiet turn and the round trip after it.
    Clock::time_point SettledAt() const { return settledAt_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == this) {
            return false;
        }
        ++delivered_;
        if (step_ && !settling_ && event->type() == QEvent::Paint &&
            watched->objectName() == name_) {
            settling_ = true;
            quietTurns_ = 0;
            settlingSince_ = Clock::now();
            QueueCheck();
        }
        return false;
    }
    bool event(QEvent* event) override {
        if (event->type() != kCheck) {
            return QObject::event(event);
        }
        if (static_cast<CheckEvent*>(event)->generation == generation_ && settling_) {
            Check();
        }
        return true;
    }

private:
    static constexpr QEvent::Type kCheck = QEvent::User;
    // A window that never settles (an animation) still ends its figure, with a note.
    static constexpr std::chrono::seconds kSettleBound{5};

    struct CheckEvent final : QEvent {
        explicit CheckEvent(int turn) : QEvent(kCheck), generation(turn) {}
        int generation;
    };

    // Posted from within the delivery of posted events, the check comes on the next turn.
    void QueueCheck() {
        delivered_ = 0;
        QCoreApplication::postEvent(this, new CheckEvent(generation_), Qt::LowEventPriority);
    }

    void Check() {
        if (delivered_ == 0) {
            if (quietTurns_++ == 0) {
                WaitForDisplayServer();
                settledAt_ = Clock::now();
            }
        } else {
            quietTurns_ = 0;
        }
        const Clock::time_point now = Clock::now();
        const bool bounded = now - settlingSince_ > kSettleBound;
        if (quietTurns_ < 2 && !bounded) {
            QueueCheck();
            return;
        }
        if (bounded && quietTurns_ == 0) {
            settledAt_ = now;
            std::fprintf(stderr, "the picture of %s did not settle\n", qPrintable(name_));
        }
        settling_ = false;
        waiting_ = false;
        std::exchange(step_, {})();  // may arm the next
    }

    QString name_;
    std::function<void()> step_;
    bool waiting_ = false;
    bool settling_ = false;
    int generation_ = 0;
    int quietTurns_ = 0;
    long delivered_ = 0;
    Clock::time_point settlingSince_{};
    Clock::time_point settledAt_{};
};

// Turns the event loop until `watch` has run its step.
inline void WaitForStep(const AfterPaint& watch) {
    QEventLoop loop;
    while (watch.Armed()) {
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace corvane::bench
