/*
 * Gives tests a temporary folder of module copies and access to the hooks inside the fakes. A
 * global environment opens one scope with all test modules before the first test, and a test's own
 * scope replaces that folder until it ends. Hooks load from whichever folder is current, so they
 * must be created after the scope they belong to.
 */
#include "tests/binding/modulefolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>

#include "tests/binding/modules/fakecalls.h"

namespace corvane::binding::test {

std::filesystem::path FakeModuleDir() {
    return BINDING_FAKE_MODULE_DIR;
}

std::filesystem::path BinDir() {
    return BINDING_BIN_DIR;
}

// The earlier folder is saved before anything changes, so nested scopes must end in reverse order
// of their creation.
ModuleFolderScope::ModuleFolderScope(const std::vector<std::filesystem::path>& files)
    : previous_(platform::ModuleFolder()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvane-binding-XXXXXX");
    // mkdtemp replaces the X characters in place, which is why the pattern is a writable string.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("no temporary module folder");
    }
    folder_ = pattern;
    for (const auto& file : files) {
        // copy_file fails on an existing target, so two files with the same name cannot share a
        // scope.
        std::filesystem::copy_file(file, folder_ / file.filename());
    }
    // Set last, so the loader is not pointed at a half-filled folder.
    platform::SetModuleFolder(folder_);
}

ModuleFolderScope::~ModuleFolderScope() {
    platform::SetModuleFolder(previous_);
    std::error_code ignored;
    // The error_code overload ignores a failed deletion instead of throwing out of the destructor.
    std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::filesystem::path> AllTestModules() {
    std::vector<std::filesystem::path> files;
    // The iterator does not descend, so converter builds in subfolders, which share one file name,
    // stay out and cannot collide.
    for (const auto& entry : std::filesystem::directory_iterator(FakeModuleDir())) {
        if (entry.path().extension() == ".so") {
            files.push_back(entry.path());
        }
    }
    for (const char* name : {"Ovrbase", "GUIV40270", "GUIV40260", "GUIV40250", "GUIV40230",
                             "GUIV40210", "GUIV40200", "GUIV40108", "GUIM355100"}) {
        files.push_back(BinDir() / (std::string(name) + ".so"));
    }
    return files;
}

FakeHooks::FakeHooks(const std::string& name, platform::ModuleKind kind)
    : module_(platform::LoadedModule::Load(name, kind)) {}

std::string FakeHooks::TakeCalls() const {
    const auto take = module_->Function<FakeTakeCallsFn>("FakeTakeCalls");
    // The first call has no buffer, so it only returns the length and leaves the log intact.
    // "AbortConnect();" has 15 characters, so 16 bytes are passed to the second call, which copies
    // and clears. The terminator is then dropped.
    std::string text(static_cast<std::size_t>(take(nullptr, 0)) + 1, '\0');
    take(text.data(), static_cast<int32_t>(text.size()));
    text.pop_back();
    return text;
}

// An empty text queues nothing, because Record takes an empty queued error as no failure.
void FakeHooks::FailNextCall(const std::string& text) const {
    module_->Function<FakeFailNextCallFn>("FakeFailNextCall")(text.c_str());
}

void FakeHooks::SetAnswer(int32_t value) const {
    module_->Function<FakeSetAnswerFn>("FakeSetAnswer")(value);
}

int32_t FakeHooks::AttachCount() const {
    return module_->Function<FakeAttachCountFn>("FakeAttachCount")();
}

}  // namespace corvane::binding::test

namespace corvane::binding::test {
namespace {

// The whole program loads from one folder that holds every test module; a test that needs
// another folder opens its own scope inside.
class AllModulesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { scope_ = std::make_unique<ModuleFolderScope>(AllTestModules()); }
    void TearDown() override { scope_.reset(); }

private:
    std::unique_ptr<ModuleFolderScope> scope_;
};

// Registered during static initialisation, before the tests run. GoogleTest owns the environment
// and deletes it.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new AllModulesEnvironment);

}  // namespace
}  // namespace corvane::binding::test
