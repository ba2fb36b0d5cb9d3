// The roads of the V20 builds through the main window, one source over the four versions: the
// simulator started as a user starts a V20 panel of the version, an account made in the wizard,
// receive, one change on every page through its controls, save, close and reopen, send, and the
// panel's memory differs from before at the changed bytes alone. The 2.60 build offers the full
// access-control pages but no card transfer: the host says so after each full transfer, and the
// access-control block comes back as it went.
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

constexpr char kV20RoadDownload[] = "1234";
constexpr char kV20RoadInstaller[] = "123456";
constexpr int32_t kV20RoadDorvoBytes = 5352;

// Byte `index` of `location` and the value a change leaves there; a flipped flag's mask.
struct V20RoadByte {
    int32_t location;
    int32_t index;
    uint8_t value;
    bool flips = false;
};

struct V20RoadChange {
    const char* button;
    const char* page;
    std::function<void(QWidget& page)> change;
    std::vector<V20RoadByte> bytes;
};

// A V20 build of the road: its version and whether it controls access (2.60 alone).
struct V20RoadVersion {
    const char* version;
    bool accessControl;
};
void PrintTo(const V20RoadVersion& v, std::ostream* out) {
    *out << "V20 " << v.version;
}

template <typename T>
T* V20RoadControl(QWidget& page, const char* name) {
    T* control = page.findChild<T*>(QLatin1String(name));
    if (control == nullptr) {
        throw std::runtime_error(std::string("no control ") + name);
    }
    return control;
}

void V20RoadSelect(QWidget& page, const char* tree, int item) {
    auto* list = V20RoadControl<QTreeWidget>(page, tree);
    list->setCurrentItem(list->topLevelItem(item));
}

void V20RoadToggle(QWidget& page, const char* box) {
    auto* check = V20RoadControl<QCheckBox>(page, box);
    check->setChecked(!check->isChecked());
}

std::vector<V20RoadByte> V20RoadName(int32_t location, std::string_view name, int32_t width) {
    std::vector<V20RoadByte> bytes;
    for (int32_t k = 0; k < width; ++k) {
        const char c = k < int32_t(name.size()) ? name[std::size_t(k)] : '\0';
        bytes.push_back({location, k, uint8_t(c)});
    }
    return bytes;
}

