// The whole program opening one account: its start, the admin's login, and the account with key 1
// opened as a user opens it (the toolbar's Open, its row in the client list, the list's Open).
// Once the account window's picture has settled, it writes what it holds in memory and ends.
// Arguments: the client database, the admin password, the settings folder and the instance-lock
// folder to use; with a fifth, a number of cycles, it opens and closes the account that many times
// instead and writes what it holds after the first close and after the last.
#include <QApplication>
#include <QEvent>
#include <cstdio>
#include <cstdlib>

#include "bench/memory/residentmemory.h"
#include "bench/program/programdriver.h"

namespace {

constexpr int64_t kAccount = 1;
const QString kAccountWindow = QStringLiteral("frmV90Main");

int OpenAndWeigh(corvane::app::TfrmMain& main, corvane::bench::AfterPaint& watch) {
    if (!corvane::bench::OpenThroughClientList(main, watch, kAccount, kAccountWindow)) {
        return 1;
    }
    corvane::bench::PrintResidentMemory();
    return 0;
}

int CycleAndWeigh(corvane::app::TfrmMain& main, corvane::bench::AfterPaint& watch, int cycles) {
    long firstRss = 0;
    long firstHeap = 0;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        if (!corvane::bench::OpenThroughClientList(main, watch, kAccount, kAccountWindow)) {
            return 1;
        }
        main.Action("AccCloseAction")->trigger();
        // As the program's own event loop would: this one runs outside it, where objects whose
        // deletion was deferred would otherwise stay.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        if (main.GuiWrapper != nullptr) {
            return 1;
        }
        if (cycle == 1) {
            firstRss = corvane::bench::StatusKilobytes("VmRSS");
            firstHeap = corvane::bench::HeapKilobytes();
        }
    }
    std::printf("%ld %ld %ld %ld\n", firstRss, corvane::bench::StatusKilobytes("VmRSS"), firstHeap,
                corvane::bench::HeapKilobytes());
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        return 2;
    }
    const int cycles = argc == 6 ? std::atoi(argv[5]) : 0;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane2"));
    QApplication::setOrganizationName(QStringLiteral("Velmar"));
    corvane::bench::AdminLogin login(QString::fromLocal8Bit(argv[2]));
    corvane::bench::AfterPaint watch;
    corvane::app::AppEnvironment environment =
        corvane::bench::BenchEnvironment(argv[1], argv[3], argv[4]);
    int result = 1;
    environment.runMessageLoop = [&] {
        corvane::app::TfrmMain* main = corvane::bench::FindMainWindow();
        if (main == nullptr) {
            return 1;
        }
        corvane::bench::WaitForMainWindowPainted(*main, watch);
        result = cycles > 0 ? CycleAndWeigh(*main, watch, cycles) : OpenAndWeigh(*main, watch);
        std::fflush(stdout);
        std::_Exit(result);
    };
    corvane::app::RunCorvane(application, environment);
    return 1;  // the account never opened
}
