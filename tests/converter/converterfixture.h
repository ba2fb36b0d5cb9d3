// What the converter tests share: the factory images of the shipped layouts, a copy of the
// generated client database, and one call of the converter with its notices counted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "abi/converter.h"
#include "tests/database/testdatabase.h"

namespace corvane::converter::test {

inline constexpr size_t kBufferSize = 10000;
// What the destination holds before a call, so a write shows.
inline constexpr uint8_t kUntouched = 0xA5;

struct V90Version {
    float version;
    const char* text;  // as the layouts and the accounts spell it
    int32_t size;
};

// Oldest first.
inline constexpr V90Version kV90Versions[] = {
    {1.05f, "1.05", 4964}, {1.06f, "1.06", 4964}, {1.08f, "1.08", 5476}, {2.0f, "2.00", 5943},
    {2.1f, "2.10", 6080},  {2.3f, "2.30", 6082},  {2.4f, "2.40", 6102},  {2.5f, "2.50", 6238},
    {2.6f, "2.60", 6334},  {2.7f, "2.70", 6495},  {2.8f, "2.80", 6621},
};

const V90Version& V90(const char* text);

// The factory image of a shipped layout in a buffer of kBufferSize bytes, zeros past its size.
std::vector<uint8_t> FactoryImage(const std::string& panel, const std::string& firmware);

struct Conversion {
    int32_t result = 0;
    std::vector<uint8_t> destination;  // kBufferSize bytes, kUntouched where nothing was written
    std::vector<std::string> notices;  // "caption|text", one per notice shown
};

// A copy of the generated database for one test, and calls of the converter against it.
class ConverterTest {
public:
    Conversion Convert(float from, float to, const std::vector<uint8_t>& image,
                       const char* panel = "V90") const;
    Conversion ConvertWithDatabase(const std::string& databasePath, float from, float to,
                                   const std::vector<uint8_t>& image,
                                   const char* panel = "V90") const;

    database::testing::TestDatabase& Database() { return database_; }

private:
    database::testing::TestDatabase database_;
};

// A random image of kBufferSize bytes, reproducible by `seed`, zeros past `size`.
std::vector<uint8_t> PatternImage(int32_t size, uint32_t seed);

}  // namespace corvane::converter::test
