// The account record's UTF-16 fields in tests: set from a text, read back as one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace corvane::app::testing {

// Replaces the field's text, cut to fit with its terminator.
template <std::size_t N>
void Copy(char16_t (&field)[N], std::u16string_view text) {
    std::fill(std::begin(field), std::end(field), u'\0');
    std::copy_n(text.begin(), std::min(text.size(), N - 1), field);
}

template <std::size_t N>
std::u16string Text(const char16_t (&field)[N]) {
    return std::u16string(field, std::find(field, field + N, u'\0'));
}

}  // namespace corvane::app::testing
