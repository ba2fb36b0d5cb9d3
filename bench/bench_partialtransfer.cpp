// A partial transfer of many blocks as the plug-in runs it: the V90 2.80 window shown with its
// status panel, its GUI manager and block runner, and the real protocol module to the simulated
// panel on a direct link throttled to 19200 baud. Every section is ticked while the transfer
// stays partial, or every other one, so each section's blocks cross one after another; the whole
// image read the same way is the reference. Besides the time taken, each run reports the blocks
// and bytes moved, the wire time of the bytes that crossed the line (10 bits a byte), the pauses
// the module took through its clock, and its ratio to the two together: the line's time. Above
// 1.0 is idle that nothing prescribes, such as the line waiting for the window between blocks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench/linetime.h"
#include "bench/v90layout.h"
#include "bench/v90pluginwindow.h"
#include "common/platform/clock.h"
#include "plugin/builds/buildpages.h"
#include "plugin/core/adaptors/formadaptor.h"
#include "plugin/core/adaptors/transferrunners.h"
#include "plugin/core/adaptors/transferworkers.h"
#include "plugin/core/eepromdatahandler.h"
#include "plugin/core/partialtransfer.h"
#include "plugin/core/proxy/qorwrapper.h"
#include "tests/host/simulatedmoduletime.h"
#include "tests/panelsim/simulator.h"

namespace {

using namespace corvane;

constexpr char kModule[] = "GUIV90280";
using bench::MeasureAgainstTheLine;
using bench::PauseLedger;

constexpr int kBaud = bench::kLineBaud;
constexpr int32_t kRetries = 3;

enum class Ticked { WholeImage, EverySection, EveryOtherSection };

// Every box ticked but one outside the section table (partial, with every section's blocks), or
// every other section in the order the table asks, which leaves gaps between more blocks.
class TickedSections final : public plugin::IPartialSelection {
public:
    explicit TickedSections(bool everyOther) : everyOther_(everyOther) {}
    bool IsChecked(QStringView key) const override {
        if (!everyOther_) {
            return true;
        }
        const auto known = ticked_.find(key.toString());
        if (known != ticked_.end()) {
            return known->second;
        }
        const bool ticked = ticked_.size() % 2 == 0;
        ticked_.emplace(key.toString(), ticked);
        return ticked;
    }
    int32_t CountChecked() const override { return 1; }
    bool AllChecked() const override { return false; }

private:
    bool everyOther_;
    mutable std::map<QString, bool> ticked_;
};

FormAdaptors::FormAdaptor* progressTarget = nullptr;

// The plug-in's progress callback: the worker reports to the GUI manager.
uint8_t ReportToWindow(const char* text, int32_t position) {
    return progressTarget != nullptr && progressTarget->ReportProgress(text, position) ? 1 : 0;
}

class PartialTransferBench {
public:
    explicit PartialTransferBench(Ticked ticked) : offered_(pauses_) {
        const bench::V90Layout& layout = bench::V90LayoutData();
        image_ = layout.image;
        const int32_t imageEnd = int32_t(image_.size() - 1);
        const plugin::CEepromDataHandler handler(&layout.rows, imageEnd);
        plugin::PartialTransferRanges(plugin::SectionTableOf(plugin::RequireBuildPages(kModule)),
                                      TickedSections(ticked == Ticked::EveryOtherSection), handler,
                                      blocks_, ticked != Ticked::WholeImage, imageEnd, false);

        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::V90, "2.80");
        options.baudRate = kBaud;
        simulator_ = std::make_unique<panelsim::Simulator>(std::move(options));
        simulator_->Start();
        protocol_ = std::make_unique<QORWrapper::CProtocolWrapper>("V90");
        PanelConnectionParams params{};
        params.directLink = 1;
        params.port = simulator_->DevicePath().c_str();
        params.baudRate = kBaud;
        if (protocol_->ConnectPanel(&params) != PANEL_CONNECT_OK) {
            throw std::runtime_error("cannot open the simulator's port");
        }

