// The state of the loaded M355 library: its transport and clock, the wire lock that keeps one
// exchange at a time on the line, the keep-alive thread and its handle, and the last error that
// passed out of an export.
//
// An exchange holds the wire lock from its request to its reply; the keep-alive thread takes the
// same lock for each of its exchanges, so neither meets the other half-way and no thread is ever
// suspended.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "abi/protocol.h"
#include "common/platform/clock.h"
#include "common/platform/moduleedge.h"
#include "protocol/commslayer.h"
#include "protocol/qorm355/m355wire.h"

namespace corvane::protocol::m355 {

inline constexpr platform::Milliseconds kKeepAliveInterval{8000};
inline constexpr int kKeepAliveTries = 3;
// The pause after a failed try, before the next one.
inline constexpr platform::Milliseconds kRetryPause{100};

// How long the transport waits for a reply's first byte and for each later byte.
struct ReplyTimeouts {
    int32_t firstByteMs = 1000;
    int32_t gapMs = 200;
};

class M355Session {
public:
    M355Session(std::unique_ptr<ICommsLayer> transport, platform::Clock& clock);
    // Ends the keep-alive thread.
    ~M355Session();
    M355Session(const M355Session&) = delete;
    M355Session& operator=(const M355Session&) = delete;

    ICommsLayer& Transport() { return *transport_; }
    platform::Clock& Clock() { return clock_; }
    void SetReplyTimeouts(ReplyTimeouts timeouts) { timeouts_ = timeouts; }

    // Sends `request` and reads one reply, holding the wire. Nothing when the frame could not be
    // written or no whole reply came in time. Raises what the transport raises.
    std::optional<Reply> Exchange(std::string_view request);
    // Writes `request` without waiting for a reply, holding the wire. False when it did not go out.
    bool SendOnly(std::string_view request);

    // Starts the keep-alive thread, ending an earlier one first. Its cycles begin once
    // AllowKeepAliveCycles was called.
    void StartKeepAlive();
    void AllowKeepAliveCycles() { cyclesAllowed_.store(true); }
    // Asks the keep-alive thread to end and waits until it has.
    void StopKeepAlive();
    bool KeepAliveRunning() const;
    KeepAliveHandle* KeepAlive() { return &keepAlive_; }

    // The calling thread's last error text, kept for QorGetLastErrorText.
    platform::LastErrorTexts& Errors() { return errors_; }
    void ClearLastError() { errors_.Clear(); }
    void SetLastError(const std::string& text) { errors_.Keep(text); }
    std::string LastError() const { return errors_.Current(); }

private:
    std::optional<Reply> ReadReply();
    void KeepAliveMain();
    // One keep-alive cycle of up to kKeepAliveTries exchanges; true when one was acknowledged.
    bool KeepAliveCycle();

    std::unique_ptr<ICommsLayer> transport_;
    platform::Clock& clock_;
    ReplyTimeouts timeouts_;
    std::mutex wire_;

    std::mutex threadMutex_;  // guards keepAliveThread_
    std::thread keepAliveThread_;
    platform::Interrupt keepAliveStop_;
    std::atomic<bool> cyclesAllowed_{false};
    KeepAliveHandle keepAlive_{};

    platform::LastErrorTexts errors_;
};

}  // namespace corvane::protocol::m355
