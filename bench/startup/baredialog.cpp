// A bare Qt program that shows a small login-like dialog (two line edits, two buttons), ended
// once it has painted on the screen: what any Qt program pays to show such a window.
#include "bench/baredialog.h"

#include <QApplication>
#include <QDialog>

#include "bench/startup/firstwindow.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    corvane::bench::EndAtFirstPaint end{QString()};
    QDialog dialog;
    corvane::bench::BuildBareLoginDialog(dialog);
    dialog.exec();
    return 1;
}
