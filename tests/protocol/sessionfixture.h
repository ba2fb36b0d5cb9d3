// A protocol library in the test's own process, talking through the real transport module to the
// panel simulator on a pseudo-terminal. Pauses go through a GatedClock: they return at once and
// are recorded, except the keep-alive thread's sleep between cycles, which blocks until the test
// lets one cycle more run or the thread is stopped. So a test knows when keep-alive talks.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/platform/clock.h"
#include "protocol/kestocommswrapper.h"
#include "protocol/librarystate.h"
#include "protocol/modem.h"
#include "protocol/panelconnection.h"
#include "settledline.h"
#include "tests/panelsim/panelsimfixture.h"

namespace corvane::protocol::testing {

using platform::Milliseconds;

class GatedClock final : public platform::Clock {
public:
    explicit GatedClock(platform::ManualClock& inner) : inner_(inner) {}

    // Called before every pause with its length (as another thread would act meanwhile).
    std::function<void(Milliseconds)> onPause;

    // Pauses of 8 s or more that wait on this interrupt are gated.
    void Gate(const platform::Interrupt* interrupt) { gate_ = interrupt; }

    TimePoint Now() const override { return inner_.Now(); }
    std::chrono::system_clock::time_point WallNow() const override { return inner_.WallNow(); }

    bool Pause(Milliseconds duration, const platform::Interrupt* interrupt) override {
        if (onPause) {
            onPause(duration);
        }
        {
            std::lock_guard lock(mutex_);
            pauses_.push_back(duration);
        }
        if (interrupt != nullptr && interrupt == gate_ && duration >= Milliseconds(8000)) {
            std::unique_lock lock(mutex_);
            ++gated_;
            changed_.notify_all();
            // The interrupt has its own condition, so look at it in short turns.
            while (released_ == 0 && !interrupt->Raised()) {
                changed_.wait_for(lock, std::chrono::milliseconds(2));
            }
            if (released_ > 0 && !interrupt->Raised()) {
                --released_;
                return true;
            }
            return false;
        }
        return inner_.Pause(duration, interrupt);
    }

    int GatedPauses() const {
        std::lock_guard lock(mutex_);
        return gated_;
    }
    // Waits until `count` gated pauses have begun; false after a generous bound.
    bool WaitForGatedPauses(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return gated_ >= count; });
    }
    // Lets the gated sleeper go on once.
    void Release() {
        std::lock_guard lock(mutex_);
        ++released_;
    }

    std::vector<Milliseconds> Pauses() const {
        std::lock_guard lock(mutex_);
        return pauses_;
    }
    void ClearPauses() {
        std::lock_guard lock(mutex_);
        pauses_.clear();
    }

private:
    platform::ManualClock& inner_;
    const platform::Interrupt* gate_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Milliseconds> pauses_;
    int gated_ = 0;  // gated pauses begun
    int released_ = 0;
};

// `port` must outlive the connect.
inline PanelConnectionParams DirectLink(const char* port, bool slow = false) {
    PanelConnectionParams params{};
    params.directLink = 1;
    params.slowLink = slow ? 1 : 0;
    params.port = port;
    params.baudRate = 19200;
    return params;
}

class SessionTest : public panelsim::PanelSimulatorTest {
protected:
    static constexpr const char* kDownload = "1234";
    // Four digits: an M360 holds no longer installer code.
    static constexpr const char* kInstaller = "5678";

    // Starts a panel of `model` that knows the test's codes, and a library of `variant`.
    void Start(const ProtocolVariant& variant, panelsim::PanelModel model) {
        Start(variant, model, PlainOptions());
    }
    void Start(const ProtocolVariant& variant, panelsim::PanelModel model,
               panelsim::SimulatorOptions options) {
        options.state = FactoryState(model);
        options.clock = &ManualTime();
        SetPanelCodes(options.state, {kDownload, kInstaller});
        StartSimulator(std::move(options));
        auto modem = std::make_unique<CModem>(std::make_unique<CKESTOComms_Wrapper>(), clock_);
        std::unique_ptr<ICommsLayer> transport = std::make_unique<CKESTOComms_Wrapper>();
        if (silentPanelEndsWaits_) {
            transport = std::make_unique<SettledLineTransport>(std::move(transport), Sim());
        }
        library_ =
            std::make_unique<LibraryState>(variant, std::move(transport), std::move(modem), clock_);
        clock_.Gate(&library_->KeepAliveStop());
        connection_ = std::make_unique<PanelConnection>(*library_);
    }

