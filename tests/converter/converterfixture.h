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
    std::string text;  // as the layouts and the accounts spell it
    int32_t size;      // the image length of the version's build row
};

// Every firmware version of the V90-protocol build rows, oldest first.
const std::vector<V90Version>& V90Versions();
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
