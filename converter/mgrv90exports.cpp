// The exports of MGRV90: the loader's attach and detach, and the conversion. The module keeps no
// state between calls.
#include "abi/converter.h"
#include "abi/moduleexport.h"
#include "converter/upgradedowngrade.h"

CORVANE_EXPORT int32_t ModuleAttach() noexcept {
    return 1;
}

CORVANE_EXPORT void ModuleDetach() noexcept {}

CORVANE_EXPORT int32_t UpgradeDowngrade(float fromVersion, float toVersion, const uint8_t* source,
                                        uint8_t* destination, const char* panelName,
                                        const ConverterHost* host) noexcept {
    return corvane::converter::UpgradeDowngradeImage(fromVersion, toVersion, source, destination,
                                                     panelName, host);
}

// The export has exactly the type the host binds it through.
[[maybe_unused]] static constexpr UpgradeDowngradeFn kExportType = &UpgradeDowngrade;
