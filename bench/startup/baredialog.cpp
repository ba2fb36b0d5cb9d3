// A bare Qt program that shows a small login-like dialog (two line edits, two buttons), ended
// once it has painted on the screen: what any Qt program pays to show such a window.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "bench/startup/firstwindow.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    corvane::bench::EndAtFirstPaint end{QString()};
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("User name")));
    layout->addWidget(new QLineEdit);
    layout->addWidget(new QLabel(QStringLiteral("Password")));
    auto* password = new QLineEdit;
    password->setEchoMode(QLineEdit::Password);
    layout->addWidget(password);
    layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    dialog.exec();
    return 1;
}
