// Test doubles for the M350 library: a scripted line in place of the transport, and a clock whose
// pauses return at once except the keep-alive interval, which waits until the test lets it pass.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/platform/clock.h"
#include "protocol/commslayer.h"
#include "protocol/modem.h"
#include "protocol/qorm350/keepalive.h"
#include "protocol/qorm350/m350library.h"
#include "protocol/textframe.h"

namespace corvane::protocol::m350::testing {

using namespace std::chrono_literals;

// A line whose far end answers each written frame through `answer` (given the frame's text), or
// with chunks queued by Arrive. A read takes at most one chunk. Thread-safe, as the keep-alive
// thread writes too.
class ScriptedLine final : public ICommsLayer {
public:
    std::function<std::string(const std::string& text)> answer;
    int32_t connectResult = 0;
    // When set, every write delivers only this many bytes.
    int32_t writeLimit = -1;
    // A write of a frame with this text raises, as an unbound transport entry point does.
    std::string raiseOnText;

    void Arrive(std::string chunk) {
        std::lock_guard lock(mutex_);
        chunks_.push_back(std::move(chunk));
    }

    // The texts of the frames written, in order.
    std::vector<std::string> Texts() const {
        std::lock_guard lock(mutex_);
        return texts_;
    }
    std::vector<std::string> Writes() const {
        std::lock_guard lock(mutex_);
        return writes_;
    }
    std::vector<std::string> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    int Count(const std::string& call) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& c : calls_) {
            n += c == call ? 1 : 0;
        }
        return n;
    }

    int32_t Connect(const char*, int32_t, uint8_t, int32_t mode) override {
        Log("Connect " + std::to_string(mode));
        return connectResult;
    }
    bool Disconnect() override {
        Log("Disconnect");
        return true;
    }
    int32_t Write(const void* data, int32_t length, int32_t, uint8_t) override {
        std::string bytes(static_cast<const char*>(data), static_cast<std::size_t>(length));
        std::function<std::string(const std::string&)> respond;
        std::string text;
        {
            std::lock_guard lock(mutex_);
            calls_.push_back("Write");
            writes_.push_back(bytes);
            if (bytes.size() >= 4 && bytes.front() == kStx && bytes.back() == kEtx) {
                text = bytes.substr(1, bytes.size() - 4);
                texts_.push_back(text);
                if (!raiseOnText.empty() && text == raiseOnText) {
                    throw std::runtime_error(
                        "Function pointer to Write in COMMS.DLL does not exist");
                }
            }
            respond = answer;
        }
        const int32_t written = writeLimit >= 0 && writeLimit < length ? writeLimit : length;
        if (respond && written == length && !text.empty()) {
            std::string reply = respond(text);
            if (!reply.empty()) {
                Arrive(std::move(reply));
            }
        }
        return written;
    }
    // The most bytes asked for by each read.
    std::vector<int32_t> Asked() const {
        std::lock_guard lock(mutex_);
        return asked_;
    }

    int32_t Read(void* buffer, int32_t max, int32_t* count) override {
        std::lock_guard lock(mutex_);
        calls_.push_back("Read");
        asked_.push_back(max);
        *count = 0;
        if (!chunks_.empty() && max > 0) {
            std::string& chunk = chunks_.front();
            const auto n = std::min<std::size_t>(chunk.size(), static_cast<std::size_t>(max));
            std::memcpy(buffer, chunk.data(), n);
            chunk.erase(0, n);
            if (chunk.empty()) {
                chunks_.pop_front();
            }
            *count = static_cast<int32_t>(n);
        }
        return *count;
    }
    void Purge() override {
        std::lock_guard lock(mutex_);
        calls_.push_back("Purge");
        chunks_.clear();
    }
    int32_t WaitForRXCHAR(int32_t, int32_t, int32_t timeout) override {
        std::lock_guard lock(mutex_);
        calls_.push_back("WaitForRXCHAR " + std::to_string(timeout));
        return chunks_.empty() ? 0 : 1;
    }
    int32_t WaitForSTXCHAR(int32_t, int32_t, int32_t) override { return 0; }
    bool SetCommTimeouts(CommTimeouts t) override {
        Log("SetCommTimeouts " + std::to_string(t.readInterval) + " " +
            std::to_string(t.readPerByte) + " " + std::to_string(t.readConstant) + " " +
            std::to_string(t.writePerByte) + " " + std::to_string(t.writeConstant));
        return true;
    }
    int32_t GetPortHandle(intptr_t* handle) override {
        *handle = -1;
        return 0;
    }
    void ReadModemResponse(char*, int32_t* count, int32_t) override { *count = 0; }
    void ReadVelaSeriesPanelResponse(uint8_t*, int32_t* count, int32_t) override { *count = 0; }

