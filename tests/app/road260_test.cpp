// The 2.60 build's road through the main window: the simulator started as a user starts it as a
// 2.60 panel, an account made in the wizard, receive, one change on every page through its
// controls, save and send, and the panel's memory differs from before at the changed bytes alone;
// location 196 is never sent and every partial receive fetches it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/formnewclientacc.h"
#include "binding/guiwrapper.h"
#include "common/gui/messageboxflags.h"
#include "tests/app/simulatorwindowtest.h"
#include "tests/pages/layoutimage.h"
#include "tests/panelsim/commandline.h"

namespace corvane::app {
namespace {

using testkit::ModalDialogDriver;

constexpr char kRoad260Download[] = "1234";
constexpr char kRoad260Installer[] = "123456";
// Serial device numbers (location 196, a digit a nibble): the panel's at the start and another.
constexpr std::array<uint8_t, 3> kRoad260DecimalSerial = {0x12, 0x34, 0x56};
constexpr std::array<uint8_t, 3> kRoad260OtherSerial = {0x55, 0x55, 0x55};

// Byte `index` of `location` and the value a change leaves there; a flipped flag's mask.
struct Road260Byte {
    int32_t location;
    int32_t index;
    uint8_t value;
    bool flips = false;
};

// One change on one page, made through the page's controls, and the bytes it must leave.
struct Road260Change {
    const char* button;
    const char* page;
    std::function<void(QWidget& page)> change;
    std::vector<Road260Byte> bytes;
};

// A name field of `width` bytes: its characters, then zeros.
std::vector<Road260Byte> Road260Name(int32_t location, std::string_view name, int32_t width) {
    std::vector<Road260Byte> bytes;
    for (int32_t k = 0; k < width; ++k) {
        const char c = k < int32_t(name.size()) ? name[std::size_t(k)] : '\0';
        bytes.push_back({location, k, uint8_t(c)});
    }
    return bytes;
}

template <typename T>
T* Road260Control(QWidget& page, const char* name) {
    T* control = page.findChild<T*>(QLatin1String(name));
    if (control == nullptr) {
        throw std::runtime_error(std::string("no control ") + name);
    }
    return control;
}

void Road260Select(QWidget& page, const char* tree, int item) {
    auto* list = Road260Control<QTreeWidget>(page, tree);
    list->setCurrentItem(list->topLevelItem(item));
}

void Road260Toggle(QWidget& page, const char* box) {
    auto* check = Road260Control<QCheckBox>(page, box);
    check->setChecked(!check->isChecked());
}

class Road260Test : public testing::SimulatorWindowTest {
protected:
    // The simulator as a user starts it, its panel reporting `serial`; then the main window, an
    // account made in the wizard, opened, connected and received in full.
    void StartRoad(const std::array<uint8_t, 3>& serial) {
        panelsim::SimulatorOptions options = panelsim::OptionsOf(
            panelsim::ParseCommandLine({"--model", "V90", "--version", "2.60", "--download",
                                        kRoad260Download, "--installer", kRoad260Installer}));
        ASSERT_EQ(options.state.eeprom.size(), layout_.image.size());
        std::copy(serial.begin(), serial.end(),
                  options.state.eeprom.begin() + std::ptrdiff_t(SerialAddress()));
        StartSimulator(std::move(options));
        StartMainWindow();
        ASSERT_FALSE(HasFatalFailure());
        seq_ = CreateAccountInTheWizard();
        ASSERT_FALSE(HasFatalFailure());
        OpenConnectAndReceive(seq_);
    }

    std::size_t SerialAddress() const { return std::size_t(layout_.AddressOf(196, 0)); }
    std::size_t AddressOf(int32_t location, int32_t index) const {
        return std::size_t(layout_.AddressOf(location, index));
    }

    void ExpectNoBoxes() {
        for (const auto& box : boxes_.Boxes()) {
            ADD_FAILURE() << box.caption.toStdString() << ": " << box.text.toStdString();
        }
        boxes_.Clear();
    }

