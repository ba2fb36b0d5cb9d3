#include "protocol/qorm355/m355session.h"

#include "protocol/textframe.h"

namespace corvane::protocol::m355 {

namespace {

constexpr int32_t kFrameWriteThird = 50;
// Bytes asked of the transport per read; a reply is never longer than a few dozen.

}  // namespace

M355Session::M355Session(std::unique_ptr<ICommsLayer> transport, platform::Clock& clock)
    : transport_(std::move(transport)), clock_(clock) {}

M355Session::~M355Session() {
    StopKeepAlive();
}

bool M355Session::SendOnly(std::string_view request) {
    std::lock_guard lock(wire_);
    const std::string frame = BuildTextFrame(request);
    const auto length = static_cast<int32_t>(frame.size());
    return transport_->Write(frame.data(), length, kFrameWriteThird, 0) == length;
}

std::optional<Reply> M355Session::Exchange(std::string_view request) {
    std::lock_guard lock(wire_);
    // A late reply to an earlier try must not be taken for this one.
    transport_->Purge();
    const std::string frame = BuildTextFrame(request);
    const auto length = static_cast<int32_t>(frame.size());
    if (transport_->Write(frame.data(), length, kFrameWriteThird, 0) != length) {
        return std::nullopt;
    }
    return ReadReply();
}

std::optional<Reply> M355Session::ReadReply() {
    ReplyReader reader;
    int32_t wait = timeouts_.firstByteMs;
    for (;;) {
        if (transport_->WaitForRXCHAR(0, 0, wait) <= 0) {
            return std::nullopt;
        }
        // One byte at a time, so bytes after the reply stay on the line.
        char byte = 0;
        int32_t count = 0;
        transport_->Read(&byte, 1, &count);
        if (count <= 0) {
            return std::nullopt;
        }
        if (auto reply = reader.Feed(std::string_view(&byte, 1))) {
            return reply;
        }
        wait = timeouts_.gapMs;
    }
}

void M355Session::StartKeepAlive() {
    StopKeepAlive();
    std::lock_guard lock(threadMutex_);
    cyclesAllowed_.store(false);
    __atomic_store_n(&keepAlive_.ended, 0, __ATOMIC_RELEASE);
    __atomic_add_fetch(&keepAlive_.connection, 1u, __ATOMIC_ACQ_REL);
    keepAliveThread_ = std::thread([this] { KeepAliveMain(); });
}

void M355Session::StopKeepAlive() {
    std::lock_guard lock(threadMutex_);
    if (!keepAliveThread_.joinable()) {
        return;
    }
    keepAliveStop_.Raise();
    keepAliveThread_.join();
    keepAliveStop_.Clear();
}

bool M355Session::KeepAliveRunning() const {
    return KeepAliveHandleEnded(&keepAlive_) == 0 && KeepAliveHandleConnection(&keepAlive_) != 0;
}

bool M355Session::KeepAliveCycle() {
    for (int attempt = 0; attempt < kKeepAliveTries; ++attempt) {
        if (keepAliveStop_.Raised()) {
            return true;
        }
        const auto reply = Exchange(kKeepAlive);
        if (reply && reply->kind == Reply::Kind::Ack) {
            return true;
        }
        if (!clock_.Pause(kRetryPause, &keepAliveStop_)) {
            return true;
        }
    }
    return false;
}

void M355Session::KeepAliveMain() {
    try {
        while (clock_.Pause(kKeepAliveInterval, &keepAliveStop_)) {
            if (cyclesAllowed_.load() && !KeepAliveCycle()) {
                break;
            }
        }
    } catch (...) {
        // A transport that fails under the thread ends the keep-alive like a cycle that failed.
    }
    __atomic_store_n(&keepAlive_.ended, 1, __ATOMIC_RELEASE);
}

}  // namespace corvane::protocol::m355
