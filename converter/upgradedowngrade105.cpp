// V90 1.05 and 1.06 share one image.
#include "converter/byteprogram.h"
#include "converter/steps.h"

namespace corvane::converter {
namespace {

// Both ends count, so this is 4963 - 0 + 1 = 4964 bytes, each kept at its address. That lets one
// table serve both directions, with only the version number changing.
constexpr ByteOp kWholeImage[] = {CopyRange(0, 4963, 0)};

}  // namespace

bool Upgrade105To106(float* version, const uint8_t* source, uint8_t* result, StepContext&) {
    RunByteProgram(kWholeImage, source, result);
    return LandOn(version, 1.06f);
}

bool Downgrade106To105(float* version, const uint8_t* source, uint8_t* result, StepContext&) {
    RunByteProgram(kWholeImage, source, result);
    return LandOn(version, 1.05f);
}

}  // namespace corvane::converter
