// What the program takes from its surroundings, gathered in one place so that tests can replace
// each piece: where the database lies, where settings and the instance lock live, the module
// folder, who answers message boxes and file choosers, and the clock.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>

#include "common/gui/messageboxpresenter.h"
#include "common/platform/clock.h"

class QWidget;

namespace corvane::app {

enum class FileChoice { kBackupDatabase, kRestoreDatabase, kExportClients, kImportClients };

// Asks the user for a file; an empty text when the user cancelled.
using FileChooser = std::function<QString(QWidget* owner, FileChoice choice)>;

struct AppEnvironment {
    // The client database; the program's default is "Corvane2.db" in the program's folder.
    std::filesystem::path databasePath;
    // Folder of the per-user settings; empty keeps the platform's.
    QString settingsFolder;
    // Folder of the single-instance lock; empty: the user's runtime folder.
    QString instanceLockFolder;
    // Folder the modules are loaded from; empty keeps the loader's default.
    std::filesystem::path moduleFolder;
    // Installed for the life of the program when set; the caller keeps it alive.
    const gui::MessageBoxPresenter* messageBoxPresenter = nullptr;
    // Empty: the standard file dialogs.
    FileChooser chooseFile;
    platform::Clock* clock = nullptr;
    // Runs the message loop; empty: the application's own.
    std::function<int()> runMessageLoop;
};

// The folder of the running executable.
std::filesystem::path ProgramFolder();

// The environment of the real program: the database and the modules in the program's folder,
// the system clock, the standard dialogs.
AppEnvironment DefaultEnvironment();

// The clock of `environment`, or the system clock.
platform::Clock& ClockOf(const AppEnvironment& environment);

// The standard file dialogs of the backup and the restore.
QString ChooseFileWithDialog(QWidget* owner, FileChoice choice);

}  // namespace corvane::app
