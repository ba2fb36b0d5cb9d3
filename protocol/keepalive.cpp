/*
 * Sends a small frame to the panel at intervals from a background thread and expects an accepted
 * acknowledgement each time. Run waits for its turn on the wire, Cycle repeats Try until one is
 * answered, and the stop flag in the shared library state ends waits and pauses early.
 */
#include "protocol/keepalive.h"

#include <array>

#include "protocol/panelexchange.h"
#include "protocol/panelframe.h"

namespace corvane::protocol {

namespace {

using platform::Milliseconds;

constexpr uint8_t kKeepAlivePayload[] = {kKindCommand, 0x01, 0x00, 0x03, 'D', 0x01, 'K'};
constexpr int32_t kReplyLimit = 9;
constexpr Milliseconds kInterval{8000};
constexpr Milliseconds kSlowLinkInterval{15000};
constexpr Milliseconds kModemReplyPause{1200};

}  // namespace

KeepAliveThread::KeepAliveThread(LibraryState& library) : library_(library) {}

KeepAliveThread::~KeepAliveThread() {
    Stop();
}

void KeepAliveThread::Start() {
    // Assigning over a running std::thread would terminate the process. Stop also raises the stop
    // flag, so the flag is cleared only afterwards.
    Stop();
    library_.ClearKeepAliveStop();
    // Marked here, before the handle is handed out, so the watchdog never reads the last
    // connection's "ended" as this one's.
    library_.MarkKeepAliveStarted();
    thread_ = std::thread(&KeepAliveThread::Run, this);
}

void KeepAliveThread::RequestStop() {
    library_.RequestKeepAliveStop();
    // The empty lock waits out a send in progress; a later try sees the raised flag.
    std::lock_guard barrier(sendMutex_);
}

void KeepAliveThread::Stop() {
    RequestStop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void KeepAliveThread::Run() {
    try {
        while (library_.WaitForKeepAliveTurn()) {
            if (!Cycle()) {
                break;
            }
            const Milliseconds interval = library_.Link().slow ? kSlowLinkInterval : kInterval;
            if (!library_.Clock().Pause(interval, &library_.KeepAliveStop())) {
                break;
            }
        }
    } catch (...) {
        // A transport error ends the thread like a lost panel.
    }
    // Every exit arrives here. A failed cycle still holds the state word, so it is given back
    // before the end is marked.
    library_.EndKeepAliveCycle();
    library_.MarkKeepAliveEnded();
}

bool KeepAliveThread::Cycle() {
    library_.Transport().Purge();
    for (int attempt = 0; attempt < kKeepAliveTries; ++attempt) {
        bool stopped = false;
        const bool answered = Try(stopped);
        if (stopped) {
            return false;
        }
        if (answered) {
            library_.EndKeepAliveCycle();
            return true;
        }
    }
    return false;
}

bool KeepAliveThread::Try(bool& stopped) {
    {
        // The lock ends before the reply is awaited, so RequestStop never waits for a slow panel.
        std::lock_guard lock(sendMutex_);
        if (library_.KeepAliveStop().Raised()) {
            stopped = true;
            return false;
        }
        if (!SendPayload(library_, kKeepAlivePayload, sizeof kKeepAlivePayload)) {
            return false;
        }
    }
    std::array<uint8_t, kReplyLimit + 1> reply{};
    if (library_.IsM360()) {
        library_.Transport().WaitForSTXCHAR(100, 50, library_.ReplyTimeoutMs());
        if (!library_.Link().direct &&
            !library_.Clock().Pause(kModemReplyPause, &library_.KeepAliveStop())) {
            stopped = true;
            return false;
        }
    }
    const int32_t count = ReadPanelReply(library_, reply.data(), kReplyLimit);
    return IsAcceptedAck(reply.data(), count);
}

}  // namespace corvane::protocol
