// The plug-in's life cycle through the host proxy: what the exports answer before, during and
// after an initialisation, the capability answers, an initialisation that fails, and a second
// proxy over the same module.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "common/platform/moduleloader.h"
#include "tests/host/pluginhost.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/kit/modaldialogdriver.h"

namespace corvane::testhost {
namespace {

TEST(PluginLifeCycle, ExportsWithoutGuiManagerAnswerTheirFailureCodes) {
    PluginHost host;
    GUIWrapper::CGUIWrapper& plugin = host.Plugin();
    PanelConnectionParams params{};
    // Before initialisation a connect or a login must never look like success.
    EXPECT_EQ(plugin.ConnectPanel(&params), PANEL_CONNECT_PORT_FAILED);
    EXPECT_EQ(plugin.Authenticate("1234", "123456", nullptr), PANEL_AUTH_NO_REPLY);
    EXPECT_EQ(plugin.DisplayGUI(), 0);
    EXPECT_EQ(plugin.WriteEEPROMData(0, 0), 0);
    EXPECT_EQ(plugin.ReadEEPROMData(1, 0), 0);
    EXPECT_EQ(plugin.DisconnectPanel(), 0);
    EXPECT_EQ(plugin.DisplayPanelStatus(), 0);
    EXPECT_EQ(plugin.AreCodesSelected(), 0);
    plugin.CloseGUI();  // nothing to close
    plugin.CloseGUI();
}

TEST(PluginLifeCycle, CapabilitiesOfTheBuild) {
    PluginHost host;
    GUIWrapper::CGUIWrapper& plugin = host.Plugin();
    EXPECT_EQ(plugin.SupportsDirectConnection(), 1);
    EXPECT_EQ(plugin.SupportsModemConnection(), 1);
    EXPECT_EQ(plugin.SupportsNUBOConnection(), 1);
    EXPECT_EQ(plugin.SupportsNUBODirectConnection(), 0);
    EXPECT_EQ(plugin.RequiresIdentification(), 1);
    EXPECT_EQ(plugin.SupportsDateTimeUpdate(), 1);
    EXPECT_EQ(plugin.SupportsDorvoControl(), 1);
    EXPECT_EQ(plugin.SupportsSkyra2Control(), 1);
    EXPECT_EQ(plugin.MaxDorvoDoor(), 8);
    EXPECT_EQ(plugin.MaxDorvoCards(), 128);
}

TEST(PluginLifeCycle, InitialiseShowsTheMainWindowInTheHostPanelUntilClosed) {
    PluginHost host;
    host.Initialise();
    GUIWrapper::CGUIWrapper& plugin = host.Plugin();
    host.Panel().show();
    EXPECT_EQ(plugin.DisplayGUI(), 1);
    plugin.SetGUISize(800, 600);
    QWidget* main = host.Panel().findChild<QWidget*>(QStringLiteral("frmV90Main"));
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->size(), QSize(800, 600));
    // The page boxes are registered: ticking one ticks a section.
    EXPECT_EQ(plugin.AreCodesSelected(), 0);
    plugin.SetPartialCheckBoxes(1);
    EXPECT_EQ(plugin.AreCodesSelected(), 1);
    EXPECT_EQ(plugin.isDorvoCardsSelected(), 1);
    EXPECT_EQ(plugin.isSkyraRemotesSelected(), 1);

    host.Close();
    EXPECT_EQ(plugin.DisplayGUI(), 0);
    EXPECT_EQ(plugin.AreCodesSelected(), 0);
    // A second account opens in the same module.
    host.Initialise();
    EXPECT_EQ(plugin.DisplayGUI(), 1);
}

QWidget* TopLevelNamed(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name)) {
            return window;
        }
    }
    return nullptr;
}

