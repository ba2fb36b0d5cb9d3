// The edge of a module bound at run time, shared by the protocol libraries, the GUI plug-ins, the
// forwarding plug-ins and the host-side proxies that load them: the calling thread's last error
// text, the guard that keeps exceptions inside an export, the attach count, copying the error text
// out to the host, and raising a module's error again on the host side.
//
// Every module links its own copy (hidden), so each keeps its own texts and count.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace corvane::platform {

// The last error text of each calling thread. Kept in a map rather than in thread-local storage,
// which the leak checker cannot walk in modules mapped at run time. An entry lives from a failed
// export to the same thread's next export.
class LastErrorTexts {
public:
    // Forgets the calling thread's text.
    void Clear() noexcept;
    // Keeps `text` as the calling thread's error.
    void Keep(std::string_view text) noexcept;
    // The calling thread's text; empty when its last export did not fail.
    std::string Current() const;
    // Copies the calling thread's text out (see CopyErrorText).
    int32_t CopyOut(char* buffer, int32_t size) const noexcept;

private:
    mutable std::mutex mutex_;
    std::map<std::thread::id, std::string> texts_;
};

// The module's own store. Never destroyed: the module stays mapped, and at exit the store would
// go after the modules this one loaded, whose late detach may still fail an export.
LastErrorTexts& ModuleLastErrors();

// Copies `text` into the caller's buffer, cut to fit and terminated whenever the buffer has room,
// and answers the text's full length, so a caller may ask with no buffer first.
int32_t CopyErrorText(std::string_view text, char* buffer, int32_t size) noexcept;

// Runs `body()` with the calling thread's text in `errors` cleared. An exception that passes out
// becomes the text (one without a text, or of another kind, keeps `unexpectedText`) and the call
// answers `failure`. Nothing ever passes out.
template <class Result, class Body>
Result GuardedCall(LastErrorTexts& errors, Result failure, std::string_view unexpectedText,
                   Body&& body) noexcept {
    errors.Clear();
    try {
        return body();
    } catch (const std::exception& error) {
        const std::string_view text = error.what();
        errors.Keep(text.empty() ? unexpectedText : text);
    } catch (...) {
        errors.Keep(unexpectedText);
    }
    return failure;
}

// A guard for exports that answer nothing.
template <class Body>
void GuardedVoidCall(LastErrorTexts& errors, std::string_view unexpectedText,
                     Body&& body) noexcept {
    GuardedCall(errors, 0, unexpectedText, [&body] {
        body();
        return 0;
    });
}

// How often the loaders attached the module. Each host-side proxy that loads a module attaches it
// once; the module's state is built at the first attach and goes with the last detach, so one
// proxy letting go never pulls it from the others.
class AttachCount {
public:
    // Runs `build()` at the first attach, then counts. Answers false, uncounted, when it throws.
    template <class Build>
    bool Attach(Build&& build) noexcept {
        try {
            std::lock_guard lock(mutex_);
            if (count_ == 0) {
                build();
            }
            ++count_;
            return true;
        } catch (...) {
            return false;
        }
    }

    // Counts off; the last detach runs `release()`. Errors in it are dropped: the module goes.
    template <class Release>
    void Detach(Release&& release) noexcept {
        try {
            std::lock_guard lock(mutex_);
            if (--count_ <= 0) {
                count_ = 0;
                release();
            }
        } catch (...) {
        }
    }

    int32_t Count() const {
        std::lock_guard lock(mutex_);
        return count_;
    }

private:
    mutable std::mutex mutex_;
    int32_t count_ = 0;
};

// The host side: the signature of a module's last-error export.
using LastErrorTextFn = int32_t (*)(char* buffer, int32_t size);

// Reads the calling thread's last error text of a module and, when there is one, raises it as
// std::runtime_error so the caller sees the module's error as its own.
void RaiseModuleError(LastErrorTextFn lastErrorText);

}  // namespace corvane::platform
