// The edge of every protocol export: no exception leaves it; an error's text is kept for
// QorGetLastErrorText and the export answers its failure value.
#pragma once

#include <string>
#include <utility>

#include "common/platform/moduleedge.h"
#include "protocol/librarystate.h"

namespace corvane::protocol {

// Runs `body(*library)` under the module-edge guard, with the library's last error text as the
// store. Without a library (not attached) answers `failure` at once. `Library` is any state with
// Errors().
template <class Library, class Result, class Body>
Result GuardedCall(Library* library, Result failure, const char* libraryName,
                   Body&& body) noexcept {
    if (library == nullptr) {
        return failure;
    }
    std::string unexpected;
    try {
        unexpected = std::string("Unexpected error in ") + libraryName;
    } catch (...) {
    }
    return platform::GuardedCall(library->Errors(), failure, unexpected,
                                 [&] { return body(*library); });
}

template <class Result, class Body>
Result GuardedExport(LibraryState* library, Result failure, Body&& body) noexcept {
    return GuardedCall(library, failure, library != nullptr ? library->Variant().libraryName : "",
                       std::forward<Body>(body));
}

}  // namespace corvane::protocol
