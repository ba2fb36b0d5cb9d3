/*
 * Drives the application's main window against a simulated panel and works out which memory bytes
 * each edit should leave behind. A RoadChange pairs a move of page controls with the bytes it must
 * change; MakeChanges performs it and collects an address-to-value map in the form
 * PanelChangesSince returns, so the two can be compared directly. The start methods come first,
 * because the later ones work on the simulator and on main_. Layout addresses come from layout_,
 * which the simulator's memory has to match in size.
 */
#include "tests/app/vfamilyroad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "app/formnewclientacc.h"
#include "binding/guiwrapper.h"
#include "common/gui/messageboxflags.h"

namespace corvane::app::testing {

// Gives one entry for every index below `width`, so the check also covers the tail behind a short
// name. "Porch" at width 12 becomes five letters and seven zeros at indexes 5 to 11; a name longer
// than the width is cut.
std::vector<RoadByte> RoadName(int32_t location, std::string_view name, int32_t width) {
    std::vector<RoadByte> bytes;
    for (int32_t k = 0; k < width; ++k) {
        const char c = k < int32_t(name.size()) ? name[std::size_t(k)] : '\0';
        bytes.push_back({location, k, uint8_t(c)});
    }
    return bytes;
}

// `item` counts top-level rows from 0, so user 18 is item 17. Child rows cannot be reached this
// way.
void RoadSelect(QWidget& page, const char* tree, int item) {
    auto* list = RoadControl<QTreeWidget>(page, tree);
    list->setCurrentItem(list->topLevelItem(item));
}

// Inverts whatever state the box has, so the outcome depends on the image loaded before. The
// matching RoadByte therefore carries a mask with `flips` set instead of a fixed value. setChecked
// emits toggled but not clicked.
void RoadToggle(QWidget& page, const char* box) {
    auto* check = RoadControl<QCheckBox>(page, box);
    check->setChecked(!check->isChecked());
}

namespace {

std::string RoadPageName(const char* page, std::string_view suffix) {
    return std::string(page) + std::string(suffix);
}

}  // namespace

RoadChange DaylightOffsetChange(std::string_view suffix) {
    return {"btnSystem",
            RoadPageName("frmSystemConfiguration", suffix),
            [](QWidget& p) { RoadControl<QSpinBox>(p, "spnDaylightOffset")->setValue(123); },
            {{31, 0, 123}}};
}

// All 12 bytes of the name are listed, because a longer name already there would otherwise leave
// letters behind "Porch" unnoticed.
RoadChange ZoneNameChange(std::string_view suffix) {
    return {"btnZones", RoadPageName("frmZones", suffix),
            [](QWidget& p) { RoadControl<QLineEdit>(p, "txtZoneName")->setText("Porch"); },
            RoadName(801, "Porch", 12)};
}

RoadChange KeypadLockoutChange(std::string_view suffix) {
    return {"btnKeypads",
            RoadPageName("frmKeypads", suffix),
            [](QWidget& p) { RoadControl<QSpinBox>(p, "spnKeypadLockoutCount")->setValue(11); },
            {{20, 0, 11}}};
}

RoadChange CommsDelayChange(std::string_view suffix) {
    return {"btnComms",
            RoadPageName("frmCommunications", suffix),
            [](QWidget& p) { RoadControl<QSpinBox>(p, "spnCommsDelaySec")->setValue(17); },
            {{45, 1, 17}}};
}

// The row is made current before the box is flipped, so that the flip applies to that row's flag.
// It is expected as mask 0x01 in byte 1 of location 213.
RoadChange InstantArmChange(std::string_view suffix) {
    return {"btnPartitions",
            RoadPageName("frmPartitions", suffix),
            [](QWidget& p) {
                RoadSelect(p, "lstPartitionOptions", 2);
                RoadToggle(p, "chkEnableInstantArm");
            },
            {{213, 1, 0x01, true}}};
}

// Here the row number and the byte index agree: row 17 goes with byte 17 of location 721.
RoadChange UserPartitionChange(std::string_view suffix) {
    return {"btnUsers",
            RoadPageName("frmUsers", suffix),
            [](QWidget& p) {
                RoadSelect(p, "lstUserCodes", 17);
                RoadToggle(p, "chkPartition1");
            },
            {{721, 17, 0x01, true}}};
}

// The row number is not the byte index here: row 0 goes with byte 1 of location 501, and only the
// bit 0x04 is flipped.
RoadChange BypassReportingChange(std::string_view suffix) {
    return {"btnReportCodes",
            RoadPageName("frmReportCodes", suffix),
            [](QWidget& p) {
                RoadSelect(p, "lstReportCodeZones", 0);
                RoadToggle(p, "chkEnableBypassReporting");
            },
            {{501, 1, 0x04, true}}};
}

// Minutes and seconds are expected in two neighbouring bytes, 12 and 34, not as one total of 754
// seconds.
RoadChange Output2PulseChange() {
    return {"btnOutputs",
            "frmProgrammableOutputsV90",
            [](QWidget& p) {
                RoadSelect(p, "lstOutputProperties", 4);
                RoadControl<QSpinBox>(p, "spnOutput2PulseTimeMin")->setValue(12);
                RoadControl<QSpinBox>(p, "spnOutput2PulseTimeSec")->setValue(34);
            },
            {{431, 2, 12}, {431, 3, 34}}};
}

// The time is typed as text, and 3.00 seconds is expected as 12, four counts to the second. Byte 0
// is listed as well because the page writes the whole record.
RoadChange DoorStrikeChange() {
    return {"btnDoors",
            "frmDoorsV90",
            [](QWidget& p) {
                RoadSelect(p, "lstDoorOptions", 0);
                RoadControl<QLineEdit>(p, "txtStrikeTime")->setText("3.00");
            },
            {{6238, 0, 14}, {6238, 1, 12}}};
}

// The empty byte list tells MakeChanges to make the edit without expecting anything in the image.
RoadChange CardTagChange() {
    return {"btnAccessCards",
            "frmDorvoCardsV90",
            [](QWidget& p) { RoadControl<QLineEdit>(p, "txtTagID")->setText("77"); },
            {}};
}

// The order of this list is the order in which MakeChanges visits the pages.
std::vector<RoadChange> EveryPageChanges(RoadChange comms) {
    return {DaylightOffsetChange(), ZoneNameChange(),        KeypadLockoutChange(),
            std::move(comms),       InstantArmChange(),      UserPartitionChange(),
            Output2PulseChange(),   BypassReportingChange(), DoorStrikeChange(),
            CardTagChange()};
}

// Goes through the simulator's own command-line parser. The two codes are the constants that the
// wizard handler types into the account, so both sides of the connection hold the same ones.
panelsim::SimulatorOptions VFamilyRoadTest::RoadOptions() const {
    return panelsim::OptionsOf(
        panelsim::ParseCommandLine({"--model", model_, "--version", version_, "--download",
                                    kRoadDownload, "--installer", kRoadInstaller}));
}

// Edits options that have not started a simulator yet; SetPanelSerial is the counterpart for a
// running one. The memory must reach at least three bytes past SerialAddress().
void VFamilyRoadTest::PutSerial(panelsim::SimulatorOptions& options,
                                const std::array<uint8_t, 3>& serial) const {
    std::copy(serial.begin(), serial.end(),
              options.state.eeprom.begin() + std::ptrdiff_t(SerialAddress()));
}

void VFamilyRoadTest::StartAndReceive(panelsim::SimulatorOptions options, const QString& panelType,
                                      const std::string& code, const std::string& name) {
    StartSimulator(std::move(options));
    StartWindowWithWizardAccount(panelType, code, name);
    // A failed ASSERT inside a helper returns only from that helper, so each step is checked here
    // before the next one relies on it.
    ASSERT_FALSE(HasFatalFailure());
    OpenAndConnect();
    ASSERT_FALSE(HasFatalFailure());
    main_->PnlReceiveFullActionExecute();
}

void VFamilyRoadTest::StartWithSerial(const std::array<uint8_t, 3>& serial,
                                      const QString& panelType, const std::string& code,
                                      const std::string& name) {
    panelsim::SimulatorOptions options = RoadOptions();
    // The serial's address comes from layout_, so a memory of another size would put it in the
    // wrong place or outside the vector.
    ASSERT_EQ(options.state.eeprom.size(), layout_.image.size());
    PutSerial(options, serial);
    StartAndReceive(std::move(options), panelType, code, name);
    ExpectNoBoxes();
}

void VFamilyRoadTest::StartRoad(const std::array<uint8_t, 3>& serial) {
    StartWithSerial(serial, QString::fromStdString(model_), "R-" + version_, "Road " + version_);
}

void VFamilyRoadTest::StartWindowWithWizardAccount(const QString& panelType,
                                                   const std::string& code,
                                                   const std::string& name) {
    StartMainWindow();
    ASSERT_FALSE(HasFatalFailure());
    seq_ = CreateAccountInTheWizard(panelType, code, name);
    ASSERT_FALSE(HasFatalFailure());
    OpenThroughThePlugin(seq_);
}

// Queues a handler for the wizard, then starts the action that opens it; the handler fills the
// pages while the action is still running. Returns the Seq of the new account.
int64_t VFamilyRoadTest::CreateAccountInTheWizard(const QString& panelType, const std::string& code,
                                                  const std::string& name) {
    using testkit::ModalDialogDriver;
    const std::string version = version_;
    // The strings are captured by value, so the handler does not depend on the lifetime of this
    // method's arguments.
    dialogs_.Expect([version, panelType, code, name](QWidget* dialog) {
        auto* wizard = qobject_cast<TfrmNewClientAccount*>(dialog);
        ASSERT_NE(wizard, nullptr);
        ModalDialogDriver::SetLineEdit(dialog, "txtCode", QString::fromStdString(code));
        ModalDialogDriver::SetLineEdit(dialog, "txtName", QString::fromStdString(name));
        ModalDialogDriver::SetLineEdit(dialog, "txtInstallerCode", kRoadInstaller);
        ModalDialogDriver::SetLineEdit(dialog, "txtDownloadCode", kRoadDownload);
        ModalDialogDriver::SetLineEdit(dialog, "txtPanelTelNo", "0123456789");
        // findText answers -1 for an unknown text, which would clear the combo box; the check
        // stops the handler with the missing name instead.
        const int panel = wizard->cbxPanelType->findText(panelType);
        ASSERT_GE(panel, 0) << "the wizard offers no " << panelType.toStdString();
        wizard->cbxPanelType->setCurrentIndex(panel);
        // Called after the index is set and before the firmware is looked up, so that the lookup
        // sees the choices for this panel type.
        wizard->cbxPanelTypeChange();
        const int firmware = wizard->cbxFirmware->findText(QString::fromStdString(version));
        ASSERT_GE(firmware, 0) << "the wizard offers no " << version;
        wizard->cbxFirmware->setCurrentIndex(firmware);
        wizard->cbxFirmwareChange();
        wizard->cbxHardware->setCurrentIndex(0);
        wizard->cbxDefaultConnection->setCurrentIndex(
            wizard->cbxDefaultConnection->findText(QString::fromLatin1(kDirectConnection)));
        ModalDialogDriver::ClickButton(dialog, "btnNewClientAccountNextCreate");
        // The template is chosen only after the first button has moved the wizard on from the
        // client's details.
        wizard->lvwTemplates->setCurrentRow(0);
        ModalDialogDriver::ClickButton(dialog, "btnCreate");
    });
    main_->AccNewActionExecute();
    ExpectNoBoxes();
    // Exactly one account must exist, because the query below has no condition and would otherwise
    // be ambiguous.
    EXPECT_EQ(database_.QueryInt("select count(*) from Accounts"), 1);
    return database_.QueryInt("select Seq from Accounts");
}

void VFamilyRoadTest::OpenAndConnect() {
    OpenAccount();
    ASSERT_FALSE(HasFatalFailure());
    Connect(kDirectConnection);
    ExpectNoBoxes();
}

void VFamilyRoadTest::CloseAndReopen() {
    main_->DisconnectFromPanel(0);
    // The answer is queued before the close asks its question. Clearing the boxes afterwards keeps
    // that question from failing the ExpectNoBoxes inside OpenAndConnect.
    boxes_.QueueAnswer(IDYES);
    main_->AccCloseActionExecute();
    boxes_.Clear();
    ASSERT_EQ(main_->AccountState().SessionState, kNoAccount);
    OpenAndConnect();
}

void VFamilyRoadTest::SendToThePanel(bool partial) {
    boxes_.QueueAnswer(IDYES);
    if (partial) {
        main_->PnlSendPartialActionExecute();
    } else {
        main_->PnlSendFullActionExecute();
    }
    // Stops here if no box appeared, since Last() needs one.
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().caption, QStringLiteral("Question"));
    boxes_.Clear();
}

