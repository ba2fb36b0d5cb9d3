// The 2.70 build driven through the host proxy against a simulated 2.70 panel: its image length,
// its rule for location 196 on a write, and a partial send by the sections its pages carry.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <string>
#include <utility>
#include <vector>

#include "tests/host/hostsessionfixture.h"
#include "tests/host/pluginhost.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/panelsim/panelcodes.h"
#include "tests/panelsim/panelsimfixture.h"

namespace corvane::testhost {
namespace {

constexpr char kDownload270[] = "1234";
constexpr char kInstaller270[] = "123456";
constexpr int32_t kImage270 = 6495;

class HostSession270Test : public HostSessionFixture {
protected:
    HostSession270Test() : HostSessionFixture(kDownload270, kInstaller270) {}

    void SetUp() override {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::V90, "2.70");
        SetPanelCodes(options.state, {kDownload270, kInstaller270});
        StartPanel(std::move(options));
    }

    static HostAccount Account270() {
        HostAccount account;
        account.moduleTag = "V90270";
        account.firmware = "2.70";
        account.imageLength = kImage270;
        return account;
    }

    std::vector<uint8_t> PanelImage() { return PanelMemory(kImage270); }

    // A full send of an image whose location 196 starts with `serialByte`; answers the panel's
    // image and what the plug-in sent, 196 as the panel held it (0x55 each) when it was left out.
    std::pair<std::vector<uint8_t>, std::vector<uint8_t>> SendWithSerial(uint8_t serialByte,
                                                                         bool sent) {
        HostAccount account = Account270();
        account.initialImage = DecimalPattern(kImage270);
        ClearSettingsPageLocations(account.initialImage,
                                   FixtureRows(account.model, account.firmware));
        const std::vector<PanelConfig> rows = FixtureRows(account.model, account.firmware);
        std::size_t serial = 0;
        for (const PanelConfig& row : rows) {
            if (row.Number == 196) {
                serial = std::size_t(row.EEPROM_Address);
            }
        }
        account.initialImage[serial] = serialByte;
        GUIWrapper::CGUIWrapper& plugin = Open(account);
        Connect();
        Sim().WithState([serial](panelsim::PanelState& s) {
            s.eeprom[serial] = s.eeprom[serial + 1] = s.eeprom[serial + 2] = 0x55;
        });
        EXPECT_EQ(plugin.WriteEEPROMData(0, 0), 1);
        std::vector<uint8_t> expected = host_->CurrentImage(kImage270);
        EXPECT_EQ(expected[serial], serialByte);
        if (!sent) {
            expected[serial] = expected[serial + 1] = expected[serial + 2] = 0x55;
        }
        return {PanelImage(), expected};
    }
};

TEST_F(HostSession270Test, AFullReceiveFetchesTheWholeImage) {
    GUIWrapper::CGUIWrapper& plugin = Open(Account270());
    Connect();
    ASSERT_EQ(plugin.ReadEEPROMData(0, 0), 1);
    EXPECT_EQ(host_->CurrentImage(kImage270), PanelImage());
}

// 2.70 reaches 2.7: location 196 is sent when its first three digits are decimal, left out when
// one is not.
TEST_F(HostSession270Test, AFullSendWritesLocation196WhenItsFirstDigitsAreDecimal) {
    const auto [panel, expected] = SendWithSerial(0x12, true);
    EXPECT_EQ(panel, expected);
}

TEST_F(HostSession270Test, AFullSendLeavesLocation196OutWhenADigitIsNotDecimal) {
    const auto [panel, expected] = SendWithSerial(0x1A, false);
    EXPECT_EQ(panel, expected);
}

// The build's pages carry no switch-mapping box; a partial send of a section they do carry ends
// cleanly and moves that section alone.
TEST_F(HostSession270Test, APartialSendMovesOnlyTheTickedSection) {
    testkit::MessageBoxRecorder boxes;
    HostAccount account = Account270();
    account.initialImage = DecimalPattern(kImage270);
    ClearSettingsPageLocations(account.initialImage, FixtureRows(account.model, account.firmware));
    GUIWrapper::CGUIWrapper& plugin = Open(account);
    Connect();
    QCheckBox* box = host_->SectionBox("KeypadTimers", "btnKeypads");
    ASSERT_NE(box, nullptr);
    box->setChecked(true);
    const std::vector<uint8_t> before = PanelImage();
    ASSERT_EQ(plugin.WriteEEPROMData(1, 0), 1);
    const std::vector<uint8_t> image = host_->CurrentImage(kImage270);
    std::vector<uint8_t> expected = before;
    for (const int32_t location : {20, 21, 22}) {
        const std::size_t address = std::size_t(AddressOf(location));
        expected[address] = image[address];
    }
    EXPECT_EQ(PanelImage(), expected);
    for (const auto& shown : boxes.Boxes()) {
        ADD_FAILURE() << shown.caption.toStdString() << ": " << shown.text.toStdString();
    }
    // Looked for last: it builds every page.
    EXPECT_EQ(host_->SectionBox("SwitchMapping"), nullptr);
}

}  // namespace
}  // namespace corvane::testhost
