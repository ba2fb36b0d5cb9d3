// The layout checker: each rule shown to hold on a good fixture and to fail on a broken one.
#include "database/generator/layoutrules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "database/generator/layoutfile.h"
#include "database/generator/templatefile.h"
#include "database/generator/tsvfile.h"
#include "tests/database/testdatabase.h"

namespace corvane::database {
namespace {

namespace fs = std::filesystem;

// The three rule tables lie at the top of this folder, and the fixture layouts lie in its
// subfolders good and faulty.
const fs::path kRules = fs::path(CORVANE_TEST_DATA_DIR) / "rules";

// Matches a fragment anywhere in any problem, so the tests depend neither on the order of the
// problems nor on the text around the fragment. An empty list gives false.
bool AnyContains(const std::vector<std::string>& problems, const std::string& part) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& problem) {
        return problem.find(part) != std::string::npos;
    });
}

// Every problem the checker finds in a folder of layouts and templates under the fixture rules.
std::vector<std::string> ProblemsIn(const fs::path& folder) {
    std::vector<std::string> problems;
    std::vector<LayoutFile> layouts;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".layout") {
            layouts.push_back(LoadLayoutFile(entry.path()));
            const auto found = CheckLayout(layouts.back(), {}, std::nullopt);
            problems.insert(problems.end(), found.begin(), found.end());
            const auto factory = CheckTemplate(*FactoryTemplate(layouts.back()));
            problems.insert(problems.end(), factory.begin(), factory.end());
        } else if (entry.path().extension() == ".template") {
            const auto found = CheckTemplate(LoadTemplateFile(entry.path()));
            problems.insert(problems.end(), found.begin(), found.end());
        }
    }
    // A directory iterator promises no order, so the layouts are sorted by source before they are
    // checked against each other. Without this the problems could come out differently from one
    // file system to the next.
    std::sort(layouts.begin(), layouts.end(),
              [](const auto& a, const auto& b) { return a.source < b.source; });
    const auto found = CheckLayoutRules(layouts, LoadLayoutRules(kRules));
    problems.insert(problems.end(), found.begin(), found.end());
    return problems;
}

// Compares with an empty list instead of asking for empty(), so that a failure prints the problems
// that were found.
TEST(LayoutRules, TheGoodFixtureKeepsEveryRule) {
    EXPECT_EQ(ProblemsIn(kRules / "good"), std::vector<std::string>{});
}

TEST(LayoutRules, TheCheckerFindsAnOverlapAGapARowOutsideAndAWrongPinnedAddress) {
    const auto problems = ProblemsIn(kRules / "faulty");
    // Each fragment must turn up somewhere among the problems. Further problems in the faulty
    // folder do not fail the test, so a new fault can be added there without touching the older
    // expectations.
    for (const char* expected : {"location 7 overlaps location 5", "address 3 where 2 was due",
                                 "location 8 lies outside the image",
                                 "T9 1.10: location 9 is not at its pinned address 10",
                                 "T9 1.00 to 1.10: location 9 byte 11 does not stay at 11",
                                 "T8 1.10: the rows differ from the T9 1.10"}) {
        EXPECT_TRUE(AnyContains(problems, expected)) << expected;
    }
}

