#include "common/gui/guithread.h"

#include <QCoreApplication>
#include <QThread>
#include <exception>

namespace corvane::gui {

void RunOnGuiThread(const std::function<void()>& work) {
    QCoreApplication* app = QCoreApplication::instance();
    // A blocking queued call to the caller's own thread would deadlock, so the work runs directly
    // here.
    if (app == nullptr || QThread::currentThread() == app->thread()) {
        work();
        return;
    }
    // Carries an exception back to the waiting thread, as it must not pass through the event loop.
    // The blocking call keeps this local alive meanwhile.
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        app,
        [&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace corvane::gui
