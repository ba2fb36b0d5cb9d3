// A transport module that has Connect and nothing else, for the missing-function errors.
#include "abi/moduleexport.h"

CORVANE_EXPORT int32_t ModuleAttach() noexcept {
    return 1;
}

CORVANE_EXPORT void ModuleDetach() noexcept {}

CORVANE_EXPORT int32_t Connect(const char*, int32_t, uint8_t, int32_t) noexcept {
    return 0;
}
