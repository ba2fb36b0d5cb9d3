// The recording state of one fake module and the step every fake operation takes.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "tests/binding/modules/fakecalls.h"

namespace fakes {

struct FakeState {
    std::string calls;
    std::string nextError;
    std::string lastError;
    int32_t answer = 1;
    int32_t attachCount = 0;
};

FakeState& State();

// Copies `text` out by the rules of the last-error exports.
int32_t CopyOut(const std::string& text, char* buffer, int32_t size);

// Records one call: clears the last error, logs the call and answers the set value, or keeps the
// queued error and answers 0.
template <class Result, class... Args>
Result Record(const char* name, Args... args) {
    FakeState& state = State();
    state.lastError.clear();
    state.calls += Call(name, args...);
    const bool fails = !state.nextError.empty();
    if (fails) {
        state.lastError.swap(state.nextError);
        state.nextError.clear();
    }
    if constexpr (!std::is_void_v<Result>) {
        return fails ? Result{} : static_cast<Result>(state.answer);
    }
}

}  // namespace fakes
