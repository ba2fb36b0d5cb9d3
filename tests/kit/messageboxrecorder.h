// Stands in for the user at message boxes: while it lives, every box of the process (whichever
// module's copy of the message-box code shows it) is recorded and answered at once instead of
// being shown.
#pragma once

#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "common/gui/messageboxpresenter.h"

namespace corvane::testkit {

struct RecordedMessageBox {
    QString text;
    QString caption;
    uint32_t flags = 0;
    bool onGuiThread = false;  // where the box arrived
    int openBeneath = 0;       // boxes still open when it came: it stacked on them
};

class MessageBoxRecorder {
public:
    // Installs itself as the process's presenter; the destructor puts back the one it replaced.
    // Create and destroy it on the GUI thread, innermost scope last.
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    // Answers the next boxes in order (IDYES ...). When the queue is empty a box gets its default
    // button, the one Enter would press.
    void QueueAnswer(int32_t answer);
    // Runs while each box is open, before it is answered: what a real box's event loop would
    // let happen meanwhile (a queued report, a timer). Boxes it shows stack on the open one.
    void WhileOpen(std::function<void(const RecordedMessageBox& box)> work);

    std::vector<RecordedMessageBox> Boxes() const;
    // The last box; fails the test and gives an empty record when there was none.
    RecordedMessageBox Last() const;
    void Clear();

private:
    static int32_t Present(void* context, const char16_t* text, const char16_t* caption,
                           uint32_t flags);
    int32_t Record(RecordedMessageBox box);

    mutable std::mutex mutex_;
    std::vector<RecordedMessageBox> boxes_;
    std::deque<int32_t> answers_;
    std::function<void(const RecordedMessageBox&)> whileOpen_;
    int open_ = 0;
    corvane::gui::MessageBoxPresenter presenter_;
    const corvane::gui::MessageBoxPresenter* previous_;
};

}  // namespace corvane::testkit