        host_.resize(1000, 700);
        window_ =
            bench::OpenV90PluginWindow(host_, {image_, dorvo_, skyra2_}, layout.rows, kModule);
        adaptor_ = std::make_unique<FormAdaptors::FormAdaptor>(
            window_, QCoreApplication::instance(), protocol_.get(), nullptr, clock_);
        adaptor_->LoadAllPages();
        host_.show();
        QCoreApplication::processEvents();
        progressTarget = adaptor_.get();
    }
    ~PartialTransferBench() {
        progressTarget = nullptr;
        adaptor_.reset();
        try {
            protocol_->DisconnectPanel(0);
        } catch (const std::exception&) {
        }
    }

    bool Run(bool write) {
        plugin::TransferParams params;
        params.buffer = image_.data();
        params.retries = kRetries;
        params.protocol = protocol_.get();
        params.progress = ReportToWindow;
        try {
            return plugin::RunBlockTransfer(
                       *adaptor_, blocks_, params,
                       write ? plugin::RawEEPROMWriteWorker : plugin::RawEEPROMReadWorker,
                       write ? "Writing EEPROM Data" : "Reading EEPROM Data",
                       "The transfer failed.") == plugin::TransferOutcome::Done;
        } catch (const std::exception&) {
            return false;
        }
    }

    panelsim::Simulator& Sim() { return *simulator_; }
    PauseLedger& Pauses() { return pauses_; }
    const plugin::AddressBlockList& Blocks() const { return blocks_; }

private:
    // The blocks run on a worker of the runner's own.
    PauseLedger pauses_{PauseLedger::Counted::kEveryThread};
    testhost::OfferedModuleClock offered_;
    platform::Clock& clock_ = platform::SystemClock();
    std::vector<uint8_t> image_;
    std::vector<uint8_t> dorvo_ = std::vector<uint8_t>(plugin::kDorvoBlockLength + 1, 0);
    std::vector<uint8_t> skyra2_ = std::vector<uint8_t>(plugin::kSkyra2BlockLength + 1, 0);
    plugin::AddressBlockList blocks_;
    std::unique_ptr<panelsim::Simulator> simulator_;
    std::unique_ptr<QORWrapper::CProtocolWrapper> protocol_;
    QWidget host_;
    plugin::TfrmMainVela* window_ = nullptr;
    std::unique_ptr<FormAdaptors::FormAdaptor> adaptor_;
};

void BM_V90PartialTransfer(benchmark::State& state, bool write, Ticked ticked) {
    PartialTransferBench bench(ticked);
    if (!MeasureAgainstTheLine(state, bench.Sim(), bench.Pauses(),
                               [&] { return bench.Run(write); })) {
        return;
    }
    int64_t moved = 0;
    for (const plugin::AddressRange& block : bench.Blocks()) {
        moved += block.last - block.first;
    }
    state.counters["blocks"] = double(bench.Blocks().size());
    state.counters["image_bytes"] = double(moved);
    state.SetBytesProcessed(state.iterations() * moved);
}

// Each run lasts seconds on the throttled line; two iterations say enough.
#define CORVANE_PARTIAL_BENCHMARK(name, ...)                    \
    BENCHMARK_CAPTURE(BM_V90PartialTransfer, name, __VA_ARGS__) \
        ->Iterations(2)                                         \
        ->UseRealTime()                                         \
        ->Unit(benchmark::kMillisecond)

CORVANE_PARTIAL_BENCHMARK(EverySectionRead, false, Ticked::EverySection);
CORVANE_PARTIAL_BENCHMARK(EverySectionWrite, true, Ticked::EverySection);
CORVANE_PARTIAL_BENCHMARK(EveryOtherSectionRead, false, Ticked::EveryOtherSection);
CORVANE_PARTIAL_BENCHMARK(EveryOtherSectionWrite, true, Ticked::EveryOtherSection);
CORVANE_PARTIAL_BENCHMARK(WholeImageRead, false, Ticked::WholeImage);

}  // namespace
