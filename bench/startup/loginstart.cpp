// The program's own start, ended once its login window has painted on the screen. Arguments: the
// client database, the settings folder and the instance-lock folder to use.
#include <QApplication>

#include "app/environment.h"
#include "app/program.h"
#include "bench/startup/firstwindow.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane2"));
    QApplication::setOrganizationName(QStringLiteral("Velmar"));
    corvane::bench::EndAtFirstPaint end(QStringLiteral("frmLogin"));
    corvane::app::AppEnvironment environment = corvane::app::DefaultEnvironment();
    environment.databasePath = argv[1];
    environment.settingsFolder = QString::fromLocal8Bit(argv[2]);
    environment.instanceLockFolder = QString::fromLocal8Bit(argv[3]);
    corvane::app::RunCorvane(application, environment);
    return 1;  // the login window never came
}
