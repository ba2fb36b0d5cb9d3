/*
 * Turns a module name into a file in one folder, maps it and keeps it attached for as long as its
 * LoadedModule lives. Load checks the name, builds the path from ModuleFolder, opens the file,
 * finds both entry points and attaches; the destructor detaches, then closes the handle.
 * LoadModuleForProxy adds a stricter tag rule and a required export, and turns ModuleError into
 * ModuleBindFailure. Callers share the folder override, which a mutex guards.
 */
#include "common/platform/moduleloader.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <system_error>

#include "abi/moduleexport.h"

namespace corvane::platform {

namespace {

std::mutex folderMutex;
std::filesystem::path folderOverride;

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return false;
    }
    // Walks both texts from their ends; the length check above keeps the text from running out
    // first. The casts matter because tolower is undefined for negative char values.
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

std::filesystem::path FolderOfThisCode() {
    // Asks the dynamic linker which mapped file holds this function's own address; canonical then
    // resolves links, so the answer is the folder of the real file.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&FolderOfThisCode), &info) == 0 ||
        info.dli_fname == nullptr) {
        throw ModuleError("The module folder cannot be determined");
    }
    std::error_code error;
    auto path = std::filesystem::canonical(info.dli_fname, error);
    if (error) {
        throw ModuleError(std::string("The module folder cannot be determined: ") +
                          error.message());
    }
    return path.parent_path();
}

std::string DlError() {
    const char* text = dlerror();
    return text != nullptr ? text : "unknown error";
}

}  // namespace

bool IsValidModuleTag(std::string_view tag) {
    return !tag.empty() && tag.size() <= kMaxModuleTagLength &&
           std::all_of(tag.begin(), tag.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

std::string ModuleTagFromName(std::string_view name) {
    std::string_view tag = name;
    // At most one ending is taken off: "Comms.dll" gives "Comms", while "a.dll.so" leaves "a.dll",
    // whose dot fails the check below.
    if (EndsWithNoCase(tag, ".dll")) {
        tag.remove_suffix(4);
    } else if (EndsWithNoCase(tag, ".so")) {
        tag.remove_suffix(3);
    }
    if (!IsValidModuleTag(tag)) {
        throw ModuleError("Invalid module name \"" + std::string(name) + "\"");
    }
    return std::string(tag);
}

std::filesystem::path ModuleFolder() {
    {
        std::lock_guard lock(folderMutex);
        if (!folderOverride.empty()) {
            return folderOverride;
        }
    }
    return FolderOfThisCode();
}

void SetModuleFolder(const std::filesystem::path& folder) {
    if (!folder.empty() && !folder.is_absolute()) {
        throw ModuleError("The module folder must be an absolute path: " + folder.string());
    }
    std::lock_guard lock(folderMutex);
    folderOverride = folder;
}

std::unique_ptr<LoadedModule> LoadedModule::Load(std::string_view name, ModuleKind kind) {
    const std::string tag = ModuleTagFromName(name);
    // A valid tag has no dot or separator, so the path stays directly in the folder, and the slash
    // in it makes dlopen skip the library search.
    const std::filesystem::path path = ModuleFolder() / (tag + ".so");

    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw ModuleError("Module " + tag + " not found: " + path.string());
    }

    // RTLD_NOW makes unresolved functions fail here rather than at a later call; RTLD_LOCAL keeps
    // this module's exports from resolving symbols in modules loaded after it.
    int flags = RTLD_NOW | RTLD_LOCAL;
    if (kind == ModuleKind::Gui) {
        flags |= RTLD_NODELETE;
    }
    // Discards any older error, so the text reported below belongs to this dlopen.
    dlerror();
    void* handle = dlopen(path.c_str(), flags);
    if (handle == nullptr) {
        throw ModuleError("Module " + tag + " cannot be loaded: " + DlError());
    }

    auto attach = reinterpret_cast<ModuleAttachFn>(dlsym(handle, CORVANE_MODULE_ATTACH_NAME));
    auto detach = reinterpret_cast<ModuleDetachFn>(dlsym(handle, CORVANE_MODULE_DETACH_NAME));
    // Both exports are checked before attach runs, so a module that attaches can also be detached.
    if (attach == nullptr || detach == nullptr) {
        dlclose(handle);
        throw ModuleError(
            std::string("Function pointer to ") +
            (attach == nullptr ? CORVANE_MODULE_ATTACH_NAME : CORVANE_MODULE_DETACH_NAME) + " in " +
            tag + ".so does not exist");
    }
    // A refused attach is closed without a detach. The LoadedModule is built only after success,
    // so its destructor pairs one detach with one attach.
    if (attach() == 0) {
        dlclose(handle);
        throw ModuleError("Module " + tag + " refused to attach");
    }
    return std::unique_ptr<LoadedModule>(new LoadedModule(handle, tag, path));
}

LoadedModule::LoadedModule(void* handle, std::string tag, std::filesystem::path path)
    : handle_(handle), tag_(std::move(tag)), path_(std::move(path)) {}

LoadedModule::~LoadedModule() {
    if (auto detach = Function<ModuleDetachFn>(CORVANE_MODULE_DETACH_NAME)) {
        detach();
    }
    dlclose(handle_);
}

void* LoadedModule::Symbol(const char* name) const {
    return dlsym(handle_, name);
}

bool IsCapitalModuleTag(std::string_view tag) {
    return !tag.empty() && tag.size() <= kMaxModuleTagLength &&
           std::all_of(tag.begin(), tag.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

std::unique_ptr<LoadedModule> LoadModuleForProxy(const std::string& tag, ModuleKind kind,
                                                 const std::string& userText,
                                                 const char* requiredExport) {
    if (!IsCapitalModuleTag(tag)) {
        throw ModuleBindFailure(userText, "the module tag \"" + tag + "\" is not 1 to " +
                                              std::to_string(kMaxModuleTagLength) +
                                              " capital letters and digits");
    }
    std::unique_ptr<LoadedModule> module;
    try {
        module = LoadedModule::Load(tag, kind);
    } catch (const ModuleError& error) {
        throw ModuleBindFailure(userText, error.what());
    }
    // Throwing here destroys the loaded module object, which detaches and closes it again.
    if (module->Symbol(requiredExport) == nullptr) {
        throw ModuleBindFailure(userText, std::string("Function pointer to ") + requiredExport +
                                              " in " + tag + ".so does not exist");
    }
    return module;
}

}  // namespace corvane::platform
