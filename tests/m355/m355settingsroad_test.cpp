// The M355's zones, system configuration and outputs pages on the road through the host proxy,
// the real plug-in and the simulated M355: receive the factory image, change one value on each
// page, take the account's data, reopen the account with it, send, and the panel's memory
// differs from what was received at exactly those locations.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTreeWidget>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tests/host/hostsessionfixture.h"
#include "tests/host/pluginhost.h"

namespace corvane::testhost {
namespace {

constexpr int32_t kM355RoadImageLength = 260;
constexpr char kM355RoadDownload[] = "1234";
constexpr char kM355RoadInstaller[] = "5678";

HostAccount M355RoadAccount() {
    HostAccount account;
    account.moduleTag = "M355102";
    account.panelName = u"M355";
    account.model = "M355";
    account.firmware = "1.02";
    account.imageLength = kM355RoadImageLength;
    account.pageKeys = {u"AM_SYSSET",  u"AM_ZONESET",  u"AM_OUTPUTSSET",
                        u"AM_USERSET", u"AM_COMMSSET", u"AM_REPORTSET"};
    return account;
}

class M355SettingsRoadTest : public HostSessionFixture {
protected:
    M355SettingsRoadTest() : HostSessionFixture(kM355RoadDownload, kM355RoadInstaller) {}

    void SetUp() override {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::M355);
        SetPanelCodes(options.state, {kM355RoadDownload, kM355RoadInstaller});
        StartPanel(std::move(options));
    }

    // The panel's image, one value a location, the lower location of a byte in its low nibble.
    std::vector<uint8_t> PanelValues() {
        const panelsim::PanelState state = Sim().StateCopy();
        std::vector<uint8_t> image;
        for (int32_t b = 0; b < kM355RoadImageLength / 2; ++b) {
            image.push_back(state.m355Memory[std::size_t(b)] & 0x0F);
            image.push_back(state.m355Memory[std::size_t(b)] >> 4);
        }
        return image;
    }

    // Each page is built when its button is first clicked, as a user opens it.
    void ShowPages(std::initializer_list<const char*> buttons) {
        for (const char* button : buttons) {
            auto* pageButton = host_->Panel().findChild<QPushButton*>(QString::fromLatin1(button));
            ASSERT_NE(pageButton, nullptr) << button;
            ASSERT_TRUE(pageButton->isEnabled()) << button;
            pageButton->click();
        }
    }

    template <typename T>
    T* Control(const char* page, const char* name) {
        auto* form = host_->Panel().findChild<QWidget*>(QString::fromLatin1(page));
        return form != nullptr ? form->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
};

TEST_F(M355SettingsRoadTest, OneChangePerPageIsKeptAndSentToExactlyItsLocations) {
    GUIWrapper::CGUIWrapper& plugin = Open(M355RoadAccount());
    Connect();
    ASSERT_EQ(plugin.ReadEEPROMData(0, 0), GUI_TRANSFER_DONE);
    const std::vector<uint8_t> received = PanelValues();

    // Zones: zone 6 a buzz zone of home profile 1. System: the auto test at 18:30. Outputs:
    // "Box Tamper" on output 5, port low.
    ShowPages({"btnZones", "btnSystem", "btnOutputs"});
    ASSERT_FALSE(HasFatalFailure());
    auto* zones = Control<QTreeWidget>("frmZones", "lvwZones");
    ASSERT_NE(zones, nullptr);
    zones->setCurrentItem(zones->topLevelItem(5));
    Control<QRadioButton>("frmZones", "rdoHomeProfile1Buzz")->setChecked(true);
    auto* time = Control<QTimeEdit>("frmSystemConfigurationM355", "timeAutoTestTime");
    ASSERT_NE(time, nullptr);
    time->setTime(QTime(18, 30));
    auto* events = Control<QTreeWidget>("frmProgrammableOutputs", "lvwGlobalEvents");
    ASSERT_NE(events, nullptr);
    events->setCurrentItem(events->topLevelItem(24));
    Control<QCheckBox>("frmProgrammableOutputs", "chkEnableGlobalEvent")->setChecked(true);
    Control<QComboBox>("frmProgrammableOutputs", "cbxOutputEvent")->setCurrentIndex(4);
    Control<QComboBox>("frmProgrammableOutputs", "cbxGlobalEventAction")->setCurrentIndex(2);
    const std::map<int32_t, uint8_t> changes = {
        {179, 2},                                 // zones
        {188, 14}, {189, 1}, {190, 2}, {191, 1},  // system
        {170, 15},                                // outputs
    };

    // Saved and reopened: the account's data holds the changes as values.
    HostAccount account = M355RoadAccount();
    account.initialImage = host_->CurrentImage(kM355RoadImageLength);
    for (const auto& [location, value] : changes) {
        EXPECT_EQ(account.initialImage[std::size_t(location)], value) << "kept at " << location;
    }
    CloseHost();
    GUIWrapper::CGUIWrapper& reopened = Open(std::move(account));
    Connect();
    ASSERT_EQ(reopened.WriteEEPROMData(0, 0), GUI_TRANSFER_DONE);
    const std::vector<uint8_t> sent = PanelValues();
    std::map<int32_t, uint8_t> differences;
    for (int32_t location = 0; location < kM355RoadImageLength; ++location) {
        if (sent[std::size_t(location)] != received[std::size_t(location)]) {
            differences[location] = sent[std::size_t(location)];
        }
    }
    EXPECT_EQ(differences, changes);
}

}  // namespace
}  // namespace corvane::testhost
