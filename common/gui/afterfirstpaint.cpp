/*
 * Watches the application's events until a window paints, then queues the work and deletes the
 * watcher.
 */
#include "common/gui/afterfirstpaint.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace corvane::gui {
namespace {

class WorkAfterFirstPaint final : public QObject {
public:
    WorkAfterFirstPaint(QObject* context, std::function<void()> work)
        : QObject(context), work_(std::move(work)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            painted_ = true;
            qApp->removeEventFilter(this);
            // The filter sees the paint before the window handles it, so the work waits for a zero
            // timer. With this object as its context, the timer is dropped if the object goes
            // first.
            QTimer::singleShot(0, this, [this] {
                // Moved to a local, so the work survives if it destroys the context and this
                // object with it.
                const std::function<void()> work = std::move(work_);
                deleteLater();
                work();
            });
        }
        return false;
    }

private:
    std::function<void()> work_;
    bool painted_ = false;
};

}  // namespace

void RunAfterFirstPaint(QObject* context, std::function<void()> work) {
    new WorkAfterFirstPaint(context, std::move(work));
}

}  // namespace corvane::gui
