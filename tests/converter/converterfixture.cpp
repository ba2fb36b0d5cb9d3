#include "tests/converter/converterfixture.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "converter/upgradedowngrade.h"
#include "database/generator/layoutfile.h"

namespace corvane::converter::test {

const V90Version& V90(const char* text) {
    for (const V90Version& entry : kV90Versions) {
        if (std::string(entry.text) == text) {
            return entry;
        }
    }
    throw std::invalid_argument(std::string("No V90 version ") + text);
}

std::vector<uint8_t> FactoryImage(const std::string& panel, const std::string& firmware) {
    const auto layout =
        database::LoadLayoutFile(database::LayoutFilePath(CORVANE_REFERENCE_DIR, panel, firmware));
    std::vector<uint8_t> image = database::FactoryImage(layout);
    image.resize(kBufferSize, 0);
    return image;
}

namespace {

void RecordNotice(void* context, const char* caption, const char* text) {
    static_cast<std::vector<std::string>*>(context)->push_back(std::string(caption) + "|" + text);
}

}  // namespace

Conversion ConverterTest::ConvertWithDatabase(const std::string& databasePath, float from, float to,
                                              const std::vector<uint8_t>& image,
                                              const char* panel) const {
    Conversion conversion;
    conversion.destination.assign(kBufferSize, kUntouched);
    const ConverterHost host{databasePath.c_str(), RecordNotice, &conversion.notices};
    conversion.result =
        UpgradeDowngradeImage(from, to, image.data(), conversion.destination.data(), panel, &host);
    return conversion;
}

Conversion ConverterTest::Convert(float from, float to, const std::vector<uint8_t>& image,
                                  const char* panel) const {
    return ConvertWithDatabase(database_.FilePath().string(), from, to, image, panel);
}

std::vector<uint8_t> PatternImage(int32_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> image(kBufferSize, 0);
    for (int32_t i = 0; i < size; ++i) {
        image[static_cast<size_t>(i)] = static_cast<uint8_t>(random());
    }
    return image;
}

}  // namespace corvane::converter::test
