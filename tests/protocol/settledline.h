// The real transport, with one difference: a read or wait on a line where the simulated panel
// is known to send nothing more ends at once, as its time-out would end it, instead of sitting
// the time-out out in real time. Known means the panel has taken every byte the PC wrote and
// answered, waits for more, and every byte it wrote has reached the PC's side. Until then (or
// when the accounting cannot tell) the call goes to the transport unchanged.
//
// Only for panels that write nothing unasked (no modem front, no boot loader) and send replies
// whole (no bursts or line-rate throttle): a read then gets what it would get had it waited.
#pragma once

#include <sys/ioctl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "abi/commsapi.h"
#include "protocol/commslayer.h"
#include "tests/panelsim/simulator.h"

namespace corvane::protocol::testing {

class SettledLineTransport final : public ICommsLayer {
public:
    SettledLineTransport(std::unique_ptr<ICommsLayer> inner, panelsim::Simulator& panel)
        : inner_(std::move(inner)), panel_(panel) {}

    int32_t Connect(const char* port, int32_t baudRate, uint8_t slowLink, int32_t mode) override {
        const int32_t result = inner_->Connect(port, baudRate, slowLink, mode);
        // Opening the port empties it: what the panel wrote before is gone.
        SetKnownTimeouts({COMMS_DEFAULT_READ_INTERVAL, COMMS_DEFAULT_READ_PER_BYTE,
                          COMMS_DEFAULT_READ_CONSTANT, COMMS_DEFAULT_WRITE_PER_BYTE,
                          COMMS_DEFAULT_WRITE_CONSTANT});
        fromPcBase_ = LoggedBytes(panelsim::Direction::FromPc);
        toPcBase_ = LoggedBytes(panelsim::Direction::ToPc);
        written_ = 0;
        received_ = 0;
        return result;
    }
    bool Disconnect() override { return inner_->Disconnect(); }
    int32_t Write(const void* data, int32_t length, int32_t third, uint8_t fourth) override {
        const int32_t n = inner_->Write(data, length, third, fourth);
        written_ += std::max(n, 0);
        return n;
    }
    int32_t Read(void* buffer, int32_t max, int32_t* count) override {
        int32_t got = 0;
        const int32_t result =
            ReadOnceSettled(max, [&] { return inner_->Read(buffer, max, &got); });
        received_ += std::max(got, 0);
        if (count != nullptr) {
            *count = got;
        }
        return result;
    }
    void ReadVelaSeriesPanelResponse(uint8_t* buffer, int32_t* count, int32_t max) override {
        int32_t got = 0;
        ReadOnceSettled(max, [&] {
            inner_->ReadVelaSeriesPanelResponse(buffer, &got, max);
            return got;
        });
        received_ += std::max(got, 0);
        if (count != nullptr) {
            *count = got;
        }
    }
    void ReadModemResponse(char* buffer, int32_t* count, int32_t max) override {
        int32_t got = 0;
        inner_->ReadModemResponse(buffer, &got, max);
        received_ += std::max(got, 0);
        if (count != nullptr) {
            *count = got;
        }
    }
    void Purge() override {
        received_ += PendingAtPc();
        inner_->Purge();
    }
    int32_t WaitForRXCHAR(int32_t a, int32_t b, int32_t timeout) override {
        return WaitOnceSettled(timeout,
                               [&](int32_t ms) { return inner_->WaitForRXCHAR(a, b, ms); });
    }
    int32_t WaitForSTXCHAR(int32_t a, int32_t b, int32_t timeout) override {
        return WaitOnceSettled(timeout,
                               [&](int32_t ms) { return inner_->WaitForSTXCHAR(a, b, ms); });
    }
    bool SetCommTimeouts(CommTimeouts timeouts) override {
        const bool set = inner_->SetCommTimeouts(timeouts);
        if (set) {
            SetKnownTimeouts(timeouts);
        }
        return set;
    }
    int32_t GetPortHandle(intptr_t* handle) override { return inner_->GetPortHandle(handle); }
    std::string ConnectErrorText() const override { return inner_->ConnectErrorText(); }

private:
    using SteadyClock = std::chrono::steady_clock;
    // The read interval that, with no read totals, makes the port answer at once.
    static constexpr int32_t kSettledReadAtOnce = -1;

