// A plug-in module loaded through the test host and connected over a direct link to the panel
// simulator on a pseudo-terminal: the open, connect and image helpers the host tests share.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QString>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/host/pluginhost.h"
#include "tests/panelsim/panelsimfixture.h"

namespace corvane::testhost {

class HostSessionFixture : public panelsim::PanelSimulatorTest {
protected:
    // The codes the fixture logs in with; the simulator must hold the same.
    HostSessionFixture(std::string download, std::string installer)
        : download_(std::move(download)), installer_(std::move(installer)) {}

    void TearDown() override {
        CloseHost();
        PanelSimulatorTest::TearDown();
    }

    // Takes the link down and unloads the module.
    void CloseHost() {
        if (host_ != nullptr && connected_) {
            try {
                host_->Plugin().DisconnectPanel();
            } catch (const std::exception&) {
                // a test that dropped the line has no link left to take down
            }
        }
        connected_ = false;
        host_.reset();
    }

    GUIWrapper::CGUIWrapper& Open(HostAccount account = {}) {
        host_ = std::make_unique<PluginHost>(std::move(account));
        host_->Initialise();
        host_->Panel().show();
        EXPECT_EQ(host_->Plugin().DisplayGUI(), 1);
        return host_->Plugin();
    }

    void Connect() {
        port_ = DevicePath();
        params_ = PanelConnectionParams{};
        params_.directLink = 1;
        params_.port = port_.c_str();
        params_.baudRate = 19200;
        GUIWrapper::CGUIWrapper& plugin = host_->Plugin();
        ASSERT_EQ(plugin.ConnectPanel(&params_), PANEL_CONNECT_OK);
        KeepAliveHandle* keepAlive = nullptr;
        ASSERT_EQ(plugin.Authenticate(download_.c_str(), installer_.c_str(), &keepAlive),
                  PANEL_AUTH_ACCEPTED);
        plugin.HideConnectStatus();
        plugin.ConnectedToPanel(0);
        connected_ = true;
    }

    // The image address of a location in the open account's layout.
    int32_t AddressOf(int32_t location) const {
        for (const PanelConfig& row : host_->Rows()) {
            if (row.Number == location) {
                return row.EEPROM_Address;
            }
        }
        ADD_FAILURE() << "no layout row for location " << location;
        return 0;
    }

    // The first `length` bytes of the simulator's memory.
    std::vector<uint8_t> PanelImage(int32_t length) {
        const panelsim::PanelState state = Sim().StateCopy();
        return {state.eeprom.begin(), state.eeprom.begin() + length};
    }

    // Ticks the page's partial-transfer box of `section`.
    void Tick(const char* section) {
        auto* box = host_->Panel().findChild<QCheckBox*>(
            QStringLiteral("chkUpdate%1Tab").arg(QString::fromLatin1(section)));
        ASSERT_NE(box, nullptr) << section;
        box->setChecked(true);
    }

    std::unique_ptr<PluginHost> host_;
    std::string port_;
    PanelConnectionParams params_{};
    bool connected_ = false;

private:
    std::string download_;
    std::string installer_;
};

// Bytes whose two 4-bit digits are both decimal, so no write leaves location 196 out.
inline std::vector<uint8_t> DecimalPattern(int32_t length) {
    std::vector<uint8_t> bytes(std::size_t(length), 0);
    for (int32_t i = 0; i < length; ++i) {
        bytes[std::size_t(i)] = uint8_t(((i % 10) << 4) | ((i / 10 + 3) % 10));
    }
    return bytes;
}

}  // namespace corvane::testhost
