// UTF-16 record fields as QString, for the code that shows or edits them with Qt. Header only:
// the table handlers themselves do without Qt. A field's text runs to its terminator or its end.
#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstddef>

namespace corvane::database {

inline QString FieldQString(const char16_t* field, std::size_t capacity) {
    if (field == nullptr) {
        return QString();
    }
    return QString::fromUtf16(field, qsizetype(std::find(field, field + capacity, u'\0') - field));
}

template <std::size_t N>
QString FieldQString(const char16_t (&field)[N]) {
    return FieldQString(field, N);
}

// Copies `text` into a field of `capacity` code units (terminator included), zero-padded and cut
// so that no surrogate pair is split. Answers whether it fitted.
inline bool SetFieldQString(char16_t* field, std::size_t capacity, QStringView text) {
    if (field == nullptr || capacity == 0) {
        return text.isEmpty();
    }
    std::fill(field, field + capacity, u'\0');
    std::size_t count = std::min(std::size_t(text.size()), capacity - 1);
    if (count < std::size_t(text.size()) && count > 0 &&
        text[qsizetype(count) - 1].isHighSurrogate()) {
        --count;
    }
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), count, field);
    return count == std::size_t(text.size());
}

template <std::size_t N>
bool SetFieldQString(char16_t (&field)[N], QStringView text) {
    return SetFieldQString(field, N, text);
}

}  // namespace corvane::database
