// A plug-in module loaded through the test host and connected to the panel simulator on a
// pseudo-terminal, the modules on simulated time tied to the simulator's quiet line (a test
// class that wants the real clock resets `offered_` in its constructor): the open, connect and
// image helpers the host tests share.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QString>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/host/pluginhost.h"
#include "tests/host/simulatedmoduletime.h"
#include "tests/host/simulatorpeer.h"
#include "tests/panelsim/panelsimfixture.h"

namespace corvane::testhost {

class HostSessionFixture : public panelsim::PanelSimulatorTest {
protected:
    // The codes the fixture logs in with, as the account holds them.
    HostSessionFixture(std::string download, std::string installer)
        : download_(std::move(download)), installer_(std::move(installer)) {}

    // Starts the simulator on the clock the options name; the modules' pauses end early once its
    // line is quiet.
    void StartPanel(panelsim::SimulatorOptions options) {
        StartSimulator(std::move(options));
        TiePausesToSimulator(moduleTime_, Sim());
    }

    void TearDown() override {
        CloseHost();
        moduleTime_.SetPeerQuiet(nullptr);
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
        EXPECT_EQ(host_->Initialise(), GUI_INIT_DONE);
        host_->Panel().show();
        EXPECT_EQ(host_->Plugin().DisplayGUI(), 1);
        return host_->Plugin();
    }

    // The link the fixture opens: direct at 19200 unless a test class chooses another.
    virtual void ChooseLink(PanelConnectionParams& params) {
        params.directLink = 1;
        params.baudRate = 19200;
    }

    // Opens the link without logging in.
    void Dial() {
        port_ = DevicePath();
        params_ = PanelConnectionParams{};
        params_.port = port_.c_str();
        ChooseLink(params_);
        ASSERT_EQ(host_->Plugin().ConnectPanel(&params_), PANEL_CONNECT_OK);
        connected_ = true;
    }

    void Connect() {
        Dial();
        GUIWrapper::CGUIWrapper& plugin = host_->Plugin();
        KeepAliveHandle* keepAlive = nullptr;
        ASSERT_EQ(plugin.Authenticate(download_.c_str(), installer_.c_str(), &keepAlive),
                  PANEL_AUTH_ACCEPTED);
        plugin.HideConnectStatus();
        plugin.ConnectedToPanel(0);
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
    std::vector<uint8_t> PanelMemory(int32_t length) {
        const panelsim::PanelState state = Sim().StateCopy();
        return {state.eeprom.begin(), state.eeprom.begin() + length};
    }

    // Ticks the page's partial-transfer box of `section`, pressing only `pageButton` when given.
    void Tick(const char* section, const char* pageButton = nullptr) {
        QCheckBox* box = host_->SectionBox(section, pageButton);
        ASSERT_NE(box, nullptr) << section;
        box->setChecked(true);
    }

    SimulatedModuleTime moduleTime_;
    std::optional<OfferedModuleClock> offered_{std::in_place, moduleTime_};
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
