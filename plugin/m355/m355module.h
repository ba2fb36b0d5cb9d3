// The M355 plug-in's start-up and close on the shared module singletons: the main window, the
// panel-status window, the GUI manager, the event-log manager and the language selector; the
// firmware-1.00 mode the forwarding build asks for, and the moment of the last authentication,
// which the event log takes as its reference time. GUI thread.
#pragma once

#include <chrono>
#include <cstdint>

#include "abi/guiplugin.h"

namespace corvane::plugin::m355 {

// Builds the main window over the host's record, the status window, the GUI manager and the
// event-log manager, then loads every page. Throws on a record it cannot use, after freeing what
// it built.
void InitialiseM355GUI(const GUIInitRecord& record);

// Set by InitialiseGUI from the record; a write then ends with the power-cycle notice.
bool Firmware100Mode();

// The host's image length from the last start-up; the whole M355 image before any.
uint32_t HostImageLength();

// The last Authenticate call; the epoch before any.
std::chrono::system_clock::time_point AuthenticationTime();
void SetAuthenticationTime(std::chrono::system_clock::time_point time);

}  // namespace corvane::plugin::m355
