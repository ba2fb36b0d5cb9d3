// The process-wide hook that shows message boxes. Every module carries its own copy of the message
// box singleton, so the hook cannot live in a module's variables: it is kept as a property of the
// one QCoreApplication, where every copy finds it. With no presenter installed each copy shows
// the default box.
#pragma once

#include <cstdint>

namespace corvane::gui {

// A plain record so that copies built into different modules agree on it. `show` receives the
// NUL-terminated UTF-16 text and caption (never null) and the style word, and answers the pressed
// button's identifier. It is called on the GUI thread.
struct MessageBoxPresenter {
    int32_t (*show)(void* context, const char16_t* text, const char16_t* caption, uint32_t flags);
    void* context;
};

// The installed presenter, or nullptr when the default box is in use (or there is no application).
const MessageBoxPresenter* CurrentMessageBoxPresenter();

// Installs `presenter` for the whole process and returns the one it replaces; nullptr goes back
// to the default box. The record stays owned by the caller and must outlive its installation.
// Needs a QCoreApplication (does nothing without one); call it on the GUI thread.
const MessageBoxPresenter* SetMessageBoxPresenter(const MessageBoxPresenter* presenter);

}  // namespace corvane::gui