    CommTimeouts KnownTimeouts() const {
        std::lock_guard lock(timeoutsMutex_);
        return timeouts_;
    }
    void SetKnownTimeouts(CommTimeouts timeouts) {
        std::lock_guard lock(timeoutsMutex_);
        timeouts_ = timeouts;
    }

    // Whether nothing more can come: the panel has logged every byte the PC wrote, waits, and
    // what it wrote has been read, emptied or waits at the PC's side. Looked at in this order:
    // a panel that waits after it logged the bytes has answered them. A byte lost to the
    // accounting (emptied in transit) leaves it unsettled for good, which only costs time.
    bool Settled() const {
        // A busy panel first, as it costs no copy of the log.
        if (!panel_.Quiet()) {
            return false;
        }
        if (LoggedBytes(panelsim::Direction::FromPc) - fromPcBase_ != written_.load() ||
            !panel_.Quiet()) {
            return false;
        }
        return LoggedBytes(panelsim::Direction::ToPc) - toPcBase_ ==
               received_.load() + PendingAtPc();
    }
    static void Breathe() { std::this_thread::sleep_for(std::chrono::microseconds(200)); }

    template <class Probe>
    int32_t WaitOnceSettled(int32_t timeout, Probe probe) {
        const auto deadline = SteadyClock::now() + std::chrono::milliseconds(std::max(timeout, 0));
        for (;;) {
            if (PendingAtPc() > 0 || Settled() || SteadyClock::now() >= deadline) {
                return probe(0);
            }
            // A short look at the port itself: it wakes when bytes come. A closed port answers
            // at once, as it would have.
            const int32_t looked = probe(1);
            if (looked < 0) {
                return looked;
            }
            if (looked == 0) {
                Breathe();  // a hung-up line answers at once too
            }
        }
    }

    template <class DoRead>
    int32_t ReadOnceSettled(int32_t max, DoRead read) {
        const CommTimeouts timeouts = KnownTimeouts();
        const bool hasTotal = timeouts.readPerByte > 0 || timeouts.readConstant > 0;
        if (!hasTotal) {
            return read();
        }
        const auto deadline =
            SteadyClock::now() +
            std::chrono::milliseconds(int64_t{timeouts.readPerByte} * max + timeouts.readConstant);
        while (!Settled()) {
            // Bytes enough for the whole read: it ends at once on its own.
            if (PendingAtPc() >= max || SteadyClock::now() >= deadline) {
                return read();
            }
            Breathe();
        }
        // All that will come is there: a read that answers at once gets what the timed one gets.
        CommTimeouts atOnce = timeouts;
        atOnce.readInterval = kSettledReadAtOnce;
        atOnce.readPerByte = 0;
        atOnce.readConstant = 0;
        inner_->SetCommTimeouts(atOnce);
        const int32_t result = read();
        inner_->SetCommTimeouts(timeouts);
        return result;
    }

    int64_t LoggedBytes(panelsim::Direction direction) const {
        return static_cast<int64_t>(panel_.Log().Bytes(direction).size());
    }
    int64_t PendingAtPc() const {
        intptr_t handle = -1;
        int pending = 0;
        try {
            if (inner_->GetPortHandle(&handle) == 0 || handle < 0 ||
                ioctl(static_cast<int>(handle), FIONREAD, &pending) != 0) {
                return 0;
            }
        } catch (const std::exception&) {
            return 0;  // the transport is not loaded: nothing waits
        }
        return pending;
    }

    std::unique_ptr<ICommsLayer> inner_;
    panelsim::Simulator& panel_;
    mutable std::mutex timeoutsMutex_;
    CommTimeouts timeouts_;
    std::atomic<int64_t> fromPcBase_{0};
    std::atomic<int64_t> toPcBase_{0};
    std::atomic<int64_t> written_{0};
    std::atomic<int64_t> received_{0};
};

}  // namespace corvane::protocol::testing
