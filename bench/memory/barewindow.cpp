// A bare Qt program showing one plain window: once it has painted, it writes what it holds in
// memory and ends. The reference of the memory an open account costs.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "bench/memory/residentmemory.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(1024, 768);
    window.show();
    QTimer::singleShot(0, [] {
        corvane::bench::PrintResidentMemory();
        std::_Exit(0);
    });
    application.exec();
    return 1;
}
