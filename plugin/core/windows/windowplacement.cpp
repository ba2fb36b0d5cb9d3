/*
 * Centres a window by its frame, title bar included, in the screen area that taskbars leave free;
 * without any screen the window stays put.
 */
#include "plugin/core/windows/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace corvane::plugin {

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

}  // namespace corvane::plugin
