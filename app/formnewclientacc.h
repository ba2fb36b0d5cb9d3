// The new-and-edit account wizard: in new mode two pages (the client, panel and connection
// details, then the template whose panel data the account starts with), in edit mode the first
// page only. Its Create writes the account (accountwriter.h) before the dialog closes with OK.
#pragma once

#include <sqlite3.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "abi/records.h"
#include "app/accountwizardcontrols.h"
#include "app/accountwizardrules.h"
#include "app/accountwriter.h"
#include "app/panelidentification.h"
#include "binding/guilayer.h"
#include "database/accounthandler.h"
#include "database/panelhandler.h"
#include "database/templatehandler.h"

namespace corvane::app {

inline constexpr char kNoTemplateText[] = "Please select a Template.";
inline constexpr char kNoTemplateCaption[] = "No Template Selected.";
inline constexpr char kDowngradeQuestion[] =
    "The selected panel firmware version is older than this client's current panel data. The "
    "client's panel data will need to be downgraded and some data may be lost. Are you sure want "
    "to continue?";
inline constexpr char kCloseForFirmwareQuestion[] =
    "Changing the Firmware version requires that the currently opened client be closed. Any "
    "unsaved changes will be lost. Do you want to continue?";
inline constexpr char kConnectedFirmwareText[] =
    "This client's panel is connected. Disconnect from the panel before you change its firmware "
    "version.";
inline constexpr char kWizardTitle[] = "Modify Client Account 1/2";
inline constexpr char kWizardStep2Title[] = "New Client Account - Step 2 of 2";

// What the wizard needs of the program around it.
struct NewClientAccountServices {
    sqlite3* connection = nullptr;
    // The client database's file, for the firmware converter.
    std::string databasePath;
    std::function<void(const QString&)> logAction;
    // The plug-in proxy of a module tag, freed with it (the wizard only asks its capabilities).
    std::function<std::unique_ptr<GUIWrapper::IGUILayer>(const std::string& tag)> createPlugin;
    // Whether the module of a tag is built; null: every module is (with the default createPlugin,
    // a module file in the module folder).
    std::function<bool(const std::string& tag)> moduleBuilt;
    // Null: the converter module, bound for the one conversion.
    ConvertImage convert;
    // The main window's open account: its Seq (0 for none), whether its panel is connected, and
    // closing it.
    std::function<int64_t()> openAccountSeq;
    std::function<bool()> openAccountConnected;
    std::function<void()> closeOpenAccount;
    platform::Clock* clock = nullptr;
    std::vector<std::string> identificationCandidates = DefaultIdentificationCandidates();
    // Today as the short date "dd/MM/yyyy"; null: the computer's date.
    std::function<QString()> today;
};

class TfrmNewClientAccount : public QDialog {
    Q_OBJECT
public:
    TfrmNewClientAccount(QWidget* owner, NewClientAccountServices services);
    ~TfrmNewClientAccount() override;

    enum class Mode { kNew, kEdit };

    // Prepares the editing of `account` (plain texts).
    void LoadAccount(const Account& account);
    // Show the dialog modally: windows::mrOk when Create finished, else windows::mrCancel.
    int ShowNew();
    int ShowEdit();
    // Writes the dialog's values into `account`; its other fields keep their values.
    void GetAccount(Account& account) const;
    void SetMode(Mode mode);

    // Handlers.
    void FormCreate();
    void cbxPanelTypeChange();
    void cbxFirmwareChange();
    void UpdateConnectionMarks();
    void btnNewClientAccountNextCreateClick();
    void sBitBtn1Click();
    void btnCreateClick();
    void lvwTemplatesChange();
    void btnNewClientClick();
    void btnNewClientAccountIdentifyPanelClick();

    // The Seq of the account the last Create wrote (0 before).
    int64_t CreatedSeq() const { return createdSeq_; }
    bool DorvoSupported() const { return dorvo_; }

    QLabel* lblNewHeading;
    QLabel* lblNewHelp;
    QLabel* lblEditHeading;
    QLabel* lblEditHelp;
    QStackedWidget* pgcNewClientAccount;
    QWidget* tabClientDetails;
    QWidget* tabClientTemplate;
    QLineEdit* txtCode;
    QLineEdit* txtName;
    QLineEdit* txtAddress[5];
    QLineEdit* txtTelephone;
    QLineEdit* txtEMail;
    QLineEdit* txtFacsimile;
    QLineEdit* txtGPSCoords;
    QComboBox* cbxPanelType;
    QComboBox* cbxFirmware;
    QComboBox* cbxHardware;
    QLineEdit* cbxSerial;
    InstallDateEdit* dtpInstallDate;
    QLineEdit* txtInstallerCode;
    QLineEdit* txtDownloadCode;
    QLineEdit* txtPanelTelNo;
    QLineEdit* txtNUBOIMEINo;
    QComboBox* cbxDefaultConnection;
    QCheckBox* chkBackwardCompatibleDwnloadCode;
    QLabel* lblReqPhoneNumber;
    QLabel* lblReqNUBOIMEI;
    QPushButton* BitBtn1;
    QPushButton* btnNewClientAccountNextCreate;
    QPushButton* btnNewClient;
    QListWidget* lvwTemplates;
    QPlainTextEdit* txtTemplateDescription;
    QPlainTextEdit* txtTemplateComment;
    QPushButton* sBitBtn1;
    QPushButton* btnCreate;
    QPushButton* btnNewClient2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    QWidget* BuildDetailsPage();
    QWidget* BuildTemplatePage();
    const Panel* SelectedPanel() const;
    QString ChosenFirmwareText() const;
    bool RunCreate();
    AccountValues CollectValues() const;
    int32_t Show(const QString& text, const QString& caption, uint32_t flags) const;

    NewClientAccountServices services_;
    Mode mode_ = Mode::kNew;
    int64_t editedSeq_ = 0;
    QString storedFirmware_;
    QString chosenFirmware_;
    QString loadedInstallDate_;
    bool dorvo_ = false;
    int64_t createdSeq_ = 0;
    database::CAccountHandler accounts_;
    database::CPanelHandler panels_;
    database::CTemplateHandler templates_;
    database::CTemplateDataHandler templateData_;
    database::CAccountConfigHandler accountConfig_;
    database::CDorvoCardHandler cards_;
    std::vector<QWidget*> newOnly_;
};

}  // namespace corvane::app
