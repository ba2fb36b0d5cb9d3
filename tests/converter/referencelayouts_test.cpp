// Every adjacent step against the shipped layouts: the factory image of one version, converted to
// its neighbour, is the neighbour's factory image except for the bytes listed here, each with the
// value the conversion gives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/converter/converterfixture.h"

namespace corvane::converter::test {
namespace {

// Result bytes first, first + stride, ... up to last that hold `value` where the factory image of
// the target holds something else.
struct Difference {
    int32_t first;
    int32_t last;
    int32_t stride;
    uint8_t value;
};

struct StepCase {
    const char* from;
    const char* to;
    std::vector<Difference> differences;
};

const std::vector<StepCase>& StepCases() {
    static const std::vector<StepCase> cases = {
        {"1.05", "1.06", {}},
        {"1.06", "1.05", {}},
        {"1.06", "1.08", {}},
        {"1.08", "1.06", {}},
        // Byte 1270 gains bits 3, 4 and 6 on the way up, which the 2.00 template has too.
        {"1.08", "2.00", {}},
        // ... and keeps them on the way down.
        {"2.00", "1.08", {{1270, 1270, 1, 0x58}}},
        // 2.00 holds the no-movement delays and times as bytes that 2.10 reads as hour and
        // minute pairs; the moved bytes keep 2.00's 0 where a new 2.10 account has hour 24.
        {"2.00", "2.10", {{1498, 1592, 2, 0x00}}},
        // Back again, 2.10's hour 24 lands in 2.00's delays and times; code types keep "user can
        // bypass", user reporting flags keep open, stay-close and close reporting.
        {"2.10",
         "2.00",
         {{1498, 1505, 1, 0x18},
          {1506, 1536, 2, 0x18},
          {1538, 1545, 1, 0x18},
          {1546, 1576, 2, 0x18},
          {2400, 2527, 1, 0x80},
          {4634, 4888, 2, 0x07}}},
        {"2.10", "2.30", {}},
        {"2.30", "2.10", {{6079, 6079, 1, 0x01}}},
        {"2.30", "2.40", {}},
        {"2.40", "2.30", {{6080, 6080, 1, 0x80}}},
        {"2.40", "2.50", {}},
        {"2.50", "2.40", {}},
        // The upgrade fills the new door records with its defaults, whose interface address is
        // 0; the 2.60 template holds the address the doors page writes for each door.
        {"2.50", "2.60", {{6238, 6322, 12, 0x00}}},
        // 2.6 to 2.5 fills the 128 bytes after 2.4's image with 0x01, an upgrade leaves them 0.
        {"2.60", "2.50", {{6102, 6229, 1, 0x01}}},
        {"2.60", "2.70", {}},
        {"2.70", "2.60", {}},
        {"2.70", "2.80", {}},
        {"2.80", "2.70", {}},
    };
    return cases;
}

TEST(ReferenceLayoutSteps, FactoryImagesConvertToTheNeighboursFactoryImage) {
    ConverterTest converter;
    for (const StepCase& step : StepCases()) {
        SCOPED_TRACE(std::string(step.from) + " to " + step.to);
        const V90Version& from = V90(step.from);
        const V90Version& to = V90(step.to);
        std::vector<uint8_t> expected = FactoryImage("V90", step.to);
        for (const Difference& d : step.differences) {
            for (int32_t address = d.first; address <= d.last; address += d.stride) {
                ASSERT_NE(expected[address], d.value) << "not a difference at " << address;
                expected[address] = d.value;
            }
        }

        const Conversion conversion =
            converter.Convert(from.version, to.version, FactoryImage("V90", step.from));

        ASSERT_EQ(conversion.result, CORVANE_CONVERT_OK);
        for (int32_t address = 0; address < to.size; ++address) {
            ASSERT_EQ(conversion.destination[address], expected[address]) << "byte " << address;
        }
        // Past the target's image the destination keeps what it held.
        EXPECT_EQ(conversion.destination[to.size], kUntouched);
        EXPECT_EQ(conversion.destination[kBufferSize - 1], kUntouched);
    }
}

}  // namespace
}  // namespace corvane::converter::test