TEST(LayoutRules, TheCatalogueNamesMissingLocationsAndWrongSizes) {
    const LayoutRules rules = LoadLayoutRules(kRules);
    const LayoutFile good = LoadLayoutFile(kRules / "good" / "T9-1.00.layout");
    struct Case {
        const char* name;
        // A plain function pointer: the lambdas in the table convert to it only as long as they
        // capture nothing.
        void (*spoil)(LayoutFile&);
        const char* message;
    };
    const Case cases[] = {
        {"missing",
         [](LayoutFile& l) {
             // Erases by number, not by position, because a location may be spread over several
             // rows and is missing only when none is left.
             std::erase_if(l.locations, [](const LayoutLocation& row) { return row.number == 2; });
         },
         "location 2 is missing"},
        {"too long",
         [](LayoutFile& l) {
             // The catalogue allows location 1 exactly 2 bytes. One more row for the same number
             // makes 3, which is the count the message reports.
             l.locations.push_back({1, 0, 11, 0, 8, 0});
         },
         "location 1 has 3 bytes, not 2 to 2"},
        {"one row split",
         [](LayoutFile& l) {
             // Location 5 is narrowed to 16 bits and then given a second row, so what breaks is
             // the rule that it stays in a single row.
             for (LayoutLocation& row : l.locations) {
                 if (row.number == 5) {
                     row.bitCount = 16;
                 }
             }
             l.locations.push_back({5, 0, 6, 0, 8, 0});
         },
         "location 5 must be one row"},
    };
    for (const Case& c : cases) {
        // Each case spoils its own copy. Spoiling the shared layout would carry the fault of one
        // case into the next.
        LayoutFile layout = good;
        c.spoil(layout);
        EXPECT_TRUE(AnyContains(CheckCatalogue(layout, rules), c.message)) << c.name;
    }
}

TEST(LayoutRules, AStepFindsACopiedByteThatChangesItsLocation) {
    VersionStep step;
    // The step copies bytes to the address they came from, so a location is kept intact only if it
    // has the same addresses in both versions.
    step.copies = {{0, 11, 0}};
    const LayoutFile lower = LoadLayoutFile(kRules / "good" / "T9-1.00.layout");
    LayoutFile higher = LoadLayoutFile(kRules / "good" / "T9-1.10.layout");
    EXPECT_TRUE(CheckStep(lower, higher, step).empty());

    // Location 7 takes the bytes of location 9, which moves to the new tail.
    for (LayoutLocation& row : higher.locations) {
        // Both numbers are swapped in one expression. Two separate assignments would turn 9 into 7
        // and then straight back into 9.
        row.number = row.number == 9 ? 7 : row.number == 7 ? 9 : row.number;
    }
    // One wrong move is reported from both ends: location 9 loses the byte it had at 10, and
    // location 7 receives a byte that belonged to 9.
    const auto problems = CheckStep(lower, higher, step);
    EXPECT_TRUE(AnyContains(problems, "location 9 byte 10 does not stay at 10"));
    EXPECT_TRUE(AnyContains(problems, "location 7 byte 10 receives location 9's byte 10"));

    // The same swapped layout passes once both numbers are listed as remapped, so the step can
    // declare an intended change of meaning.
    step.remapped = {7, 9};
    EXPECT_TRUE(CheckStep(lower, higher, step).empty());
}

// The fixture rules in a folder of their own with one file replaced by `text`.
class RulesFolder {
public:
    // The fixture tables are copied first and `file` is overwritten afterwards, because copy_file
    // throws when its target already exists. `file` has to be one of the three names to replace
    // anything. The temporary stream closes at the end of its statement, so the text is on disk
    // before the rules are loaded.
    RulesFolder(const std::string& file, const std::string& text) {
        for (const char* name : {"catalogue.tsv", "pins.tsv", "versions.tsv"}) {
            fs::copy_file(kRules / name, folder_.Path() / name);
        }
        std::ofstream(folder_.Path() / file, std::ios::trunc) << text;
    }
    const fs::path& Path() const { return folder_.Path(); }

private:
    testing::TempFolder folder_;
};

