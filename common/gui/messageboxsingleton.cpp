/*
 * Shows a message box from any thread. Show moves the work to the GUI thread, where the texts are
 * translated through the module's selector and then handed to the process-wide presenter, or to
 * the default box if none is installed. The mutex guards the selector pointer, which may be
 * replaced while another thread is reading it.
 */
#include "common/gui/messageboxsingleton.h"

#include <QCoreApplication>

#include "common/gui/defaultmessagebox.h"
#include "common/gui/guithread.h"
#include "common/gui/messageboxpresenter.h"

namespace corvane::gui {

MessageBoxSingleton& MessageBoxSingleton::Instance() {
    static MessageBoxSingleton instance;
    return instance;
}

void MessageBoxSingleton::SetLanguageSelector(std::shared_ptr<ILanguageSelector> selector) {
    std::lock_guard lock(mutex_);
    selector_ = std::move(selector);
}

std::shared_ptr<ILanguageSelector> MessageBoxSingleton::Selector() const {
    // Returns a copy made under the lock, so translation runs without holding the mutex and a
    // selector may itself call SetLanguageSelector without deadlock.
    std::lock_guard lock(mutex_);
    return selector_;
}

int32_t MessageBoxSingleton::Show(const QString& text, const QString& caption, uint32_t flags) {
    if (QCoreApplication::instance() == nullptr) {
        return 0;
    }
    // Widgets belong to the GUI thread; a worker waits there for the answer.
    int32_t answer = 0;
    // The lambda captures locals by reference, which relies on this call not returning before the
    // lambda has finished.
    RunOnGuiThread([&] { answer = ShowOnGuiThread(text, caption, flags); });
    return answer;
}

int32_t MessageBoxSingleton::ShowOnGuiThread(const QString& text, const QString& caption,
                                             uint32_t flags) {
    QString shownText = text;
    QString shownCaption = caption;
    // The local shared pointer keeps the selector alive through both translations even if it is
    // replaced meanwhile.
    if (const std::shared_ptr<ILanguageSelector> selector = Selector()) {
        shownText = selector->TranslateText(shownText);
        shownCaption = selector->TranslateText(shownCaption);
    }

    // Looked up for each box, so installing or removing a presenter takes effect from the next
    // one.
    const MessageBoxPresenter* presenter = CurrentMessageBoxPresenter();
    if (presenter != nullptr && presenter->show != nullptr) {
        // utf16() of an empty text is an empty string, never null.
        return presenter->show(presenter->context,
                               reinterpret_cast<const char16_t*>(shownText.utf16()),
                               reinterpret_cast<const char16_t*>(shownCaption.utf16()), flags);
    }
    return ShowDefaultMessageBox(shownText, shownCaption, flags);
}

}  // namespace corvane::gui