void VFamilyRoadTest::ExpectAccessButtonsGreyed() {
    for (const char* button : {"btnDoors", "btnAccessCards"}) {
        auto* access = main_->findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(access, nullptr) << button;
        // isVisibleTo asks whether the button would show if the main window did, so the window
        // itself need not be on screen.
        EXPECT_TRUE(access->isVisibleTo(main_.get())) << button;
        EXPECT_FALSE(access->isEnabled()) << button;
    }
}

// New values are computed from `before`, not from `expected`. Two changes in one list must
// therefore not share a byte: the second flip would replace the first instead of adding to it.
void VFamilyRoadTest::MakeChanges(const std::vector<RoadChange>& changes,
                                  const std::vector<uint8_t>& before,
                                  std::map<std::size_t, uint8_t>& expected) {
    for (const RoadChange& change : changes) {
        SCOPED_TRACE(change.page);
        QWidget* page = ShowPage(change.button, change.page);
        ASSERT_NE(page, nullptr);
        change.change(*page);
        bool changesAByte = change.bytes.empty();
        for (const RoadByte& byte : change.bytes) {
            const std::size_t address = AddressOf(byte.location, byte.index);
            // A flip inverts the masked bits and keeps the others: 0x05 with mask 0x01 becomes
            // 0x04, and 0x04 becomes 0x05.
            const uint8_t value = byte.flips ? uint8_t(before[address] ^ byte.value) : byte.value;
            // Bytes that already hold the value are left out, because PanelChangesSince lists
            // differences only and could never match them.
            if (value != before[address]) {
                expected[address] = value;
                changesAByte = true;
            }
        }
        // At least one listed byte must differ, or the page would pass without proving that its
        // edit arrived.
        EXPECT_TRUE(changesAByte) << "the factory image already holds the change";
    }
}

