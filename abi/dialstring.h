// The telephone numbers a modem link may dial: digits, '*', '#', ',', 'W', 'P' and one leading
// '+', shorter than the connection record's field. One rule for the program that checks an
// account's number before it connects and for the protocol libraries that dial it, so that a
// number the first accepts is never refused by the second.
#pragma once

#include <stddef.h>

#include "abi/protocol.h"

#ifdef __cplusplus
#include <string_view>

namespace dialstring {

// Whether `c` may stand at position `index` of a number.
constexpr bool IsDialCharacter(char c, size_t index) {
    return (c >= '0' && c <= '9') || c == '*' || c == '#' || c == ',' || c == 'W' || c == 'P' ||
           (c == '+' && index == 0);
}

// The position of the first character of `number` that may not be dialled, or npos when every
// one may.
constexpr size_t FirstUndialable(std::string_view number) {
    for (size_t i = 0; i < number.size(); ++i) {
        if (!IsDialCharacter(number[i], i)) {
            return i;
        }
    }
    return std::string_view::npos;
}

// Whether `number` may be dialled as it stands.
constexpr bool IsDialable(std::string_view number) {
    return !number.empty() && number.size() < PANEL_TELEPHONE_CAPACITY &&
           FirstUndialable(number) == std::string_view::npos;
}

}  // namespace dialstring
#endif
