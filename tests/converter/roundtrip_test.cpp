// Round trips up to 2.8 and back: an image of arbitrary bytes comes back unchanged except where a
// step drops, remaps or fills a byte on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/converter/converterfixture.h"

namespace corvane::converter::test {
namespace {

enum class Change { Cleared, BitsSet, OnlyBitsKept };

// Bytes first, first + stride, ... up to last of the original image and what the trip does to
// them.
struct Loss {
    int32_t first;
    int32_t last;
    int32_t stride;
    Change change;
    uint8_t mask = 0;
};

struct RoundTrip {
    const char* from;
    std::vector<Loss> losses;
    // Bytes pinned before the trip to values that every remap on the way keeps.
    std::vector<std::pair<int32_t, uint8_t>> pinned;
};

const std::vector<RoundTrip>& RoundTrips() {
    static const std::vector<RoundTrip> trips = {
        {"2.00",
         {
             {2400, 2527, 1, Change::BitsSet, 0x80},  // code types: user can bypass
             {4634, 4888, 2, Change::BitsSet, 0x07},  // user open, stay-close, close reporting
             {5942, 5942, 1, Change::Cleared},        // not carried into 2.1
         },
         {{1374, 7}}},  // auto-test interval: 7, 12 on the way, 7 again
        {"1.05",
         {
             {1270, 1270, 1, Change::BitsSet, 0x58},  // option byte of 2.0
             {1287, 1287, 1, Change::Cleared},        // 300[5], not carried into 2.0
             {1290, 1290, 1, Change::Cleared},        // 301[0]
             {1297, 1303, 1, Change::Cleared},        // 301[7] and bytes no 1.08 location holds
             {2391, 2518, 1, Change::BitsSet, 0x80},  // code types
             {4410, 4410, 1, Change::OnlyBitsKept, 0x01},  // enable flags 574, first byte
             {4614, 4614, 1, Change::OnlyBitsKept, 0x01},  // ... and second byte
             {4623, 4750, 1, Change::BitsSet, 0x07},       // user reporting flags
             {4911, 4934, 1, Change::Cleared},             // dropped by 1.08
         },
         {{1365, 9}}},  // auto-test interval: 9, 10, 15, 10, 9
    };
    return trips;
}

TEST(RoundTrips, UpTo280AndBackKeepEverySettingTheStepsCarry) {
    ConverterTest converter;
    for (const RoundTrip& trip : RoundTrips()) {
        SCOPED_TRACE(trip.from);
        const V90Version& from = V90(trip.from);
        std::vector<uint8_t> original = PatternImage(from.size, 37);
        for (const auto& [address, value] : trip.pinned) {
            original[address] = value;
        }
        std::vector<uint8_t> expected = original;
        for (const Loss& loss : trip.losses) {
            for (int32_t a = loss.first; a <= loss.last; a += loss.stride) {
                if (loss.change == Change::Cleared) {
                    expected[a] = 0;
                } else if (loss.change == Change::BitsSet) {
                    expected[a] |= loss.mask;
                } else {
                    expected[a] &= loss.mask;
                }
            }
        }
        for (const auto& [address, value] : trip.pinned) {
            expected[address] = value;
        }

        const Conversion up = converter.Convert(from.version, 2.8f, original);
        ASSERT_EQ(up.result, CORVANE_CONVERT_OK);
        const Conversion back = converter.Convert(2.8f, from.version, up.destination);
        ASSERT_EQ(back.result, CORVANE_CONVERT_OK);

        for (int32_t address = 0; address < from.size; ++address) {
            ASSERT_EQ(back.destination[address], expected[address]) << "byte " << address;
        }
    }
}

TEST(RoundTrips, TwoPointEightToTwoPointSevenAndBackClearsOnlyTheSwitchArea) {
    ConverterTest converter;
    const V90Version& v270 = V90("2.70");
    const V90Version& v280 = V90("2.80");
    const std::vector<uint8_t> original = PatternImage(v280.size, 5);
    const Conversion down = converter.Convert(v280.version, v270.version, original);
    const Conversion up = converter.Convert(v270.version, v280.version, down.destination);
    ASSERT_EQ(up.result, CORVANE_CONVERT_OK);
    for (int32_t address = 0; address < v280.size; ++address) {
        ASSERT_EQ(up.destination[address], address < v270.size ? original[address] : 0)
            << "byte " << address;
    }
}

}  // namespace
}  // namespace corvane::converter::test
