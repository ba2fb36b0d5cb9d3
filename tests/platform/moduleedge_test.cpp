/*
 * Follows an error across a module boundary and counts the users of a module's state. An exception
 * thrown inside a guarded call becomes a fallback answer plus a text kept for the calling thread;
 * that text is copied out through a plain buffer function and raised again on the host's side as a
 * runtime_error. The attach tests pass in callbacks that only count, which shows when building and
 * releasing happen.
 */
#include "common/platform/moduleedge.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace corvane::platform {
namespace {

TEST(ModuleEdge, CopyErrorTextCutsToTheBufferAndAnswersTheFullLength) {
    struct Case {
        int32_t size;
        const char* copied;  // null: the buffer stays untouched
    };
    // The size includes the terminator: size 4 leaves room for "abc" and its null, 6 loses one
    // letter, and 7 is the first that holds all of "abcdef". The answer is 6 in each case, so a
    // caller can tell that its buffer was too small.
    const Case cases[] = {{0, nullptr}, {-1, nullptr}, {1, ""},       {4, "abc"},
                          {6, "abcde"}, {7, "abcdef"}, {20, "abcdef"}};
    for (const Case& c : cases) {
        char buffer[32];
        // The filler makes an untouched buffer distinguishable from one that received an empty
        // text.
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        EXPECT_EQ(CopyErrorText("abcdef", buffer, c.size), 6) << c.size;
        if (c.copied == nullptr) {
            EXPECT_EQ(buffer[0], 'x') << c.size;
        } else {
            EXPECT_STREQ(buffer, c.copied) << c.size;
        }
    }
    EXPECT_EQ(CopyErrorText("abcdef", nullptr, 10), 6);
}

TEST(ModuleEdge, GuardKeepsTheErrorOfEachThreadApart) {
    LastErrorTexts errors;
    const int failed = GuardedCall(errors, -1, "unexpected",
                                   []() -> int { throw std::runtime_error("Port is busy"); });
    EXPECT_EQ(failed, -1);

    // Starting from "unset" proves that the empty text found later was really read inside the
    // other thread.
    std::string seenElsewhere = "unset";
    std::thread other([&] {
        seenElsewhere = errors.Current();
        GuardedCall(errors, 0, "unexpected", []() -> int { throw std::runtime_error("other"); });
    });
    other.join();
    EXPECT_EQ(seenElsewhere, "");
    EXPECT_EQ(errors.Current(), "Port is busy");

    char buffer[8];
    // "Port is busy" has 12 characters; 8 bytes take "Port is" and the terminator.
    EXPECT_EQ(errors.CopyOut(buffer, sizeof buffer), 12);
    EXPECT_STREQ(buffer, "Port is");

    // The next export of the same thread starts clean, whatever it answers.
    EXPECT_EQ(GuardedCall(errors, -1, "unexpected", [] { return 7; }), 7);
    EXPECT_EQ(errors.Current(), "");
    EXPECT_EQ(errors.CopyOut(nullptr, 0), 0);
}

TEST(ModuleEdge, GuardNamesErrorsWithoutTextsOfTheirOwn) {
    LastErrorTexts errors;
    // An int is not a std::exception and has no what(), so the fallback text is kept instead.
    GuardedVoidCall(errors, "Unknown error", [] { throw 42; });
    EXPECT_EQ(errors.Current(), "Unknown error");
    GuardedVoidCall(errors, "Unknown error", [] { throw std::runtime_error(""); });
    EXPECT_EQ(errors.Current(), "Unknown error");
    GuardedVoidCall(errors, "Unknown error", [] {});
    EXPECT_EQ(errors.Current(), "");
}

TEST(ModuleEdge, StateIsBuiltAtTheFirstAttachAndGoesWithTheLast) {
    AttachCount attaches;
    int built = 0;
    int released = 0;
    // A builder that throws must leave the count at 0, or the next attach would skip building and
    // use state that was never made.
    EXPECT_FALSE(attaches.Attach([] { throw std::runtime_error("no library"); }));
    EXPECT_EQ(attaches.Count(), 0);
    EXPECT_TRUE(attaches.Attach([&] { ++built; }));
    EXPECT_TRUE(attaches.Attach([&] { ++built; }));
    EXPECT_EQ(built, 1);
    attaches.Detach([&] { ++released; });
    EXPECT_EQ(released, 0);
    attaches.Detach([&] { ++released; });
    EXPECT_EQ(released, 1);
    // A stray detach neither releases twice nor leaves the count below zero.
    attaches.Detach([&] { ++released; });
    EXPECT_EQ(released, 2);
    EXPECT_EQ(attaches.Count(), 0);
    // The count is back at 0, so this attach is a first one again and builds a second time.
    EXPECT_TRUE(attaches.Attach([&] { ++built; }));
    EXPECT_EQ(built, 2);
}

// A module's last-error export as the host sees it.
LastErrorTexts g_moduleErrors;
int32_t ModuleLastErrorText(char* buffer, int32_t size) {
    return g_moduleErrors.CopyOut(buffer, size);
}

TEST(ModuleEdge, HostRaisesTheModulesTextAndNothingWithoutOne) {
    // The global store outlives a single test, so it is emptied before the case without an error.
    g_moduleErrors.Clear();
    EXPECT_NO_THROW(RaiseModuleError(ModuleLastErrorText));
    EXPECT_NO_THROW(RaiseModuleError(nullptr));
    g_moduleErrors.Keep("Function pointer to Write in COMMS.DLL does not exist");
    try {
        RaiseModuleError(ModuleLastErrorText);
        ADD_FAILURE() << "nothing raised";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Function pointer to Write in COMMS.DLL does not exist");
    }
}

}  // namespace
}  // namespace corvane::platform
