// The application's modal-begin event: one handler for the whole process, called with the window
// that starts being modal. Host and modules each carry their own copy of this code, so the handler
// is kept as a property of the one QCoreApplication, where every copy finds it.
#pragma once

#include <QObject>
#include <type_traits>

namespace corvane::gui {

// Code and object of a handler; either may be empty. A handler without code is never called.
struct ModalBeginHandler {
    void (*code)(void* object, QObject* sender) = nullptr;
    void* object = nullptr;
};
static_assert(std::is_trivially_copyable_v<ModalBeginHandler>);

// The current handler; empty when none is set or there is no application.
ModalBeginHandler GetOnModalBegin();

// Replaces the handler. Setting one with code also makes the application report modal windows:
// from then on every window shown with a modality other than Qt::NonModal is passed to the
// current handler. Needs a QCoreApplication (does nothing without one); GUI thread only.
void SetOnModalBegin(const ModalBeginHandler& handler);

// Calls the current handler with `sender` when one is set; windows that must pass through the
// hook however they are shown call this from their show event. Exceptions of the handler pass out.
void CallOnModalBegin(QObject* sender);

}  // namespace corvane::gui
