/*
 * Turns an exception into a modal-style error message captioned with the application's display
 * name.
 */
#include "plugin/core/windows/exceptiondisplay.h"

#include <QGuiApplication>
#include <QString>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"

namespace corvane::plugin {

void ShowException(const std::exception& error) {
    // The text is read as UTF-8, so messages built with QString::toStdString come through
    // unchanged.
    corvane::gui::MessageBoxSingleton::Instance().Show(QString::fromUtf8(error.what()),
                                                       QGuiApplication::applicationDisplayName(),
                                                       MB_ICONERROR | MB_OK);
}

}  // namespace corvane::plugin
