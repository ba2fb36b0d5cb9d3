// V90 2.5 and 2.6: 2.6 adds eight 12-byte door records at 6238 + 12d.
#include <array>

#include "converter/byteprogram.h"
#include "converter/steps.h"

namespace corvane::converter {
namespace {

constexpr int32_t kDoors = 8;
constexpr int32_t kDoorRecordSize = 12;
constexpr int32_t kFirstDoor = 6238;

// The defaults of every door record, byte by byte.
constexpr uint8_t kDoorDefaults[kDoorRecordSize] = {0x00, 0x0A, 0x78, 0x00, 0x80, 0x5A,
                                                    0x00, 0x35, 0x00, 0x28, 0x00, 0x00};

// One operation per byte offset, not per door: each fills that offset in all eight records. Offset
// 2, for example, puts 0x78 at 6240, 6252 and so on up to 6324. With the copy in front that makes
// 13 operations, and the last record ends at 6333.
constexpr auto MakeUp() {
    std::array<ByteOp, 1 + kDoorRecordSize> program{};
    program[0] = CopyRange(0, 6237, 0);
    for (int32_t offset = 0; offset < kDoorRecordSize; ++offset) {
        program[1 + offset] =
            FillEvery(kFirstDoor + offset, kDoorRecordSize, kDoors, kDoorDefaults[offset]);
    }
    return program;
}

constexpr auto kUp = MakeUp();

// The block from 6102 to 6229 is set to 0x01 whatever the source holds there, and the door records
// from 6238 on are left out.
constexpr ByteOp kDown[] = {
    CopyRange(0, 6101, 0),
    FillRange(6102, 6229, 0x01),
    CopyRange(6230, 6237, 6230),
};

}  // namespace

bool Upgrade250To260(float* version, const uint8_t* source, uint8_t* result, StepContext&) {
    RunByteProgram(kUp, source, result);
    return LandOn(version, 2.6f);
}

bool Downgrade260To250(float* version, const uint8_t* source, uint8_t* result, StepContext&) {
    RunByteProgram(kDown, source, result);
    return LandOn(version, 2.5f);
}

}  // namespace corvane::converter