// The copy is made inside WithState, so the caller gets a snapshot that later simulator activity
// does not alter.
std::vector<uint8_t> VFamilyRoadTest::PanelImage() {
    std::vector<uint8_t> image;
    Sim().WithState([&image](panelsim::PanelState& s) { image = s.eeprom; });
    return image;
}

std::map<std::size_t, uint8_t> VFamilyRoadTest::PanelChangesSince(
    const std::vector<uint8_t>& before) {
    const std::vector<uint8_t> after = PanelImage();
    std::map<std::size_t, uint8_t> changes;
    // Compares only the length both images share.
    for (std::size_t a = 0; a < after.size() && a < before.size(); ++a) {
        if (after[a] != before[a]) {
            changes[a] = after[a];
        }
    }
    return changes;
}

void VFamilyRoadTest::SetPanelSerial(const std::array<uint8_t, 3>& serial) {
    const std::size_t address = SerialAddress();
    Sim().WithState([&serial, address](panelsim::PanelState& s) {
        std::copy(serial.begin(), serial.end(), s.eeprom.begin() + std::ptrdiff_t(address));
    });
}

std::array<uint8_t, 3> VFamilyRoadTest::PanelSerial() {
    const std::vector<uint8_t> image = PanelImage();
    std::array<uint8_t, 3> serial{};
    std::copy_n(image.begin() + std::ptrdiff_t(SerialAddress()), 3, serial.begin());
    return serial;
}

