// The roads of the 2.50, 2.40 and 2.30 builds through the main window: the simulator started as a
// user starts it as a panel of the version, an account made in the wizard, receive, one change on
// every page through its controls, save, close and reopen, send, and the panel's memory differs
// from before at the changed bytes alone; location 196 is never sent but fetched by a partial
// receive, the access-control pages stay greyed and the access-control block comes back as it
// went. The V40 accounts of 2.50 and 2.30 run the same way through their forwarding plug-ins.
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

constexpr char kOlderRoadDownload[] = "1234";
constexpr char kOlderRoadInstaller[] = "123456";
constexpr std::array<uint8_t, 3> kOlderRoadSerial = {0x12, 0x34, 0x56};
constexpr std::array<uint8_t, 3> kOlderRoadOtherSerial = {0x55, 0x55, 0x55};
// The host's access-control block, which no page of these builds changes.
constexpr int32_t kOlderRoadDorvoBytes = 5352;

// Byte `index` of `location` and the value a change leaves there; a flipped flag's mask.
struct OlderRoadByte {
    int32_t location;
    int32_t index;
    uint8_t value;
    bool flips = false;
};

struct OlderRoadChange {
    const char* button;
    const char* page;
    std::function<void(QWidget& page)> change;
    std::vector<OlderRoadByte> bytes;
};

// A build of the road: its version, whether it offers the cloud link, and the bytes its pages
// write on their own whatever the change (the 2.40 system page writes location 19 from its one
// box, so the factory image's option 16 bit goes).
struct OlderRoadVersion {
    const char* version;
    bool cloud;
    std::vector<OlderRoadByte> ownBytes;
    const char* model = "V90";  // V40: the forwarding plug-in's account
};
void PrintTo(const OlderRoadVersion& v, std::ostream* out) {
    *out << v.model << " " << v.version;
}

std::vector<OlderRoadByte> OlderRoadName(int32_t location, std::string_view name, int32_t width) {
    std::vector<OlderRoadByte> bytes;
    for (int32_t k = 0; k < width; ++k) {
        const char c = k < int32_t(name.size()) ? name[std::size_t(k)] : '\0';
        bytes.push_back({location, k, uint8_t(c)});
    }
    return bytes;
}

template <typename T>
T* OlderRoadControl(QWidget& page, const char* name) {
    T* control = page.findChild<T*>(QLatin1String(name));
    if (control == nullptr) {
        throw std::runtime_error(std::string("no control ") + name);
    }
    return control;
}

void OlderRoadSelect(QWidget& page, const char* tree, int item) {
    auto* list = OlderRoadControl<QTreeWidget>(page, tree);
    list->setCurrentItem(list->topLevelItem(item));
}

void OlderRoadToggle(QWidget& page, const char* box) {
    auto* check = OlderRoadControl<QCheckBox>(page, box);
    check->setChecked(!check->isChecked());
}

