#include "tests/panelsim/simulator.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <variant>

#include "tests/panelsim/framepanel.h"
#include "tests/panelsim/m355panel.h"
#include "tests/panelsim/textpanel.h"

namespace corvane::panelsim {

namespace {

constexpr int kTickMillis = 20;
constexpr long long kBitsPerByte = 10;  // start bit, 8 data bits, stop bit
constexpr long long kBitNanosPerSecond = kBitsPerByte * 1'000'000'000;

// The wire time of `bytes` at `baud`, rounded up to the nanosecond, split so that a long busy
// line cannot overflow.
std::chrono::nanoseconds WireTime(std::size_t bytes, int baud) {
    const auto count = static_cast<long long>(bytes);
    const long long whole = count / baud;
    const long long rest = count % baud;
    return std::chrono::nanoseconds(whole * kBitNanosPerSecond +
                                    (rest * kBitNanosPerSecond + baud - 1) / baud);
}

}  // namespace

// Collects what the panel wants done while the state lock is held; the simulator carries it out
// after releasing the lock, so a slow line never blocks a test that looks at the state.
class Simulator::Recorder final : public LineOutput {
public:
    struct LineDrop {};
    using Action = std::variant<std::vector<uint8_t>, std::chrono::milliseconds, LineDrop>;

