// Whole transfers of each protocol library through the real transport module to the simulated
// panel, on a line throttled to 19200 baud: the V90 and M360 images and event logs on a direct
// link, M350 locations behind its modem, and the M355's whole memory (image and event log) on a
// direct link. Besides the time taken, each run reports the wire
// time of the bytes that crossed the line (10 bits a byte), the pauses the library took through its
// clock (those its protocol prescribes for the link), and its ratio to the two together: the
// line's time, which the simulator keeps as a wire does, handing each slice of a reply over once
// its last byte has crossed. Above 1.0 is idle that nothing prescribes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "bench/linetime.h"
#include "protocol/eepromtransfer.h"
#include "protocol/eventlogread.h"
#include "protocol/kestocommswrapper.h"
#include "protocol/librarystate.h"
#include "protocol/modem.h"
#include "protocol/panelconnection.h"
#include "protocol/qorm350/blocktransfer.h"
#include "protocol/qorm350/connection.h"
#include "protocol/qorm355/m355operations.h"
#include "tests/panelsim/panelcodes.h"
#include "tests/panelsim/simulator.h"

namespace {

using namespace corvane;

constexpr int kBaud = bench::kLineBaud;
constexpr int32_t kEventRecords = 1000;
constexpr int32_t kM350Locations = 8;

using bench::MeasureAgainstTheLine;
using bench::PauseLedger;

std::unique_ptr<panelsim::Simulator> StartPanel(panelsim::PanelModel model) {
    panelsim::SimulatorOptions options;
    options.state = panelsim::MakePanelState(model);
    if (model == panelsim::PanelModel::M355) {
        // The library sends the codes as the plug-in hands them, reversed.
        panelsim::SetPanelCodes(options.state, {"1234", "5678"});
    }
    options.baudRate = kBaud;
    auto simulator = std::make_unique<panelsim::Simulator>(std::move(options));
    simulator->Start();
    return simulator;
}

// A simulated framed panel and a library of its kind connected to it on a direct link.
class FramedBench {
public:
    FramedBench(const protocol::ProtocolVariant& variant, panelsim::PanelModel model)
        : simulator_(StartPanel(model)) {
        library_ = std::make_unique<protocol::LibraryState>(
            variant, std::make_unique<protocol::CKESTOComms_Wrapper>(),
            std::make_unique<protocol::CModem>(), ledger_);
        connection_ = std::make_unique<protocol::PanelConnection>(*library_);
        PanelConnectionParams params{};
        params.directLink = 1;
        params.port = simulator_->DevicePath().c_str();
        params.baudRate = kBaud;
        if (connection_->Connect(&params) != PANEL_CONNECT_OK) {
            throw std::runtime_error("cannot open the simulator's port: " + library_->LastError());
        }
        const panelsim::PanelState state = simulator_->StateCopy();
        imageSize_ = static_cast<int32_t>(state.eeprom.size());
        recordSize_ = state.eventRecordSize;
    }
    ~FramedBench() {
        connection_.reset();
        try {
            library_->Transport().Disconnect();
        } catch (const std::exception&) {
        }
    }

    protocol::LibraryState& Library() { return *library_; }
    panelsim::Simulator& Sim() { return *simulator_; }
    PauseLedger& Ledger() { return ledger_; }
    int32_t ImageSize() const { return imageSize_; }
    int32_t RecordSize() const { return recordSize_; }

private:
    PauseLedger ledger_;
    std::unique_ptr<panelsim::Simulator> simulator_;
    std::unique_ptr<protocol::LibraryState> library_;
    std::unique_ptr<protocol::PanelConnection> connection_;
    int32_t imageSize_ = 0;
    int32_t recordSize_ = 0;
};

// A simulated M350 behind its modem, dialled by the M350 library.
class M350Bench {
public:
    M350Bench() : simulator_(StartPanel(panelsim::PanelModel::M350)) {
        library_ = std::make_unique<protocol::m350::M350Library>(
            std::make_unique<protocol::CKESTOComms_Wrapper>(),
            std::make_unique<protocol::CModem>(std::make_unique<protocol::CKESTOComms_Wrapper>(),
                                               platform::SystemClock()),
            ledger_);
        PanelConnectionParams params{};
        std::strcpy(params.telephone, "0123456789");
        params.telephoneLength = 10;
        params.port = simulator_->DevicePath().c_str();
        params.baudRate = kBaud;
        if (protocol::m350::ConnectPanel(*library_, params) != PANEL_CONNECT_OK) {
            throw std::runtime_error("cannot dial the simulated M350");
        }
        protocol::m350::ConnectedToPanel(*library_);
    }
    ~M350Bench() {
        try {
            protocol::m350::DisconnectPanel(*library_, false);
        } catch (const std::exception&) {
        }
        library_.reset();
    }

