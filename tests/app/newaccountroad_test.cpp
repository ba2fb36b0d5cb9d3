// A new user's first account, from the generated (empty) client database to a saved panel
// programming, with the real V90 plug-in and the panel simulator; and the wizard's panel
// identification against the simulator.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <memory>
#include <string>
#include <vector>

#include "app/formnewclientacc.h"
#include "binding/guiwrapper.h"
#include "tests/roadkit/roadwindowtest.h"

namespace corvane::app {
namespace {

using testkit::ModalDialogDriver;

// Drives the main window and the account wizard against a simulated V90 panel whose EEPROM holds a
// computed pattern, so a value saved in the database can be traced back to its panel address. The
// set-up starts the simulator, then the main window, then notes the audit position. Modal dialogs
// block their caller, so a test queues the dialog's answer before it triggers the action. One test
// walks an account from creation to a saved programming and an edit; the others build a wizard
// directly and check which panel it identifies.
class NewAccountRoadTest : public testing::RoadWindowTest {
protected:
    void SetUp() override {
        panelsim::SimulatorOptions options;
        options.state = panelsim::MakePanelState(panelsim::PanelModel::V90);
        for (std::size_t i = 0; i < options.state.eeprom.size(); ++i) {
            // The pattern wraps at 256: address 0 holds 2, and address 1000 holds 5002 mod 256 =
            // 138.
            options.state.eeprom[i] = uint8_t(i * 5 + 2);
        }
        // Set after the fill, which writes the whole EEPROM and would overwrite codes put there
        // earlier. The tests enter the same two codes in the wizard.
        SetPanelCodes(options.state, {"1234", "123456"});
        StartSimulator(std::move(options));
        StartMainWindow();
        // Read last, so that it marks the point where the test's own actions begin.
        auditStart_ = database_.LastAuditSeq();
    }

    // Selects by visible text and fails when the entry is missing. The assertion leaves this
    // helper, not the calling test. Callers run the matching Change handler themselves.
    static void Choose(QComboBox* box, const char* text) {
        const int index = box->findText(QString::fromLatin1(text));
        ASSERT_GE(index, 0) << text;
        box->setCurrentIndex(index);
    }
};

TEST_F(NewAccountRoadTest, LogInNewOpenConnectReceiveSave) {
    ASSERT_EQ(database_.QueryInt("select count(*) from Accounts"), 0);
    // Queued before the action below, which blocks in the wizard until this function has filled
    // both pages and clicked through them.
    dialogs_.Expect([](QWidget* dialog) {
        auto* wizard = qobject_cast<TfrmNewClientAccount*>(dialog);
        ASSERT_NE(wizard, nullptr);
        ModalDialogDriver::SetLineEdit(dialog, "txtCode", "R-1");
        ModalDialogDriver::SetLineEdit(dialog, "txtName", "Road Client");
        ModalDialogDriver::SetLineEdit(dialog, "txtInstallerCode", "123456");
        ModalDialogDriver::SetLineEdit(dialog, "txtDownloadCode", "1234");
        Choose(wizard->cbxPanelType, "V90");
        // The firmware box is unusable until the panel type has been handled, and the connection
        // box gets its entries from the firmware handler, so this order must stay.
        wizard->cbxPanelTypeChange();
        Choose(wizard->cbxFirmware, "2.80");
        wizard->cbxFirmwareChange();
        Choose(wizard->cbxHardware, "1.00");
        Choose(wizard->cbxDefaultConnection, kDirectConnection);
        ModalDialogDriver::ClickButton(dialog, "btnNewClientAccountNextCreate");
        // Create is refused while no template is selected.
        wizard->lvwTemplates->setCurrentRow(0);
        ModalDialogDriver::ClickButton(dialog, "btnCreate");
    });
    main_->AccNewActionExecute();
    ASSERT_EQ(database_.QueryInt("select count(*) from Accounts"), 1);
    // With exactly one account in the table, the query needs no condition.
    const int64_t seq = database_.QueryInt("select Seq from Accounts");
    const std::string n = std::to_string(seq);

    OpenThroughThePlugin(seq);
    main_->AccOpenActionExecute();
    ASSERT_EQ(main_->AccountState().SessionState, kAccountOffline);
    // The answer must be waiting before the connection starts.
    ExpectConnectDialog();
    main_->ConnectToPanel(false);
    ASSERT_EQ(main_->AccountState().SessionState, kConnected);
    ASSERT_EQ(main_->GuiWrapper->ReadEEPROMData(0, 0), 1);
    main_->AccSaveActionExecute();
    // Address 1000 must now read 138, the simulator's pattern value, which shows that the panel's
    // bytes and not the template's were saved.
    EXPECT_EQ(database_.QueryText("select Data from AccountConfig where Accounts_Seq = " + n +
                                  " and EEPROM_Address = 1000"),
              std::to_string(uint8_t(1000 * 5 + 2)));
    main_->DisconnectFromPanel(0);
    const std::vector<std::string> lines = AuditLines();
    // Guards the range below, which takes the first five lines.
    ASSERT_GE(lines.size(), 5u);
    // The first five lines are checked in order; the save line after them is looked for at
    // whatever position it has.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
              (std::vector<std::string>{
                  "Created account [" + n + "|R-1|Road Client]",
                  "Created Panel Config data for account [" + n + "|R-1|Road Client].",
                  "Created initial dorvo cards for account [" + n + "|R-1|Road Client].",
                  "Opened account " + n + "|R-1|Road Client",
                  "Connection to panel succeeded " + n + "|R-1|Road Client"}));
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "Saved panel config for " + n + "|R-1|Road Client"),
        lines.end());

    // Edit of the open account through the main window: the new name reaches the window.
    dialogs_.Expect([](QWidget* dialog) {
        ModalDialogDriver::SetLineEdit(dialog, "txtName", "Road Client Two");
        // One click is enough here: an edit ends on the first page and has no template step.
        ModalDialogDriver::ClickButton(dialog, "btnNewClientAccountNextCreate");
    });
    main_->AccEditActionExecute();
    EXPECT_EQ(main_->findChild<QLabel*>(QStringLiteral("lblClientName"))->text(),
              QStringLiteral("Road Client Two"));
    EXPECT_EQ(AuditLines().back(), "Updated account " + n + "|R-1|Road Client Two");
    EXPECT_EQ(main_->AccountState().SessionState, kAccountOffline);
}

