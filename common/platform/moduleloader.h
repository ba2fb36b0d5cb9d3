// Loads the modules that the system binds at run time by name (plug-ins, protocol libraries, the
// transport, the converter). A module name as the callers spell it ("GUIV90280.DLL", "QORV90",
// "Comms.dll") maps to the file "<tag>.so" in the module folder; nothing is ever looked up in the
// current directory or the library search path.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace corvane::platform {

class ModuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ModuleKind {
    Library,  // unmapped when its last handle goes
    Gui,  // stays mapped for the life of the process: its widgets and Qt metadata may outlive it
};

inline constexpr std::size_t kMaxModuleTagLength = 24;

// A tag is 1 to 24 ASCII letters and digits: no dot, separator or path can pass.
bool IsValidModuleTag(std::string_view tag);

// The tag of a module name: the name without a trailing ".dll" or ".so" (any case). Throws
// ModuleError when what remains is not a valid tag.
std::string ModuleTagFromName(std::string_view name);

// The folder modules are loaded from: by default the folder of the file that holds this code (the
// program, or the module that carries its own copy of the loader). Tests may set another folder;
// an empty path restores the default. Only an absolute path is accepted.
std::filesystem::path ModuleFolder();
void SetModuleFolder(const std::filesystem::path& folder);

// One mapped module. The loader calls its ModuleAttach export after mapping it (a module without
// one, or whose attach answers 0, is refused) and ModuleDetach before unmapping it.
class LoadedModule {
public:
    // Throws ModuleError with a text naming the module when the name is bad, the file is missing,
    // cannot be mapped, or lacks its attach or detach export.
    static std::unique_ptr<LoadedModule> Load(std::string_view name, ModuleKind kind);

    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    // The address of an export, or nullptr when the module lacks it.
    void* Symbol(const char* name) const;

    template <class Fn>
    Fn Function(const char* name) const {
        return reinterpret_cast<Fn>(Symbol(name));
    }

    const std::string& Tag() const { return tag_; }
    const std::filesystem::path& Path() const { return path_; }

private:
    LoadedModule(void* handle, std::string tag, std::filesystem::path path);

    void* handle_;
    std::string tag_;
    std::filesystem::path path_;
};

// A module that a proxy cannot bind. what() is the text the user is shown; Reason() says why,
// for the log (bad tag, missing file, refused attach, missing required export).
class ModuleBindFailure : public std::runtime_error {
public:
    ModuleBindFailure(const std::string& text, std::string reason)
        : std::runtime_error(text), reason_(std::move(reason)) {}
    const std::string& Reason() const noexcept { return reason_; }

private:
    std::string reason_;
};

// A tag built from stored data (a database text, a model word) is 1 to 24 capital letters and
// digits: stricter than the loader's own rule, which also admits the fixed mixed-case names.
bool IsCapitalModuleTag(std::string_view tag);

// Loads "<tag>.DLL" for a proxy and checks that it has `requiredExport`. The tag must pass
// IsCapitalModuleTag. Every failure throws ModuleBindFailure with `userText`.
std::unique_ptr<LoadedModule> LoadModuleForProxy(const std::string& tag, ModuleKind kind,
                                                 const std::string& userText,
                                                 const char* requiredExport);

}  // namespace corvane::platform
