// The whole program timed where a user waits when opening an account: started over a database,
// the admin logged in and the main window painted, then for each round the account with key 1
// opened through the toolbar's Open, the client list and its Open button, and closed again.
// After the last round the account is opened once more and the windows the plug-in builds when
// first used are opened as the user opens them: the firmware-upgrade window and its file chooser
// (each ended once its picture has settled) and the panel status as its action calls it (without a
// panel connected it reads nothing and shows no window, but builds it). Writes one line per figure,
// "<what> <milliseconds>": list, open and close for each round, then bootloader, filechooser and
// status. Arguments: the client database, the admin password, the settings folder, the
// instance-lock folder and the number of rounds.
#include <QApplication>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

#include "bench/program/programdriver.h"
#include "binding/guilayer.h"

namespace {

using corvane::bench::AfterPaint;
using corvane::bench::BenchClock;
using corvane::bench::MillisecondsBetween;
using corvane::bench::MillisecondsSince;

constexpr int64_t kAccount = 1;
const QString kAccountWindow = QStringLiteral("frmV90Main");

void Print(const char* what, double milliseconds) {
    std::printf("%s %.3f\n", what, milliseconds);
}

void ClickChild(QWidget* window, const char* name) {
    window->findChild<QPushButton*>(QLatin1String(name))->click();
}

// The firmware-upgrade window as the plug-in shows it once a panel is connected, its file
// chooser opened and cancelled, then the window cancelled.
bool TimeBootLoaderWindow(corvane::app::TfrmMain& main, AfterPaint& watch) {
    double windowMs = -1;
    double chooserMs = -1;
    const BenchClock::time_point began = BenchClock::now();
    watch.Arm(QStringLiteral("frmBootLoader"), [&] {
        windowMs = MillisecondsBetween(began, watch.SettledAt());
        QWidget* window = QApplication::activeModalWidget();
        const BenchClock::time_point asked = BenchClock::now();
        watch.Arm(QStringLiteral("dlgOpen"), [&] {
            chooserMs = MillisecondsBetween(asked, watch.SettledAt());
            QMetaObject::invokeMethod(QApplication::activeModalWidget(), "reject");
        });
        ClickChild(window, "FileOpenBtn");
        ClickChild(window, "CancelBootloadBtn");
    });
    main.GuiWrapper->BootloadPanel();
    if (windowMs < 0 || chooserMs < 0) {
        return false;
    }
    Print("bootloader", windowMs);
    Print("filechooser", chooserMs);
    return true;
}

int Run(corvane::app::TfrmMain& main, AfterPaint& watch, int rounds) {
    corvane::bench::WaitForMainWindowPainted(main, watch);
    for (int round = 0; round <= rounds; ++round) {
        const std::optional<corvane::bench::OpenTimes> times =
            corvane::bench::OpenThroughClientList(main, watch, kAccount, kAccountWindow);
        if (!times) {
            return 1;
        }
        if (round == rounds) {
            break;  // stays open for the windows below
        }
        Print("list", times->listShownMs);
        Print("open", times->openMs);
        const int questions = corvane::bench::MessageBoxesShown();
        const BenchClock::time_point closing = BenchClock::now();
        main.Action("AccCloseAction")->trigger();
        QApplication::processEvents();
        Print("close", MillisecondsSince(closing));
        // An account only opened has nothing to save: a question would be timed as the close.
        if (corvane::bench::MessageBoxesShown() != questions) {
            return 1;
        }
    }
    if (!TimeBootLoaderWindow(main, watch)) {
        return 1;
    }
    const BenchClock::time_point asked = BenchClock::now();
    // What the action calls once a panel is connected (the action waits for a connection).
    main.GuiWrapper->DisplayPanelStatus();
    QApplication::processEvents();
    Print("status", MillisecondsSince(asked));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        return 2;
    }
    const int rounds = std::atoi(argv[5]);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane2"));
    QApplication::setOrganizationName(QStringLiteral("Velmar"));
    corvane::bench::AdminLogin login(QString::fromLocal8Bit(argv[2]));
    AfterPaint watch;
    corvane::app::AppEnvironment environment =
        corvane::bench::BenchEnvironment(argv[1], argv[3], argv[4]);
    environment.runMessageLoop = [&]() -> int {
        corvane::app::TfrmMain* main = corvane::bench::FindMainWindow();
        const int result = main != nullptr && rounds > 0 ? Run(*main, watch, rounds) : 1;
        std::fflush(stdout);
        std::_Exit(result);
    };
    corvane::app::RunCorvane(application, environment);
    return 1;  // the program never reached its main window
}
