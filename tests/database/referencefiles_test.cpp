// The layout and template data files: their loader and the invariants the checker proves.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "database/generator/layoutfile.h"
#include "database/generator/referencedata.h"
#include "database/generator/templatefile.h"
#include "database/generator/tsvfile.h"
#include "tests/database/testdatabase.h"

namespace corvane::database {
namespace {

namespace fs = std::filesystem;

// Tests the loaders of the tab-separated layout and template files and the checks run on what they
// return. Loading throws ReferenceDataError at a line or a total it does not accept, while the
// Check functions take loaded data and return a list of problem texts, empty when there are none.
// So the loader is provoked with bad files written to a temporary folder, and the checkers with
// data altered in memory or a sample that loads but breaks invariants.
const fs::path kData = CORVANE_TEST_DATA_DIR;

// Searches for a part of a text, so a test can pick out one problem among several without fixing
// the full wording or the order. An empty list gives false.
bool AnyContains(const std::vector<std::string>& problems, const std::string& part) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& problem) {
        return problem.find(part) != std::string::npos;
    });
}

TEST(LayoutFile, LoadsTheSampleAndItHoldsEveryInvariant) {
    const LayoutFile layout = LoadLayoutFile(kData / "sample.layout");
    EXPECT_EQ(layout.panel, "V90");
    EXPECT_EQ(layout.firmware, "2.80");
    EXPECT_EQ(layout.imageSize, 4);
    ASSERT_EQ(layout.locations.size(), 6u);
    EXPECT_EQ(layout.locations[2].number, 30);
    // This location takes only part of a byte: two bits from bit 4, that is bits 4 and 5.
    EXPECT_EQ(layout.locations[2].bitOffset, 4);
    EXPECT_EQ(layout.locations[2].bitCount, 2);
    EXPECT_EQ(CheckLayout(layout, {1, 3, 30}, 4), std::vector<std::string>{});
}

TEST(LayoutFile, TheCheckerNamesEachBrokenInvariant) {
    const LayoutFile sample = LoadLayoutFile(kData / "sample.layout");
    // The second argument lists the locations that must be present: 1 is there and 99 is not,
    // hence exactly one problem. With nullopt as the third, the image size is compared with no
    // template.
    const auto required = CheckLayout(sample, {1, 99}, std::nullopt);
    EXPECT_EQ(required.size(), 1u);
    EXPECT_TRUE(AnyContains(required, "location 99 is missing"));
    EXPECT_TRUE(AnyContains(CheckLayout(sample, {}, 5), "differs from the template's 5 bytes"));

    // These faults pass the loader, so a layout that loads without an exception still needs
    // CheckLayout.
    const auto problems = CheckLayout(LoadLayoutFile(kData / "broken.layout"), {}, std::nullopt);
    for (const char* expected :
         {"location 2 is out of address order", "location 3 does not cover whole bytes",
          "location 4 does not cover whole bytes", "location 5 lies outside the image",
          "overlaps location"}) {
        EXPECT_TRUE(AnyContains(problems, expected)) << expected;
    }
}

TEST(TemplateFile, LoadsTheSampleAndRefusesGapsAndBadData) {
    TemplateFile file = LoadTemplateFile(kData / "sample.template");
    EXPECT_EQ(file.name, "Sample");
    EXPECT_EQ(file.created, "01/01/2024");
    ASSERT_EQ(file.bytes.size(), 4u);
    EXPECT_EQ(file.bytes[2].data, "255");
    EXPECT_TRUE(CheckTemplate(file).empty());

    // Addresses must run without a gap from 0, so entry 1 is due address 1. The 64 characters set
    // below are one more than the longest data allowed.
    file.bytes[1].address = 5;
    file.bytes[3].data = std::string(64, '1');
    const auto problems = CheckTemplate(file);
    EXPECT_TRUE(AnyContains(problems, "address 5 where 1 was due"));
    EXPECT_TRUE(AnyContains(problems, "1 to 63 characters"));
}