    void Send(std::span<const uint8_t> bytes) override {
        actions.emplace_back(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    void Pause(std::chrono::milliseconds duration) override { actions.emplace_back(duration); }
    void Drop() override { actions.emplace_back(LineDrop{}); }

    std::vector<Action> actions;
};

Simulator::Simulator(SimulatorOptions options)
    : clock_(options.clock != nullptr ? *options.clock : platform::SystemClock()),
      options_(std::move(options)),
      state_(options_.state) {
    if (state_.model == PanelModel::M350) {
        panel_ = std::make_unique<TextPanel>(state_, faults_);
    } else if (state_.model == PanelModel::M355) {
        panel_ = std::make_unique<M355Panel>(state_, faults_);
    } else {
        panel_ = std::make_unique<FramePanel>(state_, faults_, clock_);
    }
    front_ = panel_.get();
    if (options_.modem || state_.model == PanelModel::M350) {
        if (options_.modemSettings.connectText.empty()) {
            options_.modemSettings.connectText =
                state_.model == PanelModel::M350 ? "CONNECT 300" : "CONNECT 1200";
        }
        modem_ = std::make_unique<HayesModem>(*panel_, clock_, options_.modemSettings);
        front_ = modem_.get();
    }
}

Simulator::~Simulator() {
    Stop();
}

void Simulator::Start() {
    if (thread_.joinable()) {
        return;
    }
    pty_ = std::make_unique<PseudoTerminal>();
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        pty_.reset();
        throw std::system_error(errno, std::generic_category(), "pipe2");
    }
    stopping_.Clear();
    thread_ = std::thread(&Simulator::Run, this);
}

void Simulator::Stop() {
    if (thread_.joinable()) {
        stopping_.Raise();
        const char byte = 1;
        [[maybe_unused]] const auto ignored = ::write(wake_[1], &byte, 1);
        thread_.join();
    }
    for (int& fd : wake_) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
    pty_.reset();
}

const std::string& Simulator::DevicePath() const {
    static const std::string kNone;
    return pty_ ? pty_->SlavePath() : kNone;
}

PanelState Simulator::StateCopy() const {
    std::lock_guard lock(stateMutex_);
    return state_;
}

bool Simulator::WaitFor(const std::function<bool(const PanelState&)>& ready,
                        std::chrono::milliseconds timeout) {
    std::unique_lock lock(stateMutex_);
    return changed_.wait_for(lock, timeout, [&] { return ready(state_); });
}

int Simulator::PendingForPc() const {
    return pty_ ? pty_->PendingForPc() : 0;
}

bool Simulator::Quiet() const {
    return dropped_ || (waiting_ && pty_ && pty_->PendingFromPc() == 0);
}

bool Simulator::AwaitsTime() const {
    std::lock_guard lock(stateMutex_);
    return front_ != nullptr && front_->AwaitsTime();
}

bool Simulator::WaitUntilQuiet(std::chrono::milliseconds window,
                               std::chrono::milliseconds timeout) const {
    // A peer waiting out a time-out of its own acts on its next tick, so the line counts as
    // quiet only once it stayed so.
    const auto start = std::chrono::steady_clock::now();
    auto quietSince = start;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto now = std::chrono::steady_clock::now();
        if (!Quiet()) {
            quietSince = now;
        }
        if (now - quietSince >= window) {
            return true;
        }
        if (now - start >= timeout) {
            return false;
        }
    }
}

std::vector<Frame> Simulator::FramesFromPc() const {
    FrameReader reader;
    return reader.Feed(log_.Bytes(Direction::FromPc));
}

void Simulator::Run() {
    std::vector<uint8_t> buffer(4096);
    while (!stopping_.Raised()) {
        pollfd fds[2] = {{wake_[0], POLLIN, 0}, {-1, POLLIN, 0}};
        if (pty_->IsOpen()) {
            fds[1].fd = pty_->MasterFd();
        }
        waiting_ = true;
        const int ready = ::poll(fds, 2, kTickMillis);
        waiting_ = false;
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if (stopping_.Raised()) {
            break;
        }
        Recorder recorder;
        ssize_t got = 0;
        if (fds[1].fd >= 0 && (fds[1].revents & POLLIN) != 0) {
            got = ::read(pty_->MasterFd(), buffer.data(), buffer.size());
        }
        if (got > 0) {
            const auto bytes = std::span(buffer.data(), static_cast<std::size_t>(got));
            log_.Append(Direction::FromPc, bytes, clock_.Now());
            StartLineUse();
            TakeLineTime(bytes.size());
            std::lock_guard lock(stateMutex_);
            front_->Receive(bytes, recorder);
        } else {
            StartLineUse();
            std::lock_guard lock(stateMutex_);
            front_->Tick(recorder);
        }
        Perform(recorder);
        changed_.notify_all();
    }
}

void Simulator::Perform(Recorder& recorder) {
    for (Recorder::Action& action : recorder.actions) {
        if (stopping_.Raised() || !pty_->IsOpen()) {
            return;
        }
        if (auto* bytes = std::get_if<std::vector<uint8_t>>(&action)) {
            WriteToLine(*bytes);
        } else if (auto* pause = std::get_if<std::chrono::milliseconds>(&action)) {
            KeepLineSilent(*pause);
        } else {
            // Bytes already on the wire reach the PC before the line goes: closing at once
            // would discard them. They show in the PC's input queue a moment after the write,
            // and leave it when the PC reads. Bounded, in case nobody reads.
            for (int wait = 0; wait < 20 && pty_->PendingForPc() == 0; ++wait) {
                ::poll(nullptr, 0, 5);
            }
            for (int wait = 0; wait < 200 && pty_->PendingForPc() > 0 && !stopping_.Raised();
                 ++wait) {
                ::poll(nullptr, 0, 5);
            }
            dropped_ = true;
            pty_->Close();
        }
    }
}

void Simulator::StartLineUse() {
    if (options_.baudRate <= 0) {
        return;  // no line time to keep
    }
    const auto now = clock_.Now();
    if (LineFreeAt() < now) {
        lineStart_ = now;
        lineBytes_ = 0;
    }
}

void Simulator::TakeLineTime(std::size_t bytes) {
    if (options_.baudRate <= 0) {
        return;
    }
    lineBytes_ += bytes;
    WaitForLine(LineFreeAt());
}

void Simulator::KeepLineSilent(std::chrono::milliseconds duration) {
    if (options_.baudRate <= 0) {
        clock_.Pause(duration, &stopping_);
        return;
    }
    lineStart_ = LineFreeAt() + duration;
    lineBytes_ = 0;
    WaitForLine(lineStart_);
}

platform::Clock::TimePoint Simulator::CrossedAt(std::size_t bytes) const {
    return lineStart_ + std::chrono::duration_cast<platform::Clock::TimePoint::duration>(
                            WireTime(bytes, options_.baudRate));
}

platform::Clock::TimePoint Simulator::LineFreeAt() const {
    return CrossedAt(lineBytes_);
}

std::size_t Simulator::BytesCrossedBy(platform::Clock::TimePoint now) const {
    if (now <= lineStart_) {
        return 0;
    }
    const long long elapsed =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now - lineStart_).count();
    const long long baud = options_.baudRate;
    return static_cast<std::size_t>(elapsed / kBitNanosPerSecond * baud +
                                    elapsed % kBitNanosPerSecond * baud / kBitNanosPerSecond);
}