TEST(LayoutRules, NumbersAndAddressesACraftedFileWouldOverflowWithAreRefused) {
    struct Case {
        const char* file;
        std::string text;
        const char* message;
    };
    // Some cases exceed a limit only in sum or at the far end. 0-40000 names 40001 numbers, which
    // is allowed once, but two such lines name 80002. The copy 0-10>65530 moves 11 bytes, the last
    // of them to 65540, beyond the highest address 65535.
    const Case cases[] = {
        {"pins.tsv", "T9\tall\t9\t10\t2147483647\n", "lies outside 0 to 65536"},
        {"pins.tsv", "T9\tall\t9\t2147483647\t1\n", "lies outside 0 to 65535"},
        {"pins.tsv", "T9\tall\t0-65535\t0-1\t1\n", "the file names more than 65536 numbers"},
        {"catalogue.tsv", "T9\tall\t0-2147483647\t1\t1\n", "the list names more than 65536"},
        {"catalogue.tsv", "T9\tall\t0-40000\t1\t1\nT9\tall\t0-40000\t1\t1\n",
         "the file names more than 65536 numbers"},
        {"versions.tsv", "step\tT9\t1.00\t1.10\t0-2147483647>0\t-\n", "lies outside 0 to 65535"},
        {"versions.tsv", "step\tT9\t1.00\t1.10\t0-10>65530\t-\n", "reaches past the largest image"},
        {"versions.tsv", "step\tT9\t1.00\t1.10\t0-40000>0,0-40000>0\t-\n",
         "reaches past the largest image"},
    };
    for (const Case& c : cases) {
        const RulesFolder folder(c.file, c.text);
        // Only a ReferenceDataError counts as a refusal. Any other exception leaves the loop and
        // fails the test.
        try {
            LoadLayoutRules(folder.Path());
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ReferenceDataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(LayoutRules, PinnedAddressesAtTheLargestStrideAreComparedWithoutWrapping) {
    // The 65536th number's pinned address lies past 2^32: it must be named as it is.
    const RulesFolder folder("pins.tsv", "T9\tall\t1-65536\t65535\t65536\n");
    // The pinned address grows by the stride with each number, starting from 65535 at number 1.
    // Number 65536 is 65535 strides further on: 65535 + 65535 * 65536 = 4294967295, too large for
    // a signed 32-bit integer.
    const LayoutRules rules = LoadLayoutRules(folder.Path());
    const auto problems = CheckPins(LoadLayoutFile(kRules / "good" / "T9-1.00.layout"), rules);
    // There is one problem for each pinned number, including the many numbers for which the small
    // fixture has no row.
    EXPECT_EQ(problems.size(), 65536u);
    EXPECT_TRUE(AnyContains(problems, "location 65536 is not at its pinned address 4294967295"));
}

TEST(LayoutFile, LocationLinesGiveOneRowAByteAndTheFactoryImage) {
    const LayoutFile layout = LoadLayoutFile(kRules / "good" / "T9-1.10.layout");
    // Location 2 is expanded to one 8-bit row for each of its bytes, while location 5 below stays
    // a single row of 24 bits. The size is asserted first because rows[1] is read next.
    const auto rows = RowsOf(layout, 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].address, 3);
    EXPECT_EQ(rows[1].bitCount, 8);
    ASSERT_EQ(RowsOf(layout, 5).size(), 1u);
    EXPECT_EQ(RowsOf(layout, 5).front().bitCount, 24);
    // The image has one entry for each address, and bytes without a default appear as 0.
    EXPECT_EQ(FactoryImage(layout),
              (std::vector<uint8_t>{24, 0, 24, 0, 0, 0, 0, 0, 0, 0, 'A', 'B', 5, 5}));
    const auto factory = FactoryTemplate(layout);
    ASSERT_TRUE(factory.has_value());
    EXPECT_EQ(factory->name, "Factory defaults");
    // Byte 10 holds 'A'. The template writes it as the decimal text 65 here and as the character
    // itself once the data form is Character.
    EXPECT_EQ(factory->bytes[10].data, "65");

    LayoutFile characters = layout;
    characters.dataForm = TemplateDataForm::Character;
    EXPECT_EQ(FactoryTemplate(characters)->bytes[10].data, "A");
    // Bytes without a default would be NUL characters: refused.
    EXPECT_TRUE(
        AnyContains(CheckLayout(characters, {}, std::nullopt), "byte 7 has no default character"));
}

}  // namespace
}  // namespace corvane::database
