/*
 * Runs one polling thread per watch; Start ends the earlier one and launches Watch, which stops on
 * the interrupt or after one report.
 */
#include "app/devicewatchdog.h"

#include <utility>

namespace corvane::app {

uint64_t DeviceWatchdog::Start(const KeepAliveHandle* keepAlive, LostLink lostLink) {
    Stop();
    // Stop has just raised the interrupt; left raised, it would end the new thread at once.
    stop_.Clear();
    const uint64_t watch = ++lastWatch_;
    current_.store(watch);
    // Read before the thread starts, so a change of connection before its first poll is noticed.
    const uint32_t connection = KeepAliveHandleConnection(keepAlive);
    thread_ = std::thread([this, keepAlive, connection, watch, lostLink = std::move(lostLink)] {
        Watch(keepAlive, connection, watch, lostLink);
    });
    return watch;
}

void DeviceWatchdog::Stop() {
    current_.store(0);
    stop_.Raise();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void DeviceWatchdog::Watch(const KeepAliveHandle* keepAlive, uint32_t connection, uint64_t watch,
                           LostLink lostLink) {
    while (!stop_.Raised()) {
        if (KeepAliveHandleEnded(keepAlive) != 0 ||
            KeepAliveHandleConnection(keepAlive) != connection) {
            lostLink(watch);
            return;
        }
        clock_.Pause(kWatchdogPollInterval, &stop_);
    }
}

}  // namespace corvane::app