void Simulator::WaitForLine(platform::Clock::TimePoint due) {
    if (OnItsOwnClock()) {
        // To the clock's own resolution: a pause in whole milliseconds would hand a slice over
        // early or late by up to one, and either bias adds up over a transfer's many replies.
        if (clock_.Now() < due) {
            stopping_.WaitUntil(due);
        }
        return;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - clock_.Now());
    if (wait.count() > 0) {
        clock_.Pause(wait, &stopping_);
    }
}

void Simulator::WriteToLine(std::span<const uint8_t> bytes) {
    // Paced in slices of about 10 ms of line time so a throttled reply trickles out as on a wire.
    const std::size_t slice =
        options_.baudRate > 0
            ? std::max<std::size_t>(
                  1, static_cast<std::size_t>(options_.baudRate / kBitsPerByte / 100))
            : bytes.size();
    const std::size_t burst = options_.burstBytes > 0 ? options_.burstBytes : bytes.size();
    std::size_t done = 0;
    std::size_t gapAt = 0;
    while (done < bytes.size() && !stopping_.Raised() && pty_->IsOpen()) {
        if (done > 0 && done % burst == 0 && gapAt != done) {
            gapAt = done;
            stopping_.WaitUntil(std::chrono::steady_clock::now() + options_.burstGap);
            StartLineUse();
        }
        const std::size_t burstEnd = std::min(bytes.size(), (done / burst + 1) * burst);
        std::size_t upTo = std::min(done + slice, burstEnd);
        if (options_.baudRate > 0) {
            // A slice reaches the PC once its last bit has crossed the line, not when it starts.
            WaitForLine(CrossedAt(lineBytes_ + upTo - done));
            // Woken late, it hands over every byte whose time has come, so the lateness does not
            // add up over the reply.
            const std::size_t crossed = BytesCrossedBy(clock_.Now());
            if (crossed > lineBytes_) {
                upTo = std::clamp(done + (crossed - lineBytes_), upTo, burstEnd);
            }
        }
        if (stopping_.Raised() || !pty_->IsOpen()) {
            return;
        }
        const auto piece = bytes.subspan(done, upTo - done);
        // Logged before the write, so a test that has read a reply finds it in the log.
        log_.Append(Direction::ToPc, piece, clock_.Now());
        if (!WriteWhole(piece)) {
            return;
        }
        lineBytes_ += piece.size();
        done = upTo;
    }
}

bool Simulator::WriteWhole(std::span<const uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (stopping_.Raised() || !pty_->IsOpen()) {
            return false;
        }
        const ssize_t put = ::write(pty_->MasterFd(), bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno != EAGAIN && errno != EINTR) {
                return false;
            }
            pollfd out{pty_->MasterFd(), POLLOUT, 0};
            ::poll(&out, 1, kTickMillis);
            continue;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

}  // namespace corvane::panelsim
