// The plug-in's part of opening a V90 2.80 account: its main window over the factory image and the
// layout rows with the build's real page set, its GUI manager, the loads of the open and the
// window shown, with every page built up front beside the pages built when first shown; the same
// for an M360 account with the M360's pages and an M350 account with the M350's; the bare host
// panel shown is the reference.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "bench/v90pluginwindow.h"
#include "common/platform/clock.h"
#include "database/generator/layoutfile.h"
#include "plugin/builds/buildpages.h"
#include "plugin/core/adaptors/formadaptor.h"
#include "plugin/core/windows/formfactorychoice.h"
#include "plugin/core/windows/formmainvela.h"
#include "plugin/core/windows/mseriespageset.h"
#include "plugin/m350/m350mainwindow.h"
#include "plugin/m360/m360mainwindow.h"
#include "plugin/m360/m360pages.h"
#include "plugin/m360/m360sections.h"
#include "plugin/pages/mseries/m35xsections.h"

namespace {

constexpr char kPluginOpenModule[] = "GUIV90280";

struct PluginOpenFixture {
    std::vector<PanelConfig> rows;
    std::vector<uint8_t> image;
    std::vector<uint8_t> dorvo = std::vector<uint8_t>(corvane::plugin::kDorvoBlockLength + 1, 0);
    std::vector<uint8_t> skyra2 = std::vector<uint8_t>(corvane::plugin::kSkyra2BlockLength + 1, 0);
    corvane::plugin::PageSectionKeys keys;
    corvane::platform::ManualClock clock;
};

PluginOpenFixture& PluginOpenData() {
    static PluginOpenFixture* const fixture = [] {
        auto* data = new PluginOpenFixture;
        const corvane::database::LayoutFile layout = corvane::database::LoadLayoutFile(
            corvane::database::LayoutFilePath(CORVANE_REFERENCE_DIR, "V90", "2.80"));
        int64_t seq = 1;
        for (const corvane::database::LayoutLocation& row : layout.locations) {
            data->rows.push_back(PanelConfig{seq++, 1, row.number, row.type, row.address,
                                             row.bitCount, row.bitOffset});
        }
        std::stable_sort(data->rows.begin(), data->rows.end(), [](const auto& a, const auto& b) {
            return a.Number != b.Number ? a.Number < b.Number : a.EEPROM_Address < b.EEPROM_Address;
        });
        data->image = corvane::database::FactoryImage(layout);
        data->image.push_back(0);
        data->keys =
            corvane::plugin::SectionKeysOf(corvane::plugin::RequireBuildPages(kPluginOpenModule));
        return data;
    }();
    return *fixture;
}

// Every page button of the window pressed once.
void ShowEveryPage(QWidget& window) {
    for (QPushButton* button :
         window.findChild<QWidget*>(QStringLiteral("panelButton"))->findChildren<QPushButton*>()) {
        button->click();
    }
    QCoreApplication::processEvents();
}

// The host's loads of the open, then the window shown; then, when asked, every page button
// pressed once.
template <class Window>
void LoadAndShow(QWidget& host, Window* window, corvane::platform::Clock& clock, bool withDorvo,
                 bool showEveryPage) {
    FormAdaptors::FormAdaptor adaptor(window, QCoreApplication::instance(), nullptr, nullptr,
                                      clock);
    adaptor.LoadAllPages();
    if (withDorvo) {
        adaptor.LoadDorvoPages();
    }
    host.show();
    adaptor.Show();
    QCoreApplication::processEvents();
    if (showEveryPage) {
        ShowEveryPage(*window);
    }
}

// What the plug-in does from the host's initialisation to its window shown; then, when asked,
// every page button pressed once.
void OpenV90Window(bool pagesOnDemand, bool showEveryPage) {
    PluginOpenFixture& data = PluginOpenData();
    QWidget host;
    host.resize(1000, 700);
    auto* window = corvane::bench::OpenV90PluginWindow(host, {data.image, data.dorvo, data.skyra2},
                                                       data.rows, kPluginOpenModule,
                                                       pagesOnDemand ? &data.keys : nullptr);
    LoadAndShow(host, window, data.clock, true, showEveryPage);
}

// The M360's open, from the host's initialisation to its window shown.
void OpenM360Window(bool pagesOnDemand, bool showEveryPage) {
    static const std::vector<uint8_t> image(size_t(corvane::plugin::m360::kImageLength) + 1, 0);
    QWidget host;
    host.resize(1000, 700);
    corvane::plugin::MainWindowInit init;
    init.parent = &host;
    init.grantedPageKeys = {"AM_SYSSET",  "AM_ZONESET",  "AM_OUTPUTSSET",
                            "AM_USERSET", "AM_COMMSSET", "AM_REPORTSET"};
    init.image = image.data();
    init.imageLength = uint32_t(image.size() - 1);
    init.pageSectionKeys = pagesOnDemand ? &corvane::plugin::m360::M360PageSectionKeys() : nullptr;
    auto* window =
        new corvane::plugin::MSeriesMainWindow(init, corvane::plugin::m360::M360WindowDesign());
    window->Setup(corvane::plugin::CreateMSeriesFormFactory(QStringLiteral("M360"), {}, window,
                                                            corvane::plugin::m360::Pages()),
                  QStringLiteral("1.00"));
    corvane::platform::ManualClock adaptorClock;
    LoadAndShow(host, window, adaptorClock, false, showEveryPage);
}

// The M350's open over its factory image, from the host's initialisation to its window shown.
void OpenM350Window(bool pagesOnDemand, bool showEveryPage) {
    static const std::vector<uint8_t> image = [] {
        std::vector<uint8_t> factory =
            corvane::database::FactoryImage(corvane::database::LoadLayoutFile(
                corvane::database::LayoutFilePath(CORVANE_REFERENCE_DIR, "M350", "1.04")));
        factory.resize(size_t(corvane::plugin::mseries::kM35xLocations) + 1, 0);
        return factory;
    }();
    std::vector<uint8_t> host = image;
    QWidget panel;
    panel.resize(1000, 700);
    corvane::plugin::MainWindowInit init;
    init.parent = &panel;
    init.grantedPageKeys = {"AM_SYSSET",  "AM_ZONESET",  "AM_OUTPUTSSET",
                            "AM_USERSET", "AM_COMMSSET", "AM_REPORTSET"};
    init.image = host.data();
    init.imageLength = uint32_t(corvane::plugin::mseries::kM35xLocations);
    init.pageSectionKeys = pagesOnDemand ? &corvane::plugin::m350::M350PageSectionKeys() : nullptr;
    auto* window = corvane::plugin::m350::CreateM350MainWindow(init, {});
    window->Setup(nullptr, QStringLiteral("1.04"));
    corvane::platform::ManualClock adaptorClock;
    LoadAndShow(panel, window, adaptorClock, false, showEveryPage);
}

// The window opens measured: each row is one benchmark of its name.
struct OpenCase {
    const char* name;
    void (*open)(bool pagesOnDemand, bool showEveryPage);
    bool pagesOnDemand;
    bool showEveryPage;
};

// "ThenEveryPageShown": what the pages built on demand cost in all, once the user has seen every
// one.
constexpr OpenCase kOpenCases[] = {
    {"BM_V90WindowOpenAllPagesUpFront", OpenV90Window, false, false},
    {"BM_V90WindowOpenPagesWhenShown", OpenV90Window, true, false},
    {"BM_V90WindowOpenPagesWhenShownThenEveryPageShown", OpenV90Window, true, true},
    {"BM_V90WindowOpenAllPagesUpFrontThenEveryPageShown", OpenV90Window, false, true},
    {"BM_M360WindowOpenAllPagesUpFront", OpenM360Window, false, false},
    {"BM_M360WindowOpenPagesWhenShown", OpenM360Window, true, false},
    {"BM_M360WindowOpenPagesWhenShownThenEveryPageShown", OpenM360Window, true, true},
    {"BM_M350WindowOpenAllPagesUpFront", OpenM350Window, false, false},
    {"BM_M350WindowOpenPagesWhenShown", OpenM350Window, true, false},
    {"BM_M350WindowOpenPagesWhenShownThenEveryPageShown", OpenM350Window, true, true},
};

const bool kOpenCasesRegistered = [] {
    for (const OpenCase& row : kOpenCases) {
        benchmark::RegisterBenchmark(row.name, [row](benchmark::State& state) {
            for (auto _ : state) {
                row.open(row.pagesOnDemand, row.showEveryPage);
            }
        })->Unit(benchmark::kMillisecond);
    }
    return true;
}();

// The reference: the host's empty panel shown.
void BM_V90WindowOpenBareHostPanel(benchmark::State& state) {
    for (auto _ : state) {
        QWidget host;
        host.resize(1000, 700);
        host.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_V90WindowOpenBareHostPanel)->Unit(benchmark::kMillisecond);

}  // namespace
