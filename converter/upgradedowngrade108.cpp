// V90 1.08 and 2.0: 2.0 lays the global report codes (locations 300 to 303) and their enable
// flags (571 to 574, 575 from 2.0) out anew; both are read by location and placed by the tables
// below, everything else moves as blocks.
#include "converter/byteprogram.h"
#include "converter/sourcelayout.h"
#include "converter/steps.h"
#include "converter/versionfunction.h"

namespace corvane::converter {
namespace {

constexpr int32_t kCodeCapacity = 32;
constexpr int32_t kFlagCapacity = 32;

// One result byte taken from value `index` of a report-code location.
struct CodeSlot {
    int32_t address;
    int32_t location;
    int32_t index;
};

// One bit of an enable-flag location; location 0 stands for a clear bit.
struct FlagBit {
    int32_t location;
    int bit;
};

// A result byte pair built bit by bit, bit 7 first: the first address from the first bytes of
// the locations, the second address from their second bytes.
struct FlagPair {
    int32_t firstAddress;
    int32_t secondAddress;
    FlagBit bits[8];
};

constexpr FlagBit kClear{0, 0};

// 2.0 report codes from the 1.08 values; the 2.0 bytes not listed stay 0.
constexpr CodeSlot kCodesUp[] = {
    {1282, 300, 0}, {1284, 301, 5}, {1285, 300, 6}, {1286, 300, 2}, {1287, 300, 7},
    {1289, 301, 3}, {1290, 301, 1}, {1291, 301, 2}, {1292, 303, 0}, {1297, 300, 1},
    {1299, 301, 6}, {1301, 300, 3}, {1307, 303, 1}, {1312, 301, 4}, {1313, 300, 4},
};

// 1.08 report codes from the 2.0 values; the 1.08 bytes not listed stay 0.
constexpr CodeSlot kCodesDown[] = {
    {1282, 300, 0}, {1283, 300, 4}, {1284, 301, 0}, {1285, 301, 4}, {1286, 303, 7},
    {1288, 300, 3}, {1289, 301, 1}, {1291, 302, 0}, {1292, 302, 1}, {1293, 301, 3},
    {1294, 303, 6}, {1295, 300, 2}, {1296, 300, 6}, {1304, 302, 2}, {1305, 302, 6},
};

constexpr FlagPair kFlagsUp[] = {
    {4416, 4621, {{571, 7}, {571, 6}, {571, 5}, {571, 4}, {571, 3}, {571, 2}, {571, 1}, {571, 0}}},
    {4417, 4622, {{572, 3}, kClear, kClear, kClear, kClear, {572, 2}, {572, 1}, {572, 0}}},
    {4418, 4623, {{573, 3}, {573, 2}, {573, 1}, {573, 0}, {572, 7}, {572, 6}, {572, 5}, {572, 4}}},
    {4419, 4624, {{573, 7}, {573, 6}, kClear, kClear, kClear, kClear, {573, 5}, {573, 4}}},
    {4420, 4625, {kClear, kClear, kClear, kClear, kClear, kClear, kClear, {574, 0}}},
};

constexpr FlagPair kFlagsDown[] = {
    {4408, 4612, {{573, 3}, {573, 2}, {573, 1}, {573, 0}, {572, 7}, {572, 2}, {572, 1}, {572, 0}}},
    {4409, 4613, {{574, 7}, {574, 6}, {574, 1}, {574, 0}, {573, 7}, {573, 6}, {573, 5}, {573, 4}}},
    {4410, 4614, {kClear, kClear, kClear, kClear, kClear, kClear, kClear, {575, 0}}},
};

constexpr int32_t kCodeLocationsUp[] = {300, 301, 303};
constexpr int32_t kCodeLocationsDown[] = {300, 301, 302, 303};
constexpr int32_t kFlagLocationsUp[] = {571, 572, 573, 574};
constexpr int32_t kFlagLocationsDown[] = {572, 573, 574, 575};

constexpr ByteOp kBlocksUp[] = {
    CopyRange(0, 1281, 0),       SetBitsEvery(1270, 1, 1, 0x58), CopyRange(1315, 4415, 1306),
    CopyRange(4421, 4620, 4411), CopyRange(4626, 5486, 4615),
};

// The first enable location keeps both bytes: its first by the single copy to 4407, its second
// as the last byte of the block that ends at 4611.
constexpr ByteOp kBlocksDown[] = {
    CopyRange(0, 1281, 0),       CopyRange(1306, 4406, 1315), CopyRange(4407, 4407, 4416),
    CopyRange(4411, 4611, 4421), CopyRange(4615, 5475, 4626),
};

// The values (or bits) of the listed locations, read before anything is written, so a missing
// location fails the step before the result is touched.
class LocationSet {
public:
    template <size_t N>
    LocationSet(const SourceLayout& layout, const int32_t (&locations)[N], bool asBits) {
        for (const int32_t location : locations) {
            entries_.push_back({location, asBits ? layout.Bits(location, kFlagCapacity)
                                                 : layout.Values(location, kCodeCapacity)});
        }
    }

    const LocationValues& Of(int32_t location) const {
        for (const Entry& entry : entries_) {
            if (entry.location == location) {
                return entry.values;
            }
        }
        throw std::logic_error("A conversion table names a location it did not read");
    }

private:
    struct Entry {
        int32_t location;
        LocationValues values;
    };
    std::vector<Entry> entries_;
};

template <size_t N>
void PlaceCodes(const CodeSlot (&slots)[N], const LocationSet& codes, uint8_t* result) {
    for (const CodeSlot& slot : slots) {
        result[slot.address] = codes.Of(slot.location)[slot.index];
    }
}

template <size_t N>
void PlaceFlags(const FlagPair (&pairs)[N], const LocationSet& flags, uint8_t* result) {
    for (const FlagPair& pair : pairs) {
        uint8_t first = 0;
        uint8_t second = 0;
        for (int column = 0; column < 8; ++column) {
            const FlagBit& from = pair.bits[column];
            if (from.location == 0) {
                continue;
            }
            const uint8_t mask = static_cast<uint8_t>(0x80u >> column);
            const LocationValues& bits = flags.Of(from.location);
            if (bits.Bit(0, from.bit)) {
                first |= mask;
            }
            if (bits.Bit(1, from.bit)) {
                second |= mask;
            }
        }
        result[pair.firstAddress] = first;
        result[pair.secondAddress] = second;
    }
}

}  // namespace

bool Upgrade108To200(float* version, const uint8_t* source, uint8_t* result, StepContext& context) {
    const SourceLayout layout(context, "1.08", source, ImageSizeForVersion(1.08f));
    const LocationSet codes(layout, kCodeLocationsUp, false);
    const LocationSet flags(layout, kFlagLocationsUp, true);
    RunByteProgram(kBlocksUp, source, result);
    PlaceCodes(kCodesUp, codes, result);
    PlaceFlags(kFlagsUp, flags, result);
    return LandOn(version, 2.0f);
}

bool Downgrade200To108(float* version, const uint8_t* source, uint8_t* result,
                       StepContext& context) {
    const SourceLayout layout(context, "2.00", source, ImageSizeForVersion(2.0f));
    const LocationSet codes(layout, kCodeLocationsDown, false);
    const LocationSet flags(layout, kFlagLocationsDown, true);
    RunByteProgram(kBlocksDown, source, result);
    PlaceCodes(kCodesDown, codes, result);
    PlaceFlags(kFlagsDown, flags, result);
    return LandOn(version, 1.08f);
}

}  // namespace corvane::converter
