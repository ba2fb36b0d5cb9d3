// One round trip to the X server, when the windows go to one: every request sent before it, the
// painted picture among them, has then been carried out, and every event the server sent before
// its answer has reached the program.
#pragma once

#include <dlfcn.h>

#include <QGuiApplication>
#include <QString>
#include <cstdlib>

namespace corvane::bench {

// The X library is the one the platform plug-in already loaded, so the benchmarks need not link
// it.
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

}  // namespace corvane::bench
