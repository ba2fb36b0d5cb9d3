// One simulated panel on its own pseudo-terminal and thread: the panel of its state's model
// (framed protocol for the V family and the M360, text protocol for the M350), optionally behind a
// Hayes modem, with fault injection, a wire-rate throttle and a byte log of both directions.
//
// Start() opens the pseudo-terminal and starts the thread; DevicePath() is the port the PC opens.
// Stop() (also the destructor) ends the thread and closes every descriptor. All other members may
// be called from any thread while the simulator runs.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/platform/clock.h"
#include "tests/panelsim/bytelog.h"
#include "tests/panelsim/faultplan.h"
#include "tests/panelsim/framecodec.h"
#include "tests/panelsim/hayesmodem.h"
#include "tests/panelsim/panelstate.h"
#include "tests/panelsim/peer.h"
#include "tests/panelsim/pseudoterminal.h"

namespace corvane::panelsim {

struct SimulatorOptions {
    PanelState state = MakePanelState(PanelModel::V90);
    // A Hayes modem in front of the panel. An M350 always has one: its PC side only dials.
    bool modem = false;
    ModemSettings modemSettings;
    // Bits per second of the simulated line (10 bits a byte), 0 for no limit. Both directions
    // take their line time: what the PC wrote reaches the panel late, replies leave paced, each
    // slice of about 10 ms reaching the PC once its last byte has crossed, by the line's own clock:
    // a late wake-up hands over every byte due, so lateness does not add up over a reply.
    int baudRate = 0;
    // Pauses (delays, line time) and time-outs go through this clock; null for the system clock.
    platform::Clock* clock = nullptr;
    // Replies leave in bursts of this many bytes with a silent gap between them, as a USB serial
    // adapter passes them on or a stalled sender lets them out; 0 bytes: no bursts. The gap is
    // real time whatever the clock, since the PC's port times it in real time.
    std::size_t burstBytes = 0;
    std::chrono::milliseconds burstGap{0};
};

class Simulator {
public:
    explicit Simulator(SimulatorOptions options);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    void Start();
    void Stop();

    const std::string& DevicePath() const;

    // Runs `action` on the panel's state under the simulator's lock.
    template <typename Action>
    auto WithState(Action&& action) {
        std::lock_guard lock(stateMutex_);
        return action(state_);
    }
    PanelState StateCopy() const;

    // Waits (in real time, as the line is real) until `ready` holds for the state, checked after
    // every exchange; false when `timeout` passed first.
    bool WaitFor(const std::function<bool(const PanelState&)>& ready,
                 std::chrono::milliseconds timeout);

    FaultPlan& Faults() { return faults_; }
    ByteLog& Log() { return log_; }
    // The requests the PC wrote, decoded (framed protocol only).
    std::vector<Frame> FramesFromPc() const;
    bool LineDropped() const { return dropped_; }
    // True when it keeps its own time (the system clock) rather than a clock the test moves on.
    bool OnItsOwnClock() const { return options_.clock == nullptr; }
    // Bytes the simulator wrote that wait on the PC's side to be read, those still on their way
    // included. Not while the line drops.
    int PendingForPc() const;
    // True while the panel has nothing left to do: it has taken every byte the PC wrote, and
    // answered, and waits for more. A test in simulated time lets its pauses end there.
    bool Quiet() const;
    // True while the panel (or its modem) runs a time-out of its own, on which it may yet act
    // with no byte from the PC.
    bool AwaitsTime() const;
    // Waits in real time until Quiet() has held for `window`, as it must before a test's clock
    // moves on past a pause: on a line the bytes written before a pause reach the panel before
    // the pause's time passes, and a modem judges its escape guard times by when they came.
    // False when `timeout` passed first.
    bool WaitUntilQuiet(std::chrono::milliseconds window, std::chrono::milliseconds timeout) const;

private:
    class Recorder;

    void Run();
    void Perform(Recorder& recorder);
    void WriteToLine(std::span<const uint8_t> bytes);
    // Writes all of `bytes` to the PC's side; false when the line closed or the simulator stops.
    bool WriteWhole(std::span<const uint8_t> bytes);
    // The line's own clock: bytes leave back to back from `lineStart_`, each at the time its last
    // bit has crossed, however late the simulator woke. A reply to what just came follows the
    // request's last byte, as on a wire, where the panel's host has no turn to wait. The line is
    // in use from now only when it has gone idle.
    void StartLineUse();
    // Puts `bytes` from the PC on the line and waits until their last one has reached the panel.
    void TakeLineTime(std::size_t bytes);
    // The line stays silent for `duration` after what it already carries.
    void KeepLineSilent(std::chrono::milliseconds duration);
    // When the first `bytes` since `lineStart_` have crossed.
    platform::Clock::TimePoint CrossedAt(std::size_t bytes) const;
    platform::Clock::TimePoint LineFreeAt() const;
    // Bytes since `lineStart_` whose last bit has crossed by `now`.
    std::size_t BytesCrossedBy(platform::Clock::TimePoint now) const;
    // Waits until `due`, never returning before it.
    void WaitForLine(platform::Clock::TimePoint due);

    platform::Clock& clock_;
    SimulatorOptions options_;
    mutable std::mutex stateMutex_;
    std::condition_variable changed_;
    PanelState& state_;
    FaultPlan faults_;
    ByteLog log_;
    std::unique_ptr<Peer> panel_;
    std::unique_ptr<HayesModem> modem_;
    Peer* front_ = nullptr;
    std::unique_ptr<PseudoTerminal> pty_;
    int wake_[2] = {-1, -1};
    platform::Interrupt stopping_;
    std::atomic<bool> dropped_{false};
    std::atomic<bool> waiting_{false};  // in the poll for the PC's bytes
    std::thread thread_;
    platform::Clock::TimePoint lineStart_{};
    std::size_t lineBytes_ = 0;  // bytes on the line since lineStart_
};

}  // namespace corvane::panelsim
