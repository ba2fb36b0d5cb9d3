/*
 * Checks the way from a module name to a loaded module: the name is reduced to a tag, the tag is
 * looked up as a .so in the module folder, the attach export must agree, and exports are then
 * bound by name. The folder is one setting for the whole process, so the fixture points it at the
 * test modules and puts the default back afterwards. Refusals arrive as ModuleError. Small modules
 * built for these tests supply the good and the failing attach behaviour.
 */
#include "common/platform/moduleloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using corvane::platform::IsValidModuleTag;
using corvane::platform::LoadedModule;
using corvane::platform::ModuleError;
using corvane::platform::ModuleFolder;
using corvane::platform::ModuleKind;
using corvane::platform::ModuleTagFromName;
using corvane::platform::SetModuleFolder;

namespace {

using IntFn = int32_t (*)();

class ModuleLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { SetModuleFolder(TEST_MODULE_DIR); }
    void TearDown() override { SetModuleFolder({}); }
};

TEST(ModuleTag, NamesMapToTags) {
    const std::pair<const char*, const char*> cases[] = {
        {"GUIV90280.DLL", "GUIV90280"}, {"QORV90.dll", "QORV90"}, {"Comms.dll", "Comms"},
        {"Ovrbase.so", "Ovrbase"},      {"MGRV90", "MGRV90"},
    };
    for (const auto& [name, tag] : cases) {
        EXPECT_EQ(ModuleTagFromName(name), tag) << name;
    }
}

TEST(ModuleTag, RefusesAnythingButLettersAndDigits) {
    // One ending at most is stripped, so "GUIV90280.DLL.DLL" still holds a dot and is refused.
    // Separators, blanks and signs such as % or - are refused too, and the last letter of the
    // alphabet row makes 25 characters, one over the limit.
    const char* bad[] = {"",          ".DLL",    "../GUIV90280.DLL",
                         "/tmp/x.so", "GUI V90", "GUIV90280.DLL.DLL",
                         "QOR%s.DLL", "a-b",     "ABCDEFGHIJKLMNOPQRSTUVWXY",
                         "GUI\\V90"};
    for (const char* name : bad) {
        EXPECT_THROW(ModuleTagFromName(name), ModuleError) << name;
    }
    EXPECT_TRUE(IsValidModuleTag("ABCDEFGHIJKLMNOPQRSTUVWX"));  // 24 characters
    EXPECT_FALSE(IsValidModuleTag("ABCDEFGHIJKLMNOPQRSTUVWXY"));
}

TEST(ModuleFolderTest, DefaultIsTheFolderOfTheRunningProgramAndOverrideMustBeAbsolute) {
    SetModuleFolder({});
    EXPECT_EQ(ModuleFolder(), std::filesystem::canonical("/proc/self/exe").parent_path());
    EXPECT_THROW(SetModuleFolder("relative/folder"), ModuleError);
}

TEST_F(ModuleLoaderTest, LoadsAttachesBindsByNameAndDetaches) {
    auto module = LoadedModule::Load("GOODMODULE.DLL", ModuleKind::Library);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->Tag(), "GOODMODULE");
    // The host's .DLL ending is dropped and the platform's .so takes its place.
    EXPECT_EQ(module->Path(), std::filesystem::path(TEST_MODULE_DIR) / "GOODMODULE.so");

    auto answer = module->Function<IntFn>("Answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    // The counter lives in the module's own data, so 1 is read only if no earlier load has left
    // this module mapped, as a load of the GUI kind does.
    EXPECT_EQ(module->Function<IntFn>("AttachCount")(), 1);
    EXPECT_EQ(module->Symbol("NoSuchExport"), nullptr);
    // Internal symbols stay hidden behind the version script.
    EXPECT_EQ(module->Symbol("_ZN12_GLOBAL__N_111attachCountE"), nullptr);
}

TEST_F(ModuleLoaderTest, DetachRunsBeforeUnmapping) {
    // A GUI module stays mapped, so its counters can be read after its handle has gone.
    auto first = LoadedModule::Load("GOODMODULE", ModuleKind::Gui);
    auto detachCount = first->Function<IntFn>("DetachCount");
    // The counter keeps its value while the module stays mapped, so the test compares the step and
    // not an absolute number.
    const int before = detachCount();
    first.reset();
    EXPECT_EQ(detachCount(), before + 1);
}

TEST_F(ModuleLoaderTest, RefusesMissingFilesBadNamesAndModulesWithoutAttach) {
    // The cases fail at different stages: finding the file, checking the name, binding the attach
    // export, and the export's own answer of 0. The expected texts are searched for as parts of
    // the message.
    const std::pair<const char*, const char*> cases[] = {
        {"MISSING.DLL", "not found"},
        {"../platform/GOODMODULE", "Invalid module name"},
        {"NOATTACHMODULE", "Function pointer to ModuleAttach in NOATTACHMODULE.so does not exist"},
        {"REFUSINGMODULE", "refused to attach"},
    };
    for (const auto& [name, text] : cases) {
        try {
            LoadedModule::Load(name, ModuleKind::Library);
            // ADD_FAILURE records a failure and throws nothing, so the handler below cannot
            // swallow it.
            ADD_FAILURE() << name << " was loaded";
        } catch (const ModuleError& e) {
            EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
        }
    }
}

TEST_F(ModuleLoaderTest, NeverLoadsFromTheCurrentDirectory) {
    // A module of that name in the working directory but not in the module folder stays unloaded.
    const auto cwd = std::filesystem::current_path();
    const auto temp = std::filesystem::temp_directory_path() / "corvane-loader-cwd";
    std::filesystem::create_directories(temp);
    // The copy comes from a module that loads elsewhere in these tests, so a refusal points to its
    // location and not to its contents.
    std::filesystem::copy_file(std::filesystem::path(TEST_MODULE_DIR) / "GOODMODULE.so",
                               temp / "CWDMODULE.so",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::current_path(temp);
    EXPECT_THROW(LoadedModule::Load("CWDMODULE", ModuleKind::Library), ModuleError);
    // The working directory belongs to the whole process; it is restored before the folder is
    // removed, so later tests do not run in a deleted one.
    std::filesystem::current_path(cwd);
    std::filesystem::remove_all(temp);
}

}  // namespace
