// The export of the firmware data converter module "MGRV90", bound by name by the main program.
//
// UpgradeDowngrade converts the panel image of `fromVersion` into the image of `toVersion`.
// - `source` holds at least the from version's image size; `destination` takes at least the to
//   version's image size (the main program passes two buffers of 10000 bytes). Both buffers,
//   `panelName` (the panel model's `Name` in the client database, NUL-terminated) and `host` belong
//   to the caller and are used only during the call.
// - `host` may be null: the database is then "Corvane2.db" beside the program and no notice is
//   shown.
// - Results: CORVANE_CONVERT_OK when the conversion ran (also when there was nothing to convert);
//   any other result leaves `destination` untouched. With equal versions the destination is not
//   written either.
// - Blocks the calling thread until the conversion is done, including the notice. The export is
//   extern "C" and noexcept: no C++ exception leaves it.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Shows the converter's one notice (plain 8-bit texts, untranslated) and returns when the user
// has closed it. Called on the thread that called UpgradeDowngrade.
typedef void (*ConverterNoticeFn)(void* context, const char* caption, const char* text);

typedef struct ConverterHost {
    // The client database, opened for reading and writing and never created. Null or empty:
    // "Corvane2.db" in the folder of the running program (never the current folder).
    const char* databasePath;
    // Null: the notice is not shown.
    ConverterNoticeFn showNotice;
    void* noticeContext;
} ConverterHost;

#define CORVANE_CONVERT_OK 0
// The client database is missing or cannot be opened.
#define CORVANE_CONVERT_NO_DATABASE (-1)
// A version that the conversion tables do not hold, one of another model's images, or a pair of
// versions no chain joins.
#define CORVANE_CONVERT_UNKNOWN_VERSION (-2)
// A location that a conversion step reads has no layout rows for the panel and version.
#define CORVANE_CONVERT_MISSING_LAYOUT (-3)
// Anything else: a layout row that cannot be read, a null image, memory exhausted.
#define CORVANE_CONVERT_FAILED (-4)
// A panel model whose images the converter does not convert (checked before the versions).
#define CORVANE_CONVERT_UNKNOWN_MODEL (-5)

typedef int32_t (*UpgradeDowngradeFn)(float fromVersion, float toVersion, const uint8_t* source,
                                      uint8_t* destination, const char* panelName,
                                      const ConverterHost* host);

#define CORVANE_UPGRADE_DOWNGRADE_NAME "UpgradeDowngrade"

#ifdef __cplusplus
}
#endif
