/*
 * Loads the converter module and looks up its export during construction, so a load failure leaves
 * no object behind, while an absent export surfaces only at the first conversion. A conversion
 * passes its arguments straight through, and the module stays loaded from construction to
 * destruction.
 */
#include "binding/mgrwrapper.h"

#include <stdexcept>

namespace MGRWrapper {

namespace {

constexpr const char* kModuleName = "MGRV90.dll";
constexpr const char* kLoadFailure = "Failed to load MGRV90.DLL";
constexpr const char* kMissingExport =
    "Function pointer to UpgradeDowngrade in MGRV90.DLL does not exist";

}  // namespace

CMGRWrapper::CMGRWrapper() {
    try {
        module_ = corvane::platform::LoadedModule::Load(kModuleName,
                                                        corvane::platform::ModuleKind::Library);
    } catch (const corvane::platform::ModuleError&) {
        // The user sees one fixed text whatever kept the module from loading.
        throw std::runtime_error(kLoadFailure);
    }
    upgradeDowngrade_ = module_->Function<UpgradeDowngradeFn>(CORVANE_UPGRADE_DOWNGRADE_NAME);
}

CMGRWrapper::~CMGRWrapper() {
    // The pointer leads into the module's code, so it is cleared before the module that holds that
    // code is released.
    upgradeDowngrade_ = nullptr;
    module_.reset();
}

int32_t CMGRWrapper::UpgradeDowngrade(float fromVersion, float toVersion, const uint8_t* source,
                                      uint8_t* destination, const char* panelName,
                                      const ConverterHost* host) {
    if (upgradeDowngrade_ == nullptr) {
        throw std::runtime_error(kMissingExport);
    }
    return upgradeDowngrade_(fromVersion, toVersion, source, destination, panelName, host);
}

}  // namespace MGRWrapper
