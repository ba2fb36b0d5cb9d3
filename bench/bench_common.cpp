// Shared services on the sizes the program meets: a whole panel image as hexadecimal text, and the
// standard date and time formats of the event-log lists.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QLocale>
#include <cstdint>
#include <vector>

#include "common/core/datetimeformat.h"
#include "common/core/formatsettings.h"
#include "common/core/hexbyteconv.h"

namespace {

using namespace corvane::common;

constexpr int32_t kImageSize = 6621;

// Fills the image with a fixed pattern, so each run converts the same data. The step 37 is odd, so
// the values wrap modulo 256 and pass through all 256 bytes before repeating: index 0 gives 11,
// index 7 gives 270, stored as 14.
std::vector<uint8_t> Image() {
    std::vector<uint8_t> image(kImageSize);
    for (size_t i = 0; i < image.size(); ++i) {
        image[i] = static_cast<uint8_t>(i * 37 + 11);
    }
    return image;
}

void BM_BytesToHexText(benchmark::State& state) {
    const std::vector<uint8_t> image = Image();
    const bool spaced = state.range(0) != 0;
    // Sized for the spaced form at three characters per byte plus two, 19865 in all; the unspaced
    // run shares it.
    std::vector<char> text(3 * image.size() + 2);
    for (auto _ : state) {
        BytesToHexText(image.data(), kImageSize, spaced, text.data());
        benchmark::DoNotOptimize(text.data());
        // Makes the compiler treat the text as read, so the writes of each pass are kept.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kImageSize);
}
BENCHMARK(BM_BytesToHexText)->ArgName("spaced")->Arg(0)->Arg(1);

void BM_HexTextToBytes(benchmark::State& state) {
    const std::vector<uint8_t> image = Image();
    std::vector<char> text(2 * image.size() + 2);
    // Encoded once before the loop, so only decoding is timed.
    BytesToHexText(image.data(), kImageSize, false, text.data());
    // The decoder gets no buffer length, so the room must be ensured here.
    std::vector<uint8_t> bytes(image.size() + 1);
    for (auto _ : state) {
        HexTextToBytes(text.data(), bytes.data());
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    // Counts decoded bytes, not hex digits, which keeps the rate comparable with the encoding
    // benchmark.
    state.SetBytesProcessed(state.iterations() * kImageSize);
}
BENCHMARK(BM_HexTextToBytes);

void BM_FormatDateTime(benchmark::State& state) {
    FormatSettings settings;
    // An explicit locale keeps the machine's own regional settings from choosing the formats.
    MakeStandardFormatSettings(settings, QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QString format = state.range(0) == 0 ? settings.ShortDateFormat : settings.LongDateFormat;
    const QDateTime value(QDate(2021, 3, 5), QTime(14, 7, 9));
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatDateTime(format, value, settings));
    }
}
BENCHMARK(BM_FormatDateTime)->ArgName("long")->Arg(0)->Arg(1);

void BM_FormatTime(benchmark::State& state) {
    FormatSettings settings;
    MakeStandardFormatSettings(settings, QLocale(QLocale::English, QLocale::UnitedKingdom));
    // Picked before timing starts: argument 0 takes the short format, 1 the long.
    const QString format = state.range(0) == 0 ? settings.ShortTimeFormat : settings.LongTimeFormat;
    const QDateTime value(QDate(2021, 3, 5), QTime(14, 7, 9));
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatDateTime(format, value, settings));
    }
}
BENCHMARK(BM_FormatTime)->ArgName("long")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
