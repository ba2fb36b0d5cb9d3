// V90 2.3 and 2.4.
#include "converter/byteprogram.h"
#include "converter/steps.h"

namespace corvane::converter {
namespace {

// Byte 6080 is set to 0x80 instead of being carried over, so the copy is split around it; the last
// fill puts 2 at 6089, 6091 and so on up to 6099.
constexpr ByteOp kUp[] = {
    CopyRange(0, 6079, 0),
    FillRange(6080, 6080, 0x80),
    CopyRange(6081, 6081, 6081),
    FillEvery(6089, 2, 6, 2),
};

constexpr ByteOp kDown[] = {CopyRange(0, 6081, 0)};

}  // namespace

bool Upgrade230To240(float* version, const uint8_t* source, uint8_t* result, StepContext&) {
    RunByteProgram(kUp, source, result);
    return LandOn(version, 2.4f);
}

bool Downgrade240To230(float* version, const uint8_t* source, uint8_t* result, StepContext&) {
    RunByteProgram(kDown, source, result);
    return LandOn(version, 2.3f);
}

}  // namespace corvane::converter
