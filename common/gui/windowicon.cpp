#include "common/gui/windowicon.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace corvane::gui {
namespace {

// Waits for a window's paint, then hands the icon over on the next turn of the event loop, once
// the painted window is on the screen.
class WindowIconAfterPaint final : public QObject {
public:
    explicit WindowIconAfterPaint(const QIcon& icon) : QObject(qApp), icon_(icon) {
        qApp->installEventFilter(this);
    }
    void Replace(const QIcon& icon) { icon_ = icon; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !handed_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            handed_ = true;
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(icon_);
                deleteLater();
            });
        }
        return false;
    }

private:
    QIcon icon_;
    bool handed_ = false;
};

QPointer<WindowIconAfterPaint>& PendingWindowIcon() {
    static QPointer<WindowIconAfterPaint> pending;
    return pending;
}

}  // namespace

void SetWindowIconAfterFirstPaint(const QIcon& icon) {
    QPointer<WindowIconAfterPaint>& pending = PendingWindowIcon();
    if (pending != nullptr) {
        pending->Replace(icon);
        return;
    }
    pending = new WindowIconAfterPaint(icon);
}

}  // namespace corvane::gui
