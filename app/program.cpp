#include "app/program.h"

#include <QSettings>
#include <exception>
#include <memory>

#include "app/dialogtestdetail.h"
#include "app/formkvrprogress.h"
#include "app/formmain.h"
#include "common/gui/messageboxsingleton.h"
#include "common/platform/moduleloader.h"
#include "common/platform/singleinstance.h"

namespace corvane::app {
namespace {

// Installs the environment's presenter for the run and puts the previous one back.
class PresenterScope {
public:
    explicit PresenterScope(const gui::MessageBoxPresenter* presenter)
        : installed_(presenter != nullptr) {
        if (installed_) {
            previous_ = gui::SetMessageBoxPresenter(presenter);
        }
    }
    ~PresenterScope() {
        if (installed_) {
            gui::SetMessageBoxPresenter(previous_);
        }
    }
    PresenterScope(const PresenterScope&) = delete;
    PresenterScope& operator=(const PresenterScope&) = delete;

private:
    bool installed_;
    const gui::MessageBoxPresenter* previous_ = nullptr;
};

void ApplyEnvironment(const AppEnvironment& environment) {
    if (!environment.settingsFolder.isEmpty()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           environment.settingsFolder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, environment.settingsFolder);
    }
    if (!environment.moduleFolder.empty()) {
        platform::SetModuleFolder(environment.moduleFolder);
    }
}

void ShowStartupException(const QString& text) {
    gui::MessageBoxSingleton::Instance().Show(text, text, MB_OK);
}

}  // namespace

int RunCorvane(QApplication& application, const AppEnvironment& environment) {
    platform::SingleInstanceLock lock(environment.instanceLockFolder);
    if (!lock.TryAcquire()) {
        return kExitAlreadyRunning;
    }
    ApplyEnvironment(environment);
    PresenterScope presenter(environment.messageBoxPresenter);
    try {
        auto main = std::make_unique<TfrmMain>(environment);
        if (!main->DatabaseIsOpen()) {
            return kExitOk;
        }
        if (main->LoginUser()) {
            // Hidden until the program ends; built after the login so that they (the test
            // window's large logo, the progress window's bar) do not stand between the start and
            // the first window the user sees.
            TfrmKVRProgress progress(main.get());
            TdiaTestDetail testDetail(main.get());
            if (environment.runMessageLoop) {
                environment.runMessageLoop();
            } else {
                application.exec();
            }
        }
    } catch (const std::exception& error) {
        ShowStartupException(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowApplicationException(QString());
    }
    return kExitOk;
}

}  // namespace corvane::app
