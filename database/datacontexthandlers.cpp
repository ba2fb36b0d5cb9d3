/*
 * Copies error text into the fixed last-error buffer, zero-filled first so that the kept text is
 * always terminated.
 */
#include "database/datacontexthandlers.h"

#include <cstring>

namespace corvane::database {

void CopyLastError(char (&lastError)[kLastErrorSize], const char* text) {
    std::memset(lastError, 0, kLastErrorSize);
    if (text != nullptr) {
        std::strncpy(lastError, text, kLastErrorSize - 1);
    }
}

}  // namespace corvane::database
