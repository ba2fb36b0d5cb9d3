// What every module bound at run time exports besides its own operation set.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
#define CORVANE_EXTERN_C extern "C"
#else
#define CORVANE_EXTERN_C
#endif

// Marks a function as one of the module's exports; everything else stays hidden.
#define CORVANE_EXPORT CORVANE_EXTERN_C __attribute__((visibility("default")))

// Called by the loader right after the module is mapped, before any other export. Answers 1 when
// the module is ready; 0 makes the loader refuse the module and unmap it again.
typedef int32_t (*ModuleAttachFn)(void);

// Called by the loader right before the module is unmapped. Not called when attach failed.
typedef void (*ModuleDetachFn)(void);

#define CORVANE_MODULE_ATTACH_NAME "ModuleAttach"
#define CORVANE_MODULE_DETACH_NAME "ModuleDetach"
