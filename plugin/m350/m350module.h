// The M350 plug-in's start-up and close on the shared module singletons: the main window with its
// GUI manager and the language selector (the M350 has no panel validator, EEPROM layout handler
// or boot loader), and the moment of the last authentication, which the event log takes as the
// time it was downloaded. GUI thread.
#pragma once

#include <chrono>

#include "abi/guiplugin.h"

namespace corvane::plugin::m350 {

// Builds the main window over the host's record and the GUI manager over it, then loads every
// page. Throws on a record it cannot use, after freeing what it built.
void InitialiseM350GUI(const GUIInitRecord& record);

// The last Authenticate call; the epoch before any.
std::chrono::system_clock::time_point DownloadTime();
void SetDownloadTime(std::chrono::system_clock::time_point time);

}  // namespace corvane::plugin::m350
