/*
 * Runs the converter binding against fake converter builds, each copied alone into a temporary
 * folder. One test covers a module that cannot be loaded, one a module that loads without the
 * export, and one the arguments and results of real calls. The folder scope comes first in each
 * test, because both the hooks and the binding load from the folder set at that moment. The hooks
 * keep a reference of their own, so the attach count shows what the binding adds and gives back.
 */
#include "binding/mgrwrapper.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/binding/modulefolder.h"
#include "tests/binding/modules/fakecalls.h"

namespace corvane::binding::test {
namespace {

using MGRWrapper::CMGRWrapper;
using platform::ModuleKind;

constexpr const char* kLoadFailure = "Failed to load MGRV90.DLL";
constexpr const char* kMissingExport =
    "Function pointer to UpgradeDowngrade in MGRV90.DLL does not exist";

// The fake converter of one build; each lives in a folder of its own under the one name.
std::filesystem::path FakeConverter(const char* build) {
    // Builds differ only in their subfolder. ModuleFolderScope copies by file name, so whichever
    // build is chosen arrives as MGRV90.so.
    return FakeModuleDir() / build / "MGRV90.so";
}

// An empty result means nothing was thrown, so comparing it with an expected text fails.
// Exceptions not derived from runtime_error pass through to the test.
template <class Operation>
std::string RaisedText(Operation&& operation) {
    try {
        operation();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

// Whether the file is mapped into the process, without mapping it.
bool IsMapped(const std::filesystem::path& file) {
    // RTLD_NOLOAD yields a handle only for a module that is already resident, but that handle
    // still counts as a reference.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        return false;
    }
    // Gives back the reference just taken; otherwise the check itself would keep the module
    // mapped.
    dlclose(handle);
    return true;
}

TEST(ConverterBindingLoad, AModuleThatCannotBeLoadedFailsWithTheFixedTextAndStaysUnloaded) {
    const std::vector<std::filesystem::path> folders[] = {
        {},                                    // no converter beside the program
        {FakeConverter("converter_refuses")},  // one that refuses to attach
    };
    for (const auto& files : folders) {
        const ModuleFolderScope folder(files);
        EXPECT_EQ(RaisedText([] { CMGRWrapper binding; }), kLoadFailure) << files.size();
        // A module that refuses to attach has already been mapped by then, so the binding must
        // unmap it before it throws.
        EXPECT_FALSE(IsMapped(folder.Folder() / "MGRV90.so"));
    }
}

TEST(ConverterBinding, AModuleWithoutTheExportLoadsFailsAtTheCallAndIsFreed) {
    const ModuleFolderScope folder({FakeConverter("converter_noexport")});
    const FakeHooks hooks("MGRV90", ModuleKind::Library);
    auto binding = std::make_unique<CMGRWrapper>();
    // One attach belongs to the hooks and one to the binding: construction succeeds although the
    // export is missing.
    EXPECT_EQ(hooks.AttachCount(), 2);

    std::array<uint8_t, 8> source{}, destination{};
    EXPECT_EQ(RaisedText([&] {
                  binding->UpgradeDowngrade(2.3f, 2.7f, source.data(), destination.data(), "V90");
              }),
              kMissingExport);
    binding.reset();
    // Only the hooks' attach remains, so the failed call has not kept the binding's reference
    // alive.
    EXPECT_EQ(hooks.AttachCount(), 1);
}

TEST(ConverterBinding, ArgumentsReachTheExportAndItsResultComesBackUnchanged) {
    const ModuleFolderScope folder({FakeConverter("converter")});
    const FakeHooks hooks("MGRV90", ModuleKind::Library);
    struct Case {
        float from;
        float to;
        int32_t answer;
    };
    const Case cases[] = {
        {2.3f, 2.7f, 0},    // upwards
        {2.7f, 1.06f, 0},   // downwards
        {2.8f, 2.8f, 0},    // equal versions go to the converter too
        {1.0f, 1.02f, -1},  // the converter could not open its database
    };
    const std::array<uint8_t, 16> source{1, 2, 3};
    std::array<uint8_t, 16> destination{};
    const char panelName[] = "V90";
    const ConverterHost host{"/data/Corvane2.db", nullptr, nullptr};
    for (const auto& c : cases) {
        // The answer stays set in the module between rounds, since the hooks keep it loaded while
        // bindings come and go.
        hooks.SetAnswer(c.answer);
        // One binding per conversion, as its user holds it.
        CMGRWrapper binding;
        EXPECT_EQ(binding.UpgradeDowngrade(c.from, c.to, source.data(), destination.data(),
                                           panelName, &host),
                  c.answer);
        // Floats are compared by their bits: 2.3f to 2.7f is logged as 40133333,402ccccd. Pointers
        // are compared by address, so a copied buffer, name or host would fail. Taking the calls
        // also empties the log for the next round.
        EXPECT_EQ(hooks.TakeCalls(),
                  fakes::Call("UpgradeDowngrade", std::bit_cast<uint32_t>(c.from),
                              std::bit_cast<uint32_t>(c.to), source.data(), destination.data(),
                              &panelName[0], &host))
            << c.from << " to " << c.to;
    }
    EXPECT_EQ(hooks.AttachCount(), 1);
}

}  // namespace
}  // namespace corvane::binding::test