std::vector<uint8_t> VFamilyRoadTest::AccountImage() {
    // The plug-in fills a buffer sized by the layout, so addresses from AddressOf index it just as
    // they do the panel's memory.
    std::vector<uint8_t> image(layout_.image.size());
    main_->GuiWrapper->GetCurrentData(image.data(), int32_t(image.size()));
    return image;
}

std::array<uint8_t, 3> VFamilyRoadTest::AccountSerial() {
    const std::vector<uint8_t> image = AccountImage();
    std::array<uint8_t, 3> serial{};
    std::copy_n(image.begin() + std::ptrdiff_t(SerialAddress()), 3, serial.begin());
    return serial;
}

std::vector<uint8_t> VFamilyRoadTest::DorvoBlock() {
    // The call takes no length, so the buffer must have the block's full size beforehand.
    std::vector<uint8_t> block(kRoadDorvoBytes);
    main_->GuiWrapper->GetCurrentDorvoData(block.data());
    return block;
}

void VFamilyRoadTest::ExpectEnrolledDoorsHoldOnly(const panelsim::CardRecord& card) {
    Sim().WithState([&card](panelsim::PanelState& s) {
        for (const panelsim::DoorInterface& door : s.doors) {
            if (door.enrolled) {
                // Comparing with a one-element vector checks the number of cards as well as the
                // card. Interfaces that are not enrolled are skipped.
                EXPECT_EQ(door.cards, std::vector<panelsim::CardRecord>{card});
            }
        }
    });
}

}  // namespace corvane::app::testing
