// V90 1.06 and 1.08: 1.08 gives each of the 128 users two bytes of reporting flags (location 741),
// moves the later blocks up and adds 408 bytes.
#include "converter/byteprogram.h"
#include "converter/sourcelayout.h"
#include "converter/steps.h"
#include "converter/versionfunction.h"

namespace corvane::converter {
namespace {

constexpr int32_t kUsers = 128;
constexpr int32_t kUserFlags = 741;
// First byte after the block both versions share. In 1.08 the flags take 2 * 128 = 256 bytes, 4623
// to 4878, so the next block starts at 4879.
constexpr int32_t kFlagsAddress = 4623;

// The auto-test interval at 1365: 1.08 counts its choices one further.
uint8_t AutoTestUp(uint8_t value) {
    // 1 becomes 2 and 14 becomes 15; 0 and values from 15 up stay.
    return value >= 1 && value <= 14 ? static_cast<uint8_t>(value + 1) : value;
}

uint8_t AutoTestDown(uint8_t value) {
    // 2 becomes 1 and 15 becomes 14, while 0 and 1 stay. As 1 and 2 both end as 1, a 1.08 value of
    // 1 comes back as 2 after going down and up.
    return value >= 2 ? static_cast<uint8_t>(value - 1) : value;
}

// The remap edits the copied byte, so it must follow the first copy. The later blocks move up by
// 128 and by 512; 1.08 bytes 5039 to 5446 are not written and stay 0.
constexpr ByteOp kUp[] = {
    CopyRange(0, 4622, 0),
    RemapByte(1365, AutoTestUp),
    CopyRange(4879, 5038, 4751),
    CopyRange(5447, 5475, 4935),
};

constexpr ByteOp kDown[] = {
    CopyRange(0, 4622, 0),
    RemapByte(1365, AutoTestDown),
    CopyRange(4751, 4910, 4879),
    CopyRange(4935, 4963, 5447),
};

}  // namespace

bool Upgrade106To108(float* version, const uint8_t* source, uint8_t* result, StepContext& context) {
    const SourceLayout layout(context, "1.06", source, ImageSizeForVersion(1.06f));
    const LocationValues flags = layout.Values(kUserFlags, 256);
    RunByteProgram(kUp, source, result);
    for (int32_t user = 0; user < kUsers; ++user) {
        // User 5 gets address 4623 + 10 = 4633; the second byte, 4634, stays 0.
        result[kFlagsAddress + 2 * user] = flags[user];
    }
    return LandOn(version, 1.08f);
}

bool Downgrade108To106(float* version, const uint8_t* source, uint8_t* result,
                       StepContext& context) {
    const SourceLayout layout(context, "1.08", source, ImageSizeForVersion(1.08f));
    const LocationValues flags = layout.Values(kUserFlags, 256);
    RunByteProgram(kDown, source, result);
    for (int32_t user = 0; user < kUsers; ++user) {
        // Keeps only the first byte of each pair: user 5 takes flags[10] to address 4628, and
        // flags[11] is dropped.
        result[kFlagsAddress + user] = flags[2 * user];
    }
    return LandOn(version, 1.06f);
}

}  // namespace corvane::converter
