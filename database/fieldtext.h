// Texts moved between record fields and the rest of the program. 8-bit fields hold UTF-8 and
// UTF-16 fields UTF-16; a text cut to fit a field never keeps part of a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane::database {

// Where to cut `text` (of `length` bytes) so that at most `limit` bytes stay and no UTF-8
// sequence is split; `limit` at or beyond `length` keeps the whole text.
size_t Utf8CutPoint(const char* text, size_t length, size_t limit);

// Copies `text` into a field of `capacity` bytes (terminator included), zero-padded and cut at a
// character boundary when it does not fit. Answers whether it fitted.
bool CopyToField(char* field, size_t capacity, std::string_view text);
template <size_t N>
bool CopyToField(char (&field)[N], std::string_view text) {
    return CopyToField(field, N, text);
}

// As CopyToField, converting UTF-8 to UTF-16; a surrogate pair is never split.
bool CopyToField16(char16_t* field, size_t capacity, std::string_view utf8);
template <size_t N>
bool CopyToField16(char16_t (&field)[N], std::string_view utf8) {
    return CopyToField16(field, N, utf8);
}

// The UTF-16 text of a field (up to its terminator or its end) as UTF-8. Unpaired surrogates
// become U+FFFD.
std::string FieldToUtf8(const char16_t* field, size_t capacity);
template <size_t N>
std::string FieldToUtf8(const char16_t (&field)[N]) {
    return FieldToUtf8(field, N);
}

}  // namespace corvane::database
