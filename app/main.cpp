// Corvane2: the program entry.
#include <QApplication>
#include <QDir>

#include "app/environment.h"
#include "app/program.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane2"));
    QApplication::setOrganizationName(QStringLiteral("Velmar"));
    // The program's folder is its working folder, as a desktop shortcut would start it: files it
    // names without a folder (the dump log, the firmware dialog's start) are found there.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    return corvane::app::RunCorvane(application, corvane::app::DefaultEnvironment());
}
