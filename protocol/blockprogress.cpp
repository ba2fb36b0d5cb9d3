/*
 * Asks an optional callback whether to cancel and builds the short printf-style texts shown to it.
 */
#include "protocol/blockprogress.h"

#include <cstdio>

namespace corvane::protocol {

namespace {

// Counts the terminating NUL, which snprintf writes even when it cuts a longer text.
constexpr std::size_t kTextBuffer = 128;

}  // namespace

bool CancelRequested(ProgressCallback progress, const std::string& text, int32_t position) {
    return progress != nullptr && progress(text.c_str(), position) != 0;
}

std::string FormatText(const char* format, int value) {
    char text[kTextBuffer];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string FormatText(const char* format, int first, int second, int third) {
    char text[kTextBuffer];
    std::snprintf(text, sizeof text, format, first, second, third);
    return text;
}

}  // namespace corvane::protocol
