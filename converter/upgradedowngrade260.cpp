// V90 2.6 and 2.7: 2.7 adds the hub outputs' pulse times and on/off times, further zone groups
// and a delay, with their defaults.
#include "converter/byteprogram.h"
#include "converter/steps.h"

namespace corvane::converter {
namespace {

constexpr ByteOp kUp[] = {
    CopyRange(0, 6333, 0),        FillEvery(6345, 2, 16, 2),   FillEvery(6376, 2, 16, 0x18),
    FillEvery(6424, 2, 16, 0x18), FillRange(6472, 6487, 0xFF), FillRange(6491, 6491, 0x0A),
};

constexpr ByteOp kDown[] = {CopyRange(0, 6333, 0)};

}  // namespace

bool Upgrade260To270(float* version, const uint8_t* source, uint8_t* result, StepContext&) {
    RunByteProgram(kUp, source, result);
    return LandOn(version, 2.7f);
}

bool Downgrade270To260(float* version, const uint8_t* source, uint8_t* result, StepContext&) {
    RunByteProgram(kDown, source, result);
    return LandOn(version, 2.6f);
}

}  // namespace corvane::converter
