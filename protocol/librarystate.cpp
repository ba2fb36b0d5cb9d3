/*
 * Shares one wire between the keep-alive thread and the exports through the connection state word.
 * The keep-alive thread sleeps in WaitForKeepAliveTurn until it can swap idle for cycle; a
 * ConnectionClaim polls until a running cycle is over and then marks the word claimed.
 * SetConnectionState and RequestKeepAliveStop wake the sleeping thread, so a change to idle stored
 * without a notify could leave it asleep. The link flags help decide how long a claim polls and
 * whether it pauses afterwards.
 */
#include "protocol/librarystate.h"

namespace corvane::protocol {

namespace {

constexpr platform::Milliseconds kClaimPoll{50};
constexpr int kClaimPolls = 100;
constexpr int kClaimPollsSlowLink = 500;
constexpr platform::Milliseconds kModemSettlePause{2000};

}  // namespace

LibraryState::LibraryState(const ProtocolVariant& variant, std::unique_ptr<ICommsLayer> transport,
                           std::unique_ptr<CModem> modem, platform::Clock& clock)
    : variant_(variant),
      transport_(std::move(transport)),
      modem_(std::move(modem)),
      clock_(clock) {}

void LibraryState::SetConnectionState(int32_t state) {
    state_.store(state);
    {
        // Taken so that a waiter between its check and its wait cannot miss the change.
        std::lock_guard lock(turnMutex_);
    }
    turnChanged_.notify_all();
}

// The stop is tested before the word, so a raised stop wins even when the wire is idle. Spurious
// wake-ups do no harm, since each one only repeats both tests.
bool LibraryState::WaitForKeepAliveTurn() {
    std::unique_lock lock(turnMutex_);
    for (;;) {
        if (keepAliveStop_.Raised()) {
            return false;
        }
        if (TryBeginKeepAliveCycle()) {
            return true;
        }
        turnChanged_.wait(lock);
    }
}

void LibraryState::EndKeepAliveCycle() {
    int32_t expected = kStateKeepAliveCycle;
    if (state_.compare_exchange_strong(expected, kStateIdle)) {
        SetConnectionState(kStateIdle);
    }
}

void LibraryState::RequestKeepAliveStop() {
    // The flag goes up before the empty lock is taken: a waiter that tested it too early is asleep
    // by then and gets the notify, and one that locks later sees the flag.
    keepAliveStop_.Raise();
    { std::lock_guard lock(turnMutex_); }
    turnChanged_.notify_all();
}

void LibraryState::ClearKeepAliveStop() {
    keepAliveStop_.Clear();
}

bool LibraryState::TryBeginKeepAliveCycle() {
    int32_t expected = kStateIdle;
    return state_.compare_exchange_strong(expected, kStateKeepAliveCycle);
}

bool LibraryState::TryClaimFromIdle() {
    int32_t expected = kStateIdle;
    return state_.compare_exchange_strong(expected, kStateClaimed);
}

LinkFlags LibraryState::Link() const {
    return {direct_.load() != 0, slow_.load() != 0, reserved_.load() != 0};
}

void LibraryState::SetLink(LinkFlags link) {
    direct_.store(link.direct ? 1 : 0);
    slow_.store(link.slow ? 1 : 0);
    reserved_.store(link.reserved ? 1 : 0);
}

void LibraryState::MarkKeepAliveStarted() {
    // The mark is cleared before the number goes up, so a reader that loads the new number with
    // acquire order cannot still see the previous thread's ended mark.
    __atomic_store_n(&keepAlive_.ended, 0, __ATOMIC_RELEASE);
    __atomic_add_fetch(&keepAlive_.connection, 1u, __ATOMIC_ACQ_REL);
}

void LibraryState::MarkKeepAliveEnded() {
    __atomic_store_n(&keepAlive_.ended, 1, __ATOMIC_RELEASE);
}

void LibraryState::ClearLastError() {
    errors_.Clear();
}

void LibraryState::SetLastError(std::string text) {
    errors_.Keep(text);
}

std::string LibraryState::LastError() const {
    return errors_.Current();
}

ConnectionClaim::ConnectionClaim(LibraryState& library) : library_(library) {
    held_ = Claim();
}

ConnectionClaim::~ConnectionClaim() {
    Release();
}

bool ConnectionClaim::Claim() {
    const LinkFlags link = library_.Link();
    const int polls = link.slow ? kClaimPollsSlowLink : kClaimPolls;
    // One budget covers the whole claim, even if a second cycle slips in. At 50 ms a poll it is 5
    // s, or 25 s on a slow link; a cycle seen to end on poll 99 lets the claim go on, on poll 100
    // it fails.
    int used = 0;
    for (;;) {
        const int32_t state = library_.ConnectionState();
        // Counts as held although the word is untouched, so exports can run while the connection
        // is being set up.
        if (state == kStateOpening) {
            return true;
        }
        if (state == kStateRefused) {
            return false;
        }
        if (state == kStateKeepAliveCycle) {
            bool cycle_ended = false;
            while (used < polls) {
                ++used;
                library_.Clock().Pause(kClaimPoll);
                const int32_t now = library_.ConnectionState();
                if (now == kStateRefused) {
                    return false;
                }
                if (now != kStateKeepAliveCycle) {
                    // Ending on the last poll still counts as running out of polls.
                    cycle_ended = used < polls;
                    break;
                }
            }
            if (!cycle_ended) {
                return false;
            }
            continue;
        }
        if (state == kStateIdle && !library_.TryClaimFromIdle()) {
            continue;  // the keep-alive thread took the word first: wait for its cycle
        }
        library_.SetConnectionState(kStateClaimed);
        break;
    }
    if (library_.Variant().settlesAfterClaimOnModemLink && !link.direct) {
        library_.Clock().Pause(kModemSettlePause);
    }
    return true;
}

void ConnectionClaim::Release() {
    if (!held_) {
        return;
    }
    held_ = false;
    ResumeKeepAlive(library_);
}

void ResumeKeepAlive(LibraryState& library) {
    if (library.ConnectionState() != kStateOpening) {
        library.SetConnectionState(kStateIdle);
    }
}

}  // namespace corvane::protocol
