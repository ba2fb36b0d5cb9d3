// The one way a module shows a message box. Each module has its own singleton (and its own
// language selector), while the presenter that finally shows the box is shared by the process.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>

#include "common/gui/languageselector.h"
#include "common/gui/messageboxflags.h"

namespace corvane::gui {

class MessageBoxSingleton {
public:
    // The module's singleton, created on first use with no selector.
    static MessageBoxSingleton& Instance();

    // Shows `text` with `caption` and the Win32 style word `flags` (MB_YESNO | MB_ICONQUESTION
    // ...), translated first through the selector when one is set, and blocks until it is
    // answered. Returns the pressed button's identifier (IDYES ...), or 0 when no box could be
    // shown (no application). May be called on any thread: off the GUI thread the call is carried
    // to the GUI thread, which must be running its event loop. An exception of the selector passes
    // out unchanged, also to a worker thread.
    int32_t Show(const QString& text, const QString& caption, uint32_t flags);

    // Replaces the held selector; an empty pointer shows texts untranslated.
    void SetLanguageSelector(std::shared_ptr<ILanguageSelector> selector);

    MessageBoxSingleton(const MessageBoxSingleton&) = delete;
    MessageBoxSingleton& operator=(const MessageBoxSingleton&) = delete;

private:
    MessageBoxSingleton() = default;
    int32_t ShowOnGuiThread(const QString& text, const QString& caption, uint32_t flags);
    std::shared_ptr<ILanguageSelector> Selector() const;

    mutable std::mutex mutex_;
    std::shared_ptr<ILanguageSelector> selector_;
};

}  // namespace corvane::gui