// An open builds no window the user has not asked for: the firmware-upgrade window (and its file
// chooser) comes at the first upgrade and stays for the next, the panel-status window at the
// first status request; both go with the account. The event-log window waits too.
TEST(PluginLifeCycle, TheUpgradeAndStatusWindowsAreBuiltWhenFirstAskedFor) {
    PluginHost host;
    host.Initialise();
    GUIWrapper::CGUIWrapper& plugin = host.Plugin();
    ASSERT_EQ(plugin.DisplayGUI(), 1);
    EXPECT_EQ(TopLevelNamed("frmEventLogVela"), nullptr);
    EXPECT_EQ(TopLevelNamed("frmBootLoader"), nullptr);
    EXPECT_EQ(host.Panel().findChild<QWidget*>(QStringLiteral("frmPanelStatus")), nullptr);

    testkit::ModalDialogDriver dialogs;
    QPointer<QWidget> shown;
    for (int time = 0; time < 2; ++time) {
        dialogs.Expect([&shown](QWidget* dialog) {
            EXPECT_EQ(dialog->objectName(), "frmBootLoader");
            EXPECT_EQ(dialog->windowTitle(), "V90 Panel Bootloader");
            EXPECT_EQ(dialog->findChild<QFileDialog*>(), nullptr);
            if (shown != nullptr) {
                EXPECT_EQ(dialog, shown.data()) << "the window of the first upgrade";
            }
            shown = dialog;
            testkit::ModalDialogDriver::ClickButton(dialog, QStringLiteral("CancelBootloadBtn"));
        });
        plugin.BootloadPanel();
    }
    EXPECT_EQ(dialogs.PendingHandlers(), 0u);
    ASSERT_NE(shown, nullptr);

    // Without a connection the status is not read and no window shows, but the window is there.
    EXPECT_EQ(plugin.DisplayPanelStatus(), 0);
    QWidget* status = host.Panel().findChild<QWidget*>(QStringLiteral("frmPanelStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->isVisible());

    host.Close();
    EXPECT_EQ(shown, nullptr);
    EXPECT_TRUE(dialogs.UnexpectedDialogs().isEmpty())
        << dialogs.UnexpectedDialogs().join(", ").toStdString();
}

TEST(PluginLifeCycle, InitialiseReportsAPanelWithoutPagesAndLeavesNothingBehind) {
    HostAccount account;
    account.panelName = u"X99";
    PluginHost host(account);
    try {
        host.Initialise();
        FAIL() << "an unknown panel must fail the initialisation";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("X99"), std::string::npos) << error.what();
    }
    EXPECT_EQ(host.Panel().findChild<QWidget*>(QStringLiteral("frmV90Main")), nullptr);
    PanelConnectionParams params{};
    EXPECT_EQ(host.Plugin().ConnectPanel(&params), PANEL_CONNECT_PORT_FAILED);
    EXPECT_EQ(host.Plugin().DisplayGUI(), 0);
}

// Every export clears the calling thread's error text first: a capability query after a failed
// export answers instead of raising that old error again (the host's Save starts with one).
TEST(PluginLifeCycle, CapabilityQueriesAfterAFailedExportAnswerNormally) {
    HostAccount account;
    account.panelName = u"X99";  // fails the initialisation
    PluginHost host(account);
    using Plugin = GUIWrapper::CGUIWrapper;
    // Fails an export, then asks; the proxy raises any error text the query leaves.
    const auto askAfterAFailure = [&host](const char* name, auto query, int32_t answer) {
        EXPECT_THROW(host.Initialise(), std::runtime_error) << name;
        try {
            EXPECT_EQ((host.Plugin().*query)(), answer) << name;
        } catch (const std::exception& error) {
            ADD_FAILURE() << name << " raised: " << error.what();
        }
    };
    const struct {
        const char* name;
        uint8_t (Plugin::*query)();
        uint8_t answer;
    } flags[] = {
        {"SupportsDirectConnection", &Plugin::SupportsDirectConnection, 1},
        {"SupportsModemConnection", &Plugin::SupportsModemConnection, 1},
        {"SupportsNUBOConnection", &Plugin::SupportsNUBOConnection, 1},
        {"SupportsNUBODirectConnection", &Plugin::SupportsNUBODirectConnection, 0},
        {"RequiresIdentification", &Plugin::RequiresIdentification, 1},
        {"SupportsDateTimeUpdate", &Plugin::SupportsDateTimeUpdate, 1},
        {"SupportsDorvoControl", &Plugin::SupportsDorvoControl, 1},
        {"SupportsSkyra2Control", &Plugin::SupportsSkyra2Control, 1},
    };
    for (const auto& c : flags) {
        askAfterAFailure(c.name, c.query, c.answer);
    }
    askAfterAFailure("MaxDorvoDoor", &Plugin::MaxDorvoDoor, 8);
    askAfterAFailure("MaxDorvoCards", &Plugin::MaxDorvoCards, 128);

    // The alias that hosts do not bind, by its own name.
    const auto module = platform::LoadedModule::Load("GUIV90280", platform::ModuleKind::Gui);
    EXPECT_EQ(module->Function<GuiInitialiseGUIFn>("InitialiseGUI")(nullptr), GUI_INIT_FAILED);
    const auto errorText = module->Function<GuiGetLastErrorTextFn>(GUI_GET_LAST_ERROR_TEXT_NAME);
    ASSERT_GT(errorText(nullptr, 0), 0);
    EXPECT_EQ(module->Function<GuiSupportsNUBOConnectionFn>("SupportsNuboConnection")(), 1);
    EXPECT_EQ(errorText(nullptr, 0), 0);
}

// Each proxy attaches the module once and detaches it when deleted; a short-lived one (as the
// new-account wizard makes) must leave the account another proxy has open.
TEST(PluginLifeCycle, ASecondProxyLettingGoLeavesTheOpenAccountAlone) {
    HostAccount account;
    account.initialImage = {0x12, 0x34, 0x56};
    PluginHost host(account);
    host.Initialise();
    host.Panel().show();
    GUIWrapper::CGUIWrapper& plugin = host.Plugin();
    ASSERT_EQ(plugin.DisplayGUI(), 1);
    {
        GUIWrapper::CGUIWrapper wizard("V90280", true);
        EXPECT_EQ(wizard.SupportsDorvoControl(), 1);
    }
    EXPECT_EQ(plugin.DisplayGUI(), 1);
    EXPECT_EQ(host.CurrentImage(3), account.initialImage);
}

// The validator knows the account's panel only while initialised; before that and after
// CloseGUI the check refuses without a message.
TEST(PluginLifeCycle, ValidatePanelWithoutGuiManagerRefusesSilently) {
    PluginHost host;
    GUIWrapper::CGUIWrapper& plugin = host.Plugin();
    PanelIdentity identity{};
    std::memcpy(identity.text + PANEL_IDENTITY_VERSION_OFFSET, "2.80", 4);
    testkit::MessageBoxRecorder boxes;
    EXPECT_EQ(plugin.ValidatePanel(&identity, nullptr), 0);
    host.Initialise();
    host.Close();
    EXPECT_EQ(plugin.ValidatePanel(&identity, nullptr), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Ticked sections whose locations the layout lacks leave no block to transfer: answered as when
// no box is ticked, never with the connection failure.
TEST(PluginLifeCycle, PartialTransferOfSectionsWithoutLayoutRowsRunsNothing) {
    HostAccount account;
    account.locationsWithoutRows = {230, 231, 232};  // the EntryExit section
    PluginHost host(account);
    host.Initialise();
    GUIWrapper::CGUIWrapper& plugin = host.Plugin();
    QCheckBox* box = host.SectionBox("EntryExit");
    ASSERT_NE(box, nullptr);
    box->setChecked(true);
    testkit::MessageBoxRecorder boxes;
    EXPECT_EQ(plugin.WriteEEPROMData(1, 0), GUI_TRANSFER_NOT_RUN);
    EXPECT_EQ(plugin.ReadEEPROMData(1, 0), GUI_TRANSFER_NOT_RUN);
    const auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Data Write Error"));
    EXPECT_EQ(shown[1].caption, QStringLiteral("Data Read Error"));
    for (const auto& shownBox : shown) {
        EXPECT_TRUE(shownBox.text.startsWith(QStringLiteral("No partial transfer check boxes")));
    }
}

}  // namespace
}  // namespace corvane::testhost
