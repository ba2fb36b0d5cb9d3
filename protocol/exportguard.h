// The edge of every protocol export: no exception leaves it; an error's text is kept for
// QorGetLastErrorText and the export answers its failure value.
#pragma once

#include <exception>
#include <string>

#include "protocol/librarystate.h"

namespace corvane::protocol {

// Runs `body(library)` with the last error cleared. Without a library (not attached) answers
// `failure` at once.
template <class Result, class Body>
Result GuardedExport(LibraryState* library, Result failure, Body&& body) noexcept {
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
            library->SetLastError(std::string("Unexpected error in ") +
                                  library->Variant().libraryName);
        } catch (...) {
        }
    }
    return failure;
}

}  // namespace corvane::protocol
