/*
 * Tests a cache of generated files: SharedGeneratedFile takes a key, the input files and a maker,
 * and runs the maker only when it holds no file for the inputs as they are now. The cache folder
 * comes from an environment variable, so both cache tests redirect it before the first call, then
 * count the makings or let one fail. PathList, which splits a text into paths, is tested on its
 * own.
 */
#include "tests/kit/sharedgeneratedfile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <stdexcept>

#include "tests/database/testdatabase.h"

namespace corvane::testkit {
namespace {

namespace fs = std::filesystem;

// The test cache pointed at a folder of the test's own, put back afterwards for the other cases
// of the process.
class SharedFileCacheScope {
public:
    explicit SharedFileCacheScope(const fs::path& folder) {
        if (const char* previous = std::getenv("CORVANE_TEST_CACHE")) {
            // Copied into a string before setenv runs, since that call may invalidate the pointer
            // getenv returned.
            previous_ = previous;
        }
        ::setenv("CORVANE_TEST_CACHE", folder.c_str(), 1);
    }
    ~SharedFileCacheScope() {
        if (previous_) {
            ::setenv("CORVANE_TEST_CACHE", previous_->c_str(), 1);
        } else {
            ::unsetenv("CORVANE_TEST_CACHE");
        }
    }
    SharedFileCacheScope(const SharedFileCacheScope&) = delete;
    SharedFileCacheScope& operator=(const SharedFileCacheScope&) = delete;

private:
    // Empty when the variable was not set at all, which differs from set to an empty text: the
    // destructor then removes it instead of setting it.
    std::optional<std::string> previous_;
};

TEST(SharedGeneratedFile, IsMadeOnceForItsInputsAndAgainWhenOneChanges) {
    database::testing::TempFolder folder;
    // Declared after the folder and so destroyed before it: the variable no longer points into the
    // folder when that goes.
    const SharedFileCacheScope cache(folder.Path() / "cache");
    const fs::path generator = folder.Path() / "libgenerator.a";
    std::ofstream(generator) << "first";
    int made = 0;
    // Counts its calls and writes the number into the file, so a second ask with unchanged inputs
    // must leave the count at 1.
    const auto make = [&made](const fs::path& file) { std::ofstream(file) << ++made; };

    const fs::path first = SharedGeneratedFile("sample", {generator}, make);
    EXPECT_EQ(SharedGeneratedFile("sample", {generator}, make), first);
    EXPECT_EQ(made, 1);

    // The new text differs from the old in length as well as content, so the change does not show
    // in the file time alone.
    std::ofstream(generator) << "the second build";
    const fs::path second = SharedGeneratedFile("sample", {generator}, make);
    EXPECT_NE(second, first);
    EXPECT_EQ(made, 2);
    // The older file of the key goes; another key's stays, also one that begins with it.
    const fs::path other = SharedGeneratedFile("sample-more", {generator}, make);
    std::ofstream(generator) << "a third build";
    const fs::path third = SharedGeneratedFile("sample", {generator}, make);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(fs::exists(third));
    EXPECT_TRUE(fs::exists(other));
}

TEST(SharedGeneratedFile, AFailedMakingLeavesNothingAndTheNextAskMakesIt) {
    database::testing::TempFolder folder;
    const fs::path cacheFolder = folder.Path() / "cache";
    const SharedFileCacheScope cache(cacheFolder);
    const fs::path input = folder.Path() / "input";
    std::ofstream(input) << "x";
    EXPECT_THROW(SharedGeneratedFile("sample", {input},
                                     [](const fs::path& file) {
                                         std::ofstream(file) << "half";
                                         throw std::runtime_error("generator failed");
                                     }),
                 std::runtime_error);
    // Lock files may stay behind, but the half-written output may not, under whatever name it was
    // made; otherwise the next ask could take it for a finished file.
    for (const auto& entry : fs::directory_iterator(cacheFolder)) {
        EXPECT_EQ(entry.path().extension(), ".lock") << entry.path();
    }
    const fs::path file = SharedGeneratedFile(
        "sample", {input}, [](const fs::path& made) { std::ofstream(made) << "whole"; });
    std::ifstream in(file);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "whole");
}

TEST(SharedGeneratedFile, AListOfPathsIsSplitAtItsBars) {
    // The double bar leaves an empty part, which is dropped and does not become an empty path.
    EXPECT_EQ(PathList("/a/lib1.a|/b/lib2.a||/c"),
              (std::vector<fs::path>{"/a/lib1.a", "/b/lib2.a", "/c"}));
    EXPECT_TRUE(PathList("").empty());
}

}  // namespace
}  // namespace corvane::testkit