TEST(ReferenceFiles, MalformedLinesAreRefusedWithTheirPlace) {
    testing::TempFolder folder;
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"panel\tV90\nfirmware\t2.80\nimage_size\tbig\n", "bad.layout:3: \"big\" is not"},
        {"panel\tV90\nfirmware\t2.80\nimage_size\t4\nlocation\t1\t0\t0\t9\t8\n",
         "9 lies outside 0 to 7"},
        {"panel\tV90\nfirmware\t2.80\nimage_size\t4\nlocation\t1\t0\n", "expected 6 fields"},
        {"panel\tV90\nsize\t4\n", "unknown line \"size\""},
        {"panel\tV90\nlocation\t1\t0\t0\t0\t8\n", "are required"},
        {"loc\t1\tX\t0\t1\t0\n", "unknown kind \"X\""},
        {"loc\t1-8\tB\t0\t3\t1 2\n", "does not fill the location's bytes evenly"},
        {"loc\t1\tB\t0\t1\t256\n", "\"256\" is not a number from 0 to 255"},
        {"loc\t9-1\tB\t0\t1\t0\n", "ends before it starts"},
        // Sizes and addresses a crafted file would use to make the generator allocate or wrap.
        {"image_size\t2147483647\n", "2147483647 lies outside 1 to 65536"},
        {"loc\t0-2147483646\tB\t0\t1\t0\n", "the run ends past the largest image"},
        {"loc\t1\tB\t2147483647\t1\t0\n", "is not a number from 0 to 65535"},
        {"location\t1\t0\t0\t0\t2147483647\n", "lies outside 1 to 4096"},
        {"byte\t65536\t0\n", "65536 lies outside 0 to 65535"},
        {"byte\t0\t'0123456789'*65536\n", "the default is longer than the largest image"},
    };
    for (const Case& c : cases) {
        const fs::path file = folder.Path() / "bad.layout";
        // The unnamed stream closes at the end of this statement, so the text is on disk before it
        // is loaded; the same file is overwritten in each round.
        std::ofstream(file) << c.text;
        try {
            LoadLayoutFile(file);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ReferenceDataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(ReferenceFiles, ALayoutOfMoreRowsOrBytesThanTheLargestImageIsRefused) {
    testing::TempFolder folder;
    const fs::path file = folder.Path() / "many.layout";
    // Each line alone is in bounds; together they hold more than the largest image.
    struct Case {
        const char* line;
        int times;
    };
    // Nine runs of 65536 one-byte locations make 589824 rows. The other case has few rows but 1025
    // x 512 = 524800 bytes, just above eight images of 65536 (524288).
    for (const Case c : {Case{"loc\t0-65535\tB\t0\t1\t0\n", 9},     // rows and bytes
                         Case{"loc\t1\tD1\t0\t512\t0\n", 1025}}) {  // bytes
        std::ofstream out(file);
        // The header is complete and the image size is the largest accepted, so neither can be the
        // reason for the refusal.
        out << "panel\tV90\nfirmware\t2.80\nimage_size\t65536\n";
        for (int i = 0; i < c.times; ++i) {
            out << c.line;
        }
        // The stream is still in scope while the file is loaded, so it must be closed here for the
        // buffered lines to reach the disk.
        out.close();
        try {
            LoadLayoutFile(file);
            ADD_FAILURE() << "accepted " << c.line;
        } catch (const ReferenceDataError& error) {
            EXPECT_NE(std::string(error.what()).find("more than the largest image allows"),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST(TemplateFile, AnAddressPastTheLargestImageIsRefused) {
    testing::TempFolder folder;
    const fs::path file = folder.Path() / "far.template";
    std::ofstream(file) << "name\tT\npanel\tV90\nfirmware\t2.80\nbyte\t2147483647\t0\n";
    EXPECT_THROW(LoadTemplateFile(file), ReferenceDataError);
}

TEST(ReferenceFiles, TheShippedReferenceHoldsItsInvariants) {
    const ReferenceData data = LoadReferenceData(testing::ShippedSources().referenceFolder);
    EXPECT_EQ(CheckReferenceData(data), std::vector<std::string>{});
    // A fixed count: adding or removing a shipped permission means changing this number too.
    EXPECT_EQ(data.permissions.size(), 24u);
}

TEST(ReferenceFiles, CrossFileFaultsAreFound) {
    testing::TempFolder folder;
    ReferenceData data =
        LoadReferenceData(testing::OneVersionSources(folder.Path() / "reference").referenceFolder);
    // The data must start without problems, so that those found below come from the changes made
    // here.
    ASSERT_EQ(CheckReferenceData(data), std::vector<std::string>{});
    LayoutFile layout = LoadLayoutFile(kData / "sample.layout");
    data.layouts.push_back(layout);
    // push_back copies, so the change of panel that follows touches only the third layout and
    // leaves this pair as duplicates.
    data.layouts.push_back(layout);
    layout.panel = "V99";
    data.layouts.push_back(layout);
    TemplateFile file = LoadTemplateFile(kData / "sample.template");
    file.firmware = "9.99";
    data.templates.push_back(file);
    data.groups.front().allKeys = false;
    data.groups.front().keys = {"NO_SUCH_KEY"};
    data.users.front().group = "Nobody";
    // One call has to report all five faults, so the checker may not stop at the first.
    const auto problems = CheckReferenceData(data);
    for (const char* expected :
         {"a second file for V90 2.80", "no panel model \"V99\"", "has no firmware \"9.99\"",
          "names no shipped key NO_SUCH_KEY", "names no shipped group Nobody"}) {
        EXPECT_TRUE(AnyContains(problems, expected)) << expected;
    }
}

}  // namespace
}  // namespace corvane::database
