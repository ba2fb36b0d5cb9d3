// The firmware converter on a whole image: the longest chain, 1.05 up to 2.80, with the layout
// selections of its location steps against a generated client database.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "abi/converter.h"
#include "converter/upgradedowngrade.h"
#include "database/generator/databasegenerator.h"

namespace {

namespace fs = std::filesystem;

// A generated database in a folder of its own, removed afterwards.
class GeneratedDatabase {
public:
    GeneratedDatabase() {
        std::string pattern = (fs::temp_directory_path() / "corvane-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        folder_ = pattern;
        file_ = folder_ / "Corvane2.db";
        corvane::database::GenerateClientDatabase({CORVANE_SCHEMA_DIR, CORVANE_REFERENCE_DIR},
                                                  file_, "bench-Admin-1");
    }
    ~GeneratedDatabase() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::string File() const { return file_.string(); }

private:
    fs::path folder_;
    fs::path file_;
};

void BM_ConvertFullImage105To280(benchmark::State& state) {
    // Generated once: the framework calls the benchmark more than once to size its runs.
    static const GeneratedDatabase database;
    const std::string path = database.File();
    const ConverterHost host{path.c_str(), nullptr, nullptr};
    std::vector<uint8_t> source(10000, 0);
    for (size_t i = 0; i < 4964; ++i) {
        source[i] = static_cast<uint8_t>(i * 37 + 11);
    }
    std::vector<uint8_t> destination(10000, 0);
    for (auto _ : state) {
        const int32_t result = corvane::converter::UpgradeDowngradeImage(
            1.05f, 2.8f, source.data(), destination.data(), "V90", &host);
        if (result != CORVANE_CONVERT_OK) {
            state.SkipWithError("conversion failed");
            break;
        }
        benchmark::DoNotOptimize(destination.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 6621);
}
BENCHMARK(BM_ConvertFullImage105To280)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
