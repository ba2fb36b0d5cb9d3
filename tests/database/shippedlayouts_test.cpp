// The shipped layouts and system templates: the images a new account starts from and the
// defaults an upgraded image receives.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "database/fieldtext.h"
#include "database/generator/layoutfile.h"
#include "database/generator/referencedata.h"
#include "database/panelhandler.h"
#include "database/templatedatahandler.h"
#include "database/templatehandler.h"
#include "plugin/builds/buildprofiles.h"
#include "tests/database/testdatabase.h"

namespace corvane::database {
namespace {

// The image each plug-in transfers, in bytes: for the V-family the build's row of the
// build-profile table (V40 accounts use the V90 builds).
int32_t PlugInImageSize(const std::string& panel, const std::string& firmware) {
    if (panel == "M360") {
        return 701;
    }
    if (panel == "M350" || panel == "M355") {
        return 260;
    }
    std::string version = firmware;
    std::erase(version, '.');
    const plugin::BuildProfile* build =
        plugin::FindBuildProfile((panel == "V20s" ? "GUIV20" : "GUIV90") + version);
    return build != nullptr ? build->imageLength : -1;
}

TEST(ShippedTemplates, ANewAccountsImageHasTheLengthThePlugInExpects) {
    testing::TestDatabase db;
    CPanelHandler panels(db.Handle());
    ASSERT_GT(panels.SelectAll(), 0);
    std::map<int64_t, std::string> panelNames;
    std::set<std::string> expected;
    for (const Panel& panel : panels.Records) {
        panelNames[panel.Seq] = panel.Name;
        for (const std::string& firmware : SplitList(panel.Firmware)) {
            expected.insert(std::string(panel.Name) + " " + firmware);
        }
    }

    CTemplateHandler templates(db.Handle());
    CTemplateDataHandler data(db.Handle());
    templates.SelectAll();
    std::set<std::string> seen;
    for (const Template& entry : templates.Records) {
        ASSERT_EQ(entry.IsSystem, 1);
        const std::string firmware = FieldToUtf8(entry.FirmwareVersion);
        const std::string name = panelNames[entry.Panels_Seq] + " " + firmware;
        EXPECT_TRUE(seen.insert(name).second) << "a second system template for " << name;

        // As the host builds it: row i is address i, a gap fails, the image is one byte longer
        // than the highest address plus one.
        ASSERT_GT(data.SelectByTemplate(entry.Seq), 0) << name;
        std::vector<std::string> image;
        for (const TemplateData& row : data.Records) {
            ASSERT_EQ(row.Number, static_cast<int32_t>(image.size())) << name << ": a gap";
            image.emplace_back(row.Data);
        }
        const int32_t length = data.Records.back().Number + 2;
        EXPECT_EQ(length, PlugInImageSize(panelNames[entry.Panels_Seq], firmware) + 1) << name;
    }
    EXPECT_EQ(seen, expected);
}

TEST(ShippedLayouts, RowsAreStoredByNumberThenAddressWithTheSerialCodeAsOneRow) {
    testing::TestDatabase db;
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.Handle(),
                                 "SELECT Panels_Seq, PanelVersion, Number, EEPROM_Address, "
                                 "EEPROM_BitCount, Panels.Name FROM PanelConfig "
                                 "JOIN Panels ON Panels.Seq = Panels_Seq ORDER BY PanelConfig.Seq",
                                 -1, &statement, nullptr),
              SQLITE_OK);
    using Key = std::tuple<int64_t, std::string, int32_t, int32_t>;
    std::map<std::pair<int64_t, std::string>, Key> last;
    int serialRows = 0;
    int out = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const Key key{sqlite3_column_int64(statement, 0),
                      reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)),
                      sqlite3_column_int(statement, 2), sqlite3_column_int(statement, 3)};
        const auto layout = std::pair(std::get<0>(key), std::get<1>(key));
        if (const auto previous = last.find(layout);
            previous != last.end() && key < previous->second) {
            ++out;
        }
        last[layout] = key;
        const std::string panel = reinterpret_cast<const char*>(sqlite3_column_text(statement, 5));
        if (std::get<2>(key) == 196 && panel.front() == 'V') {
            ++serialRows;
            EXPECT_EQ(sqlite3_column_int(statement, 4), 24);
        }
    }
    sqlite3_finalize(statement);
    EXPECT_EQ(out, 0);
    // One row in each of the 22 V-family layouts.
    EXPECT_EQ(serialRows, 22);
}

