// A module for the loader's tests. TESTMODULE_ATTACH selects how its attach export behaves:
// 1 attaches, 0 refuses, -1 leaves the export out.
#include "abi/moduleexport.h"

namespace {
int32_t attachCount = 0;
int32_t detachCount = 0;
}  // namespace

#if TESTMODULE_ATTACH >= 0
CORVANE_EXPORT int32_t ModuleAttach(void) {
    ++attachCount;
    return TESTMODULE_ATTACH;
}
#endif

CORVANE_EXPORT void ModuleDetach(void) {
    ++detachCount;
}

CORVANE_EXPORT int32_t Answer(void) {
    return 42;
}
CORVANE_EXPORT int32_t AttachCount(void) {
    return attachCount;
}
CORVANE_EXPORT int32_t DetachCount(void) {
    return detachCount;
}
