/*
 * Converts texts between UTF-8 and fixed-size record fields without leaving half a character
 * behind. The copy functions zero the whole field first and write at most capacity - 1 units, so a
 * field with any capacity ends terminated. Wide fields go through DecodeUtf8 on the way in and
 * AppendUtf8 on the way out, and malformed input becomes U+FFFD instead of stopping the
 * conversion.
 */
#include "database/fieldtext.h"

#include <algorithm>
#include <cstring>

namespace corvane::database {
namespace {

// Bytes of the form 10xxxxxx only ever follow a lead byte in UTF-8.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `text[*at]` and moves past it; malformed input gives U+FFFD for one
// byte.
char32_t DecodeUtf8(std::string_view text, size_t* at) {
    // The caller keeps *at below the text's size. Each path moves it by at least one byte, so a
    // decoding loop always ends.
    const auto lead = static_cast<unsigned char>(text[*at]);
    size_t extra = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++*at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        ++*at;
        return kReplacement;
    }
    // The sequence would run past the end of the text. Only the lead byte is skipped, and the
    // bytes after it are decoded on their own.
    if (*at + extra >= text.size()) {
        ++*at;
        return kReplacement;
    }
    for (size_t i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[*at + i]);
        if (!IsContinuation(next)) {
            ++*at;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // Indexed by the number of continuation bytes. A value below its entry was written longer than
    // needed: C0 80 decodes to 0, under 0x80, and is refused.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[extra] || value > 0x10FFFF || IsHighSurrogate(value) ||
        IsLowSurrogate(value)) {
        ++*at;
        return kReplacement;
    }
    *at += extra + 1;
    return value;
}

void AppendUtf8(std::string& out, char32_t value) {
    if (value < 0x80) {
        out.push_back(static_cast<char>(value));
    } else if (value < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (value >> 6)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else if (value < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (value >> 12)));
        out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (value >> 18)));
        out.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
}

}  // namespace

size_t Utf8CutPoint(const char* text, size_t length, size_t limit) {
    if (limit >= length) {
        return length;
    }
    // text[limit] is the first byte dropped: when it continues a sequence, drop the whole
    // sequence, unless what precedes it is no lead byte (then the bytes are not UTF-8 anyway).
    size_t cut = limit;
    size_t stepped = 0;
    while (cut > 0 && stepped < 3 && IsContinuation(static_cast<unsigned char>(text[cut]))) {
        --cut;
        ++stepped;
    }
    // The first dropped byte starts a character, so the limit is already a boundary.
    if (stepped == 0) {
        return limit;
    }
    // For the bytes 61 E2 82 AC and a limit of 3, the walk goes back from AC to E2 and cuts at 1,
    // keeping just the 61.
    return static_cast<unsigned char>(text[cut]) >= 0xC0 ? cut : limit;
}

bool CopyToField(char* field, size_t capacity, std::string_view text) {
    // The zeros serve as terminator and padding, so `text` must not lie inside `field`.
    std::memset(field, 0, capacity);
    if (capacity == 0) {
        return text.empty();
    }
    const size_t kept = Utf8CutPoint(text.data(), text.size(), capacity - 1);
    std::memcpy(field, text.data(), kept);
    return kept == text.size();
}

bool CopyToField16(char16_t* field, size_t capacity, std::string_view utf8) {
    std::fill_n(field, capacity, u'\0');
    if (capacity == 0) {
        return utf8.empty();
    }
    size_t used = 0;
    size_t at = 0;
    while (at < utf8.size()) {
        const char32_t value = DecodeUtf8(utf8, &at);
        const size_t units = value >= 0x10000 ? 2 : 1;
        // Both halves of a pair must fit before either is written. On a false answer the field
        // keeps the characters converted so far, still terminated.
        if (used + units > capacity - 1) {
            return false;
        }
        if (units == 2) {
            // U+1F600 gives the offset 0xF600, whose upper ten bits make D83D and lower ten DE00.
            const char32_t offset = value - 0x10000;
            field[used++] = static_cast<char16_t>(0xD800 + (offset >> 10));
            field[used++] = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        } else {
            field[used++] = static_cast<char16_t>(value);
        }
    }
    return true;
}

std::string FieldToUtf8(const char16_t* field, size_t capacity) {
    std::string out;
    for (size_t i = 0; i < capacity && field[i] != u'\0'; ++i) {
        const char32_t unit = field[i];
        // The bound on i + 1 keeps a high surrogate in the last unit from reading past the field;
        // it then counts as unpaired.
        if (IsHighSurrogate(unit) && i + 1 < capacity && IsLowSurrogate(field[i + 1])) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (field[i + 1] - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace corvane::database
