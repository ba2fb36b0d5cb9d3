// Corvane2: the program entry.
#include <QApplication>

#include "app/environment.h"
#include "app/program.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane2"));
    QApplication::setOrganizationName(QStringLiteral("Velmar"));
    return corvane::app::RunCorvane(application, corvane::app::DefaultEnvironment());
}
