/*
 * Reads version texts out of program files, where the name "0" stands for the running program
 * itself. One test compares the running program with the generated version constants, the other
 * feeds in files and keys that must fail, and a failure is seen only as empty text. The fixture
 * gives each test a temporary folder for the damaged files, some of which are cut or altered
 * copies of the running program.
 */
#include "common/core/fileversion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "common/core/versionblock.h"
#include "corvane/version.h"

using corvane::common::GetFileVersionString;

namespace {

// The stream buffer iterators copy raw bytes without skipping white space, which a program image
// needs. A file that cannot be opened gives an empty string.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileVersionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test programs that run at the same time out of each
        // other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("fileversion_test." + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const std::string path = (folder_ / name).string();
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path folder_;
};

TEST_F(FileVersionTest, TheRunningProgramCarriesTheGeneratedVersion) {
    const std::string version = GetFileVersionString("0", "FileVersion");
    EXPECT_EQ(version, CORVANE_VERSION_TEXT);
    // The whole text must match: four numbers joined by dots, with nothing before or after.
    EXPECT_TRUE(std::regex_match(version, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << version;
    EXPECT_EQ(GetFileVersionString("0", "ProductVersion"), CORVANE_VERSION_TEXT);
    EXPECT_EQ(GetFileVersionString("0", "ProductName"), "Corvane2");
    EXPECT_EQ(GetFileVersionString("0", "CompanyName"), "Velmar");
    // The same file by its own path.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(GetFileVersionString(self, "FileVersion"), CORVANE_VERSION_TEXT);
}

TEST_F(FileVersionTest, EveryFailureIsAnEmptyText) {
    const std::string self = ReadWholeFile("/proc/self/exe");
    // Guarantees that the 4096-byte and 64-byte cuts below really are shorter than the program.
    ASSERT_GT(self.size(), 4096u);
    // The block's marker overwritten wherever it occurs: the section is there but not ours.
    std::string unmarked = self;
    const std::string marker = CORVANE_VERSION_BLOCK_MARKER;
    for (size_t at = unmarked.find(marker); at != std::string::npos;
         at = unmarked.find(marker, at)) {
        // The filler has the marker's length, so the bytes behind it keep their offsets and the
        // file layout stays intact.
        unmarked.replace(at, marker.size(), std::string(marker.size(), 'x'));
    }
    const struct {
        std::string file;
        std::string key;
    } cases[] = {
        {"0", "Comments"},
        {"0", ""},
        {NO_VERSION_BLOCK_PROGRAM, "FileVersion"},
        {(folder_ / "missing").string(), "FileVersion"},
        {folder_.string(), "FileVersion"},
        {WriteFile("empty", ""), "FileVersion"},
        {WriteFile("text", "FileVersion 2.0.0.1\n"), "FileVersion"},
        {WriteFile("truncated", self.substr(0, 4096)), "FileVersion"},
        {WriteFile("header-only", self.substr(0, 64)), "FileVersion"},
        {WriteFile("unmarked", unmarked), "FileVersion"},
    };
    for (const auto& c : cases) {
        // The first two cases use a good file with an absent or empty key; the others ask for a
        // usual key in an unsuitable file.
        EXPECT_EQ(GetFileVersionString(c.file, c.key), "") << c.file << " / " << c.key;
    }
}

}  // namespace
