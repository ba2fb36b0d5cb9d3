// The roads of the 2.10, 2.00, 1.08, 1.06 and 1.05 builds through the main window: the simulator
// started as a user starts it as a panel of the version, an account made in the wizard, receive,
// one change on the system configuration, zones, keypads, communications, partitions, users,
// outputs and report codes pages through their controls, save, close and reopen, send, and the
// panel's memory differs from before at the changed bytes alone; location 196 is never sent, the
// access-control pages stay greyed and the access-control block comes back as it went. The event
// log is read from the panel in the build's 6-byte records.
#include <gtest/gtest.h>

#include <QApplication>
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
#include "tests/eventlog/logbytes.h"
#include "tests/pages/layoutimage.h"
#include "tests/panelsim/commandline.h"

namespace corvane::app {
namespace {

using testkit::ModalDialogDriver;

constexpr char kOldestRoadDownload[] = "1234";
constexpr char kOldestRoadInstaller[] = "123456";
constexpr std::array<uint8_t, 3> kOldestRoadSerial = {0x12, 0x34, 0x56};
constexpr std::array<uint8_t, 3> kOldestRoadOtherSerial = {0x55, 0x55, 0x55};
// The host's access-control block, which no page of these builds changes.
constexpr int32_t kOldestRoadDorvoBytes = 5352;

// Byte `index` of `location` and the value a change leaves there; a flipped flag's mask.
struct OldestRoadByte {
    int32_t location;
    int32_t index;
    uint8_t value;
    bool flips = false;
};

struct OldestRoadChange {
    const char* button;
    const char* page;
    std::function<void(QWidget& page)> change;
    std::vector<OldestRoadByte> bytes;
};

// A build of the road: its version and whether its partitions page is the 2.00 form, with the
// no-movement settings at 171 to 176.
struct OldestRoadVersion {
    const char* version;
    bool reducedPartitions;
    const char* model = "V90";  // V40: the forwarding plug-in's account
};
void PrintTo(const OldestRoadVersion& v, std::ostream* out) {
    *out << v.model << " " << v.version;
}

// A zone name's bytes: the name, then zeros to the width.
std::vector<OldestRoadByte> OldestRoadName(int32_t location, std::string_view name, int32_t width) {
    std::vector<OldestRoadByte> bytes;
    for (int32_t k = 0; k < width; ++k) {
        const char c = k < int32_t(name.size()) ? name[std::size_t(k)] : '\0';
        bytes.push_back({location, k, uint8_t(c)});
    }
    return bytes;
}

template <typename T>
T* OldestRoadControl(QWidget& page, const char* name) {
    T* control = page.findChild<T*>(QLatin1String(name));
    if (control == nullptr) {
        throw std::runtime_error(std::string("no control ") + name);
    }
    return control;
}

void OldestRoadSelect(QWidget& page, const char* tree, int item) {
    auto* list = OldestRoadControl<QTreeWidget>(page, tree);
    list->setCurrentItem(list->topLevelItem(item));
}

void OldestRoadToggle(QWidget& page, const char* box) {
    auto* check = OldestRoadControl<QCheckBox>(page, box);
    check->setChecked(!check->isChecked());
}

class OldestRoadTest : public testing::SimulatorWindowTest,
                       public ::testing::WithParamInterface<OldestRoadVersion> {
protected:
    const char* Version() const { return GetParam().version; }

    void StartRoad() {
        panelsim::SimulatorOptions options = panelsim::OptionsOf(panelsim::ParseCommandLine(
            {"--model", GetParam().model, "--version", Version(), "--download", kOldestRoadDownload,
             "--installer", kOldestRoadInstaller}));
        ASSERT_EQ(options.state.eeprom.size(), layout_.image.size());
        std::copy(kOldestRoadSerial.begin(), kOldestRoadSerial.end(),
                  options.state.eeprom.begin() + std::ptrdiff_t(SerialAddress()));
        // The panel keeps the 6-byte records of its firmware: newest first, each with the time
        // since the one before it, the rest of the ring empty.
        ASSERT_EQ(options.state.eventRecordSize, 6);
        {
            using eventlog::testing::Counter;
            options.state.eventLog = eventlog::testing::Padded(
                eventlog::testing::Join({Counter(60, 23), Counter(120, 47)}), std::size_t(6 * 1000),
                0xFF);
        }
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
            ModalDialogDriver::SetLineEdit(dialog, "txtInstallerCode", kOldestRoadInstaller);
            ModalDialogDriver::SetLineEdit(dialog, "txtDownloadCode", kOldestRoadDownload);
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
        std::vector<uint8_t> block(kOldestRoadDorvoBytes);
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

TEST_P(OldestRoadTest, AChangeOnEachPageIsSentAloneAndTheEventLogIsReadInSixByteRecords) {
    StartRoad();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(AccountSerial(), kOldestRoadSerial);
    const std::vector<uint8_t> before = PanelImage();
    EXPECT_EQ(main_->GuiWrapper->SupportsNUBOConnection(), 0);
    EXPECT_EQ(main_->GuiWrapper->SupportsDorvoControl(), 0);
    const std::vector<uint8_t> dorvoBefore = DorvoBlock();
    ExpectAccessButtonsGreyed();

    const OldestRoadChange partitions =
        GetParam().reducedPartitions
            ? OldestRoadChange{"btnPartitions",
                               "frmPartitionsV90",
                               [](QWidget& p) {
                                   OldestRoadSelect(p, "lstPartitionNoMove", 2);
                                   OldestRoadControl<QCheckBox>(p, "chkEnableNoMoveArmDelay")
                                       ->setChecked(true);
                                   OldestRoadControl<QSpinBox>(p, "spnNoMoveArmDelay")->setValue(5);
                               },
                               {{171, 2, 5}}}
            : OldestRoadChange{"btnPartitions",
                               "frmPartitionsV90",
                               [](QWidget& p) {
                                   OldestRoadSelect(p, "lstPartitionOptions", 2);
                                   OldestRoadToggle(p, "chkEnableInstantArm");
                               },
                               {{213, 1, 0x01, true}}};
    const OldestRoadChange changes[] = {
        {"btnSystem",
         "frmSystemConfigurationV90",
         [](QWidget& p) { OldestRoadControl<QSpinBox>(p, "spnACFailDelayHrs")->setValue(7); },
         {{15, 0, 7}}},
        {"btnZones", "frmZonesV90",
         [](QWidget& p) { OldestRoadControl<QLineEdit>(p, "txtZoneName")->setText("Porch"); },
         OldestRoadName(801, "Porch", 12)},
        {"btnComms",
         "frmCommunicationsV90",
         [](QWidget& p) { OldestRoadControl<QSpinBox>(p, "spnCommsDelaySec")->setValue(17); },
         {{45, 1, 17}}},
        {"btnKeypads",
         "frmKeypadsV90",
         [](QWidget& p) { OldestRoadControl<QSpinBox>(p, "spnKeypadLockoutCount")->setValue(11); },
         {{20, 0, 11}}},
        partitions,
        {"btnUsers",
         "frmUsersV90",
         [](QWidget& p) {
             OldestRoadSelect(p, "lstUserCodes", 17);
             OldestRoadToggle(p, "chkPartition1");
         },
         {{721, 17, 0x01, true}}},
        {"btnOutputs",
         "frmProgrammableOutputsV90",
         [](QWidget& p) {
             OldestRoadSelect(p, "lstOutputProperties", 4);
             OldestRoadControl<QSpinBox>(p, "spnOutput2PulseTimeMin")->setValue(12);
             OldestRoadControl<QSpinBox>(p, "spnOutput2PulseTimeSec")->setValue(34);
         },
         {{431, 2, 12}, {431, 3, 34}}},
        {"btnReportCodes",
         "frmReportCodesV90",
         [](QWidget& p) {
             OldestRoadSelect(p, "lstReportCodeZones", 0);
             OldestRoadToggle(p, "chkEnableBypassReporting");
         },
         {{501, 1, 0x04, true}}},
    };
    std::map<std::size_t, uint8_t> expected;
    for (const OldestRoadChange& change : changes) {
        SCOPED_TRACE(change.page);
        QWidget* page = ShowPage(change.button, change.page);
        ASSERT_NE(page, nullptr);
        change.change(*page);
        bool changesAByte = false;
        for (const OldestRoadByte& byte : change.bytes) {
            const std::size_t address = AddressOf(byte.location, byte.index);
            const uint8_t value = byte.flips ? uint8_t(before[address] ^ byte.value) : byte.value;
            if (value != before[address]) {
                expected[address] = value;
                changesAByte = true;
            }
        }
        EXPECT_TRUE(changesAByte) << "the factory image already holds the change";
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
    SetPanelSerial(kOldestRoadOtherSerial);
    const std::vector<uint8_t> beforeSend = PanelImage();
    boxes_.QueueAnswer(IDYES);
    main_->PnlSendFullActionExecute();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    boxes_.Clear();
    EXPECT_EQ(PanelChangesSince(beforeSend), expected);
    EXPECT_EQ(DorvoBlock(), dorvoBefore);

    // The event log: the panel's 6-byte records only, no door selection.
    main_->PnlEventLogActionExecute();
    QWidget* viewer = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("frmEventLogVela") && widget->isVisible()) {
            viewer = widget;
        }
    }
    ASSERT_NE(viewer, nullptr);
    for (const char* doorControl : {"chkDoorInterfaces", "chkDorvoLogs", "chkEventLogs"}) {
        auto* control = viewer->findChild<QWidget*>(QLatin1String(doorControl));
        ASSERT_NE(control, nullptr) << doorControl;
        EXPECT_FALSE(control->isVisible()) << doorControl;
    }
    EXPECT_FALSE(viewer->findChild<QCheckBox*>(QStringLiteral("chkDorvoLogs"))->isChecked());
    viewer->findChild<QPushButton*>(QStringLiteral("btnreceiveLog"))->click();
    ExpectNoBoxes();
    auto* list = viewer->findChild<QTreeWidget*>(QStringLiteral("lvwEvents"));
    ASSERT_NE(list, nullptr);
    std::vector<std::string> events;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        events.push_back(list->topLevelItem(i)->text(4).toStdString());
    }
    // Code 23 under either of its names: which version shows which is left to the event tables.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].starts_with("LOW BATTERY") ||
                events[0].starts_with("BUS DEVICE BATTERY FAIL"))
        << events[0];
    EXPECT_EQ(events[1], "POWER UP");
}

INSTANTIATE_TEST_SUITE_P(Versions, OldestRoadTest,
                         ::testing::Values(OldestRoadVersion{"2.10", false},
                                           OldestRoadVersion{"2.00", true},
                                           OldestRoadVersion{"1.08", true},
                                           OldestRoadVersion{"1.06", true},
                                           OldestRoadVersion{"1.05", true}),
                         [](const auto& info) {
                             std::string name = std::string("V") + info.param.version;
                             std::erase(name, '.');
                             return name;
                         });

}  // namespace
}  // namespace corvane::app
