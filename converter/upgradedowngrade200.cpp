// V90 2.0 and 2.1: 2.1 gives each partition's no-movement times and days a byte pair, moves
// everything after them 16 bytes up and adds the options that start at 5958.
#include "converter/byteprogram.h"
#include "converter/steps.h"

namespace corvane::converter {
namespace {

// The auto-test interval at 1374: 2.1 counts its choices five further.
uint8_t AutoTestUp(uint8_t value) {
    if (value >= 1 && value <= 15) {
        return static_cast<uint8_t>(value + 5);
    }
    return value == 16 ? 0 : value;
}

uint8_t AutoTestDown(uint8_t value) {
    if (value >= 6) {
        return static_cast<uint8_t>(value - 5);
    }
    return value == 5 ? 5 : 0;
}

constexpr ByteOp kUp[] = {
    CopyRange(0, 1497, 0),
    RemapByte(1374, AutoTestUp),
    CopyEvery(1498, 2, 1498, 1, 8),
    CopyRange(1514, 1545, 1506),
    CopyEvery(1546, 2, 1538, 1, 8),
    CopyRange(1562, 5957, 1546),
    SetBitsEvery(2416, 1, 128, 0x80),  // user can bypass
    SetBitsEvery(4650, 2, 128, 0x07),  // user open, stay-close and close reporting
    FillRange(5970, 5970, 5),
    FillRange(6036, 6043, 0xFF),
    FillRange(6044, 6044, 10),
    FlagEvery(6047, 2, 1498, 1, 8, 0x7F),
    FlagEvery(6048, 2, 1538, 1, 8, 0x7F),
};

constexpr ByteOp kDown[] = {
    CopyRange(0, 1497, 0),       RemapByte(1374, AutoTestDown),  CopyEvery(1498, 1, 1498, 2, 8),
    CopyRange(1506, 1537, 1514), CopyEvery(1538, 1, 1546, 2, 8), CopyRange(1546, 5941, 1562),
};

}  // namespace

bool Upgrade200To210(float* version, const uint8_t* source, uint8_t* result, StepContext&) {
    RunByteProgram(kUp, source, result);
    return LandOn(version, 2.1f);
}

bool Downgrade210To200(float* version, const uint8_t* source, uint8_t* result, StepContext&) {
    RunByteProgram(kDown, source, result);
    return LandOn(version, 2.0f);
}

}  // namespace corvane::converter
