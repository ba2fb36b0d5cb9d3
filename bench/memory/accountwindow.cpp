// The whole program opening one account: its start, the admin's login, the Open action on the
// account with key 1 and the main window shown with the plug-in's window in it. Once that has
// painted, it writes what it holds in memory and ends. Arguments: the client database, the admin
// password, the settings folder and the instance-lock folder to use.
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

#include "app/environment.h"
#include "app/formmain.h"
#include "app/program.h"
#include "bench/memory/residentmemory.h"

namespace {

// Answers the login window with the admin's name and password.
class AdminLogin final : public QObject {
public:
    explicit AdminLogin(QString password) : password_(std::move(password)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmLogin")) {
            auto* dialog = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, dialog, [this, dialog] {
                dialog->findChild<QLineEdit*>(QStringLiteral("txtUsername"))
                    ->setText(QStringLiteral("admin"));
                dialog->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password_);
                dialog->findChild<QPushButton*>(QStringLiteral("btnLoginOk"))->click();
            });
        }
        return false;
    }

private:
    QString password_;
};

corvane::app::TfrmMain* MainWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* main = dynamic_cast<corvane::app::TfrmMain*>(window)) {
            return main;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane2"));
    QApplication::setOrganizationName(QStringLiteral("Velmar"));
    AdminLogin login(QString::fromLocal8Bit(argv[2]));
    corvane::app::AppEnvironment environment = corvane::app::DefaultEnvironment();
    environment.databasePath = argv[1];
    environment.settingsFolder = QString::fromLocal8Bit(argv[3]);
    environment.instanceLockFolder = QString::fromLocal8Bit(argv[4]);
    environment.runMessageLoop = [&application] {
        corvane::app::TfrmMain* main = MainWindow();
        if (main == nullptr) {
            return 1;
        }
        // The client list's pick, by the account's key.
        main->ChooseClientAccount = [](corvane::app::TfrmMain&) {
            return std::optional<int64_t>(1);
        };
        try {
            main->AccOpenActionExecute();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "the open failed: %s\n", error.what());
            return 1;
        }
        if (main->GuiWrapper == nullptr) {
            return 1;
        }
        main->show();
        QTimer::singleShot(0, [] {
            corvane::bench::PrintResidentMemory();
            std::_Exit(0);
        });
        return application.exec();
    };
    corvane::app::RunCorvane(application, environment);
    return 1;  // the account never opened
}
