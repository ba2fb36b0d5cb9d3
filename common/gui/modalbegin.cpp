/*
 * Keeps one modal-begin handler as raw bytes in an application property and calls it when a modal
 * window is shown. Setting a handler with code also installs an application-wide event filter,
 * which looks up the current handler at each event. Replacing or clearing the handler therefore
 * needs no change to the filter.
 */
#include "common/gui/modalbegin.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <cstring>
#include <exception>

namespace corvane::gui {
namespace {

constexpr char kHandlerProperty[] = "corvane.onModalBegin";
constexpr char kWatcherProperty[] = "corvane.modalBeginWatcher";

// Passes every window that becomes modal to the current handler.
class ModalWindowWatcher final : public QObject {
public:
    explicit ModalWindowWatcher(QObject* application) : QObject(application) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Spontaneous show events come from the window system, for example when a minimised window
        // is restored, and do not mean that a window starts being modal.
        if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType()) {
            return false;
        }
        auto* window = static_cast<QWidget*>(watched);
        // Child widgets get show events too, so only top-level windows with a modality pass.
        if (!window->isWindow() || window->windowModality() == Qt::NonModal) {
            return false;
        }
        // Nothing may be thrown through Qt's event dispatch.
        try {
            CallOnModalBegin(window);
        } catch (const std::exception& e) {
            qWarning("modal-begin handler failed: %s", e.what());
        } catch (...) {
            qWarning("modal-begin handler failed");
        }
        // Returning false lets the show event go on to the window; the handler has run before the
        // window processes it.
        return false;
    }
};

void InstallModalWindowWatcher(QCoreApplication* app) {
    // The flag lives on the application, not in a static variable, so copies of this code in
    // several modules install one watcher between them and the handler is not called once per
    // module.
    if (app->property(kWatcherProperty).toBool()) {
        return;
    }
    app->installEventFilter(new ModalWindowWatcher(app));
    app->setProperty(kWatcherProperty, true);
}

}  // namespace

ModalBeginHandler GetOnModalBegin() {
    ModalBeginHandler handler;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return handler;
    }
    const QByteArray bytes = app->property(kHandlerProperty).toByteArray();
    // An unset property yields an empty array, whose size does not match, so the handler stays
    // empty.
    if (bytes.size() == static_cast<qsizetype>(sizeof(handler))) {
        std::memcpy(&handler, bytes.constData(), sizeof(handler));
    }
    return handler;
}

void SetOnModalBegin(const ModalBeginHandler& handler) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        return;
    }
    app->setProperty(kHandlerProperty,
                     QByteArray(reinterpret_cast<const char*>(&handler), sizeof(handler)));
    if (handler.code != nullptr) {
        InstallModalWindowWatcher(app);
    }
}

void CallOnModalBegin(QObject* sender) {
    // Works on a copy, so a handler may replace the installed one while it runs.
    const ModalBeginHandler handler = GetOnModalBegin();
    if (handler.code != nullptr) {
        handler.code(handler.object, sender);
    }
}

}  // namespace corvane::gui
