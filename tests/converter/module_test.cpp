// The module as the host binds it: bin/MGRV90.so, its three exports, and the database it finds
// on its own beside the program (this test runs from bin/, where the build generates
// Corvane2.db).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "abi/converter.h"
#include "common/platform/moduleloader.h"
#include "tests/converter/converterfixture.h"

namespace corvane::converter::test {
namespace {

using platform::LoadedModule;
using platform::ModuleKind;

// Runs the test in another current folder and goes back afterwards.
class CurrentFolderScope {
public:
    explicit CurrentFolderScope(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolderScope() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

TEST(ConverterModule, ExportsOnlyTheConversionAndTheLoadersPair) {
    const auto module = LoadedModule::Load("MGRV90", ModuleKind::Library);
    EXPECT_NE(module->Symbol("UpgradeDowngrade"), nullptr);
    EXPECT_NE(module->Symbol("ModuleAttach"), nullptr);
    EXPECT_NE(module->Symbol("ModuleDetach"), nullptr);
    EXPECT_EQ(module->Symbol("_ZN7corvane9converter20ImageSizeForVersionEf"), nullptr);
}

TEST(ConverterModule, WithoutAPathItUsesTheDatabaseBesideTheProgramNeverTheCurrentFolder) {
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::canonical("/proc/self/exe").parent_path() /
                                        "Corvane2.db"));
    const auto module = LoadedModule::Load("MGRV90", ModuleKind::Library);
    const auto convert = module->Function<UpgradeDowngradeFn>(CORVANE_UPGRADE_DOWNGRADE_NAME);
    ASSERT_NE(convert, nullptr);

    // A database in the current folder whose V90 has no layouts would fail the conversion.
    ConverterTest decoy;
    decoy.Database().Exec("UPDATE Panels SET Name = 'Renamed' WHERE Name = 'V90'");
    const CurrentFolderScope folder(decoy.Database().Folder());

    const std::vector<uint8_t> image = PatternImage(4964, 12);
    std::vector<uint8_t> destination(kBufferSize, kUntouched);
    EXPECT_EQ(convert(1.06f, 1.08f, image.data(), destination.data(), "V90", nullptr),
              CORVANE_CONVERT_OK);
    EXPECT_EQ(destination[4623], image[4623]);
    EXPECT_EQ(destination[kBufferSize - 1], kUntouched);

    // A host path to a missing file is refused and not created.
    std::filesystem::remove(decoy.Database().FilePath());
    const std::string missing = decoy.Database().FilePath().string();
    const ConverterHost host{missing.c_str(), nullptr, nullptr};
    std::vector<uint8_t> untouched(kBufferSize, kUntouched);
    EXPECT_EQ(convert(2.3f, 2.4f, image.data(), untouched.data(), "V90", &host),
              CORVANE_CONVERT_NO_DATABASE);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(untouched, std::vector<uint8_t>(kBufferSize, kUntouched));
}

}  // namespace
}  // namespace corvane::converter::test