    // Options with nothing chosen, made once: their default state reads the reference images, the
    // dearest part of a start. Each caller gets a copy.
    static panelsim::SimulatorOptions PlainOptions() {
        static const panelsim::SimulatorOptions plain;
        return plain;
    }
    // The factory state of `model`, made once for the same reason.
    static const panelsim::PanelState& FactoryState(panelsim::PanelModel model) {
        static std::mutex mutex;
        static std::map<panelsim::PanelModel, panelsim::PanelState> states;
        std::lock_guard lock(mutex);
        auto found = states.find(model);
        if (found == states.end()) {
            found = states.emplace(model, panelsim::MakePanelState(model)).first;
        }
        return found->second;
    }

    void TearDown() override {
        connection_.reset();
        if (library_) {
            try {
                library_->Transport().Disconnect();
            } catch (const std::exception&) {
                // already closed by the test
            }
        }
        library_.reset();
        PanelSimulatorTest::TearDown();
    }

    // Connects on a direct link (cloud when `slow`) and logs in; the keep-alive thread waits.
    void Open(bool slow = false) {
        const PanelConnectionParams params = DirectLink(DevicePath().c_str(), slow);
        ASSERT_EQ(connection_->Connect(&params), PANEL_CONNECT_OK) << library_->LastError();
        ASSERT_EQ(connection_->Authenticate(kDownload, kInstaller, &handle_), PANEL_AUTH_ACCEPTED);
    }

    // Starts the keep-alive cycles and waits until the first one is over and the thread sleeps.
    void LetKeepAliveRunOnce() {
        const int before = clock_.GatedPauses();
        connection_->ConnectedToPanel();
        ASSERT_TRUE(clock_.WaitForGatedPauses(before + 1));
    }

    // Shorter read time-outs than a real line's, so a silent panel costs a fraction of a second
    // of real time. They still leave a loaded host (a sanitizer build on a busy machine) ample
    // time to answer: a reply that comes after its time-out would be taken for the answer to
    // the next request, which no test means to exercise.
    void ShortenTimeouts() {
        library_->Transport().SetCommTimeouts({kShortByteGapMs, 0, kShortReplyTimeoutMs, 10, 1000});
        library_->SetReplyTimeoutMs(kShortReplyTimeoutMs);
    }
    static constexpr int32_t kShortReplyTimeoutMs = 500;
    static constexpr int32_t kShortByteGapMs = 50;

    // Waits, in real time as the line is real, until the simulator has decoded `count` frames
    // from the PC; false after a generous bound.
    bool WaitForFramesFromPc(std::size_t count) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (FramesFromPc().size() < count) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::yield();
        }
        return true;
    }

    int FramesWith(uint8_t group, int sub = -1) const {
        int count = 0;
        for (const auto& frame : FramesFromPc()) {
            count += frame.DataAt(0) == group && (sub < 0 || frame.DataAt(2) == sub) ? 1 : 0;
        }
        return count;
    }

    // Set before Start by tests whose panel only answers, whole: a read or wait then ends as
    // soon as the panel is known to send nothing more (see SettledLineTransport), so silence and
    // short replies cost no real time-out.
    bool silentPanelEndsWaits_ = false;
    GatedClock clock_{ManualTime()};
    std::unique_ptr<LibraryState> library_;
    std::unique_ptr<PanelConnection> connection_;
    KeepAliveHandle* handle_ = nullptr;
};

}  // namespace corvane::protocol::testing
