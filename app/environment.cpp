/*
 * Ties the program to the running executable's folder, the system clock and Qt's own file dialogs.
 * DefaultEnvironment fills in these pieces and leaves the other members at their defaults, while
 * ClockOf and ChooseFileWithDialog also serve as fallbacks for an environment that names no clock
 * or chooser.
 */
#include "app/environment.h"

#include <QCoreApplication>
#include <QFileDialog>

#include "database/clientdatabase.h"

namespace corvane::app {

std::filesystem::path ProgramFolder() {
    // Qt knows this folder only once the application object exists, so DefaultEnvironment has to
    // be called after that object is constructed.
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}

AppEnvironment DefaultEnvironment() {
    AppEnvironment environment;
    // The program's own folder is where its database and modules lie, whatever folder it was
    // started from.
    const std::filesystem::path folder = ProgramFolder();
    environment.databasePath = folder / database::kClientDatabaseFileName;
    environment.moduleFolder = folder;
    environment.chooseFile = ChooseFileWithDialog;
    environment.clock = &platform::SystemClock();
    return environment;
}

platform::Clock& ClockOf(const AppEnvironment& environment) {
    return environment.clock != nullptr ? *environment.clock : platform::SystemClock();
}

QString ChooseFileWithDialog(QWidget* owner, FileChoice choice) {
    if (choice == FileChoice::kBackupDatabase) {
        QFileDialog dialog(owner);
        dialog.setObjectName(QStringLiteral("dlgBackUpDB"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension is completed, so "monday" comes back as "monday.db".
        dialog.setDefaultSuffix(QStringLiteral("db"));
        dialog.setNameFilter(QStringLiteral("Corvane 2 Database (*.db)"));
        // front() needs a non-empty list, so an accepted dialog without a file counts as
        // cancelled.
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().front()
                   : QString();
    }
    if (choice == FileChoice::kExportClients || choice == FileChoice::kImportClients) {
        const bool save = choice == FileChoice::kExportClients;
        QFileDialog dialog(owner);
        dialog.setObjectName(save ? QStringLiteral("dlgSave") : QStringLiteral("dlgOpen"));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // An export may name a file that does not exist yet; an import must pick one that does.
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("csf"));
        dialog.setNameFilter(QStringLiteral("Client Storage File (*.csf)"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().front()
                   : QString();
    }
    // Whatever is not handled above ends here, so a new FileChoice value would open the restore
    // dialog until it gets a branch of its own.
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("dlgRestoreDB"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setNameFilter(QStringLiteral("Corvane2 Database File (*.db)"));
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().front()
               : QString();
}

}  // namespace corvane::app
