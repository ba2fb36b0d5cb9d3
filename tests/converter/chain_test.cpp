// The version table, the walk through the step tables, the notice and the result codes of a call.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "converter/conversionchain.h"
#include "converter/steps.h"
#include "converter/upgradedowngrade.h"
#include "plugin/builds/buildprofiles.h"
#include "tests/converter/converterfixture.h"

namespace corvane::converter::test {
namespace {

TEST(VersionTable, ImageSizesByVersionWithinTheTolerance) {
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(V90Versions().empty());
    for (const V90Version& v : V90Versions()) {
        EXPECT_EQ(ImageSizeForVersion(v.version), v.size) << v.text;
    }
    // The M355 1.00 runs on the 1.02 build, with its image.
    const int32_t m355 = plugin::RequireBuildProfile("GUIM355102").imageLength;
    const int32_t v280 = V90("2.80").size;
    // 2.80005 lies 0.00005 from 2.80 and still counts as that version, while 2.8002 lies 0.0002
    // away and does not. A size of 0 is the answer for a version that is not known.
    const struct {
        float version;
        int32_t size;
    } cases[] = {
        {1.0f, m355}, {1.02f, m355}, {2.80005f, v280}, {2.8002f, 0},
        {2.2f, 0},    {2.9f, 0},     {0.0f, 0},        {-1.05f, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ImageSizeForVersion(c.version), c.size) << c.version;
    }
}

// Returns the version of each planned row, which is the one its step starts from, so the target
// itself is not in the list. Equal versions go to the downgrade table and should plan nothing.
std::vector<float> Walk(float from, float to) {
    std::vector<float> versions;
    for (const ConversionStep* row :
         PlanChain(to > from ? UpgradeTable() : DowngradeTable(), from, to)) {
        versions.push_back(row->version);
    }
    return versions;
}

TEST(ConversionChain, WalksOneNeighbouringVersionAtATime) {
    // From 2.3 to 2.7 the rows are 2.3, 2.4, 2.5 and 2.6, the last one leading to 2.7. From 2.7
    // down to 1.06 the last row is 1.08. The neighbours of 2.3 are 2.1 and 2.4, as there is no
    // 2.2.
    const struct {
        float from;
        float to;
        std::vector<float> rows;
    } cases[] = {
        {2.3f, 2.7f, {2.3f, 2.4f, 2.5f, 2.6f}},
        {2.7f, 1.06f, {2.7f, 2.6f, 2.5f, 2.4f, 2.3f, 2.1f, 2.0f, 1.08f}},
        {1.05f, 2.8f, {1.05f, 1.06f, 1.08f, 2.0f, 2.1f, 2.3f, 2.4f, 2.5f, 2.6f, 2.7f}},
        {2.8f, 2.7f, {2.8f}},
        {1.0f, 1.02f, {1.0f}},
        {1.02f, 1.0f, {1.02f}},
        {2.6f, 2.6f, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Walk(c.from, c.to), c.rows) << c.from << " to " << c.to;
    }
    // The version numbers alone would not show a row wired to the wrong function, so two rows are
    // also checked for the converter they name.
    EXPECT_EQ(PlanChain(DowngradeTable(), 2.8f, 2.7f).front()->converter, &Downgrade280To270);
    EXPECT_EQ(PlanChain(UpgradeTable(), 2.1f, 2.3f).front()->converter, &Upgrade210To230);
}

TEST(ConversionChain, AWalkWithoutANextStepEndsWithAnError) {
    const struct {
        float from;
        float to;
    } cases[] = {
        {1.0f, 2.8f},    // M355 to V90
        {1.02f, 1.05f},  // 1.02 is never left upwards
        {2.8f, 1.0f},    // V90 down to M355: no step below 1.05
        {1.05f, 1.0f},
    };
    for (const auto& c : cases) {
        // The M355 and the V90 steps sit in the same tables, but no row joins the two groups. A
        // walk that cannot reach its target must throw and not return the part it found.
        EXPECT_THROW(Walk(c.from, c.to), UnknownVersionError) << c.from << " to " << c.to;
    }
}

TEST(ConversionNotice, ShownOnceForEveryUpgradeThatCrossesFrom21To23) {
    ConverterTest converter;
    // The notice belongs to the step from 2.1 to 2.3. A walk from 2.0 towards 2.85 would pass that
    // step, yet it must show nothing, so the whole chain has to be settled before the first step
    // runs.
    const struct {
        float from;
        float to;
        size_t notices;
    } cases[] = {
        {1.05f, 2.8f, 1}, {2.0f, 2.8f, 1}, {2.1f, 2.3f, 1},  {2.0f, 2.1f, 0}, {2.3f, 2.8f, 0},
        {2.8f, 1.05f, 0}, {2.3f, 2.1f, 0}, {2.0f, 2.85f, 0},  // an unknown target runs no step
    };
    for (const auto& c : cases) {
        const Conversion conversion =
            converter.Convert(c.from, c.to, PatternImage(ImageSizeForVersion(c.from), 3));
        EXPECT_EQ(conversion.notices.size(), c.notices) << c.from << " to " << c.to;
    }
    const Conversion crossing = converter.Convert(2.1f, 2.4f, PatternImage(6080, 1));
    ASSERT_EQ(crossing.notices.size(), 1u);
    // Caption and text joined by the bar that RecordNotice puts in, compared byte for byte. A
    // change of wording in the converter has to be made here as well.
    EXPECT_EQ(crossing.notices[0],
              "New Programming Options|The client has been unpgraded from a version prior to "
              "version 2.3x.Please ensure you check the values for 'Partitions No movement "
              "Arm/Alarm' and 'enabled/disabled User Open and close reporting'in Partitions as "
              "new options have been made available for theselocations.");
}

TEST(ConversionNotice, WithoutACallbackTheUpgradeRunsSilently) {
    ConverterTest converter;
    const std::vector<uint8_t> image = PatternImage(6080, 1);
    std::vector<uint8_t> destination(kBufferSize, kUntouched);
    const std::string path = converter.Database().FilePath().string();
    // Built by hand because the fixture's calls pass a callback. A null one must be skipped, not
    // called.
    const ConverterHost host{path.c_str(), nullptr, nullptr};
    EXPECT_EQ(UpgradeDowngradeImage(2.1f, 2.3f, image.data(), destination.data(), "V90", &host),
              CORVANE_CONVERT_OK);
    // This place held kUntouched, 0xA5, before the call, so the value 1 also shows that the
    // upgrade wrote its result.
    EXPECT_EQ(destination[6079], 1);
}

// Scans the whole buffer, past the image too. A written byte that happens to be 0xA5 goes
// unnoticed, which hardly matters when a whole random image would have been written.
bool Untouched(const Conversion& conversion) {
    for (uint8_t byte : conversion.destination) {
        if (byte != kUntouched) {
            return false;
        }
    }
    return true;
}

// One row for the two result tests below; the name appears in the failure message to tell the
// cases apart.
struct ResultCase {
    const char* name;
    float from;
    float to;
    const char* panel;
    int32_t result;
};

TEST(ConversionResults, FailuresAndEqualVersionsLeaveTheDestinationUntouched) {
    ConverterTest converter;
    // Equal versions succeed without being looked up: 2.60004 counts as 2.6, and 3.1 passes
    // although the tables do not hold it. Otherwise the versions must belong to the model, so an
    // M355 is refused 2.6 to 2.8 although V90 steps for it exist. An unknown source version has
    // size 0, so its image is all zeros.
    const ResultCase cases[] = {
        {"same version", 2.6f, 2.6f, "V90", CORVANE_CONVERT_OK},
        {"same version as texts differ in form", 2.6f, 2.60004f, "V90", CORVANE_CONVERT_OK},
        {"same version unknown to the tables", 3.1f, 3.1f, "V90", CORVANE_CONVERT_OK},
        {"unknown source version", 2.9f, 2.8f, "V90", CORVANE_CONVERT_UNKNOWN_VERSION},
        {"unknown target version", 2.0f, 3.1f, "V90", CORVANE_CONVERT_UNKNOWN_VERSION},
        {"M355 to V90", 1.0f, 2.8f, "M355", CORVANE_CONVERT_UNKNOWN_VERSION},
        {"V90 to M355", 1.08f, 1.0f, "V90", CORVANE_CONVERT_UNKNOWN_VERSION},
        {"V90 versions of the M355", 2.6f, 2.8f, "M355", CORVANE_CONVERT_UNKNOWN_VERSION},
        {"M355 versions of a V90", 1.0f, 1.02f, "V90", CORVANE_CONVERT_UNKNOWN_VERSION},
        {"panel without a 1.06 layout", 1.06f, 2.8f, "V40", CORVANE_CONVERT_MISSING_LAYOUT},
        {"missing layout on the way down", 2.8f, 1.05f, "V20s", CORVANE_CONVERT_MISSING_LAYOUT},
    };
    for (const ResultCase& c : cases) {
        const Conversion conversion =
            converter.Convert(c.from, c.to, PatternImage(ImageSizeForVersion(c.from), 9), c.panel);
        EXPECT_EQ(conversion.result, c.result) << c.name;
        // Holds for the chains of several steps too: a layout missing on the way from 2.8 to 1.05
        // may not leave an intermediate image in the destination.
        EXPECT_TRUE(Untouched(conversion)) << c.name;
    }
}

// A model the converter does not convert is refused before its versions are looked at: the M360
// and the M350 run images of their own, whose version numbers the M355's chain also holds.
TEST(ConversionResults, AModelTheConverterDoesNotConvertIsRefused) {
    ConverterTest converter;
    // The last case has equal versions, which would succeed for a known model, so the model must
    // be checked before the versions are compared. V20 is refused while V20s converts below, so a
    // name has to match in full.
    const ResultCase cases[] = {
        {"unknown model", 2.3f, 2.8f, "NoSuchPanel", CORVANE_CONVERT_UNKNOWN_MODEL},
        {"M360 on the M355's versions", 1.0f, 1.02f, "M360", CORVANE_CONVERT_UNKNOWN_MODEL},
        {"M350", 1.04f, 1.0f, "M350", CORVANE_CONVERT_UNKNOWN_MODEL},
        {"no name", 2.7f, 2.8f, "", CORVANE_CONVERT_UNKNOWN_MODEL},
        {"the library's name, not the model's", 2.5f, 2.6f, "V20", CORVANE_CONVERT_UNKNOWN_MODEL},
        {"equal versions", 1.0f, 1.0f, "M360", CORVANE_CONVERT_UNKNOWN_MODEL},
    };
    for (const ResultCase& c : cases) {
        const Conversion conversion =
            converter.Convert(c.from, c.to, PatternImage(ImageSizeForVersion(c.from), 2), c.panel);
        EXPECT_EQ(conversion.result, c.result) << c.name;
        EXPECT_TRUE(Untouched(conversion)) << c.name;
    }
    // Every model that runs V90 images converts along the V90 chain with its own layouts.
    for (const char* model : {"V90", "V40", "V20s"}) {
        // Two steps, 2.3 to 2.4 and 2.4 to 2.5, so each model needs its layouts at more than one
        // version.
        const Conversion conversion =
            converter.Convert(2.3f, 2.5f, PatternImage(V90("2.30").size, 2), model);
        EXPECT_EQ(conversion.result, CORVANE_CONVERT_OK) << model;
    }
}

TEST(ConversionResults, AMissingDatabaseIsNeitherCreatedNorReportedAsSuccess) {
    ConverterTest converter;
    // The two paths differ in their folder. The first lies in a folder that does not exist; the
    // second in one that does, where an open that creates missing files would succeed and leave a
    // file behind.
    const std::filesystem::path absent = converter.Database().Folder() / "absent" / "Corvane2.db";
    const std::filesystem::path beside = converter.Database().Folder() / "Other.db";
    for (const std::filesystem::path& path : {absent, beside}) {
        // 2.6 to 2.6 needs no step but must fail all the same, so the database is checked before
        // equal versions are answered with success.
        for (const float to : {2.6f, 2.7f}) {  // also with nothing to convert
            const Conversion conversion = converter.ConvertWithDatabase(
                path.string(), 2.6f, to, PatternImage(V90("2.60").size, 4));
            EXPECT_EQ(conversion.result, CORVANE_CONVERT_NO_DATABASE) << path << " " << to;
            EXPECT_TRUE(Untouched(conversion));
            EXPECT_FALSE(std::filesystem::exists(path));
        }
    }
}

TEST(ConversionResults, LayoutRowsThatCannotBeReadFailTheConversion) {
    // Rows that are gone give a missing layout; rows that are there but unusable give a plain
    // failure. 12 bits do not fill whole bytes, 128 bits are 16 bytes that run past the image from
    // address 5470, and 256 bits are 32 bytes, more than the step takes.
    const struct {
        const char* name;
        const char* sql;
        float from;
        float to;
        int32_t result;
    } cases[] = {
        {"a location the step reads has no rows",
         "DELETE FROM PanelConfig WHERE Number = 302 AND PanelVersion = '2.00'", 2.0f, 1.08f,
         CORVANE_CONVERT_MISSING_LAYOUT},
        {"an enable location has no rows",
         "DELETE FROM PanelConfig WHERE Number = 574 AND PanelVersion = '1.08'", 1.08f, 2.0f,
         CORVANE_CONVERT_MISSING_LAYOUT},
        {"a row of 12 bits", "UPDATE PanelConfig SET EEPROM_BitCount = 12 WHERE Number = 741",
         1.06f, 1.08f, CORVANE_CONVERT_FAILED},
        {"a row outside the image",
         "UPDATE PanelConfig SET EEPROM_Address = 5470, EEPROM_BitCount = 128 WHERE Number = 301 "
         "AND PanelVersion = '1.08'",
         1.08f, 2.0f, CORVANE_CONVERT_FAILED},
        {"more report-code bytes than the step reads",
         "UPDATE PanelConfig SET EEPROM_BitCount = 256 WHERE Number = 300 AND PanelVersion = "
         "'1.08'",
         1.08f, 2.0f, CORVANE_CONVERT_FAILED},
    };
    for (const auto& c : cases) {
        // Made anew for each case, because the statement damages the database and would spoil the
        // cases after it.
        ConverterTest converter;
        converter.Database().Exec(c.sql);
        const Conversion conversion =
            converter.Convert(c.from, c.to, PatternImage(ImageSizeForVersion(c.from), 6));
        EXPECT_EQ(conversion.result, c.result) << c.name;
        EXPECT_TRUE(Untouched(conversion)) << c.name;
    }
}

TEST(ConversionResults, ExceptionsOfTheHostsCallbackAndNullImagesStayInside) {
    ConverterTest converter;
    const std::string path = converter.Database().FilePath().string();
    const std::vector<uint8_t> image = PatternImage(6080, 8);
    std::vector<uint8_t> destination(kBufferSize, kUntouched);
    // The walk from 2.1 to 2.8 crosses the step with the notice, so the callback does run and
    // throw. The exception must come back as a result code and not reach the caller.
    const ConverterHost throwing{
        path.c_str(), [](void*, const char*, const char*) { throw std::runtime_error("closed"); },
        nullptr};
    EXPECT_EQ(UpgradeDowngradeImage(2.1f, 2.8f, image.data(), destination.data(), "V90", &throwing),
              CORVANE_CONVERT_FAILED);
    EXPECT_EQ(destination[0], kUntouched);

    const ConverterHost host{path.c_str(), nullptr, nullptr};
    // A null source and a null destination are each tried with the other pointer valid, so each
    // check is proved by itself.
    EXPECT_EQ(UpgradeDowngradeImage(2.1f, 2.3f, nullptr, destination.data(), "V90", &host),
              CORVANE_CONVERT_FAILED);
    EXPECT_EQ(UpgradeDowngradeImage(2.1f, 2.3f, image.data(), nullptr, "V90", &host),
              CORVANE_CONVERT_FAILED);
}

TEST(ConversionResults, M355ImagesAreCopiedAndNothingPastThemIsWritten) {
    ConverterTest converter;
    const std::vector<uint8_t> image = PatternImage(260, 11);
    // Both directions copy the image unchanged. Its last byte has index 259, so index 260 is the
    // first that must still hold kUntouched.
    for (const auto& [from, to] : {std::pair{1.0f, 1.02f}, std::pair{1.02f, 1.0f}}) {
        const Conversion conversion = converter.Convert(from, to, image, "M355");
        ASSERT_EQ(conversion.result, CORVANE_CONVERT_OK);
        EXPECT_TRUE(std::equal(image.begin(), image.begin() + 260, conversion.destination.begin()));
        EXPECT_EQ(conversion.destination[260], kUntouched);
    }
}

}  // namespace
}  // namespace corvane::converter::test