    // The wizard as a user fills it for a V90 2.60 panel; answers the new account's row.
    int64_t CreateAccountInTheWizard() {
        dialogs_.Expect([](QWidget* dialog) {
            auto* wizard = qobject_cast<TfrmNewClientAccount*>(dialog);
            ASSERT_NE(wizard, nullptr);
            ModalDialogDriver::SetLineEdit(dialog, "txtCode", "R-260");
            ModalDialogDriver::SetLineEdit(dialog, "txtName", "Road 260");
            ModalDialogDriver::SetLineEdit(dialog, "txtInstallerCode", kRoad260Installer);
            ModalDialogDriver::SetLineEdit(dialog, "txtDownloadCode", kRoad260Download);
            ModalDialogDriver::SetLineEdit(dialog, "txtPanelTelNo", "0123456789");
            wizard->cbxPanelType->setCurrentIndex(wizard->cbxPanelType->findText("V90"));
            wizard->cbxPanelTypeChange();
            const int firmware = wizard->cbxFirmware->findText("2.60");
            ASSERT_GE(firmware, 0) << "the wizard offers no 2.60";
            wizard->cbxFirmware->setCurrentIndex(firmware);
            wizard->cbxFirmwareChange();
            wizard->cbxHardware->setCurrentIndex(0);
            wizard->cbxDefaultConnection->setCurrentIndex(
                wizard->cbxDefaultConnection->findText(QString::fromLatin1(kDirectConnection)));
            ModalDialogDriver::ClickButton(dialog, "btnNewClientAccountNextCreate");
            wizard->lvwTemplates->setCurrentRow(0);
            ModalDialogDriver::ClickButton(dialog, "btnCreate");
        });
        main_->AccNewActionExecute();
        ExpectNoBoxes();
        EXPECT_EQ(database_.QueryInt("select count(*) from Accounts"), 1);
        return database_.QueryInt("select Seq from Accounts");
    }

    // Opens the account, connects over the direct link and receives the whole image.
    void OpenConnectAndReceive(int64_t seq) {
        main_->ChooseClientAccount = [seq](TfrmMain&) { return std::optional<int64_t>(seq); };
        main_->CreatePlugin = [](const std::string& tag) {
            return std::make_unique<GUIWrapper::CGUIWrapper>(tag, true);
        };
        main_->AccOpenActionExecute();
        ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
        ExpectConnectDialog();
        main_->ConnectToPanel(false);
        ExpectNoBoxes();
        ASSERT_EQ(main_->AccountState().SessionState, kConnected);
        main_->PnlReceiveFullActionExecute();
        ExpectNoBoxes();
    }

    std::vector<uint8_t> PanelImage() {
        std::vector<uint8_t> image;
        Sim().WithState([&image](panelsim::PanelState& s) { image = s.eeprom; });
        return image;
    }

    void SetPanelSerial(const std::array<uint8_t, 3>& serial) {
        const std::size_t address = SerialAddress();
        Sim().WithState([&serial, address](panelsim::PanelState& s) {
            std::copy(serial.begin(), serial.end(), s.eeprom.begin() + std::ptrdiff_t(address));
        });
    }

    // The serial number in the plug-in's working image, as the receive left it.
    std::array<uint8_t, 3> AccountSerial() {
        std::vector<uint8_t> image(layout_.image.size());
        main_->GuiWrapper->GetCurrentData(image.data(), int32_t(image.size()));
        std::array<uint8_t, 3> serial{};
        std::copy_n(image.begin() + std::ptrdiff_t(SerialAddress()), 3, serial.begin());
        return serial;
    }

    std::array<uint8_t, 3> PanelSerial() {
        const std::vector<uint8_t> image = PanelImage();
        std::array<uint8_t, 3> serial{};
        std::copy_n(image.begin() + std::ptrdiff_t(SerialAddress()), 3, serial.begin());
        return serial;
    }

    // Address and value of every byte the panel holds differently from `before`.
    std::map<std::size_t, uint8_t> PanelChangesSince(const std::vector<uint8_t>& before) {
        const std::vector<uint8_t> after = PanelImage();
        std::map<std::size_t, uint8_t> changes;
        for (std::size_t a = 0; a < after.size() && a < before.size(); ++a) {
            if (after[a] != before[a]) {
                changes[a] = after[a];
            }
        }
        return changes;
    }

