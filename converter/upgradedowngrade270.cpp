// V90 2.7 and 2.8: 2.8 adds the switch area, zero after an upgrade.
#include "converter/byteprogram.h"
#include "converter/steps.h"

namespace corvane::converter {
namespace {

constexpr ByteOp kKept[] = {CopyRange(0, 6494, 0)};

}  // namespace

bool Upgrade270To280(float* version, const uint8_t* source, uint8_t* result, StepContext&) {
    RunByteProgram(kKept, source, result);
    return LandOn(version, 2.8f);
}

bool Downgrade280To270(float* version, const uint8_t* source, uint8_t* result, StepContext&) {
    RunByteProgram(kKept, source, result);
    return LandOn(version, 2.7f);
}

}  // namespace corvane::converter
