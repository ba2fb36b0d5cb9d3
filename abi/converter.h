// The export of the firmware data converter module "MGRV90", bound by name by the main program.
//
// UpgradeDowngrade converts the panel image of `fromVersion` into the image of `toVersion`.
// - `source` holds at least the from version's image size; `destination` takes at least the to
//   version's image size (the main program passes two buffers of 10000 bytes). Both buffers and
//   `panelName` (the panel model's `Name` in the client database, NUL-terminated) belong to the
//   caller and are used only during the call.
// - Results: 0 when the conversion ran (also when there was nothing to convert); -1 when the
//   client database could not be opened, with `destination` untouched. With equal versions the
//   destination is not written either.
// - Blocks the calling thread until the conversion is done. The export is extern "C" and
//   noexcept: no C++ exception leaves it.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t (*UpgradeDowngradeFn)(float fromVersion, float toVersion, const uint8_t* source,
                                      uint8_t* destination, const char* panelName);

#define CORVANE_UPGRADE_DOWNGRADE_NAME "UpgradeDowngrade"

#ifdef __cplusplus
}
#endif