    // A send as the tool bar starts it: the overwrite question answered yes, no other box.
    void SendToThePanel(bool partial) {
        boxes_.QueueAnswer(IDYES);
        if (partial) {
            main_->PnlSendPartialActionExecute();
        } else {
            main_->PnlSendFullActionExecute();
        }
        ASSERT_EQ(boxes_.Boxes().size(), 1u);
        EXPECT_EQ(boxes_.Last().caption, QStringLiteral("Question"));
        boxes_.Clear();
    }

    QWidget* ShowPage(const char* button, const char* page) {
        auto* pageButton = main_->findChild<QPushButton*>(QLatin1String(button));
        EXPECT_NE(pageButton, nullptr) << button;
        if (pageButton == nullptr) {
            return nullptr;
        }
        EXPECT_TRUE(pageButton->isEnabled()) << button;
        pageButton->click();
        auto* shown = main_->findChild<QWidget*>(QLatin1String(page));
        EXPECT_NE(shown, nullptr) << page;
        return shown;
    }

    const corvane::testing::LayoutImage layout_ = corvane::testing::LoadLayoutImage("V90", "2.60");
    int64_t seq_ = 0;
};

TEST_F(Road260Test, AWizardAccountReceivesTakesAChangeOnEveryPageAndSendsThoseBytesAlone) {
    StartRoad(kRoad260DecimalSerial);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<uint8_t> before = PanelImage();
    EXPECT_EQ(AccountSerial(), kRoad260DecimalSerial);

    const Road260Change changes[] = {
        {"btnSystem",
         "frmSystemConfigurationV90",
         [](QWidget& p) { Road260Control<QSpinBox>(p, "spnDaylightOffset")->setValue(123); },
         {{31, 0, 123}}},
        {"btnZones", "frmZonesV90",
         [](QWidget& p) { Road260Control<QLineEdit>(p, "txtZoneName")->setText("Porch"); },
         Road260Name(801, "Porch", 12)},
        {"btnKeypads",
         "frmKeypadsV90",
         [](QWidget& p) { Road260Control<QSpinBox>(p, "spnKeypadLockoutCount")->setValue(11); },
         {{20, 0, 11}}},
        // Location 45, which the 2.60 page reads and writes with its whole buffer.
        {"btnComms",
         "frmCommunicationsV90",
         [](QWidget& p) { Road260Control<QSpinBox>(p, "spnCommsDelaySec")->setValue(17); },
         {{45, 1, 17}}},
        {"btnPartitions",
         "frmPartitionsV90",
         [](QWidget& p) {
             Road260Select(p, "lstPartitionOptions", 2);
             Road260Toggle(p, "chkEnableInstantArm");
         },
         {{213, 1, 0x01, true}}},
        {"btnUsers",
         "frmUsersV90",
         [](QWidget& p) {
             Road260Select(p, "lstUserCodes", 17);
             Road260Toggle(p, "chkPartition1");
         },
         {{721, 17, 0x01, true}}},
        {"btnOutputs",
         "frmProgrammableOutputsV90",
         [](QWidget& p) {
             Road260Select(p, "lstOutputProperties", 4);
             Road260Control<QSpinBox>(p, "spnOutput2PulseTimeMin")->setValue(12);
             Road260Control<QSpinBox>(p, "spnOutput2PulseTimeSec")->setValue(34);
         },
         {{431, 2, 12}, {431, 3, 34}}},
        {"btnReportCodes",
         "frmReportCodesV90",
         [](QWidget& p) {
             Road260Select(p, "lstReportCodeZones", 0);
             Road260Toggle(p, "chkEnableBypassReporting");
         },
         {{501, 1, 0x04, true}}},
        {"btnDoors",
         "frmDoorsV90",
         [](QWidget& p) {
             Road260Select(p, "lstDoorOptions", 0);
             Road260Control<QLineEdit>(p, "txtStrikeTime")->setText("3.00");
         },
         {{6238, 0, 14}, {6238, 1, 12}}},
        {"btnAccessCards",
         "frmDorvoCardsV90",
         [](QWidget& p) { Road260Control<QLineEdit>(p, "txtTagID")->setText("77"); },
         {}},
    };
    std::map<std::size_t, uint8_t> expected;
    for (const Road260Change& change : changes) {
        SCOPED_TRACE(change.page);
        QWidget* page = ShowPage(change.button, change.page);
        ASSERT_NE(page, nullptr);
        change.change(*page);
        bool changesAByte = change.bytes.empty();  // the cards are checked on their own
        for (const Road260Byte& byte : change.bytes) {
            const std::size_t address = AddressOf(byte.location, byte.index);
            const uint8_t value = byte.flips ? uint8_t(before[address] ^ byte.value) : byte.value;
            if (value != before[address]) {
                expected[address] = value;
                changesAByte = true;
            }
        }
        EXPECT_TRUE(changesAByte) << "the factory image already holds the change";
    }
    // The 2.60 forms lack the newer controls.
    for (const char* absent :
         {"grpCommsRetryDelay", "chkBuzzerFollowsSiren", "chkGlobalKeypadChimesForAllKeypads",
          "sCheckBox7", "chkSkyra2WirelessDev", "chkEnableLED", "chkPulses"}) {
        EXPECT_EQ(main_->findChild<QWidget*>(QLatin1String(absent)), nullptr) << absent;
    }
    ExpectNoBoxes();
    main_->AccSaveActionExecute();
    ExpectNoBoxes();

    // The panel's serial number changed meanwhile: a 2.60 full send never writes location 196.
    SetPanelSerial(kRoad260OtherSerial);
    const std::vector<uint8_t> beforeSend = PanelImage();
    SendToThePanel(false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(PanelSerial(), kRoad260OtherSerial);
    std::map<std::size_t, uint8_t> changed;
    for (const auto& [address, value] : expected) {
        if (beforeSend[address] != value) {
            changed[address] = value;
        }
    }
    EXPECT_EQ(PanelChangesSince(beforeSend), changed);
    EXPECT_EQ(changed, expected);

    const panelsim::CardRecord card77 = {0, 0, 0, 77, 0, 0, 0, 0, 0};
    Sim().WithState([&card77](panelsim::PanelState& s) {
        for (const panelsim::DoorInterface& door : s.doors) {
            if (door.enrolled) {
                EXPECT_EQ(door.cards, std::vector<panelsim::CardRecord>{card77});
            }
        }
    });
}

// A partial receive with a box whose section lies far from location 196 fetches 196 as well; a
// partial send of that box moves its section alone and leaves 196 as the panel holds it.
TEST_F(Road260Test, APartialReceiveFetchesLocation196AndAPartialSendNeverWritesIt) {
    StartRoad(kRoad260DecimalSerial);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(main_->findChild<QCheckBox*>(QStringLiteral("chkUpdateSwitchMappingTab")), nullptr);
    const std::size_t lockout = AddressOf(20, 0);
    const std::size_t offset = AddressOf(31, 0);
    const uint8_t offsetBefore = PanelImage()[offset];
    Sim().WithState([lockout, offset, offsetBefore](panelsim::PanelState& s) {
        s.eeprom[lockout] = 9;
        s.eeprom[offset] = uint8_t(offsetBefore + 1);
    });
    SetPanelSerial(kRoad260OtherSerial);

    QWidget* keypads = ShowPage("btnKeypads", "frmKeypadsV90");
    ASSERT_NE(keypads, nullptr);
    Road260Control<QCheckBox>(*keypads, "chkUpdateKeypadTimersTab")->setChecked(true);
    main_->PnlReceivePartialActionExecute();
    ExpectNoBoxes();
    EXPECT_EQ(AccountSerial(), kRoad260OtherSerial);
    std::vector<uint8_t> image(layout_.image.size());
    main_->GuiWrapper->GetCurrentData(image.data(), int32_t(image.size()));
    EXPECT_EQ(image[lockout], 9);
    EXPECT_EQ(image[offset], offsetBefore);  // outside the ticked section

    SetPanelSerial(kRoad260DecimalSerial);
    const std::vector<uint8_t> before = PanelImage();
    Road260Control<QSpinBox>(*keypads, "spnKeypadLockoutCount")->setValue(11);
    SendToThePanel(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(PanelChangesSince(before), (std::map<std::size_t, uint8_t>{{lockout, 11}}));
    EXPECT_EQ(main_->AccountState().SessionState, kConnected);
}

}  // namespace
}  // namespace corvane::app
