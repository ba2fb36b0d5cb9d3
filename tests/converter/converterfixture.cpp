/*
 * Prepares the input of the converter tests and runs the converter for them. The list of V90
 * versions comes from the plugin's build rows, images come either from reference layouts or from a
 * seeded generator, and each is returned in a buffer of kBufferSize bytes. Convert passes the path
 * of the fixture's own database to ConvertWithDatabase, which makes the real call and gathers
 * result, destination and notices in one Conversion.
 */
#include "tests/converter/converterfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <random>
#include <stdexcept>

#include "converter/upgradedowngrade.h"
#include "database/generator/layoutfile.h"
#include "plugin/builds/buildprofiles.h"

namespace corvane::converter::test {

namespace {

std::vector<V90Version> MakeFixtureV90Versions() {
    std::vector<V90Version> versions;
    for (const plugin::BuildProfile& build : plugin::BuildProfiles()) {
        const std::string text = build.versionText;
        // Several build rows may share a version text; the first one supplies the image size and
        // the later ones are passed over.
        const bool listed = std::any_of(versions.begin(), versions.end(),
                                        [&text](const V90Version& v) { return v.text == text; });
        if (std::string(build.protocolModel) == "V90" && !listed) {
            float version = 0.0f;
            std::from_chars(text.data(), text.data() + text.size(), version);
            versions.push_back({version, text, build.imageLength});
        }
    }
    std::sort(versions.begin(), versions.end(),
              [](const V90Version& a, const V90Version& b) { return a.version < b.version; });
    return versions;
}

}  // namespace

const std::vector<V90Version>& V90Versions() {
    // Built on the first call and kept until the program ends, so the references that V90 hands
    // out stay valid.
    static const std::vector<V90Version> versions = MakeFixtureV90Versions();
    return versions;
}

const V90Version& V90(const char* text) {
    for (const V90Version& entry : V90Versions()) {
        // Compares the spelling, not the number: "2.80" is found where "2.8" is not.
        if (entry.text == text) {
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
    // The context must be the notices vector that ConvertWithDatabase puts into the host; the cast
    // does not check it.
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
    // The standard fixes this generator's sequence, so a seed gives the same bytes on each run.
    // The size may not exceed kBufferSize; 0 leaves the image all zeros.
    std::mt19937 random(seed);
    std::vector<uint8_t> image(kBufferSize, 0);
    for (int32_t i = 0; i < size; ++i) {
        image[static_cast<size_t>(i)] = static_cast<uint8_t>(random());
    }
    return image;
}

}  // namespace corvane::converter::test
