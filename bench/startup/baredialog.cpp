// A bare Qt program that shows one small dialog, ended once it is on the screen: what any Qt
// program pays to show its first window.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "bench/startup/firstwindow.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    corvane::bench::EndAtFirstWindow end{QString()};
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("User name")));
    layout->addWidget(new QLineEdit);
    layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    dialog.exec();
    return 1;
}