TEST_F(NewAccountRoadTest, IdentificationFillsModelFirmwareAndHardware) {
    NewClientAccountServices services;
    services.connection = main_->Session()->Connection();
    services.clock = &clock_;
    // The scanning module is the V-family build this tree has.
    services.identificationCandidates = {"V90280", "M350104"};
    TfrmNewClientAccount wizard(main_.get(), services);
    wizard.txtInstallerCode->setText(QStringLiteral("123456"));
    wizard.txtDownloadCode->setText(QStringLiteral("1234"));
    // The connect dialog opens inside the click below, so its answer is queued first.
    ExpectConnectDialog();
    wizard.btnNewClientAccountIdentifyPanelClick();
    // A successful identification shows no box. If one appears, its text goes into the failure
    // report.
    for (const auto& box : boxes_.Boxes()) {
        ADD_FAILURE() << box.caption.toStdString() << ": " << box.text.toStdString();
    }
    EXPECT_EQ(wizard.cbxPanelType->currentText(), QStringLiteral("V90"));
    EXPECT_EQ(wizard.cbxFirmware->currentText(), QStringLiteral("2.80"));
    EXPECT_EQ(wizard.cbxHardware->currentText(), QStringLiteral("1.00"));
    EXPECT_GT(wizard.cbxDefaultConnection->count(), 0);

    // Wrong codes: the panel answers, refuses, and the wizard says so.
    TfrmNewClientAccount refused(main_.get(), services);
    refused.txtInstallerCode->setText(QStringLiteral("999999"));
    refused.txtDownloadCode->setText(QStringLiteral("1234"));
    ExpectConnectDialog();
    refused.btnNewClientAccountIdentifyPanelClick();
    // One box in total, which also relies on the first wizard having shown none.
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Last().text, QLatin1String(kIdentifyFailedText));
    // Index -1 means that no panel type was chosen, so a refusal leaves the form unfilled.
    EXPECT_EQ(refused.cbxPanelType->currentIndex(), -1);
}

// The program's own candidates: the first is the 1.08 build, which scans for the panel whatever
// its firmware, so a 2.80 panel is identified through it.
TEST_F(NewAccountRoadTest, IdentificationWithTheProgramsCandidatesScansThroughTheFirstBuild) {
    NewClientAccountServices services;
    services.connection = main_->Session()->Connection();
    services.clock = &clock_;
    // Checks the premise: the default list is left as it is, and its first entry must be the 1.08
    // build for the rest to prove anything.
    ASSERT_EQ(services.identificationCandidates.front(), "V90108");
    TfrmNewClientAccount wizard(main_.get(), services);
    wizard.txtInstallerCode->setText(QStringLiteral("123456"));
    wizard.txtDownloadCode->setText(QStringLiteral("1234"));
    ExpectConnectDialog();
    wizard.btnNewClientAccountIdentifyPanelClick();
    for (const auto& box : boxes_.Boxes()) {
        ADD_FAILURE() << box.caption.toStdString() << ": " << box.text.toStdString();
    }
    EXPECT_EQ(wizard.cbxPanelType->currentText(), QStringLiteral("V90"));
    EXPECT_EQ(wizard.cbxFirmware->currentText(), QStringLiteral("2.80"));
}

}  // namespace
}  // namespace corvane::app
