// A whole V90 image (6621 bytes) read from and written to the simulated panel through the real
// transport module, on a line throttled to 19200 baud. Besides the time taken, each run reports
// the wire time of the bytes that crossed the line (10 bits a byte) and how far above it the
// transfer stayed: the protocol's own cost on top of the line.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "protocol/eepromtransfer.h"
#include "protocol/kestocommswrapper.h"
#include "protocol/librarystate.h"
#include "protocol/modem.h"
#include "protocol/panelconnection.h"
#include "tests/panelsim/simulator.h"

namespace {

using namespace corvane;

constexpr int kBaud = 19200;
constexpr int kBitsPerByte = 10;

// A simulated V90 on a throttled line and a V-family library connected to it on a direct link.
class Bench {
public:
    Bench() {
        panelsim::SimulatorOptions options;
        options.baudRate = kBaud;
        simulator_ = std::make_unique<panelsim::Simulator>(std::move(options));
        simulator_->Start();
        auto& clock = platform::SystemClock();
        library_ = std::make_unique<protocol::LibraryState>(
            protocol::kQorV90Variant, std::make_unique<protocol::CKESTOComms_Wrapper>(),
            std::make_unique<protocol::CModem>(), clock);
        connection_ = std::make_unique<protocol::PanelConnection>(*library_);
        PanelConnectionParams params{};
        params.directLink = 1;
        params.port = simulator_->DevicePath().c_str();
        params.baudRate = kBaud;
        if (connection_->Connect(&params) != PANEL_CONNECT_OK) {
            throw std::runtime_error("cannot open the simulator's port: " + library_->LastError());
        }
        size_ = static_cast<int32_t>(simulator_->StateCopy().eeprom.size());
    }
    ~Bench() {
        connection_.reset();
        try {
            library_->Transport().Disconnect();
        } catch (const std::exception&) {
        }
    }

    protocol::LibraryState& Library() { return *library_; }
    panelsim::Simulator& Sim() { return *simulator_; }
    int32_t Size() const { return size_; }

    std::size_t BytesOnTheLine() const {
        return simulator_->Log().Bytes(panelsim::Direction::FromPc).size() +
               simulator_->Log().Bytes(panelsim::Direction::ToPc).size();
    }

private:
    std::unique_ptr<panelsim::Simulator> simulator_;
    std::unique_ptr<protocol::LibraryState> library_;
    std::unique_ptr<protocol::PanelConnection> connection_;
    int32_t size_ = 0;
};

using Transfer = bool (*)(Bench&, std::vector<uint8_t>&);

bool PlainRead(Bench& b, std::vector<uint8_t>& image) {
    return protocol::RawEEPROMRead(b.Library(), image.data(), 0, b.Size(), 3, nullptr);
}
bool ExtendedRead(Bench& b, std::vector<uint8_t>& image) {
    return protocol::RawEEPROMExtendedRead(b.Library(), image.data(), 0, b.Size(), 3, nullptr);
}
bool PlainWrite(Bench& b, std::vector<uint8_t>& image) {
    return protocol::RawEEPROMWrite(b.Library(), image.data(), 0, b.Size(), 3, nullptr);
}
bool ExtendedWrite(Bench& b, std::vector<uint8_t>& image) {
    return protocol::RawEEPROMExtendedWrite(b.Library(), image.data(), 0, b.Size(), 3, nullptr);
}

void RunImageTransfer(benchmark::State& state, Transfer transfer) {
    Bench bench;
    std::vector<uint8_t> image(static_cast<std::size_t>(bench.Size()));
    std::iota(image.begin(), image.end(), uint8_t{1});
    double wireSeconds = 0;
    double takenSeconds = 0;
    for (auto _ : state) {
        bench.Sim().Log().Clear();
        const auto began = std::chrono::steady_clock::now();
        if (!transfer(bench, image)) {
            state.SkipWithError("the transfer failed");
            return;
        }
        takenSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        wireSeconds += static_cast<double>(bench.BytesOnTheLine()) * kBitsPerByte / kBaud;
    }
    // 1.0 would be a line never idle; the rest is turnaround and reply waits.
    state.counters["taken_per_wire"] = takenSeconds / wireSeconds;
    state.counters["wire_s"] = benchmark::Counter(wireSeconds, benchmark::Counter::kAvgIterations);
    state.counters["line_bytes"] =
        benchmark::Counter(wireSeconds * kBaud / kBitsPerByte, benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(state.iterations() * bench.Size());
}

void BM_V90ImagePlainRead(benchmark::State& state) {
    RunImageTransfer(state, &PlainRead);
}
void BM_V90ImageExtendedRead(benchmark::State& state) {
    RunImageTransfer(state, &ExtendedRead);
}
void BM_V90ImagePlainWrite(benchmark::State& state) {
    RunImageTransfer(state, &PlainWrite);
}
void BM_V90ImageExtendedWrite(benchmark::State& state) {
    RunImageTransfer(state, &ExtendedWrite);
}

// Each run lasts seconds on the throttled line; two iterations say enough.
BENCHMARK(BM_V90ImagePlainRead)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_V90ImageExtendedRead)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_V90ImagePlainWrite)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_V90ImageExtendedWrite)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
