// A bare Qt program showing the start-up benchmark's bare dialog: once its picture has settled, it
// writes what it holds in memory and ends. The reference of the memory an open account costs.
#include <QApplication>
#include <QDialog>
#include <cstdlib>

#include "bench/baredialog.h"
#include "bench/memory/residentmemory.h"
#include "bench/program/afterpaint.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    corvane::bench::AfterPaint watch;
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("dlgBare"));
    corvane::bench::BuildBareLoginDialog(dialog);
    watch.Arm(dialog.objectName(), [] {
        corvane::bench::PrintResidentMemory();
        std::_Exit(0);
    });
    dialog.exec();
    return 1;
}