// The factory image of a version is what the upgrade from the version before makes of the
// older factory image: copied bytes alike, and the step's own fill values in the new bytes.
TEST(ShippedLayouts, FactoryImagesMatchWhatTheUpgradeStepsWrite) {
    const auto reference = testing::ShippedSources().referenceFolder;
    const auto image = [&](const std::string& firmware) {
        return FactoryImage(LoadLayoutFile(LayoutFilePath(reference, "V90", firmware)));
    };
    struct Step {
        const char* lower;
        const char* higher;
        int32_t kept;               // bytes 0 .. kept-1 are copied
        std::set<int32_t> written;  // ... except these, which the step sets
    };
    for (const Step& step : std::vector<Step>{{"2.10", "2.30", 6079, {}},
                                              {"2.30", "2.40", 6082, {6080}},
                                              {"2.40", "2.50", 6102, {}},
                                              {"2.50", "2.60", 6238, {}},
                                              {"2.60", "2.70", 6334, {}},
                                              {"2.70", "2.80", 6495, {}}}) {
        const auto lower = image(step.lower);
        const auto higher = image(step.higher);
        for (int32_t a = 0; a < step.kept; ++a) {
            if (!step.written.contains(a)) {
                ASSERT_EQ(higher[a], lower[a]) << step.higher << " byte " << a;
            }
        }
    }

    // (version, first, last, values repeated over the range)
    struct Fill {
        const char* version;
        int32_t first;
        int32_t last;
        std::vector<uint8_t> values;
    };
    const Fill fills[] = {
        {"1.08", 5039, 5446, {0}},    {"2.00", 5487, 5942, {0}},
        {"2.10", 5958, 5969, {0}},    {"2.10", 5970, 5970, {5}},
        {"2.10", 5971, 6035, {0}},    {"2.10", 6036, 6043, {0xFF}},
        {"2.10", 6044, 6044, {10}},   {"2.10", 6045, 6079, {0}},
        {"2.30", 6079, 6079, {1}},    {"2.30", 6080, 6081, {0}},
        {"2.40", 6080, 6080, {0x80}}, {"2.40", 6082, 6088, {0}},
        {"2.40", 6089, 6099, {2, 0}}, {"2.40", 6100, 6101, {0}},
        {"2.50", 6102, 6237, {0}},    {"2.70", 6334, 6344, {0}},
        {"2.70", 6345, 6375, {2, 0}}, {"2.70", 6376, 6407, {0x18, 0}},
        {"2.70", 6408, 6423, {0}},    {"2.70", 6424, 6455, {0x18, 0}},
        {"2.70", 6456, 6471, {0}},    {"2.70", 6472, 6487, {0xFF}},
        {"2.70", 6488, 6490, {0}},    {"2.70", 6491, 6491, {0x0A}},
        {"2.70", 6492, 6494, {0}},    {"2.80", 6495, 6620, {0}},
    };
    for (const Fill& fill : fills) {
        const auto bytes = image(fill.version);
        for (int32_t a = fill.first; a <= fill.last; ++a) {
            ASSERT_EQ(bytes[a], fill.values[(a - fill.first) % fill.values.size()])
                << fill.version << " byte " << a;
        }
    }
    const std::vector<uint8_t> door = {0x00, 0x0A, 0x78, 0x00, 0x80, 0x5A,
                                       0x00, 0x35, 0x00, 0x28, 0x00, 0x00};
    // ... except each door's interface address, which the template holds as the doors page
    // writes it (14 + door) where the step fills 0.
    const auto v260 = image("2.60");
    for (int32_t a = 6238; a < 6334; ++a) {
        const int32_t offset = (a - 6238) % 12;
        const uint8_t expected = offset == 0 ? uint8_t(14 + (a - 6238) / 12) : door[size_t(offset)];
        ASSERT_EQ(v260[a], expected) << "2.60 byte " << a;
    }
}

}  // namespace
}  // namespace corvane::database
