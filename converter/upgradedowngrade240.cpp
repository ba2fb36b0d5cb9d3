// V90 2.4 and 2.5: 2.5 adds 136 bytes, zero after an upgrade.
#include "converter/byteprogram.h"
#include "converter/steps.h"

namespace corvane::converter {
namespace {

constexpr ByteOp kKept[] = {CopyRange(0, 6101, 0)};

}  // namespace

bool Upgrade240To250(float* version, const uint8_t* source, uint8_t* result, StepContext&) {
    RunByteProgram(kKept, source, result);
    return LandOn(version, 2.5f);
}

bool Downgrade250To240(float* version, const uint8_t* source, uint8_t* result, StepContext&) {
    RunByteProgram(kKept, source, result);
    return LandOn(version, 2.4f);
}

}  // namespace corvane::converter