class OlderRoadTest : public testing::SimulatorWindowTest,
                      public ::testing::WithParamInterface<OlderRoadVersion> {
protected:
    const char* Version() const { return GetParam().version; }

    void StartRoad() {
        panelsim::SimulatorOptions options = panelsim::OptionsOf(panelsim::ParseCommandLine(
            {"--model", GetParam().model, "--version", Version(), "--download", kOlderRoadDownload,
             "--installer", kOlderRoadInstaller}));
        ASSERT_EQ(options.state.eeprom.size(), layout_.image.size());
        std::copy(kOlderRoadSerial.begin(), kOlderRoadSerial.end(),
                  options.state.eeprom.begin() + std::ptrdiff_t(SerialAddress()));
        StartSimulator(std::move(options));
        StartMainWindow();
        ASSERT_FALSE(HasFatalFailure());
        seq_ = CreateAccountInTheWizard();
        ASSERT_FALSE(HasFatalFailure());
        main_->ChooseClientAccount = [seq = seq_](TfrmMain&) {
            return std::optional<int64_t>(seq);
        };
        main_->CreatePlugin = [](const std::string& tag) {
            return std::make_unique<GUIWrapper::CGUIWrapper>(tag, true);
        };
        OpenAndConnect();
        ASSERT_FALSE(HasFatalFailure());
        main_->PnlReceiveFullActionExecute();
        ExpectNoBoxes();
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

    int64_t CreateAccountInTheWizard() {
        const std::string version = Version();
        const QString model = QString::fromLatin1(GetParam().model);
        dialogs_.Expect([version, model](QWidget* dialog) {
            auto* wizard = qobject_cast<TfrmNewClientAccount*>(dialog);
            ASSERT_NE(wizard, nullptr);
            ModalDialogDriver::SetLineEdit(dialog, "txtCode",
                                           QString::fromStdString("R-" + version));
            ModalDialogDriver::SetLineEdit(dialog, "txtName",
                                           QString::fromStdString("Road " + version));
            ModalDialogDriver::SetLineEdit(dialog, "txtInstallerCode", kOlderRoadInstaller);
            ModalDialogDriver::SetLineEdit(dialog, "txtDownloadCode", kOlderRoadDownload);
            ModalDialogDriver::SetLineEdit(dialog, "txtPanelTelNo", "0123456789");
            wizard->cbxPanelType->setCurrentIndex(wizard->cbxPanelType->findText(model));
            wizard->cbxPanelTypeChange();
            const int firmware = wizard->cbxFirmware->findText(QString::fromStdString(version));
            ASSERT_GE(firmware, 0) << "the wizard offers no " << version;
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

    void OpenAndConnect() {
        main_->AccOpenActionExecute();
        ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
        ExpectConnectDialog();
        main_->ConnectToPanel(false);
        ExpectNoBoxes();
        ASSERT_EQ(main_->AccountState().SessionState, kConnected);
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

    std::array<uint8_t, 3> AccountSerial() {
        std::vector<uint8_t> image(layout_.image.size());
        main_->GuiWrapper->GetCurrentData(image.data(), int32_t(image.size()));
        std::array<uint8_t, 3> serial{};
        std::copy_n(image.begin() + std::ptrdiff_t(SerialAddress()), 3, serial.begin());
        return serial;
    }

    std::vector<uint8_t> DorvoBlock() {
        std::vector<uint8_t> block(kOlderRoadDorvoBytes);
        main_->GuiWrapper->GetCurrentDorvoData(block.data());
        return block;
    }

    // The access-control pages exist, greyed, with every key granted.
    void ExpectAccessButtonsGreyed() {
        for (const char* button : {"btnDoors", "btnAccessCards"}) {
            auto* access = main_->findChild<QPushButton*>(QLatin1String(button));
            ASSERT_NE(access, nullptr) << button;
            EXPECT_TRUE(access->isVisibleTo(main_.get())) << button;
            EXPECT_FALSE(access->isEnabled()) << button;
        }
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

    const corvane::testing::LayoutImage layout_ =
        corvane::testing::LoadLayoutImage(GetParam().model, GetParam().version);
    int64_t seq_ = 0;
};

TEST_P(OlderRoadTest, AWizardAccountTakesAChangeOnEveryPageAndSendsThoseBytesAloneAfterReopening) {
    StartRoad();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(AccountSerial(), kOlderRoadSerial);
    // A partial receive of the reporting numbers alone fetches location 196 as well.
    SetPanelSerial(kOlderRoadOtherSerial);
    QWidget* comms = ShowPage("btnComms", "frmCommunicationsV90");
    ASSERT_NE(comms, nullptr);
    auto* reporting = OlderRoadControl<QCheckBox>(*comms, "chkUpdateReportingTelephoneTab");
    reporting->setChecked(true);
    main_->PnlReceivePartialActionExecute();
    ExpectNoBoxes();
    EXPECT_EQ(AccountSerial(), kOlderRoadOtherSerial);
    reporting->setChecked(false);
    SetPanelSerial(kOlderRoadSerial);

    const std::vector<uint8_t> before = PanelImage();
    EXPECT_EQ(main_->GuiWrapper->SupportsNUBOConnection(), GetParam().cloud ? 1 : 0);
    const std::vector<uint8_t> dorvoBefore = DorvoBlock();

    ExpectAccessButtonsGreyed();

    const OlderRoadChange changes[] = {
        {"btnSystem",
         "frmSystemConfigurationV90",
         [](QWidget& p) { OlderRoadControl<QSpinBox>(p, "spnDaylightOffset")->setValue(123); },
         {{31, 0, 123}}},
        {"btnZones", "frmZonesV90",
         [](QWidget& p) { OlderRoadControl<QLineEdit>(p, "txtZoneName")->setText("Porch"); },
         OlderRoadName(801, "Porch", 12)},
        {"btnKeypads",
         "frmKeypadsV90",
         [](QWidget& p) { OlderRoadControl<QSpinBox>(p, "spnKeypadLockoutCount")->setValue(11); },
         {{20, 0, 11}}},
        {"btnComms",
         "frmCommunicationsV90",
         [](QWidget& p) { OlderRoadControl<QSpinBox>(p, "spnCommsDelaySec")->setValue(17); },
         {{45, 1, 17}}},
        {"btnPartitions",
         "frmPartitionsV90",
         [](QWidget& p) {
             OlderRoadSelect(p, "lstPartitionOptions", 2);
             OlderRoadToggle(p, "chkEnableInstantArm");
         },
         {{213, 1, 0x01, true}}},
        {"btnUsers",
         "frmUsersV90",
         [](QWidget& p) {
             OlderRoadSelect(p, "lstUserCodes", 17);
             OlderRoadToggle(p, "chkPartition1");
         },
         {{721, 17, 0x01, true}}},
        {"btnOutputs",
         "frmProgrammableOutputsV90",
         [](QWidget& p) {
             OlderRoadSelect(p, "lstOutputProperties", 4);
             OlderRoadControl<QSpinBox>(p, "spnOutput2PulseTimeMin")->setValue(12);
             OlderRoadControl<QSpinBox>(p, "spnOutput2PulseTimeSec")->setValue(34);
         },
         {{431, 2, 12}, {431, 3, 34}}},
        {"btnReportCodes",
         "frmReportCodesV90",
         [](QWidget& p) {
             OlderRoadSelect(p, "lstReportCodeZones", 0);
             OlderRoadToggle(p, "chkEnableBypassReporting");
         },
         {{501, 1, 0x04, true}}},
    };
    std::map<std::size_t, uint8_t> expected;
    for (const OlderRoadByte& byte : GetParam().ownBytes) {
        const std::size_t address = AddressOf(byte.location, byte.index);
        EXPECT_NE(before[address], byte.value) << "location " << byte.location;
        expected[address] = byte.value;
    }
    for (const OlderRoadChange& change : changes) {
        SCOPED_TRACE(change.page);
        QWidget* page = ShowPage(change.button, change.page);
        ASSERT_NE(page, nullptr);
        change.change(*page);
        bool changesAByte = false;
        for (const OlderRoadByte& byte : change.bytes) {
            const std::size_t address = AddressOf(byte.location, byte.index);
            const uint8_t value = byte.flips ? uint8_t(before[address] ^ byte.value) : byte.value;
            if (value != before[address]) {
                expected[address] = value;
                changesAByte = true;
            }
        }
        EXPECT_TRUE(changesAByte) << "the factory image already holds the change";
    }
    // The older forms lack the newer controls.
    for (const char* absent :
         {"grpCommsRetryDelay", "chkBuzzerFollowsSiren", "chkGlobalKeypadChimesForAllKeypads",
          "sCheckBox4", "sCheckBox7", "chkSkyra2WirelessDev", "chkEnableLED", "chkPulses"}) {
        EXPECT_EQ(main_->findChild<QWidget*>(QLatin1String(absent)), nullptr) << absent;
    }
    ExpectNoBoxes();
    main_->AccSaveActionExecute();
    ExpectNoBoxes();

    // Closed and opened again: the saved account is what goes to the panel.
    main_->DisconnectFromPanel(0);
    boxes_.QueueAnswer(IDYES);
    main_->AccCloseActionExecute();
    boxes_.Clear();
    ASSERT_EQ(main_->AccountState().SessionState, kNoAccount);
    OpenAndConnect();
    ASSERT_FALSE(HasFatalFailure());

    // The panel's serial number changed meanwhile: a full send never writes location 196.
    SetPanelSerial(kOlderRoadOtherSerial);
    const std::vector<uint8_t> beforeSend = PanelImage();
    boxes_.QueueAnswer(IDYES);
    main_->PnlSendFullActionExecute();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().caption, QStringLiteral("Question"));
    boxes_.Clear();
    EXPECT_EQ(PanelChangesSince(beforeSend), expected);
    EXPECT_EQ(DorvoBlock(), dorvoBefore);
}

// A V40 account of 2.50 or 2.30, made in the wizard, runs through its forwarding plug-in: it
// receives, saves, sends the image back unchanged, and offers the cloud link only in 2.50.
class OlderV40RoadTest : public OlderRoadTest {};

TEST_P(OlderV40RoadTest, AWizardAccountReceivesSavesAndSendsThroughTheForwarder) {
    StartRoad();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(main_->GuiWrapper->SupportsNUBOConnection(), GetParam().cloud ? 1 : 0);
    EXPECT_EQ(main_->GuiWrapper->SupportsDorvoControl(), 0);
    ExpectAccessButtonsGreyed();
    QWidget* zones = ShowPage("btnZones", "frmZonesV90");
    ASSERT_NE(zones, nullptr);
    EXPECT_EQ(OlderRoadControl<QTreeWidget>(*zones, "lstZones")->topLevelItemCount(), 16);
    main_->AccSaveActionExecute();
    ExpectNoBoxes();
    const std::vector<uint8_t> before = PanelImage();
    boxes_.QueueAnswer(IDYES);
    main_->PnlSendFullActionExecute();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    boxes_.Clear();
    EXPECT_EQ(PanelChangesSince(before), (std::map<std::size_t, uint8_t>{}));
}

INSTANTIATE_TEST_SUITE_P(Versions, OlderV40RoadTest,
                         ::testing::Values(OlderRoadVersion{"2.50", true, {}, "V40"},
                                           OlderRoadVersion{"2.30", false, {}, "V40"}),
                         [](const auto& info) {
                             std::string name = std::string("V40_") + info.param.version;
                             std::erase(name, '.');
                             return name;
                         });

INSTANTIATE_TEST_SUITE_P(Versions, OlderRoadTest,
                         ::testing::Values(OlderRoadVersion{"2.50", true, {}},
                                           OlderRoadVersion{"2.40", false, {{19, 0, 0x00}}},
                                           OlderRoadVersion{"2.30", false, {}}),
                         [](const auto& info) {
                             std::string name = std::string("V") + info.param.version;
                             std::erase(name, '.');
                             return name;
                         });

}  // namespace
}  // namespace corvane::app
