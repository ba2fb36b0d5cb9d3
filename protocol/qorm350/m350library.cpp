/*
 * Shares the wire between operations and the keep-alive thread, and starts and ends that thread.
 * Two flags under wireMutex_ do the sharing: TryHoldWire sets operationHolds_ only while no cycle
 * runs, and BeginKeepAliveCycle sets cycleRunning_ only while no operation holds. WireClaim wraps
 * the operation side and polls with a limit, whereas the thread waits on wireFree_ without one.
 */
#include "protocol/qorm350/m350library.h"

#include "protocol/qorm350/keepalive.h"

namespace corvane::protocol::m350 {

namespace {

constexpr platform::Milliseconds kClaimPoll{100};
constexpr int kClaimPolls = 100;

}  // namespace

M350Library::M350Library(std::unique_ptr<ICommsLayer> transport, std::unique_ptr<CModem> modem,
                         platform::Clock& clock)
    : transport_(std::move(transport)), modem_(std::move(modem)), clock_(clock) {
    modem_->SetInterrupt(&connectAbort_);
}

M350Library::~M350Library() {
    // The thread works on this object's members, so it must be joined before they are destroyed.
    StopKeepAlive();
}

bool M350Library::TryHoldWire() {
    std::lock_guard lock(wireMutex_);
    if (cycleRunning_) {
        return false;
    }
    operationHolds_ = true;
    return true;
}

void M350Library::ReleaseWire() {
    {
        std::lock_guard lock(wireMutex_);
        operationHolds_ = false;
    }
    wireFree_.notify_all();
}

bool M350Library::BeginKeepAliveCycle() {
    std::unique_lock lock(wireMutex_);
    // A stop must wake this wait too: StartKeepAlive joins the old thread while its caller holds
    // the wire, and would otherwise never return.
    wireFree_.wait(lock, [this] { return stopRequested_ || !operationHolds_; });
    if (stopRequested_) {
        return false;
    }
    cycleRunning_ = true;
    state_.store(kStateKeepAliveCycle);
    return true;
}

void M350Library::EndKeepAliveCycle(int32_t state) {
    {
        std::lock_guard lock(wireMutex_);
        cycleRunning_ = false;
        state_.store(state);
    }
    wireFree_.notify_all();
}

void M350Library::StartKeepAlive() {
    // Has to come before the lock, because StopKeepAlive takes the same non-recursive mutex.
    StopKeepAlive();
    std::lock_guard lock(threadMutex_);
    __atomic_store_n(&keepAlive_.ended, 0, __ATOMIC_RELEASE);
    __atomic_add_fetch(&keepAlive_.connection, 1u, __ATOMIC_ACQ_REL);
    keepAliveThread_ = std::thread([this] { KeepAliveMain(); });
}

void M350Library::StopKeepAlive() {
    std::lock_guard lock(threadMutex_);
    if (!keepAliveThread_.joinable()) {
        return;
    }
    {
        // Set under wireMutex_, so a thread between testing its wait condition and falling asleep
        // cannot miss the stop.
        std::lock_guard wire(wireMutex_);
        stopRequested_ = true;
    }
    keepAliveStop_.Raise();
    wireFree_.notify_all();
    keepAliveThread_.join();
    // Reset only after the join; the old thread might otherwise miss the stop, and the next one
    // would end at once if it stayed raised.
    keepAliveStop_.Clear();
    std::lock_guard wire(wireMutex_);
    stopRequested_ = false;
}

// `ended` is also 0 before the first start, so the connection count has to be non-zero as well.
bool M350Library::KeepAliveRunning() const {
    return __atomic_load_n(&keepAlive_.ended, __ATOMIC_ACQUIRE) == 0 &&
           __atomic_load_n(&keepAlive_.connection, __ATOMIC_ACQUIRE) != 0;
}

void M350Library::KeepAliveMain() {
    try {
        RunKeepAlive(*this);
    } catch (...) {
        // A transport that fails under the thread ends the keep-alive like three failed tries.
        std::lock_guard lock(wireMutex_);
        // A throw inside an exchange has already ended its cycle in RunKeepAlive, and one from the
        // pause between cycles leaves the state word alone.
        if (cycleRunning_) {
            cycleRunning_ = false;
            state_.store(kStateKeepAliveGaveUp);
        }
    }
    wireFree_.notify_all();
    __atomic_store_n(&keepAlive_.ended, 1, __ATOMIC_RELEASE);
}

void M350Library::ClearLastError() {
    errors_.Clear();
}

void M350Library::SetLastError(std::string text) {
    errors_.Keep(text);
}

std::string M350Library::LastError() const {
    return errors_.Current();
}

WireClaim::WireClaim(M350Library& library) : library_(library) {
    // Up to 101 attempts with 100 pauses between them, about 10 s; the last pause is still
    // followed by an attempt.
    for (int polls = 0;;) {
        if (library_.TryHoldWire()) {
            held_ = true;
            return;
        }
        // A keep-alive cycle is running.
        if (polls == kClaimPolls) {
            return;
        }
        library_.Clock().Pause(kClaimPoll);
        ++polls;
        if (library_.ConnectionState() == kStateKeepAliveGaveUp) {
            return;
        }
    }
}

WireClaim::~WireClaim() {
    if (held_) {
        library_.ReleaseWire();
    }
}

}  // namespace corvane::protocol::m350
