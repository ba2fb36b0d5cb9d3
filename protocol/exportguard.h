// The edge of every protocol export: no exception leaves it; an error's text is kept for
// QorGetLastErrorText and the export answers its failure value.
#pragma once

#include <cstdint>
#include <memory>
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

// The one state of a module whose exports all run on it: built at the first attach, gone with the
// last detach. `State` is any state with Errors().
template <class State>
class ModuleInstance {
public:
    State* Get() const { return state_.get(); }

    // ModuleAttach's answer: 1 once `build()`'s state is there, 0 when building it failed.
    template <class Build>
    int32_t Attach(Build&& build) noexcept {
        return attaches_.Attach([this, &build] { state_ = build(); }) ? 1 : 0;
    }
    void Detach() noexcept {
        attaches_.Detach([this] { state_.reset(); });
    }
    // QorGetLastErrorText's answer: the state's text, an empty one while there is no state.
    int32_t CopyLastError(char* buffer, int32_t size) const noexcept {
        return state_ != nullptr ? state_->Errors().CopyOut(buffer, size)
                                 : platform::CopyErrorText({}, buffer, size);
    }

private:
    std::unique_ptr<State> state_;
    platform::AttachCount attaches_;
};

template <class Result, class Body>
Result GuardedExport(LibraryState* library, Result failure, Body&& body) noexcept {
    return GuardedCall(library, failure, library != nullptr ? library->Variant().libraryName : "",
                       std::forward<Body>(body));
}

}  // namespace corvane::protocol
