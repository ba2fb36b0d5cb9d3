/*
 * Turns each message box into a stored record and an immediate answer. The static Present receives
 * the raw call, builds the record and reaches the object through the context pointer; Record then
 * stores it, runs the WhileOpen work and picks the button. The mutex guards the records, answers,
 * work and open count.
 */
#include "tests/kit/messageboxrecorder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include "common/gui/messageboxlayout.h"

namespace corvane::testkit {

// presenter_ is filled before its address is handed over, because members initialise in
// declaration order and previous_ comes last.
MessageBoxRecorder::MessageBoxRecorder()
    : presenter_{&MessageBoxRecorder::Present, this},
      previous_(corvane::gui::SetMessageBoxPresenter(&presenter_)) {}

MessageBoxRecorder::~MessageBoxRecorder() {
    corvane::gui::SetMessageBoxPresenter(previous_);
}

void MessageBoxRecorder::WhileOpen(std::function<void(const RecordedMessageBox& box)> work) {
    std::lock_guard lock(mutex_);
    whileOpen_ = std::move(work);
}

void MessageBoxRecorder::QueueAnswer(int32_t answer) {
    std::lock_guard lock(mutex_);
    answers_.push_back(answer);
}

std::vector<RecordedMessageBox> MessageBoxRecorder::Boxes() const {
    std::lock_guard lock(mutex_);
    return boxes_;
}

RecordedMessageBox MessageBoxRecorder::Last() const {
    std::lock_guard lock(mutex_);
    if (boxes_.empty()) {
        ADD_FAILURE() << "no message box was shown";
        return {};
    }
    return boxes_.back();
}

void MessageBoxRecorder::Clear() {
    std::lock_guard lock(mutex_);
    boxes_.clear();
    answers_.clear();
}

int32_t MessageBoxRecorder::Present(void* context, const char16_t* text, const char16_t* caption,
                                    uint32_t flags) {
    RecordedMessageBox box;
    box.text = text != nullptr ? QString::fromUtf16(text) : QString();
    box.caption = caption != nullptr ? QString::fromUtf16(caption) : QString();
    box.flags = flags;
    const QCoreApplication* app = QCoreApplication::instance();
    box.onGuiThread = app != nullptr && QThread::currentThread() == app->thread();
    return static_cast<MessageBoxRecorder*>(context)->Record(std::move(box));
}

int32_t MessageBoxRecorder::Record(RecordedMessageBox box) {
    std::function<void(const RecordedMessageBox&)> whileOpen;
    {
        std::lock_guard lock(mutex_);
        // The count is read before it goes up: a first box records 0, and one shown from its work
        // records 1.
        box.openBeneath = open_++;
        boxes_.push_back(box);
        // Copied so that it can run with the mutex released. Work that shows another box re-enters
        // Record, which would deadlock on a held mutex.
        whileOpen = whileOpen_;
    }
    if (whileOpen) {
        whileOpen(box);
    }
    std::lock_guard lock(mutex_);
    --open_;
    // The answer is taken after the work, so nested boxes are served first: with 6 and 7 queued, a
    // box opened by the work gets 6 and the outer one 7.
    if (answers_.empty()) {
        return corvane::gui::DescribeMessageBox(box.flags).defaultButton;
    }
    const int32_t answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace corvane::testkit
