// The worked values of single conversions: an image of zeros with a few bytes set, converted, and
// the bytes that the step places, remaps or fills.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "converter/versionfunction.h"
#include "tests/converter/converterfixture.h"

namespace corvane::converter::test {
namespace {

using Bytes = std::vector<std::pair<int32_t, uint8_t>>;

// Only the addresses in expected are checked, and any other byte of the result may hold anything
// without failing the row. A byte that must stay 0 is therefore listed with 0, as 4415 and 4421
// are on either side of the packed enable flags.
struct WorkedCase {
    const char* name;
    const char* from;
    const char* to;
    Bytes source;    // set in an image of zeros
    Bytes expected;  // in the result
};

// The 1.06 and 1.08 images with location 741 holding the values 1, 2, 3, ... (one byte a user in
// 1.06, the first of each pair in 1.08).
Bytes UserFlags(int32_t address, int32_t stride) {
    Bytes bytes;
    for (int32_t user = 0; user < 128; ++user) {
        // The values run from 1 to 128, so none equals the 0 in the rest of the image, and a flag
        // that lands at another user's address shows. From address 4623, user 127 sits at 4750
        // with stride 1 and at 4877 with stride 2.
        bytes.emplace_back(address + stride * user, static_cast<uint8_t>(user + 1));
    }
    return bytes;
}

// Expected 1.08 form of the flags: each user's value with a 0 behind it. From 4623 the 128 pairs
// reach 4878, which is why the block at 4751 in 1.06 is expected at 4879 in the row for moved
// blocks.
Bytes Interleaved(int32_t address) {
    Bytes bytes;
    for (int32_t user = 0; user < 128; ++user) {
        bytes.emplace_back(address + 2 * user, static_cast<uint8_t>(user + 1));
        bytes.emplace_back(address + 2 * user + 1, 0);
    }
    return bytes;
}

Bytes Narrowed(int32_t address) {
    Bytes bytes = UserFlags(address, 1);
    // The bytes 1.08 drops after the flags come back as 0.
    for (int32_t a = 4911; a <= 4934; ++a) {
        bytes.emplace_back(a, 0);
    }
    return bytes;
}

Bytes WithSecondBytes(Bytes bytes) {
    // Every 1.08 user's second byte is set too; the downgrade takes only the first.
    for (int32_t user = 0; user < 128; ++user) {
        // 0xEE is 238, outside the flag values 1 to 128, so a second byte taken in place of a
        // first one cannot pass for a flag.
        bytes.emplace_back(4624 + 2 * user, 0xEE);
    }
    for (int32_t a = 4911 + 128; a <= 4934 + 128; ++a) {
        // Set to something other than 0 so that the zeros Narrowed expects at 4911 to 4934 cannot
        // come from copying these bytes. They lie 128 higher here because the flags take 128 bytes
        // more in 1.08.
        bytes.emplace_back(a, 0x77);  // 1.08 bytes 5039-5062 that 1.06 does not have
    }
    return bytes;
}

// clang-format off
const std::vector<WorkedCase>& WorkedCases() {
    // The interval rows mirror each other: 15 becomes 20 going up and 20 becomes 15 going down,
    // while 16 going up and 3 going down give 0. In the row of packed enable flags, 0x9C keeps its
    // low three bits and its bit 3 turns up as bit 7, which makes 0x84; its high nibble 9 is the
    // low nibble of 0xC9, and the low nibble of 0x3C is the high one. Door records lie 12 bytes
    // apart, so 6239 and 6323 are the same field of the first and the eighth door.
    static const std::vector<WorkedCase> cases = {
        {"auto-test interval up 2.0 to 2.1", "2.00", "2.10", {{1374, 15}}, {{1374, 20}}},
        {"interval 16 becomes 0", "2.00", "2.10", {{1374, 16}}, {{1374, 0}}},
        {"interval 200 stays", "2.00", "2.10", {{1374, 200}}, {{1374, 200}}},
        {"interval down 20", "2.10", "2.00", {{1374, 20}}, {{1374, 15}}},
        {"interval down 5 stays", "2.10", "2.00", {{1374, 5}}, {{1374, 5}}},
        {"interval down 3 becomes 0", "2.10", "2.00", {{1374, 3}}, {{1374, 0}}},
        {"no-movement bytes spread into pairs, days flagged", "2.00", "2.10",
         {{1498, 7}, {1499, 9}, {1505, 4}, {1506, 0x31}, {1537, 0x32}, {1538, 5}, {1546, 0x33}},
         {{1498, 7}, {1499, 0}, {1500, 9}, {1501, 0}, {1512, 4}, {1514, 0x31}, {1545, 0x32},
          {1546, 5}, {1562, 0x33}, {6047, 0x7F}, {6049, 0x7F}, {6051, 0}, {6048, 0x7F},
          {6050, 0}}},
        {"2.1 additions", "2.00", "2.10", {{5942, 0x44}},
         {{2416, 0x80}, {2543, 0x80}, {4650, 0x07}, {4651, 0}, {4904, 0x07}, {5957, 0},
          {5970, 5}, {6036, 0xFF}, {6043, 0xFF}, {6044, 10}, {6079, 0}}},
        {"no-movement pairs fold back", "2.10", "2.00",
         {{1498, 7}, {1499, 0x55}, {1500, 9}, {1514, 0x31}, {1546, 5}, {1562, 0x33}, {5957, 8}},
         {{1498, 7}, {1499, 9}, {1506, 0x31}, {1538, 5}, {1546, 0x33}, {5941, 8}, {5942, 0}}},
        {"2.1 to 2.3 sets the last 2.1 byte", "2.10", "2.30", {{6078, 0x44}, {6079, 0x45}},
         {{6078, 0x44}, {6079, 1}, {6080, 0}, {6081, 0}}},
        {"2.3 to 2.4 sets 6080 and the new action bytes", "2.30", "2.40",
         {{6079, 0x11}, {6080, 0x12}, {6081, 0x13}},
         {{6079, 0x11}, {6080, 0x80}, {6081, 0x13}, {6088, 0}, {6089, 2}, {6090, 0}, {6099, 2},
          {6101, 0}}},
        {"door records", "2.50", "2.60", {{6237, 0x21}},
         {{6237, 0x21}, {6238, 0x00}, {6239, 0x0A}, {6240, 0x78}, {6242, 0x80}, {6243, 0x5A},
          {6245, 0x35}, {6247, 0x28}, {6249, 0}, {6323, 0x0A}, {6331, 0x28}, {6333, 0}}},
        {"doors dropped, 0x01 fill", "2.60", "2.50", {{6230, 0x66}, {6101, 0x65}},
         {{6101, 0x65}, {6102, 0x01}, {6229, 0x01}, {6230, 0x66}}},
        {"2.7 additions", "2.60", "2.70", {{6333, 0x21}},
         {{6333, 0x21}, {6344, 0}, {6345, 2}, {6346, 0}, {6375, 2}, {6376, 0x18}, {6377, 0},
          {6406, 0x18}, {6424, 0x18}, {6454, 0x18}, {6456, 0}, {6472, 0xFF}, {6487, 0xFF},
          {6490, 0}, {6491, 0x0A}, {6494, 0}}},
        {"2.8 adds zeros", "2.70", "2.80", {{6494, 0x21}}, {{6494, 0x21}, {6495, 0}, {6620, 0}}},
        {"1.06 to 1.08 interval 14", "1.06", "1.08", {{1365, 14}}, {{1365, 15}}},
        {"1.06 to 1.08 interval 15 stays", "1.06", "1.08", {{1365, 15}}, {{1365, 15}}},
        {"1.08 to 1.06 interval 15", "1.08", "1.06", {{1365, 15}}, {{1365, 14}}},
        {"1.08 to 1.06 interval 1 stays", "1.08", "1.06", {{1365, 1}}, {{1365, 1}}},
        {"user flags widen", "1.06", "1.08", UserFlags(4623, 1), Interleaved(4623)},
        {"user flags narrow", "1.08", "1.06", WithSecondBytes(UserFlags(4623, 2)),
         Narrowed(4623)},
        {"1.08 blocks move up", "1.06", "1.08",
         {{4751, 0x41}, {4910, 0x42}, {4935, 0x43}, {4963, 0x44}},
         {{4879, 0x41}, {5038, 0x42}, {5039, 0}, {5446, 0}, {5447, 0x43}, {5475, 0x44}}},
        {"report codes placed for 2.0", "1.08", "2.00",
         {{1282, 0x10}, {1283, 0x11}, {1287, 0x15}, {1288, 0x16}, {1290, 0x18}, {1295, 0x1D},
          {1297, 0x1F}, {1304, 0x20}, {1305, 0x21}, {1306, 0x22}},
         {{1282, 0x10}, {1297, 0x11}, {1285, 0x16}, {1284, 0x1D}, {1292, 0x20}, {1307, 0x21},
          {1315, 0x22}, {1283, 0}, {1270, 0x58}}},
        {"enable flags packed for 2.0", "1.08", "2.00",
         {{4407, 0xA5}, {4408, 0x9C}, {4409, 0x3C}, {4410, 0xFF}, {4611, 0x5A}, {4614, 0x01}},
         {{4416, 0xA5}, {4417, 0x84}, {4418, 0xC9}, {4419, 0x03}, {4420, 0x01}, {4621, 0x5A},
          {4625, 0x01}, {4415, 0}, {4421, 0}}},
        {"report codes and flags back to 1.08", "2.00", "1.08",
         {{1282, 0x10}, {1299, 0x17}, {1290, 0x30}, {1307, 0x36}, {1313, 0x47}, {4416, 0x99},
          {4417, 0x87}, {4418, 0xC9}, {4419, 0xC3}, {4420, 0xFF}, {4621, 0x66}},
         {{1282, 0x10}, {1296, 0x17}, {1291, 0x30}, {1305, 0x36}, {1286, 0x47}, {4407, 0x99},
          {4408, 0x9F}, {4409, 0xFC}, {4410, 0x01}, {4611, 0x66}, {1270, 0}}},
        {"M355 image copied", "1.00", "1.02", {{0, 1}, {259, 0x0F}}, {{0, 1}, {259, 0x0F}}},
    };
    return cases;
}
// clang-format on

float VersionOf(const char* text) {
    // Held as a std::string so that == compares the characters and not the pointers.
    const std::string t = text;
    // The two versions of the M355 row are answered here, before the V90 lookup that serves the
    // other rows.
    if (t == "1.00") {
        return 1.0f;
    }
    if (t == "1.02") {
        return 1.02f;
    }
    return V90(text).version;
}

TEST(WorkedValues, StepsPlaceRemapAndFillTheirBytes) {
    ConverterTest converter;
    for (const WorkedCase& c : WorkedCases()) {
        SCOPED_TRACE(c.name);
        // Sized to the whole buffer and not to the source version's image, so a row needs no size
        // of its own. The addresses of a row must stay below kBufferSize, since the index is not
        // checked.
        std::vector<uint8_t> image(kBufferSize, 0);
        for (const auto& [address, value] : c.source) {
            image[address] = value;
        }
        // Each image converts under a model of its own family; the V90 and the M355 name theirs.
        const std::string model(ImageFamilyOfVersion(VersionOf(c.from)));
        const Conversion conversion =
            converter.Convert(VersionOf(c.from), VersionOf(c.to), image, model.c_str());
        // A refused conversion ends the test with the rows after it, as its destination would mean
        // nothing. The byte checks below use EXPECT, so a row reports each of its wrong bytes.
        ASSERT_EQ(conversion.result, CORVANE_CONVERT_OK);
        for (const auto& [address, value] : c.expected) {
            EXPECT_EQ(conversion.destination[address], value) << "byte " << address;
        }
    }
}

}  // namespace
}  // namespace corvane::converter::test
