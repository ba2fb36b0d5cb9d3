// The state of the loaded M350 library: its transport and modem, the connection state word, the
// link flag, the keep-alive thread and its handle, and the last error that passed out of an
// export.
//
// The keep-alive thread is never suspended: an operation holds the wire (TryHoldWire) and the
// thread starts a keep-alive cycle only while nobody holds it, so neither meets the other half-way
// through an exchange. The state word keeps its meaning for callers and the claim's waits.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "abi/protocol.h"
#include "common/platform/clock.h"
#include "common/platform/moduleedge.h"
#include "protocol/commslayer.h"
#include "protocol/modem.h"

namespace corvane::protocol::m350 {

// Values of the connection state word.
inline constexpr int32_t kStateIdle = 0;
inline constexpr int32_t kStateKeepAliveCycle = 1;
inline constexpr int32_t kStateKeepAliveGaveUp = 2;
inline constexpr int32_t kStateConnecting = 99;

class M350Library {
public:
    M350Library(std::unique_ptr<ICommsLayer> transport, std::unique_ptr<CModem> modem,
                platform::Clock& clock);
    // Ends the keep-alive thread.
    ~M350Library();
    M350Library(const M350Library&) = delete;
    M350Library& operator=(const M350Library&) = delete;

    ICommsLayer& Transport() { return *transport_; }
    CModem& Modem() { return *modem_; }
    platform::Clock& Clock() { return clock_; }

    int32_t ConnectionState() const { return state_.load(); }
    void SetConnectionState(int32_t state) { state_.store(state); }
    bool DirectLink() const { return direct_.load(); }
    void SetDirectLink(bool direct) { direct_.store(direct); }

    // Operation side. True when no keep-alive cycle is running; from then on none starts until
    // ReleaseWire. False while a cycle runs.
    bool TryHoldWire();
    void ReleaseWire();

    // Keep-alive side. Waits while an operation holds the wire, then marks a cycle running
    // (state 1). False when the thread is asked to end.
    bool BeginKeepAliveCycle();
    // Ends the cycle with the state it leaves (0 after a good cycle, 2 when it gave up).
    void EndKeepAliveCycle(int32_t state);
    // Raised when the keep-alive thread is asked to end; its pauses take it.
    const platform::Interrupt& KeepAliveStop() const { return keepAliveStop_; }

    // Starts the keep-alive thread, ending an earlier one first. The caller holds the wire.
    void StartKeepAlive();
    // Asks the keep-alive thread to end and waits until it has. A cycle in flight ends after the
    // exchange it is in.
    void StopKeepAlive();
    bool KeepAliveRunning() const;
    KeepAliveHandle* KeepAlive() { return &keepAlive_; }

    // Raised by AbortConnect to cut a pending connect short.
    platform::Interrupt& ConnectAbort() { return connectAbort_; }

    // The calling thread's last error text, kept for QorGetLastErrorText.
    platform::LastErrorTexts& Errors() { return errors_; }
    void ClearLastError();
    void SetLastError(std::string text);
    std::string LastError() const;

private:
    void KeepAliveMain();

    std::unique_ptr<ICommsLayer> transport_;
    std::unique_ptr<CModem> modem_;
    platform::Clock& clock_;
    std::atomic<int32_t> state_{kStateIdle};
    std::atomic<bool> direct_{false};

    mutable std::mutex wireMutex_;
    std::condition_variable wireFree_;
    bool operationHolds_ = false;
    bool cycleRunning_ = false;
    bool stopRequested_ = false;

    mutable std::mutex threadMutex_;  // guards keepAliveThread_
    std::thread keepAliveThread_;
    platform::Interrupt keepAliveStop_;
    KeepAliveHandle keepAlive_{};

    platform::Interrupt connectAbort_;
    platform::LastErrorTexts errors_;
};

// Holds the wire for one operation. While a keep-alive cycle runs it polls the state every
// 100 ms, at most 100 times, and fails when the state turns to 2 or the polls run out. In every
// other state (99, 0, or 2 from before) it takes the wire at once. The destructor releases.
class WireClaim {
public:
    explicit WireClaim(M350Library& library);
    ~WireClaim();
    WireClaim(const WireClaim&) = delete;
    WireClaim& operator=(const WireClaim&) = delete;

    bool Held() const { return held_; }

private:
    M350Library& library_;
    bool held_ = false;
};

}  // namespace corvane::protocol::m350
