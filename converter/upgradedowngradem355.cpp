// The M355 steps between 1.0 and 1.02: both versions share one 260-byte image.
#include "converter/byteprogram.h"
#include "converter/steps.h"

namespace corvane::converter {
namespace {

constexpr ByteOp kWholeImage[] = {CopyRange(0, 259, 0)};

}  // namespace

bool UpgradeM355From100(float* version, const uint8_t* source, uint8_t* result, StepContext&) {
    RunByteProgram(kWholeImage, source, result);
    return LandOn(version, 1.02f);
}

bool DowngradeM355To100(float* version, const uint8_t* source, uint8_t* result, StepContext&) {
    RunByteProgram(kWholeImage, source, result);
    return LandOn(version, 1.0f);
}

}  // namespace corvane::converter
