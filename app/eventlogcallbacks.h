// The plain functions the plug-in's event-log window calls back on the GUI thread: store the
// listed panel events, store the door events just read and hand back the stored ones, and print a
// list view. They work on the main window registered here, its event-log handler and its open
// account; with no window registered they do nothing. Nothing is thrown back into the plug-in: a
// failure is shown to the user here.
#pragma once

#include <cstdint>

#include "abi/guiplugin.h"

namespace corvane::app {

class TfrmMain;

// The window the callbacks reach; the window registers itself while it exists.
void SetEventLogCallbackWindow(TfrmMain* window);
TfrmMain* EventLogCallbackWindow();

void StoreEventsCallback();
void LoadDoorEventsCallback(uint8_t door1, uint8_t door2, uint8_t door3, uint8_t door4,
                            uint8_t door5, uint8_t door6, uint8_t door7, uint8_t door8);
void PrintListCallback(const char* title, const char* subtitle, QTreeWidget* list);

}  // namespace corvane::app
