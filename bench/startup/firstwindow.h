// Ends the process as soon as the first top-level window named `name` (any, when empty) has
// painted and its picture has reached the display server: the moment a user sees it. Ending at
// the Show event instead would leave out the first paint, the fonts it loads and the upload;
// ending later would count what the program does once the window is already seen.
#pragma once

#include <dlfcn.h>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QString>
#include <QWidget>
#include <cstdlib>

namespace corvane::bench {

// One round trip to the X server, when the windows go to one: every request sent before it,
// the painted picture among them, has then been carried out. The X library is the one the
// platform plug-in already loaded, so the benchmarks need not link it.
inline void WaitForDisplayServer() {
    // The offscreen platform answers for X11 too, with no server behind it.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) {
        return;
    }
    struct Cookie {
        unsigned int sequence;
    };
    using Request = Cookie (*)(xcb_connection_t*);
    using Reply = void* (*)(xcb_connection_t*, Cookie, void**);
    auto request = reinterpret_cast<Request>(dlsym(library, "xcb_get_input_focus"));
    auto reply = reinterpret_cast<Reply>(dlsym(library, "xcb_get_input_focus_reply"));
    if (request != nullptr && reply != nullptr) {
        std::free(reply(x11->connection(), request(x11->connection()), nullptr));
    }
    dlclose(library);
}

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
