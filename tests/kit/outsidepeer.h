// Tests against an outside peer (socat, rx, sx, python3-xmodem) skip on a workstation that lacks
// it, but fail where the peers are required (CI sets CORVANE_REQUIRE_PEERS=1), so a missing
// package cannot turn a check into a silent skip.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace corvane::testkit {

inline bool OutsidePeersRequired() {
    const char* value = std::getenv("CORVANE_REQUIRE_PEERS");
    return value != nullptr && *value != 0 && std::strcmp(value, "0") != 0;
}

}  // namespace corvane::testkit

// Skips the test when `available` is false, or fails it where peers are required.
#define CORVANE_REQUIRE_PEER(available, what)                                         \
    do {                                                                              \
        if (!(available)) {                                                           \
            if (::corvane::testkit::OutsidePeersRequired()) {                         \
                FAIL() << what << " is not installed (CORVANE_REQUIRE_PEERS is set)"; \
            }                                                                         \
            GTEST_SKIP() << what << " is not installed";                              \
        }                                                                             \
    } while (false)
