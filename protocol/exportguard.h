// The edge of every protocol export: no exception leaves it; an error's text is kept for
// QorGetLastErrorText and the export answers its failure value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>

#include "protocol/librarystate.h"

namespace corvane::protocol {

// Runs `body(*library)` with the library's last error cleared; an exception becomes the last
// error and the export answers `failure`. Without a library (not attached) answers `failure` at
// once. `Library` is any state with ClearLastError and SetLastError.
template <class Library, class Result, class Body>
Result GuardedCall(Library* library, Result failure, const char* libraryName,
                   Body&& body) noexcept {
    if (library == nullptr) {
        return failure;
    }
    try {
        library->ClearLastError();
        return body(*library);
    } catch (const std::exception& error) {
        try {
            library->SetLastError(error.what());
        } catch (...) {
        }
    } catch (...) {
        try {
            library->SetLastError(std::string("Unexpected error in ") + libraryName);
        } catch (...) {
        }
    }
    return failure;
}

template <class Result, class Body>
Result GuardedExport(LibraryState* library, Result failure, Body&& body) noexcept {
    return GuardedCall(library, failure, library != nullptr ? library->Variant().libraryName : "",
                       std::forward<Body>(body));
}

// Copies a last-error text into the caller's buffer (cut to fit, always terminated when the
// buffer has room) and answers the text's full length.
inline int32_t CopyLastErrorText(const std::string& text, char* buffer, int32_t size) noexcept {
    if (buffer != nullptr && size > 0) {
        const auto copied = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, text.data(), copied);
        buffer[copied] = '\0';
    }
    return static_cast<int32_t>(text.size());
}

}  // namespace corvane::protocol