class V20RoadTest : public testing::SimulatorWindowTest,
                    public ::testing::WithParamInterface<V20RoadVersion> {
protected:
    const char* Version() const { return GetParam().version; }

    void StartRoad() {
        panelsim::SimulatorOptions options = panelsim::OptionsOf(
            panelsim::ParseCommandLine({"--model", "V20", "--version", Version(), "--download",
                                        kV20RoadDownload, "--installer", kV20RoadInstaller}));
        ASSERT_EQ(options.state.eeprom.size(), layout_.image.size());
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
        ExpectCardNote("received");
    }

    // The 2.60 build's note that the cards did not travel; nothing else is shown.
    void ExpectCardNote(const char* word) {
        if (GetParam().accessControl) {
            ASSERT_EQ(boxes_.Boxes().size(), 1u);
            EXPECT_EQ(boxes_.Last().caption, QStringLiteral("Information"));
            EXPECT_TRUE(boxes_.Last().text.startsWith(QStringLiteral("The access cards were not ") +
                                                      QLatin1String(word)))
                << boxes_.Last().text.toStdString();
            boxes_.Clear();
        }
        ExpectNoBoxes();
    }

    void ExpectNoBoxes() {
        for (const auto& box : boxes_.Boxes()) {
            ADD_FAILURE() << box.caption.toStdString() << ": " << box.text.toStdString();
        }
        boxes_.Clear();
    }

    std::size_t AddressOf(int32_t location, int32_t index) const {
        return std::size_t(layout_.AddressOf(location, index));
    }

    int64_t CreateAccountInTheWizard() {
        const std::string version = Version();
        dialogs_.Expect([version](QWidget* dialog) {
            auto* wizard = qobject_cast<TfrmNewClientAccount*>(dialog);
            ASSERT_NE(wizard, nullptr);
            ModalDialogDriver::SetLineEdit(dialog, "txtCode",
                                           QString::fromStdString("V20-" + version));
            ModalDialogDriver::SetLineEdit(dialog, "txtName",
                                           QString::fromStdString("V20 road " + version));
            ModalDialogDriver::SetLineEdit(dialog, "txtInstallerCode", kV20RoadInstaller);
            ModalDialogDriver::SetLineEdit(dialog, "txtDownloadCode", kV20RoadDownload);
            ModalDialogDriver::SetLineEdit(dialog, "txtPanelTelNo", "0123456789");
            const int panel = wizard->cbxPanelType->findText(QStringLiteral("V20s"));
            ASSERT_GE(panel, 0) << "the wizard offers no V20";
            wizard->cbxPanelType->setCurrentIndex(panel);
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

    std::vector<uint8_t> DorvoBlock() {
        std::vector<uint8_t> block(kV20RoadDorvoBytes);
        main_->GuiWrapper->GetCurrentDorvoData(block.data());
        return block;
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
        corvane::testing::LoadLayoutImage("V20s", GetParam().version);
    int64_t seq_ = 0;
};

TEST_P(V20RoadTest, AWizardAccountTakesAChangeOnEveryPageAndSendsThoseBytesAloneAfterReopening) {
    StartRoad();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<uint8_t> before = PanelImage();
    const std::vector<uint8_t> dorvoBefore = DorvoBlock();
    EXPECT_EQ(main_->GuiWrapper->SupportsModemConnection(), 0);
    EXPECT_EQ(main_->GuiWrapper->SupportsNUBOConnection(), 0);
    EXPECT_EQ(main_->GuiWrapper->SupportsDorvoControl(), GetParam().accessControl ? 1 : 0);
    // The access-control pages: real in 2.60, greyed below; no card action in any.
    for (const char* button : {"btnDoors", "btnAccessCards"}) {
        auto* access = main_->findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(access, nullptr) << button;
        EXPECT_EQ(access->isEnabled(), GetParam().accessControl) << button;
    }
    for (const char* action : {"PnlSendDorvoCardsAction", "PnlReceiveDorvoCardsAction"}) {
        EXPECT_FALSE(main_->Action(action)->isVisible()) << action;
    }

    const V20RoadChange changes[] = {
        {"btnSystem",
         "frmSystemConfiguration",
         [](QWidget& p) { V20RoadControl<QSpinBox>(p, "spnDaylightOffset")->setValue(123); },
         {{31, 0, 123}}},
        {"btnZones", "frmZones",
         [](QWidget& p) { V20RoadControl<QLineEdit>(p, "txtZoneName")->setText("Porch"); },
         V20RoadName(801, "Porch", 12)},
        {"btnKeypads",
         "frmKeypads",
         [](QWidget& p) { V20RoadControl<QSpinBox>(p, "spnKeypadLockoutCount")->setValue(11); },
         {{20, 0, 11}}},
        {"btnComms",
         "frmCommunications",
         [](QWidget& p) { V20RoadControl<QSpinBox>(p, "spnCommsDelaySec")->setValue(17); },
         {{45, 1, 17}}},
        {"btnPartitions",
         "frmPartitions",
         [](QWidget& p) {
             V20RoadSelect(p, "lstPartitionOptions", 2);
             V20RoadToggle(p, "chkEnableInstantArm");
         },
         {{213, 1, 0x01, true}}},
        {"btnUsers",
         "frmUsers",
         [](QWidget& p) {
             V20RoadSelect(p, "lstUserCodes", 17);
             V20RoadToggle(p, "chkPartition1");
         },
         {{721, 17, 0x01, true}}},
        {"btnOutputs",
         "frmProgrammableOutputs",
         [](QWidget& p) {
             V20RoadSelect(p, "lstOutputProperties", 1);
             V20RoadControl<QSpinBox>(p, "spnOutput5PulseTimeMin")->setValue(3);
             V20RoadControl<QSpinBox>(p, "spnOutput5PulseTimeSec")->setValue(59);
         },
         {{428, 8, 3}, {428, 9, 59}}},
        {"btnReportCodes",
         "frmReportCodes",
         [](QWidget& p) {
             V20RoadSelect(p, "lstReportCodeZones", 0);
             V20RoadToggle(p, "chkEnableBypassReporting");
         },
         {{501, 1, 0x04, true}}},
    };
    std::map<std::size_t, uint8_t> expected;
    for (const V20RoadChange& change : changes) {
        SCOPED_TRACE(change.page);
        QWidget* page = ShowPage(change.button, change.page);
        ASSERT_NE(page, nullptr);
        change.change(*page);
        bool changesAByte = false;
        for (const V20RoadByte& byte : change.bytes) {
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

    const std::vector<uint8_t> beforeSend = PanelImage();
    boxes_.QueueAnswer(IDYES);
    main_->PnlSendFullActionExecute();
    const auto shown = boxes_.Boxes();
    ASSERT_EQ(shown.size(), GetParam().accessControl ? 2u : 1u);
    EXPECT_EQ(shown.front().caption, QStringLiteral("Question"));
    if (GetParam().accessControl) {
        EXPECT_TRUE(shown.back().text.startsWith(QStringLiteral("The access cards were not sent")))
            << shown.back().text.toStdString();
    }
    boxes_.Clear();
    EXPECT_EQ(PanelChangesSince(beforeSend), expected);
    EXPECT_EQ(DorvoBlock(), dorvoBefore);
}

INSTANTIATE_TEST_SUITE_P(Versions, V20RoadTest,
                         ::testing::Values(V20RoadVersion{"2.60", true},
                                           V20RoadVersion{"2.50", false},
                                           V20RoadVersion{"2.40", false},
                                           V20RoadVersion{"2.30", false}),
                         [](const auto& info) {
                             std::string name = std::string("V20_") + info.param.version;
                             std::erase(name, '.');
                             return name;
                         });

}  // namespace
}  // namespace corvane::app
