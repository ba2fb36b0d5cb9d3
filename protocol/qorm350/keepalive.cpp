/*
 * Keeps an open connection alive from its own thread. RunKeepAlive pauses, takes the wire through
 * BeginKeepAliveCycle, lets KeepAliveExchange make its tries and gives the wire back with the
 * state the cycle leaves. Each cycle that was begun must be ended, after a throw as well, or later
 * claims would find it running and fail.
 */
#include "protocol/qorm350/keepalive.h"

#include "protocol/qorm350/textexchange.h"
#include "protocol/textframe.h"

namespace corvane::protocol::m350 {

namespace {

constexpr char kKeepAliveCommand[] = "G01";
constexpr int32_t kReplyWait = 1000;
constexpr platform::Milliseconds kReplyPause{1200};
constexpr int32_t kReplyMax = 25;
constexpr int32_t kReplyLength = 12;
constexpr int32_t kReplyData = 8;

}  // namespace

bool KeepAliveExchange(M350Library& library) {
    ICommsLayer& transport = library.Transport();
    const platform::Interrupt& stop = library.KeepAliveStop();
    for (int attempt = 0; attempt < kKeepAliveTries && !stop.Raised(); ++attempt) {
        if (!SendTextFrame(transport, kKeepAliveCommand)) {
            // A failed send uses up one of the tries.
            continue;
        }
        transport.WaitForRXCHAR(kWaitA, kWaitB, kReplyWait);
        if (!library.Clock().Pause(kReplyPause, &stop)) {
            return false;
        }
        const Reply reply = ReadReply(transport, kReplyMax, kReplyLength);
        if (reply.count == 0) {
            continue;
        }
        // A reply has 12 bytes; when 13 or more came and the first is ACK, the view is moved past
        // it so that the check starts at the frame itself.
        std::string_view text = reply.Text();
        // The panel may still be answering an earlier command with a lone ACK.
        if (reply.count >= kReplyLength + 1 && !text.empty() && text.front() == kAck) {
            text.remove_prefix(1);
        }
        if (VerifyTextFrame(text, kReplyLength, kReplyData) == kTextFrameSound) {
            return true;
        }
    }
    return false;
}

void RunKeepAlive(M350Library& library) {
    const platform::Interrupt& stop = library.KeepAliveStop();
    for (;;) {
        // The pause comes first, so a new connection has the full interval before its first cycle.
        if (!library.Clock().Pause(kKeepAliveInterval, &stop)) {
            return;
        }
        if (!library.BeginKeepAliveCycle()) {
            return;
        }
        bool good = false;
        try {
            good = KeepAliveExchange(library);
        } catch (...) {
            // Ends the cycle before the exception leaves; KeepAliveMain then finds none running
            // and keeps this state.
            library.EndKeepAliveCycle(kStateKeepAliveGaveUp);
            throw;
        }
        if (stop.Raised()) {
            // Asked to end half-way: the cycle is abandoned, not failed.
            library.EndKeepAliveCycle(kStateIdle);
            return;
        }
        library.EndKeepAliveCycle(good ? kStateIdle : kStateKeepAliveGaveUp);
        if (!good) {
            return;
        }
    }
}

}  // namespace corvane::protocol::m350
