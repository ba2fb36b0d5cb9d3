/*
 * Checks how exports and the keep-alive thread share one connection through the library's
 * connection state. ConnectionClaim polls while a keep-alive cycle runs, then takes the state and
 * gives it back in its destructor; while it is held, TryBeginKeepAliveCycle is refused. Up to the
 * last test everything runs on one thread: ScriptedClock calls onPause inside a poll, and the
 * callback changes the state as a second thread would. The last test starts a real thread and
 * looks for both sides being on the wire at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "faketransport.h"
#include "protocol/exportguard.h"
#include "protocol/librarystate.h"
#include "protocol/protocolerror.h"

namespace corvane::protocol {
namespace {

using platform::Milliseconds;
using testing::FakeTransport;

// A manual clock that lets a test act at the n-th pause, as another thread would between polls.
class ScriptedClock final : public platform::Clock {
public:
    std::function<void(int)> onPause;

    TimePoint Now() const override { return inner_->Now(); }
    std::chrono::system_clock::time_point WallNow() const override { return inner_->WallNow(); }
    bool Pause(Milliseconds duration, const platform::Interrupt* interrupt) override {
        // The inner clock records the pause first, so the callback sees 1 at the first pause, and
        // a state it sets is what the claim finds when it looks again.
        const bool whole = inner_->Pause(duration, interrupt);
        if (onPause) {
            onPause(static_cast<int>(inner_->Pauses().size()));
        }
        return whole;
    }
    std::vector<Milliseconds> Pauses() const { return inner_->Pauses(); }
    // A new inner clock starts the count at 1 again. The library refers to the outer clock, so the
    // exchange is harmless to a library that is still alive.
    void Reset() {
        inner_ = std::make_unique<platform::ManualClock>();
        onPause = nullptr;
    }

private:
    std::unique_ptr<platform::ManualClock> inner_ = std::make_unique<platform::ManualClock>();
};

class ClaimTest : public ::testing::Test {
protected:
    // Each call destroys the library made before it, so a reference or transport_ value from an
    // earlier call must not be used afterwards.
    LibraryState& Make(const ProtocolVariant& variant, LinkFlags link) {
        auto transport = std::make_unique<FakeTransport>();
        transport_ = transport.get();
        auto modem = std::make_unique<CModem>(std::make_unique<FakeTransport>(), clock_);
        library_ =
            std::make_unique<LibraryState>(variant, std::move(transport), std::move(modem), clock_);
        library_->SetLink(link);
        return *library_;
    }

    static std::vector<Milliseconds> Polls(int n) {
        return std::vector<Milliseconds>(n, Milliseconds(50));
    }

    // Declared before library_ and so destroyed after it, since the library keeps using the clock.
    ScriptedClock clock_;
    FakeTransport* transport_ = nullptr;
    std::unique_ptr<LibraryState> library_;
};

constexpr LinkFlags kDirect{true, false, false};
constexpr LinkFlags kCloud{true, true, false};
constexpr LinkFlags kModem{false, false, false};

TEST_F(ClaimTest, KeepAliveCycleThatNeverEndsFailsTheClaimAfterItsPolls) {
    struct Case {
        const char* name;
        LinkFlags link;
        int polls;
    };
    // At 50 ms a poll, a direct link gives up after 5 s and a slow one after 25 s.
    for (const Case c : {Case{"direct", kDirect, 100}, Case{"slow", kCloud, 500}}) {
        SCOPED_TRACE(c.name);
        LibraryState& library = Make(kQorV90Variant, c.link);
        library.SetConnectionState(kStateKeepAliveCycle);
        {
            // The inner scope runs the destructor before the state is checked: a claim that was
            // not held must not set the state to idle under a cycle that is still running.
            ConnectionClaim claim(library);
            EXPECT_FALSE(claim.Held());
        }
        EXPECT_EQ(clock_.Pauses().size(), static_cast<std::size_t>(c.polls));
        EXPECT_EQ(clock_.Pauses(), Polls(c.polls));
        EXPECT_EQ(library.ConnectionState(), kStateKeepAliveCycle);  // untouched, not released
        EXPECT_TRUE(transport_->calls.empty());
        clock_.Reset();
    }
}

TEST_F(ClaimTest, CycleEndingDuringTheWaitLetsTheExportRunAndKeepsKeepAliveOut) {
    LibraryState& library = Make(kQorM360Variant, kDirect);
    library.SetConnectionState(kStateKeepAliveCycle);
    // The cycle ends within the third pause, so the claim succeeds at its next look, with three
    // polls and no fourth.
    clock_.onPause = [&](int n) {
        if (n == 3) {
            library.SetConnectionState(kStateIdle);
        }
    };
    {
        ConnectionClaim claim(library);
        EXPECT_TRUE(claim.Held());
        EXPECT_EQ(clock_.Pauses(), Polls(3));
        EXPECT_FALSE(library.TryBeginKeepAliveCycle());
        EXPECT_EQ(library.ConnectionState(), kStateClaimed);
    }
    EXPECT_EQ(library.ConnectionState(), kStateIdle);
    EXPECT_TRUE(library.TryBeginKeepAliveCycle());
}

// The limit counts pauses: after the 100th the claim gives up without using the state that pause
// brought. It leaves the idle state alone, so the next cycle or export can start.
TEST_F(ClaimTest, CycleEndingOnTheLastPollStillFails) {
    LibraryState& library = Make(kQorM360Variant, kDirect);
    library.SetConnectionState(kStateKeepAliveCycle);
    clock_.onPause = [&](int n) {
        if (n == 100) {
            library.SetConnectionState(kStateIdle);
        }
    };
    ConnectionClaim claim(library);
    EXPECT_FALSE(claim.Held());
    EXPECT_EQ(library.ConnectionState(), kStateIdle);
}

TEST_F(ClaimTest, StateTwoFailsAtOnceOrDuringTheWait) {
    LibraryState& library = Make(kQorV90Variant, kModem);
    library.SetConnectionState(kStateRefused);
    // The claim is a temporary and is gone at the end of the statement, so the checks below see
    // the state after its destructor. The V90 modem link is used because a successful claim there
    // would add a pause of 2000 ms.
    EXPECT_FALSE(ConnectionClaim(library).Held());
    EXPECT_TRUE(clock_.Pauses().empty());

    library.SetConnectionState(kStateKeepAliveCycle);
    clock_.onPause = [&](int n) {
        if (n == 2) {
            library.SetConnectionState(kStateRefused);
        }
    };
    EXPECT_FALSE(ConnectionClaim(library).Held());
    EXPECT_EQ(clock_.Pauses(), Polls(2));  // no settling pause either
    EXPECT_EQ(library.ConnectionState(), kStateRefused);
}

// The state is still opening after the destructor too; a release to idle would let keep-alive
// cycles start before the login is done.
TEST_F(ClaimTest, WhileOpeningTheClaimNeitherWaitsNorTakesTheWord) {
    LibraryState& library = Make(kQorV90Variant, kModem);
    library.SetConnectionState(kStateOpening);
    {
        ConnectionClaim claim(library);
        EXPECT_TRUE(claim.Held());
        EXPECT_EQ(library.ConnectionState(), kStateOpening);
        EXPECT_FALSE(library.TryBeginKeepAliveCycle());
    }
    EXPECT_EQ(library.ConnectionState(), kStateOpening);
    EXPECT_TRUE(clock_.Pauses().empty());
}

TEST_F(ClaimTest, OnlyTheVFamilySettlesAfterClaimingAModemLink) {
    struct Case {
        const char* name;
        const ProtocolVariant& variant;
        LinkFlags link;
        std::vector<Milliseconds> pauses;
    };
    // The settling pause needs both the V90 variant and a link that is not direct. The cloud link
    // is slow but has the direct flag set, so it gets none.
    const Case cases[] = {
        {"V90 modem", kQorV90Variant, kModem, {Milliseconds(2000)}},
        {"V90 direct", kQorV90Variant, kDirect, {}},
        {"V90 cloud", kQorV90Variant, kCloud, {}},
        {"M360 modem", kQorM360Variant, kModem, {}},
        {"M360 direct", kQorM360Variant, kDirect, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock_.Reset();
        LibraryState& library = Make(c.variant, c.link);
        EXPECT_TRUE(ConnectionClaim(library).Held());
        EXPECT_EQ(clock_.Pauses(), c.pauses);
    }
}

TEST_F(ClaimTest, ErrorInsideAnExportReleasesAndKeepsItsText) {
    for (const int32_t before : {kStateIdle, kStateOpening}) {
        SCOPED_TRACE(before);
        LibraryState& library = Make(kQorM360Variant, kDirect);
        library.SetConnectionState(before);
        // The throw destroys the claim first, which restores the earlier state; GuardedExport then
        // stores the text and returns the given failure value, 0. The return behind the throw is
        // never reached but gives the lambda its uint8_t result type.
        const uint8_t result = GuardedExport(&library, uint8_t{0}, [](LibraryState& state) {
            ConnectionClaim claim(state);
            throw ProtocolError("Function pointer to Write in COMMS.DLL does not exist");
            return uint8_t{1};
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(library.ConnectionState(), before);
        EXPECT_EQ(library.LastError(), "Function pointer to Write in COMMS.DLL does not exist");

        // The next export starts with the text cleared.
        EXPECT_EQ(GuardedExport(&library, uint8_t{0}, [](LibraryState&) { return uint8_t{1}; }), 1);
        EXPECT_EQ(library.LastError(), "");
    }
}

TEST_F(ClaimTest, KeepAliveHandleTellsConnectionsApart) {
    LibraryState& library = Make(kQorV90Variant, kDirect);
    const KeepAliveHandle* handle = library.KeepAlive();
    library.MarkKeepAliveStarted();
    // The number is copied out, because the second start changes the same record behind the same
    // handle.
    const uint32_t first = KeepAliveHandleConnection(handle);
    EXPECT_EQ(KeepAliveHandleEnded(handle), 0);
    library.MarkKeepAliveEnded();
    EXPECT_EQ(KeepAliveHandleEnded(handle), 1);

    library.MarkKeepAliveStarted();
    EXPECT_EQ(KeepAliveHandleEnded(handle), 0);
    EXPECT_NE(KeepAliveHandleConnection(handle), first);  // a stale notice can be recognised
    EXPECT_EQ(library.KeepAlive(), handle);               // one record for the library's life
}

TEST_F(ClaimTest, ClaimsAndKeepAliveCyclesNeverOverlap) {
    LibraryState& library = Make(kQorM360Variant, kDirect);
    clock_.onPause = [](int) { std::this_thread::yield(); };
    std::atomic<bool> stop{false};
    std::atomic<int> onWire{0};
    std::atomic<bool> overlap{false};
    std::atomic<int> cycles{0};
    auto use_wire = [&] {
        // fetch_add returns the count before the addition, so anything but 0 means the other
        // thread is between its own add and subtract. The yield below widens that window.
        if (onWire.fetch_add(1) != 0) {
            overlap = true;
        }
        std::this_thread::yield();
        onWire.fetch_sub(1);
    };
    std::thread keepAlive([&] {
        while (!stop) {
            if (library.TryBeginKeepAliveCycle()) {
                use_wire();
                ++cycles;
                library.SetConnectionState(kStateIdle);
            }
            for (int i = 0; i < 20; ++i) {
                std::this_thread::yield();  // the pause between cycles
            }
        }
    });
    int held = 0;
    // Runs until there were 500 held claims and 50 cycles, with 100000 tries as the upper bound.
    // The polls only yield here and take no real 50 ms, so a claim may run out of them; that is no
    // failure and is just not counted.
    for (int i = 0; i < 100000 && (held < 500 || cycles < 50); ++i) {
        ConnectionClaim claim(library);
        if (claim.Held()) {
            ++held;
            use_wire();
        }
    }
    // The thread uses the library and the local atomics, so it has to be joined before overlap is
    // judged and before they are destroyed.
    stop = true;
    keepAlive.join();
    EXPECT_FALSE(overlap);
    EXPECT_GT(held, 0);
}

}  // namespace
}  // namespace corvane::protocol
