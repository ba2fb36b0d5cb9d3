// The base of the main-window tests against the panel simulator: throwaway settings and
// database, a live clock whose GUI-thread pauses return at once, the modules in simulated time,
// scripted message boxes and dialogs, and the main window logged in as the admin. A test starts its
// simulator, then calls StartMainWindow(); the plug-in, when a test hosts one itself, lives in
// host_.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "app/formmain.h"
#include "tests/app/appdatabase.h"
#include "tests/app/dialoganswers.h"
#include "tests/app/livepauseclock.h"
#include "tests/host/pluginhost.h"
#include "tests/host/simulatedmoduletime.h"
#include "tests/host/simulatorpeer.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"
#include "tests/kit/tempsettingsscope.h"
#include "tests/panelsim/panelsimfixture.h"

namespace corvane::app::testing {

class SimulatorWindowTest : public panelsim::PanelSimulatorTest {
protected:
    // Creates the main window over the test database and logs the admin in; the simulator runs.
    void StartMainWindow() {
        environment_.databasePath = database_.FilePath();
        environment_.clock = &clock_;
        testhost::TiePausesToSimulator(moduleTime_, Sim());
        main_ = std::make_unique<TfrmMain>(environment_);
        ExpectAdminLogin(dialogs_);
        ASSERT_TRUE(main_->LoginUser());
    }

    // The connection dialog's next answer: the direct link on the simulator's device.
    void ExpectConnectDialog() {
        ExpectDirectConnection(dialogs_, QString::fromStdString(DevicePath()));
    }

    void TearDown() override {
        if (main_ != nullptr && main_->AccountState().PanelConnected) {
            main_->DisconnectFromPanel(0);
        }
        // As the program's exit does: the plug-in's windows and what its module keeps of the
        // account go with it, so the next test of this process finds the module as a new
        // program would.
        if (main_ != nullptr && main_->AccountState().SessionState != kNoAccount) {
            main_->CloseClientAccount();
        }
        main_.reset();
        host_.reset();
        moduleTime_.SetPeerQuiet(nullptr);
        PanelSimulatorTest::TearDown();
        EXPECT_EQ(dialogs_.PendingHandlers(), 0u);
    }

    std::vector<std::string> AuditLines() const { return database_.AuditLinesAfter(auditStart_); }

    testkit::TempSettingsScope settings_;
    AppDatabase database_;
    LivePauseClock clock_;
    testhost::SimulatedModuleTime moduleTime_;
    testhost::OfferedModuleClock offered_{moduleTime_};
    testkit::MessageBoxRecorder boxes_;
    testkit::ModalDialogDriver dialogs_;
    AppEnvironment environment_ = DefaultEnvironment();
    std::unique_ptr<testhost::PluginHost> host_;
    std::unique_ptr<TfrmMain> main_;
    int64_t auditStart_ = 0;
};

}  // namespace corvane::app::testing
