// The plug-in's life cycle through the host proxy: what the exports answer before, during and
// after an initialisation, the capability answers, and an initialisation that fails.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include "tests/host/pluginhost.h"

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

}  // namespace
}  // namespace corvane::testhost
