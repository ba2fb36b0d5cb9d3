// V90 2.1 and 2.3. An upgrade tells the user about the partition options that 2.3 adds.
#include "converter/byteprogram.h"
#include "converter/steps.h"

namespace corvane::converter {
namespace {

constexpr ByteOp kUp[] = {
    CopyRange(0, 6078, 0),
    FillRange(6079, 6079, 1),
};

constexpr ByteOp kDown[] = {CopyRange(0, 6079, 0)};

}  // namespace

bool Upgrade210To230(float* version, const uint8_t* source, uint8_t* result, StepContext& context) {
    RunByteProgram(kUp, source, result);
    LandOn(version, 2.3f);
    context.notice.Show(kNewOptionsCaption, kNewOptionsText);
    return true;
}

bool Downgrade230To210(float* version, const uint8_t* source, uint8_t* result, StepContext&) {
    RunByteProgram(kDown, source, result);
    return LandOn(version, 2.1f);
}

}  // namespace corvane::converter
