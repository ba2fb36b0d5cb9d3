// The names of the M350's event codes (also the M355's, whose log has the same records). Codes
// without a name of their own read "-- Event Code: <code> --".
#pragma once

#include <cstdint>
#include <string>

namespace corvane::eventlog {

std::string M350EventText(int32_t code);

// True when the code has a name of its own.
bool HasM350EventText(int32_t code);

}  // namespace corvane::eventlog