    protocol::m350::M350Library& Library() { return *library_; }
    panelsim::Simulator& Sim() { return *simulator_; }
    PauseLedger& Ledger() { return ledger_; }

private:
    PauseLedger ledger_;
    std::unique_ptr<panelsim::Simulator> simulator_;
    std::unique_ptr<protocol::m350::M350Library> library_;
};

// A simulated M355 on a direct link, logged in by the M355 library.
class M355Bench {
public:
    M355Bench() : simulator_(StartPanel(panelsim::PanelModel::M355)) {
        session_ = std::make_unique<protocol::m355::M355Session>(
            std::make_unique<protocol::CKESTOComms_Wrapper>(), ledger_);
        PanelConnectionParams params{};
        params.directLink = 1;
        params.port = simulator_->DevicePath().c_str();
        params.baudRate = kBaud;
        if (protocol::m355::ConnectPanel(*session_, params) != PANEL_CONNECT_OK ||
            protocol::m355::Authenticate(*session_, "4321", "8765", nullptr) !=
                PANEL_AUTH_ACCEPTED) {
            throw std::runtime_error("cannot log in to the simulated M355");
        }
        protocol::m355::ConnectedToPanel(*session_);
    }
    ~M355Bench() {
        try {
            protocol::m355::DisconnectPanel(*session_);
        } catch (const std::exception&) {
        }
        session_.reset();
    }

    protocol::m355::M355Session& Session() { return *session_; }
    panelsim::Simulator& Sim() { return *simulator_; }
    PauseLedger& Ledger() { return ledger_; }

private:
    PauseLedger ledger_;
    std::unique_ptr<panelsim::Simulator> simulator_;
    std::unique_ptr<protocol::m355::M355Session> session_;
};

// Runs `transfer` once per iteration and reports it against the line and the prescribed pauses
// (the M350's pauses overlap its replies' wire time, so its ratio may stay below 1.0).
template <class Bench, class Transfer>
void Measure(benchmark::State& state, Bench& bench, Transfer transfer) {
    MeasureAgainstTheLine(state, bench.Sim(), bench.Ledger(), transfer);
}

enum class Operation {
    PlainRead,
    ExtendedRead,
    PlainWrite,
    ExtendedWrite,
    LogRead,
    LogExtendedRead
};

bool RunFramed(FramedBench& b, Operation operation, std::vector<uint8_t>& image,
               std::vector<uint8_t>& log) {
    protocol::LibraryState& library = b.Library();
    const int32_t size = b.ImageSize();
    switch (operation) {
        case Operation::PlainRead:
            return protocol::RawEEPROMRead(library, image.data(), 0, size, 3, nullptr);
        case Operation::ExtendedRead:
            return protocol::RawEEPROMExtendedRead(library, image.data(), 0, size, 3, nullptr);
        case Operation::PlainWrite:
            return protocol::RawEEPROMWrite(library, image.data(), 0, size, 3, nullptr);
        case Operation::ExtendedWrite:
            return protocol::RawEEPROMExtendedWrite(library, image.data(), 0, size, 3, nullptr);
        case Operation::LogRead:
            return protocol::RawEventLogRead(library, log.data(), 0, kEventRecords, b.RecordSize(),
                                             6, nullptr);
        case Operation::LogExtendedRead:
            return protocol::RawEventLogExtendedRead(library, log.data(), 0, kEventRecords,
                                                     b.RecordSize(), 6, nullptr);
    }
    return false;
}

void RunFramedTransfer(benchmark::State& state, const protocol::ProtocolVariant& variant,
                       panelsim::PanelModel model, Operation operation) {
    FramedBench bench(variant, model);
    std::vector<uint8_t> image(static_cast<std::size_t>(bench.ImageSize()));
    std::iota(image.begin(), image.end(), uint8_t{1});
    std::vector<uint8_t> log(static_cast<std::size_t>(kEventRecords * bench.RecordSize()));
    Measure(state, bench, [&] { return RunFramed(bench, operation, image, log); });
    const bool image_transfer =
        operation != Operation::LogRead && operation != Operation::LogExtendedRead;
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(image_transfer ? image.size() : log.size()));
}

