// Bounds on what the engine parses on a connection to a file the program did not make.
#pragma once

#include <sqlite3.h>

namespace corvane::app {

// Sets the bounds; called right after the open, before anything reads the file's schema.
void LimitParsing(sqlite3* connection);
// Whether the connection's last failure was one of those bounds being passed.
bool PassedParseLimit(sqlite3* connection);

}  // namespace corvane::app
