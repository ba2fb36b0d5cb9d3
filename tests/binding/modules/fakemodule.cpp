// The state and the test hooks of a fake module.
#include "tests/binding/modules/fakemodule.h"

#include <algorithm>

#include "abi/moduleexport.h"

namespace fakes {

// Holds the module's log, errors, answer and attach count in one static object, created on first
// use. Record changes it for each fake operation, while the exported hooks below read or set it
// from the test's side.
FakeState& State() {
    static FakeState state;
    return state;
}

int32_t CopyOut(const std::string& text, char* buffer, int32_t size) {
    if (buffer != nullptr && size > 0) {
        // A size of 4 takes three characters and the terminator. The full length is returned
        // regardless, so a caller can detect the cut.
        const auto copied = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
        text.copy(buffer, copied);
        buffer[copied] = '\0';
    }
    return static_cast<int32_t>(text.size());
}

}  // namespace fakes

CORVANE_EXPORT int32_t ModuleAttach() noexcept {
#if FAKE_REFUSE_ATTACH
    // Refusing leaves the attach count unchanged.
    return 0;
#else
    ++fakes::State().attachCount;
    return 1;
#endif
}

CORVANE_EXPORT void ModuleDetach() noexcept {
    --fakes::State().attachCount;
}

CORVANE_EXPORT int32_t FakeTakeCalls(char* buffer, int32_t size) noexcept {
    const std::string calls = fakes::State().calls;
    // Strictly greater, to leave room for the terminator; a call that would cut the log does not
    // clear it.
    if (buffer != nullptr && size > 0 && static_cast<std::size_t>(size) > calls.size()) {
        fakes::State().calls.clear();
    }
    return fakes::CopyOut(calls, buffer, size);
}

CORVANE_EXPORT void FakeFailNextCall(const char* text) noexcept {
    fakes::State().nextError = text;
}

CORVANE_EXPORT void FakeSetAnswer(int32_t value) noexcept {
    fakes::State().answer = value;
}

CORVANE_EXPORT int32_t FakeAttachCount() noexcept {
    return fakes::State().attachCount;
}