void BM_V90(benchmark::State& state, Operation operation) {
    RunFramedTransfer(state, protocol::kQorV90Variant, panelsim::PanelModel::V90, operation);
}
void BM_M360(benchmark::State& state, Operation operation) {
    RunFramedTransfer(state, protocol::kQorM360Variant, panelsim::PanelModel::M360, operation);
}

void BM_M350Locations(benchmark::State& state, bool write) {
    M350Bench bench;
    std::vector<uint8_t> image(static_cast<std::size_t>(4 * kM350Locations), '5');
    Measure(state, bench, [&] {
        return write ? protocol::m350::WriteBlocks(bench.Library(), image.data(), 0, kM350Locations,
                                                   3, nullptr)
                     : protocol::m350::ReadBlocks(bench.Library(), image.data(), 0, kM350Locations,
                                                  3, nullptr);
    });
}

// The M355's whole memory, two locations a byte: read, or written back as read.
void BM_M355Memory(benchmark::State& state, bool write) {
    M355Bench bench;
    std::vector<uint8_t> nibbles(static_cast<std::size_t>(2 * panelsim::kM355Bytes), 5);
    Measure(state, bench, [&] {
        return write ? protocol::m355::WriteNibbles(bench.Session(), nibbles.data(), 0,
                                                    panelsim::kM355Bytes, 3, nullptr)
                     : protocol::m355::ReadNibbles(bench.Session(), nibbles.data(), 0,
                                                   panelsim::kM355Bytes, 3, nullptr,
                                                   int32_t(nibbles.size()));
    });
    state.SetBytesProcessed(state.iterations() * panelsim::kM355Bytes);
}

// Each run lasts seconds on the throttled line; two iterations say enough.
#define CORVANE_LINE_BENCHMARK(fn, name, ...) \
    BENCHMARK_CAPTURE(fn, name, __VA_ARGS__)  \
        ->Iterations(2)                       \
        ->UseRealTime()                       \
        ->Unit(benchmark::kMillisecond)

CORVANE_LINE_BENCHMARK(BM_V90, ImagePlainRead, Operation::PlainRead);
CORVANE_LINE_BENCHMARK(BM_V90, ImageExtendedRead, Operation::ExtendedRead);
CORVANE_LINE_BENCHMARK(BM_V90, ImagePlainWrite, Operation::PlainWrite);
CORVANE_LINE_BENCHMARK(BM_V90, ImageExtendedWrite, Operation::ExtendedWrite);
CORVANE_LINE_BENCHMARK(BM_V90, EventLogRead, Operation::LogRead);
CORVANE_LINE_BENCHMARK(BM_V90, EventLogExtendedRead, Operation::LogExtendedRead);
CORVANE_LINE_BENCHMARK(BM_M360, ImagePlainRead, Operation::PlainRead);
CORVANE_LINE_BENCHMARK(BM_M360, ImageExtendedRead, Operation::ExtendedRead);
CORVANE_LINE_BENCHMARK(BM_M360, ImagePlainWrite, Operation::PlainWrite);
CORVANE_LINE_BENCHMARK(BM_M360, ImageExtendedWrite, Operation::ExtendedWrite);
CORVANE_LINE_BENCHMARK(BM_M360, EventLogRead, Operation::LogRead);
CORVANE_LINE_BENCHMARK(BM_M360, EventLogExtendedRead, Operation::LogExtendedRead);
CORVANE_LINE_BENCHMARK(BM_M350Locations, Read, false);
CORVANE_LINE_BENCHMARK(BM_M350Locations, Write, true);
CORVANE_LINE_BENCHMARK(BM_M355Memory, Read, false);
CORVANE_LINE_BENCHMARK(BM_M355Memory, Write, true);

}  // namespace

BENCHMARK_MAIN();
