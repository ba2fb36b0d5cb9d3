// How the fake modules record the calls that reach them, shared with the tests that read them:
// one text per call, "Name(a,b,...)" with every argument as the hex of its bits.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>

namespace fakes {

template <class T>
std::uintptr_t Bits(T value) {
    if constexpr (std::is_pointer_v<T>) {
        return reinterpret_cast<std::uintptr_t>(value);
    } else {
        return static_cast<std::uintptr_t>(static_cast<std::make_unsigned_t<T>>(value));
    }
}

inline std::string CallText(const char* name, std::initializer_list<std::uintptr_t> args) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text = std::string(name) + "(";
    bool first = true;
    for (std::uintptr_t arg : args) {
        if (!first) {
            text += ',';
        }
        first = false;
        std::string hex;
        do {
            hex.insert(hex.begin(), kDigits[arg & 0xF]);
            arg >>= 4;
        } while (arg != 0);
        text += hex;
    }
    return text + ");";
}

template <class... Args>
std::string Call(const char* name, Args... args) {
    return CallText(name, {Bits(args)...});
}

}  // namespace fakes

// The test hooks every fake module exports besides its operations.
extern "C" {
// The calls recorded since the last take, then cleared; same copy rules as GetLastErrorText.
typedef int32_t (*FakeTakeCallsFn)(char* buffer, int32_t size);
// The next operation fails: it keeps `text` as its error and answers its failure value.
typedef void (*FakeFailNextCallFn)(const char* text);
// The value every operation with a result answers from now on (cut to its result type).
typedef void (*FakeSetAnswerFn)(int32_t value);
// How many attaches are not yet matched by a detach.
typedef int32_t (*FakeAttachCountFn)(void);
}
