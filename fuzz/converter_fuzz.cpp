// The firmware converter's input: an account image of any bytes, converted between any two
// versions the tables know (and some they do not), for any panel model; a conversion either runs
// or ends in one of its errors, never outside its buffers.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "converter/conversionchain.h"
#include "converter/versionfunction.h"
#include "database/panelconfighandler.h"
#include "fuzz/generateddatabase.h"

namespace {

// Every version of both tables, and one no table holds.
const std::vector<float>& Versions() {
    static const std::vector<float> versions = [] {
        std::vector<float> all = {1.5f};
        for (const auto table :
             {corvane::converter::UpgradeTable(), corvane::converter::DowngradeTable()}) {
            for (const corvane::converter::ConversionStep& step : table) {
                all.push_back(step.version);
            }
        }
        return all;
    }();
    return versions;
}

constexpr std::array<const char*, 4> kConverterPanels = {"V90", "V40", "M355", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    static corvane::database::CPanelConfigHandler layouts(corvane::fuzz::GeneratedDatabase());
    const std::vector<float>& versions = Versions();
    const float from = versions[data[0] % versions.size()];
    const float to = versions[data[1] % versions.size()];
    const char* panel = kConverterPanels[data[2] % kConverterPanels.size()];
    // The image as the host hands it over: its work buffer, the input at its start.
    std::vector<uint8_t> source(corvane::converter::kWorkBufferSize, 0);
    std::copy_n(data + 3, std::min<std::size_t>(size - 3, source.size()), source.begin());
    std::vector<uint8_t> destination(corvane::converter::kWorkBufferSize, 0);
    corvane::converter::StepContext context{layouts, panel, corvane::converter::NoticeSink()};
    try {
        corvane::converter::RunConversionChain(source.data(), destination.data(), from, to,
                                               context);
    } catch (const std::exception&) {
        // An unknown version, a missing layout: the refusals of the export.
    }
    return 0;
}
