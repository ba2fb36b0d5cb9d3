// The program's start: one instance only, the main window with its database, the long-lived
// windows, the login and then the message loop.
#pragma once

#include <QApplication>

#include "app/environment.h"

namespace corvane::app {

inline constexpr int kExitOk = 0;
inline constexpr int kExitAlreadyRunning = 1;

// Runs the program in `application` and answers its exit code: 1 when another instance holds the
// lock (nothing is shown), 0 otherwise. Exceptions that escape are shown and end it with 0.
int RunCorvane(QApplication& application, const AppEnvironment& environment);

}  // namespace corvane::app
