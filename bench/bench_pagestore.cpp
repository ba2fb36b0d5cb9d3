// What a user waits for while programming a V90 2.80 account: every page loaded from the image
// and stored back into it (after a receive, before a send), the blocks of a partial transfer with
// every section ticked, and the data handler each page makes over the build's layout rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "bench/v90layout.h"
#include "bench/v90pluginwindow.h"
#include "common/platform/clock.h"
#include "plugin/builds/buildpages.h"
#include "plugin/core/adaptors/formadaptor.h"
#include "plugin/core/eepromdatahandler.h"
#include "plugin/core/partialtransfer.h"
#include "plugin/core/windows/formfactorychoice.h"
#include "plugin/core/windows/formmainvela.h"

namespace {

constexpr char kPageStoreModule[] = "GUIV90280";

using PageStoreLayout = corvane::bench::V90Layout;

const PageStoreLayout& PageStoreLayoutData() {
    return corvane::bench::V90LayoutData();
}

// The plug-in's window with every page built, behind its main-form adaptor; made once.
struct PageStoreWindow {
    PageStoreWindow() {
        const PageStoreLayout& layout = PageStoreLayoutData();
        image = layout.image;
        host.resize(1000, 700);
        window = corvane::bench::OpenV90PluginWindow(host, {image, dorvo, skyra2}, layout.rows,
                                                     kPageStoreModule);
        adaptor = std::make_unique<FormAdaptors::FormAdaptor>(window, QCoreApplication::instance(),
                                                              nullptr, nullptr, clock);
        adaptor->LoadAllPages();
        adaptor->LoadDorvoPages();
    }

    std::vector<uint8_t> image;
    std::vector<uint8_t> dorvo = std::vector<uint8_t>(corvane::plugin::kDorvoBlockLength + 1, 0);
    std::vector<uint8_t> skyra2 = std::vector<uint8_t>(corvane::plugin::kSkyra2BlockLength + 1, 0);
    corvane::platform::ManualClock clock;
    QWidget host;
    corvane::plugin::TfrmMainVela* window = nullptr;
    std::unique_ptr<FormAdaptors::FormAdaptor> adaptor;
};

PageStoreWindow& PageStoreWindowData() {
    static PageStoreWindow* const window = new PageStoreWindow;
    return *window;
}

void BM_V90LoadAllPages(benchmark::State& state) {
    PageStoreWindow& window = PageStoreWindowData();
    for (auto _ : state) {
        window.adaptor->LoadAllPages();
    }
}
BENCHMARK(BM_V90LoadAllPages)->Unit(benchmark::kMillisecond);

void BM_V90StoreAllPages(benchmark::State& state) {
    PageStoreWindow& window = PageStoreWindowData();
    for (auto _ : state) {
        window.adaptor->StoreAllPages();
    }
}
BENCHMARK(BM_V90StoreAllPages)->Unit(benchmark::kMillisecond);

// Every section of the build ticked beside one box outside the table left unticked, so the
// transfer stays partial and every section's blocks are gathered.
class PageStoreEverySection : public corvane::plugin::IPartialSelection {
public:
    bool IsChecked(QStringView /*key*/) const override { return true; }
    int32_t CountChecked() const override { return 1; }
    bool AllChecked() const override { return false; }
};

void BM_V90PartialBlocksEverySection(benchmark::State& state) {
    const PageStoreLayout& layout = PageStoreLayoutData();
    const corvane::plugin::SectionTable table =
        corvane::plugin::SectionTableOf(corvane::plugin::RequireBuildPages(kPageStoreModule));
    const int32_t imageEnd = int32_t(layout.image.size() - 1);
    const corvane::plugin::CEepromDataHandler handler(&layout.rows, imageEnd);
    const PageStoreEverySection selection;
    for (auto _ : state) {
        corvane::plugin::AddressBlockList blocks;
        benchmark::DoNotOptimize(corvane::plugin::PartialTransferRanges(
            table, selection, handler, blocks, true, imageEnd, false));
    }
}
BENCHMARK(BM_V90PartialBlocksEverySection)->Unit(benchmark::kMicrosecond);

// What every page pays when it is made.
void BM_V90HandlerConstruction(benchmark::State& state) {
    const PageStoreLayout& layout = PageStoreLayoutData();
    for (auto _ : state) {
        const corvane::plugin::CEepromDataHandler handler(&layout.rows,
                                                          int32_t(layout.image.size() - 1));
        benchmark::DoNotOptimize(&handler);
    }
    state.counters["rows"] = double(layout.rows.size());
}
BENCHMARK(BM_V90HandlerConstruction)->Unit(benchmark::kMicrosecond);

// The handler alone: every location of the layout read as bytes and written back.
void BM_V90HandlerEveryLocationRoundTrip(benchmark::State& state) {
    const PageStoreLayout& layout = PageStoreLayoutData();
    std::vector<uint8_t> image = layout.image;
    const corvane::plugin::CEepromDataHandler handler(&layout.rows, int32_t(image.size() - 1));
    std::vector<int32_t> locations;
    for (const PanelConfig& row : layout.rows) {
        if (locations.empty() || locations.back() != row.Number) {
            locations.push_back(row.Number);
        }
    }
    std::vector<uint8_t> buffer(512);
    for (auto _ : state) {
        for (const int32_t location : locations) {
            const int32_t read =
                handler.GetBytes(location, image.data(), buffer.data(), int32_t(buffer.size()));
            if (read > 0) {
                handler.PutBytes(location, image.data(), buffer.data(), read);
            }
        }
        benchmark::DoNotOptimize(image.data());
    }
    state.counters["locations"] = double(locations.size());
}
BENCHMARK(BM_V90HandlerEveryLocationRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
