// The default override module: a plug-in that lacks one of the eight capability exports offers
// nothing of that kind, so every answer here is "no", none or failure. The answers are constants:
// nothing here can fail, so the module keeps no error text.
#include "abi/guiplugin.h"
#include "abi/moduleexport.h"

CORVANE_EXPORT int32_t ModuleAttach() noexcept {
    return 1;
}

CORVANE_EXPORT void ModuleDetach() noexcept {}

CORVANE_EXPORT uint8_t SupportsDateTimeUpdate() noexcept {
    return 0;
}

CORVANE_EXPORT uint8_t SupportsNUBOConnection() noexcept {
    return 0;
}

CORVANE_EXPORT uint8_t SupportsNUBODirectConnection() noexcept {
    return 0;
}

// No cloud link to set up: always failure.
CORVANE_EXPORT int32_t SetupNUBODestination(const char* /*imei*/) noexcept {
    return 0;
}

CORVANE_EXPORT uint8_t SupportsDorvoControl() noexcept {
    return 0;
}

CORVANE_EXPORT int32_t MaxDorvoDoor() noexcept {
    return 0;
}

CORVANE_EXPORT int32_t MaxDorvoCards() noexcept {
    return 0;
}

CORVANE_EXPORT uint8_t SupportsSkyra2Control() noexcept {
    return 0;
}

// The exports keep the plug-in types exactly.
[[maybe_unused]] constexpr GuiSupportsDateTimeUpdateFn kSupportsDateTimeUpdate =
    &SupportsDateTimeUpdate;
[[maybe_unused]] constexpr GuiSupportsNUBOConnectionFn kSupportsNUBOConnection =
    &SupportsNUBOConnection;
[[maybe_unused]] constexpr GuiSupportsNUBODirectConnectionFn kSupportsNUBODirectConnection =
    &SupportsNUBODirectConnection;
[[maybe_unused]] constexpr GuiSetupNUBODestinationFn kSetupNUBODestination = &SetupNUBODestination;
[[maybe_unused]] constexpr GuiSupportsDorvoControlFn kSupportsDorvoControl = &SupportsDorvoControl;
[[maybe_unused]] constexpr GuiMaxDorvoDoorFn kMaxDorvoDoor = &MaxDorvoDoor;
[[maybe_unused]] constexpr GuiMaxDorvoCardsFn kMaxDorvoCards = &MaxDorvoCards;
[[maybe_unused]] constexpr GuiSupportsSkyra2ControlFn kSupportsSkyra2Control =
    &SupportsSkyra2Control;
