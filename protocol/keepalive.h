// The keep-alive thread of an open connection. It waits, without polling, while a connection is
// opening or an export holds the wire; from idle it takes the state word to "cycle" in one step,
// sends its frame (up to nine tries), gives the word back and sleeps 8 s (15 s on a slow link).
// It ends when nine tries of one cycle fail, when the transport raises, or when asked to stop;
// its last act marks the library's KeepAliveHandle ended.
#pragma once

#include <mutex>
#include <thread>

#include "protocol/librarystate.h"

namespace corvane::protocol {

inline constexpr int kKeepAliveTries = 9;

class KeepAliveThread {
public:
    explicit KeepAliveThread(LibraryState& library);
    ~KeepAliveThread();
    KeepAliveThread(const KeepAliveThread&) = delete;
    KeepAliveThread& operator=(const KeepAliveThread&) = delete;

    // Ends a thread still running from before, then starts a new one with a fresh handle.
    void Start();
    // After it returns the thread sends nothing more, even when it has not ended yet.
    void RequestStop();
    // Requests the stop and waits for the thread to end. Idempotent.
    void Stop();

private:
    void Run();
    // One cycle with the word at "cycle"; false when the thread must end.
    bool Cycle();
    // One try; false when it failed. `stopped` is set when a stop was requested before the send.
    bool Try(bool& stopped);

    LibraryState& library_;
    // Held by a try from its stop check through its send, and by RequestStop after raising the
    // stop, so a frame is either on its way before the stop or never sent.
    std::mutex sendMutex_;
    std::thread thread_;
};

}  // namespace corvane::protocol
