// The version block of the deliverable that links this object (see versionblock.h). Nothing refers
// to it: `used` stops the compiler and `retain` the linker from dropping it.
#include "common/core/versionblock.h"
#include "corvane/version.h"

#define CORVANE_VERSION_ENTRY(key, value) key "\0" value "\0"

// The literal's own NUL ends the list.
// clang-format off
__attribute__((section(CORVANE_VERSION_SECTION), used, retain)) static const char kVersionBlock[] =
    CORVANE_VERSION_BLOCK_MARKER "\0"
    CORVANE_VERSION_ENTRY("CompanyName", CORVANE_COMPANY_NAME)
    CORVANE_VERSION_ENTRY("FileVersion", CORVANE_VERSION_TEXT)
    CORVANE_VERSION_ENTRY("ProductName", CORVANE_PRODUCT_NAME)
    CORVANE_VERSION_ENTRY("ProductVersion", CORVANE_VERSION_TEXT);
// clang-format on
