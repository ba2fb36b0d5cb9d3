// The main program's binding of the firmware data converter module "MGRV90". One binding serves
// one conversion: the constructor loads the module, UpgradeDowngrade forwards to its export, the
// destructor frees it again. Used on the GUI thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "abi/converter.h"
#include "common/platform/moduleloader.h"

namespace MGRWrapper {

class CMGRWrapper {
public:
    // Loads "MGRV90.dll" from the module folder and looks up UpgradeDowngrade; a missing export
    // is not reported here. Throws std::runtime_error "Failed to load MGRV90.DLL" when the module
    // cannot be loaded.
    CMGRWrapper();
    ~CMGRWrapper();
    CMGRWrapper(const CMGRWrapper&) = delete;
    CMGRWrapper& operator=(const CMGRWrapper&) = delete;

    // Calls the export with the arguments as given and returns its result unchanged (0 after a
    // conversion, a negative CORVANE_CONVERT_ code otherwise, abi/converter.h). `host` names the
    // database and the notice callback; null keeps the converter's defaults. Throws
    // std::runtime_error "Function pointer to UpgradeDowngrade in MGRV90.DLL does not exist" when
    // the module lacks the export.
    int32_t UpgradeDowngrade(float fromVersion, float toVersion, const uint8_t* source,
                             uint8_t* destination, const char* panelName,
                             const ConverterHost* host = nullptr);

private:
    std::unique_ptr<corvane::platform::LoadedModule> module_;
    UpgradeDowngradeFn upgradeDowngrade_ = nullptr;
};

}  // namespace MGRWrapper
