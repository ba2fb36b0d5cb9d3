// A fake converter module: its export records the call, with each version as the bits of its
// float, and answers the set value, so the tests see what reaches the module through the binding.
// The version script of each build decides whether it offers the export.
#include <bit>
#include <cstdint>

#include "abi/converter.h"
#include "abi/moduleexport.h"
#include "tests/binding/modules/fakemodule.h"

CORVANE_EXPORT int32_t UpgradeDowngrade(float fromVersion, float toVersion, const uint8_t* source,
                                        uint8_t* destination, const char* panelName,
                                        const ConverterHost* host) noexcept {
    return fakes::Record<int32_t>("UpgradeDowngrade", std::bit_cast<uint32_t>(fromVersion),
                                  std::bit_cast<uint32_t>(toVersion), source, destination,
                                  panelName, host);
}

// The export has exactly the type the binding calls it through.
[[maybe_unused]] static constexpr UpgradeDowngradeFn kExportType = &UpgradeDowngrade;
