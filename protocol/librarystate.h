// The state of one loaded protocol library: its transport, modem, connection state word, link
// flags and reply time-out, the keep-alive handle, and the text of the last error that passed out
// of an export. The connection state word also keeps the wire for one user at a time: an export
// claims it from idle in one atomic step and the keep-alive thread starts a cycle only from idle,
// so neither meets the other half-way and no thread is ever suspended.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "abi/protocol.h"
#include "common/platform/clock.h"
#include "common/platform/moduleedge.h"
#include "protocol/commslayer.h"
#include "protocol/modem.h"
#include "protocol/variant.h"

namespace corvane::protocol {

// Values of the connection state word.
inline constexpr int32_t kStateIdle = 0;
inline constexpr int32_t kStateKeepAliveCycle = 1;
inline constexpr int32_t kStateRefused = 2;  // a claim that sees it fails at once
inline constexpr int32_t kStateClaimed = 3;  // an export holds the wire
inline constexpr int32_t kStateOpening = 99;

inline constexpr int32_t kDefaultReplyTimeoutMs = 475;

struct LinkFlags {
    bool direct = false;
    bool slow = false;
    bool reserved = false;
};

class LibraryState {
public:
    LibraryState(const ProtocolVariant& variant, std::unique_ptr<ICommsLayer> transport,
                 std::unique_ptr<CModem> modem, platform::Clock& clock);

    const ProtocolVariant& Variant() const { return variant_; }
    bool IsM360() const { return variant_.dialect == Dialect::M360; }
    ICommsLayer& Transport() { return *transport_; }
    CModem& Modem() { return *modem_; }
    platform::Clock& Clock() { return clock_; }

    int32_t ConnectionState() const { return state_.load(); }
    // Stores the word and wakes a keep-alive thread that waits for its turn.
    void SetConnectionState(int32_t state);
    // The keep-alive thread's start of a cycle: idle to cycle in one step; false when the wire is
    // claimed, a connection is opening, or the state is anything but idle.
    bool TryBeginKeepAliveCycle();
    // Takes the word from idle to claimed in one step. False when it was not idle.
    bool TryClaimFromIdle();
    // The keep-alive thread's wait for its next cycle: blocks, without polling, until the word is
    // idle and takes it to "cycle" (true), or until a stop is requested (false).
    bool WaitForKeepAliveTurn();
    // The end of a keep-alive cycle: cycle to idle; any other value is left as it is.
    void EndKeepAliveCycle();
    // Asks the keep-alive thread to end: wakes its waits and pauses. Stays raised until cleared.
    void RequestKeepAliveStop();
    void ClearKeepAliveStop();
    // Raised by RequestKeepAliveStop; the keep-alive thread's pauses wait on it.
    const platform::Interrupt& KeepAliveStop() const { return keepAliveStop_; }

    LinkFlags Link() const;
    void SetLink(LinkFlags link);
    int32_t ReplyTimeoutMs() const { return replyTimeout_.load(); }
    void SetReplyTimeoutMs(int32_t timeout) { replyTimeout_.store(timeout); }

    // The handle the host's watchdog reads. A new keep-alive thread marks it started (a new
    // connection number, not ended); the thread marks it ended as its last act.
    KeepAliveHandle* KeepAlive() { return &keepAlive_; }
    void MarkKeepAliveStarted();
    void MarkKeepAliveEnded();
    // Raised by AbortConnect to cut a pending connect short.
    platform::Interrupt& ConnectAbort() { return connectAbort_; }

    // The calling thread's last error text, kept for QorGetLastErrorText.
    platform::LastErrorTexts& Errors() { return errors_; }
    void ClearLastError();
    void SetLastError(std::string text);
    std::string LastError() const;

private:
    const ProtocolVariant& variant_;
    std::unique_ptr<ICommsLayer> transport_;
    std::unique_ptr<CModem> modem_;
    platform::Clock& clock_;
    std::atomic<int32_t> state_{kStateIdle};
    std::atomic<uint8_t> direct_{0};
    std::atomic<uint8_t> slow_{0};
    std::atomic<uint8_t> reserved_{0};
    std::atomic<int32_t> replyTimeout_{kDefaultReplyTimeoutMs};
    KeepAliveHandle keepAlive_{};
    platform::Interrupt connectAbort_;
    platform::Interrupt keepAliveStop_;
    std::mutex turnMutex_;
    std::condition_variable turnChanged_;
    platform::LastErrorTexts errors_;
};

// Holds the wire for one export. A claim waits out a running keep-alive cycle (50 ms polls, at
// most 100, or 500 on a slow link) and fails when the cycle does not end in time or the state is
// 2. While a connection is opening (state 99) it takes nothing and waits for nothing. On a modem
// link the V-family library pauses 2000 ms once the wire is held. The destructor releases.
class ConnectionClaim {
public:
    ConnectionClaim(LibraryState& library);
    ~ConnectionClaim();
    ConnectionClaim(const ConnectionClaim&) = delete;
    ConnectionClaim& operator=(const ConnectionClaim&) = delete;

    bool Held() const { return held_; }
    // Gives the wire back: the state becomes idle unless a connection is opening. Idempotent.
    void Release();

private:
    bool Claim();

    LibraryState& library_;
    bool held_ = false;
};

// The release of an export that holds no ConnectionClaim object: idle unless opening.
void ResumeKeepAlive(LibraryState& library);

}  // namespace corvane::protocol