private:
    void Log(std::string call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }

    mutable std::mutex mutex_;
    std::deque<std::string> chunks_;
    std::vector<std::string> writes_;
    std::vector<std::string> texts_;
    std::vector<std::string> calls_;
    std::vector<int32_t> asked_;
};

// Pauses return at once and advance `Manual()`, except the keep-alive interval: that one waits
// until the test lets an interval pass (or the thread is asked to end).
class KeepAliveTestClock final : public platform::Clock {
public:
    KeepAliveTestClock() : manual_(ownManual_) {}
    // On another manual clock, shared with a simulated panel.
    explicit KeepAliveTestClock(platform::ManualClock& manual) : manual_(manual) {}

    TimePoint Now() const override { return manual_.Now(); }
    std::chrono::system_clock::time_point WallNow() const override { return manual_.WallNow(); }

    bool Pause(platform::Milliseconds duration,
               const platform::Interrupt* interrupt = nullptr) override {
        if (duration != kKeepAliveInterval) {
            return manual_.Pause(duration, interrupt);
        }
        std::unique_lock lock(mutex_);
        ++intervalsEntered_;
        changed_.notify_all();
        // The interrupt has no hook of its own to wake this wait, so it is looked at often.
        while (released_ == 0) {
            if (interrupt != nullptr && interrupt->Raised()) {
                return false;
            }
            changed_.wait_for(lock, 1ms);
        }
        --released_;
        return true;
    }

    // Lets the next keep-alive interval pass.
    void PassInterval() {
        std::lock_guard lock(mutex_);
        ++released_;
        changed_.notify_all();
    }

    // Waits (bounded) until the keep-alive thread has entered its n-th interval.
    bool AwaitInterval(int n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return intervalsEntered_ >= n; });
    }

    platform::ManualClock& Manual() { return manual_; }
    std::vector<platform::Milliseconds> Pauses() const { return manual_.Pauses(); }
    void ClearPauses() { manual_.ClearPauses(); }

private:
    platform::ManualClock ownManual_;
    platform::ManualClock& manual_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int released_ = 0;
    int intervalsEntered_ = 0;
};

// Waits (bounded) until the library's keep-alive thread has ended.
inline bool AwaitKeepAliveEnd(M350Library& library) {
    for (int i = 0; i < 10000 && library.KeepAliveRunning(); ++i) {
        std::this_thread::yield();
        std::this_thread::sleep_for(1ms);
    }
    return !library.KeepAliveRunning();
}

// A library on scripted lines: `line` is the main transport, `modemLine` the modem's own.
class M350Fixture : public ::testing::Test {
protected:
    M350Fixture() {
        auto main = std::make_unique<ScriptedLine>();
        auto modem = std::make_unique<ScriptedLine>();
        line = main.get();
        modemLine = modem.get();
        library = std::make_unique<M350Library>(
            std::move(main), std::make_unique<CModem>(std::move(modem), clock), clock);
    }

    KeepAliveTestClock clock;  // declared first: outlives the library and its thread
    ScriptedLine* line = nullptr;
    ScriptedLine* modemLine = nullptr;
    std::unique_ptr<M350Library> library;
};

inline const std::string kAckText(1, kAck);
inline const std::string kNakText(1, '\x15');

}  // namespace corvane::protocol::m350::testing
