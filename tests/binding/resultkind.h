// What kind of result an operation answers, and what it must answer when the fake module behind
// it answers a given 32-bit value.
#pragma once

#include <cstdint>

namespace corvane::binding::test {

enum class ResultKind { None, Byte, Word };

inline int64_t Expected(ResultKind kind, int32_t answer) {
    switch (kind) {
        case ResultKind::Byte:
            return static_cast<uint8_t>(answer);
        case ResultKind::Word:
            return answer;
        case ResultKind::None:
            break;
    }
    return 0;
}

}  // namespace corvane::binding::test
