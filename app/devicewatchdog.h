// Watches the keep-alive thread of the open panel link from a thread of its own and reports once
// when it has ended. It never touches the window: the report is a callback on the watching
// thread, which the window turns into a disconnection on its own thread. Each watch has a number,
// so a report that arrives after the link was closed or replaced can be recognised as stale.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "abi/protocol.h"
#include "common/platform/clock.h"

namespace corvane::app {

inline constexpr platform::Milliseconds kWatchdogPollInterval{500};

class DeviceWatchdog {
public:
    using LostLink = std::function<void(uint64_t watch)>;

    explicit DeviceWatchdog(platform::Clock& clock) : clock_(clock) {}
    ~DeviceWatchdog() { Stop(); }
    DeviceWatchdog(const DeviceWatchdog&) = delete;
    DeviceWatchdog& operator=(const DeviceWatchdog&) = delete;

    // Ends any earlier watch, then polls `keepAlive` at once and every 500 ms. When its thread
    // has ended (or the library has moved on to another connection), `lostLink` runs once on
    // the watching thread with the number of this watch, which is returned. Call on one thread.
    uint64_t Start(const KeepAliveHandle* keepAlive, LostLink lostLink);
    // Ends the watch and waits for its thread; does nothing when none runs.
    void Stop();
    // The number of the running watch, 0 after Stop.
    uint64_t Current() const { return current_.load(); }

private:
    void Watch(const KeepAliveHandle* keepAlive, uint32_t connection, uint64_t watch,
               LostLink lostLink);

    platform::Clock& clock_;
    platform::Interrupt stop_;
    std::thread thread_;
    std::atomic<uint64_t> current_{0};
    uint64_t lastWatch_ = 0;
};

}  // namespace corvane::app
