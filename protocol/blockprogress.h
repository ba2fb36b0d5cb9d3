// Progress reports of the block reads and writes: a null callback shows nothing and never cancels,
// and the formatted texts these operations show.
#pragma once

#include <cstdint>
#include <string>

#include "abi/protocol.h"

namespace corvane::protocol {

// Shows `text` at `position`; true when the caller asked to cancel.
bool CancelRequested(ProgressCallback progress, const std::string& text, int32_t position);

// `format` with one integer (printf style), cut to 127 characters.
std::string FormatText(const char* format, int value);
// `format` with three integers.
std::string FormatText(const char* format, int first, int second, int third);

}  // namespace corvane::protocol
