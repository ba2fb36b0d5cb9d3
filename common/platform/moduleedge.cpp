/*
 * Stores error texts by thread id under one mutex and carries them across a module's edge as a
 * buffer and a length. Keep stores the text on the failing side and CopyOut delivers it; on the
 * calling side RaiseModuleError asks for the length, fetches the text and throws it. Storing and
 * copying out swallow their own exceptions.
 */
#include "common/platform/moduleedge.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace corvane::platform {

void LastErrorTexts::Clear() noexcept {
    try {
        std::lock_guard lock(mutex_);
        texts_.erase(std::this_thread::get_id());
    } catch (...) {
    }
}

void LastErrorTexts::Keep(std::string_view text) noexcept {
    try {
        std::lock_guard lock(mutex_);
        texts_[std::this_thread::get_id()] = std::string(text);
    } catch (...) {
    }
}

std::string LastErrorTexts::Current() const {
    std::lock_guard lock(mutex_);
    const auto found = texts_.find(std::this_thread::get_id());
    return found != texts_.end() ? found->second : std::string();
}

int32_t LastErrorTexts::CopyOut(char* buffer, int32_t size) const noexcept {
    try {
        return CopyErrorText(Current(), buffer, size);
    } catch (...) {
        return 0;
    }
}

LastErrorTexts& ModuleLastErrors() {
    static auto* const errors = new LastErrorTexts();
    return *errors;
}

int32_t CopyErrorText(std::string_view text, char* buffer, int32_t size) noexcept {
    if (buffer != nullptr && size > 0) {
        // One byte is held back for the terminator: a 10-character text in a buffer of 4 gives 3
        // characters and a zero, and the answer is still 10.
        const auto copied = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, text.data(), copied);
        buffer[copied] = '\0';
    }
    return static_cast<int32_t>(text.size());
}

void RaiseModuleError(LastErrorTextFn lastErrorText) {
    if (lastErrorText == nullptr) {
        return;
    }
    const int32_t length = lastErrorText(nullptr, 0);
    if (length <= 0) {
        return;
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    lastErrorText(text.data(), length + 1);
    // Drops the spare terminator byte, and more if the second call wrote a shorter text.
    text.resize(std::strlen(text.c_str()));
    throw std::runtime_error(text);
}

}  // namespace corvane::platform
