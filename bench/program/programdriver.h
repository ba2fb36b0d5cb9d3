// The whole program driven as a user drives it, for the benchmarks that time or weigh what a user
// waits for: started over a given database and folders, the admin logged in, and an account
// opened through the toolbar's Open, the client list and its Open button, each step ending when
// its window's picture has settled.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include "app/environment.h"
#include "app/formclientmanagement.h"
#include "app/formmain.h"
#include "app/program.h"
#include "bench/program/afterpaint.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxpresenter.h"

namespace corvane::bench {

using BenchClock = std::chrono::steady_clock;

inline double MillisecondsSince(BenchClock::time_point began) {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - began).count();
}

inline double MillisecondsBetween(BenchClock::time_point began, BenchClock::time_point ended) {
    return std::chrono::duration<double, std::milli>(ended - began).count();
}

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

inline app::TfrmMain* FindMainWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* main = dynamic_cast<app::TfrmMain*>(window)) {
            return main;
        }
    }
    return nullptr;
}

// How many message boxes the program has shown.
inline int& MessageBoxesShown() {
    static int shown = 0;
    return shown;
}

// Answers every message box as a user who goes on would (Yes to a question, OK otherwise) and
// writes its text to standard error: the figures are read from standard output.
inline int32_t AnswerToGoOn(void*, const char16_t* text, const char16_t*, uint32_t flags) {
    ++MessageBoxesShown();
    std::fprintf(stderr, "message box: %s\n", QString::fromUtf16(text).toLocal8Bit().constData());
    return (flags & 0xF) == MB_YESNO ? IDYES : IDOK;
}
inline const gui::MessageBoxPresenter kAnswerToGoOn{&AnswerToGoOn, nullptr};

// The environment of the whole program over the database and folders given as arguments.
inline app::AppEnvironment BenchEnvironment(const char* database, const char* settings,
                                            const char* lock) {
    app::AppEnvironment environment = app::DefaultEnvironment();
    environment.messageBoxPresenter = &kAnswerToGoOn;
    environment.databasePath = database;
    environment.settingsFolder = QString::fromLocal8Bit(settings);
    environment.instanceLockFolder = QString::fromLocal8Bit(lock);
    return environment;
}

// Once the login is done: the main window painted and settled, as the user sees it before any
// action.
inline void WaitForMainWindowPainted(app::TfrmMain& main, AfterPaint& watch) {
    watch.Arm(main.objectName(), [] {});
    main.update();
    WaitForStep(watch);
}

struct OpenTimes {
    double listShownMs = 0;  // the toolbar's Open to the client list's picture settled
    double openMs = 0;       // the list's Open button to the account window's picture settled
};

// Opens the account `seq` as a user does: the toolbar's Open, the account's row clicked in the
// client list once its picture has settled, then its Open button; ends once the picture of the
// plug-in window named `accountWindow` has settled. Answers nothing when the account did not open.
inline std::optional<OpenTimes> OpenThroughClientList(app::TfrmMain& main, AfterPaint& watch,
                                                      int64_t seq, const QString& accountWindow) {
    OpenTimes times;
    BenchClock::time_point clicked{};
    const BenchClock::time_point began = BenchClock::now();
    watch.Arm(QStringLiteral("frmClientManagement"), [&] {
        times.listShownMs = MillisecondsBetween(began, watch.SettledAt());
        auto* list = qobject_cast<app::TfrmClientManagement*>(
            QApplication::activeModalWidget() != nullptr
                ? QApplication::activeModalWidget()
                : main.findChild<QWidget*>(QStringLiteral("frmClientManagement")));
        if (list == nullptr) {
            return;
        }
        const app::ClientGridModel& model = list->GridModel();
        for (int row = 0; row < model.ShownCount(); ++row) {
            if (list->List().At(model.StorePosition(row)).seq == seq) {
                list->strgrdAccounts()->selectRow(row);
                break;
            }
        }
        watch.Arm(accountWindow,
                  [&] { times.openMs = MillisecondsBetween(clicked, watch.SettledAt()); });
        clicked = BenchClock::now();
        list->findChild<QPushButton*>(QStringLiteral("btnClientManagementOpen"))->click();
    });
    main.Action("AccOpenAction")->trigger();
    if (main.GuiWrapper == nullptr) {
        watch.Arm(QString(), {});
        return std::nullopt;
    }
    WaitForStep(watch);
    return times;
}

}  // namespace corvane::bench
