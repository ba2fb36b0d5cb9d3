// A throwaway module folder for the tests: copies of the modules a test needs, set as the folder
// the loader reads from while the scope lives. A forwarding plug-in copied in loads its target and
// the override module from the same folder, as its own loader looks beside itself.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/platform/moduleloader.h"

namespace corvane::binding::test {

// The folders the build puts the modules in.
std::filesystem::path FakeModuleDir();  // the fake plug-ins and protocol libraries
std::filesystem::path BinDir();         // Ovrbase.so and the forwarding plug-ins

class ModuleFolderScope {
public:
    // Copies each of `files` (full paths) into a new folder and loads from there.
    explicit ModuleFolderScope(const std::vector<std::filesystem::path>& files);
    ~ModuleFolderScope();
    ModuleFolderScope(const ModuleFolderScope&) = delete;
    ModuleFolderScope& operator=(const ModuleFolderScope&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

// Every fake module, Ovrbase.so and every forwarding plug-in.
std::vector<std::filesystem::path> AllTestModules();

// The test hooks of one fake module in the current folder, reached through a reference of the
// hooks' own (which keeps the module loaded while it lives).
class FakeHooks {
public:
    FakeHooks(const std::string& name, platform::ModuleKind kind);

    std::string TakeCalls() const;
    void FailNextCall(const std::string& text) const;
    void SetAnswer(int32_t value) const;
    int32_t AttachCount() const;

private:
    std::unique_ptr<platform::LoadedModule> module_;
};

}  // namespace corvane::binding::test
