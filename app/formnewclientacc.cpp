/*
 * Runs the dialog that creates a client account in two steps, details and then template, and that
 * edits an existing account on the first step alone. The panel type fills the firmware and
 * hardware lists, and the firmware version in turn decides the templates and, by asking the
 * panel's plug-in, the connections on offer. Editing needs LoadAccount before ShowEdit, because
 * the loaded Seq and firmware steer the later steps. Next checks the entries, and RunCreate
 * finally gathers them into an account record and writes it. Account text is scrambled in the
 * stored rows and is unscrambled before it is compared or edited.
 */
#include "app/formnewclientacc.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/fieldlimits.h"
#include "app/limitedtext.h"
#include "binding/guiwrapper.h"
#include "binding/mgrwrapper.h"
#include "common/gui/hourglass.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "common/gui/modalbegin.h"
#include "common/platform/moduleloader.h"
#include "common/security/basicencrypt.h"
#include "common/windows/formstyle.h"
#include "common/windows/modalresult.h"
#include "database/qfieldtext.h"

namespace corvane::app {
namespace {

using database::FieldQString;

// Day first and zero-padded: 5 March 2024 becomes "05/03/2024".
constexpr char kDateFormat[] = "dd/MM/yyyy";
// In the order of the address array in AccountValues. The fifth field is shown under the caption
// for the postal code.
constexpr const char* kAddressFields[] = {"txtAddress1", "txtAddress2", "txtAddress3",
                                          "txtAddress4", "txtAddress5"};

// The length is bounded by the array, so a name that fills it completely without a terminating
// zero is still read correctly.
QString PanelName(const Panel& panel) {
    return QString::fromUtf8(panel.Name, qsizetype(strnlen(panel.Name, sizeof panel.Name)));
}

// The object name is optional: only the two marks that UpdateConnectionMarks shows and hides are
// given one.
QLabel* RequiredMark(QWidget* parent, const char* name = nullptr) {
    auto* mark = new QLabel(QStringLiteral("*"), parent);
    mark->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    if (name != nullptr) {
        mark->setObjectName(QLatin1String(name));
    }
    return mark;
}

// The name serves twice, as the object name and as the key that finds the field's length limit in
// kAccountFieldLimits. Renaming a field here means renaming it in that table too.
QLineEdit* Edit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    LimitLineEdit(edit, LimitOf(kAccountFieldLimits, name));
    // Room for a name or a telephone number at a glance; without it the details column is
    // squeezed to a few characters when the dialog opens at its natural size.
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 22);
    return edit;
}

// Not editable, so the text is always one of the entries or empty. The minimum length gives the
// box a usable width while its list is still empty.
QComboBox* PickList(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(false);
    box->setMinimumContentsLength(12);
    return box;
}

// One row of a form: caption, control, and the required mark (or room for one).
void AddRow(QGridLayout* grid, int row, QWidget* parent, const char* caption, QWidget* control,
            QLabel* mark = nullptr) {
    // The buddy link is more than a keyboard aid: BuildDetailsPage follows it to find the captions
    // that must be disabled together with their controls.
    auto* label = new QLabel(QLatin1String(caption), parent);
    label->setBuddy(control);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
    if (mark != nullptr) {
        grid->addWidget(mark, row, 2);
    }
}

}  // namespace

// The handlers read services_.connection, so services_ has to be declared before them in the
// class. The body then fills in the services the caller left empty, and it does so before
// FormCreate, which already uses the database and the form.
TfrmNewClientAccount::TfrmNewClientAccount(QWidget* owner, NewClientAccountServices services)
    : QDialog(owner),
      services_(std::move(services)),
      accounts_(services_.connection),
      panels_(services_.connection),
      templates_(services_.connection),
      templateData_(services_.connection),
      accountConfig_(services_.connection),
      cards_(services_.connection) {
    if (!services_.createPlugin) {
        services_.createPlugin = [](const std::string& tag) {
            return std::make_unique<GUIWrapper::CGUIWrapper>(tag, true);
        };
        // The check for the module file is supplied only together with the default plug-in
        // factory. A caller with its own factory may have no such file on disk; its moduleBuilt
        // stays empty and cbxFirmwareChange then skips the check.
        if (!services_.moduleBuilt) {
            services_.moduleBuilt = [](const std::string& tag) {
                // With the error code overload a file or folder that cannot be examined gives
                // false instead of an exception, so it counts as not built.
                std::error_code ignored;
                return std::filesystem::is_regular_file(
                    platform::ModuleFolder() / (PanelModuleFileName(tag)), ignored);
            };
        }
    }
    if (!services_.convert) {
        const std::string path = services_.databasePath;
        // The path is captured by value, so the pointer handed to the converter refers to the
        // lambda's own string and holds for the whole call. The converter is created anew for each
        // conversion.
        services_.convert = [path](float from, float to, const uint8_t* source,
                                   uint8_t* destination, const char* panelName) {
            const ConverterHost host{path.c_str(), nullptr, nullptr};
            MGRWrapper::CMGRWrapper converter;
            return converter.UpgradeDowngrade(from, to, source, destination, panelName, &host);
        };
    }
    if (services_.clock == nullptr) {
        services_.clock = &platform::SystemClock();
    }
    BuildForm();
    FormCreate();
}

TfrmNewClientAccount::~TfrmNewClientAccount() = default;

// Creates both pages once for both modes. All four heading labels are added here, and SetMode
// later shows the pair that fits.
void TfrmNewClientAccount::BuildForm() {
    setObjectName(QStringLiteral("frmNewClientAccount"));
    windows::ApplyFormFont(*this);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("pnlHeader"));
    header->setAutoFillBackground(true);
    QPalette white = header->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    header->setPalette(white);
    auto* headerLayout = new QHBoxLayout(header);
    auto* texts = new QVBoxLayout;
    const auto heading = [header](const char* name, const char* text, bool bold) {
        auto* label = new QLabel(QLatin1String(text), header);
        label->setObjectName(QLatin1String(name));
        // Help texts wrap to the width of the dialog, while the bold headings stay on one line.
        label->setWordWrap(!bold);
        if (bold) {
            QFont font = label->font();
            font.setBold(true);
            font.setPointSizeF(font.pointSizeF() * 1.2);
            label->setFont(font);
        }
        return label;
    };
    lblNewHeading = heading("lblNewHeading", "Create the new Client Account", true);
    lblNewHelp = heading("lblNewHelp",
                         "Create a New Client Account by entering client and panel information "
                         "below. Required fields are marked with an asterisk (*).",
                         false);
    lblEditHeading = heading("lblEditHeading", "Editing a Client", true);
    lblEditHelp = heading("lblEditHelp",
                          "Edit the Client Account by updating client and panel information "
                          "below. Required fields are marked with an asterisk (*).",
                          false);
    for (QLabel* label : {lblNewHeading, lblNewHelp, lblEditHeading, lblEditHelp}) {
        texts->addWidget(label);
    }
    headerLayout->addLayout(texts, 1);
    auto* picture = new QLabel(header);
    picture->setObjectName(QStringLiteral("imgHeader"));
    picture->setPixmap(QIcon::fromTheme(QStringLiteral("contact-new"),
                                        style()->standardIcon(QStyle::SP_FileDialogInfoView))
                           .pixmap(48, 48));
    headerLayout->addWidget(picture);
    layout->addWidget(header);

    pgcNewClientAccount = new QStackedWidget(this);
    pgcNewClientAccount->setObjectName(QStringLiteral("pgcNewClientAccount"));
    tabClientDetails = BuildDetailsPage();
    tabClientTemplate = BuildTemplatePage();
    pgcNewClientAccount->addWidget(tabClientDetails);
    pgcNewClientAccount->addWidget(tabClientTemplate);
    layout->addWidget(pgcNewClientAccount, 1);
}

QWidget* TfrmNewClientAccount::BuildDetailsPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabClientDetails"));
    auto* layout = new QVBoxLayout(page);
    auto* columns = new QHBoxLayout;

    auto* client = new QGroupBox(QStringLiteral("Client Details"), page);
    client->setObjectName(QStringLiteral("grpClientDetails"));
    auto* clientGrid = new QGridLayout(client);
    txtCode = Edit(client, "txtCode");
    txtName = Edit(client, "txtName");
    AddRow(clientGrid, 0, client, "Account Ref:", txtCode, RequiredMark(client));
    AddRow(clientGrid, 1, client, "Client Name:", txtName, RequiredMark(client));
    for (int i = 0; i < 5; ++i) {
        // Rows follow from the index: the first line gets the caption in row 2, indexes 1 to 3 go
        // without one into rows 3 to 5, and index 4 becomes the postal code in row 6.
        txtAddress[i] = Edit(client, kAddressFields[i]);
        if (i == 0) {
            AddRow(clientGrid, 2, client, "Client Address:", txtAddress[i]);
        } else if (i < 4) {
            clientGrid->addWidget(txtAddress[i], 2 + i, 1);
        } else {
            AddRow(clientGrid, 6, client, "Postal Code:", txtAddress[i]);
        }
    }
    txtTelephone = Edit(client, "txtTelephone");
    txtEMail = Edit(client, "txtEMail");
    txtFacsimile = Edit(client, "txtFacsimile");
    txtGPSCoords = Edit(client, "txtGPSCoords");
    AddRow(clientGrid, 7, client, "Client Telephone:", txtTelephone);
    AddRow(clientGrid, 8, client, "Email:", txtEMail);
    AddRow(clientGrid, 9, client, "Fax:", txtFacsimile);
    AddRow(clientGrid, 10, client, "GPS Coordinates:", txtGPSCoords);
    // Row 11 holds nothing. It takes up the spare height, so the rows above stay together at the
    // top.
    clientGrid->setRowStretch(11, 1);
    columns->addWidget(client, 1);

    auto* right = new QVBoxLayout;
    auto* panel = new QGroupBox(QStringLiteral("Panel Details"), page);
    panel->setObjectName(QStringLiteral("grpPanelDetails"));
    auto* panelGrid = new QGridLayout(panel);
    cbxPanelType = PickList(panel, "cbxPanelType");
    cbxFirmware = PickList(panel, "cbxFirmware");
    cbxHardware = PickList(panel, "cbxHardware");
    cbxSerial = Edit(panel, "cbxSerial");
    dtpInstallDate = new InstallDateEdit(panel);
    dtpInstallDate->setObjectName(QStringLiteral("dtpInstallDate"));
    txtInstallerCode = Edit(panel, "txtInstallerCode");
    txtDownloadCode = Edit(panel, "txtDownloadCode");
    chkBackwardCompatibleDwnloadCode =
        new QCheckBox(QStringLiteral("Backward compatible with old software"), panel);
    chkBackwardCompatibleDwnloadCode->setObjectName(
        QStringLiteral("chkBackwardCompatibleDwnloadCode"));
    AddRow(panelGrid, 0, panel, "Panel Type:", cbxPanelType, RequiredMark(panel));
    AddRow(panelGrid, 1, panel, "Firmware Version:", cbxFirmware, RequiredMark(panel));
    AddRow(panelGrid, 2, panel, "Hardware Version:", cbxHardware, RequiredMark(panel));
    AddRow(panelGrid, 3, panel, "Serial Number:", cbxSerial);
    AddRow(panelGrid, 4, panel, "Date Installed:", dtpInstallDate);
    AddRow(panelGrid, 5, panel, "Installer Code:", txtInstallerCode, RequiredMark(panel));
    AddRow(panelGrid, 6, panel, "Download Code:", txtDownloadCode, RequiredMark(panel));
    panelGrid->addWidget(chkBackwardCompatibleDwnloadCode, 7, 1);
    right->addWidget(panel);

    auto* connection = new QGroupBox(QStringLiteral("Connection Details"), page);
    connection->setObjectName(QStringLiteral("grpConnectionDetails"));
    auto* connectionGrid = new QGridLayout(connection);
    txtPanelTelNo = Edit(connection, "txtPanelTelNo");
    txtNUBOIMEINo = Edit(connection, "txtNUBOIMEINo");
    cbxDefaultConnection = PickList(connection, "cbxDefaultConnection");
    // These two marks are kept as members because they depend on the chosen connection. The other
    // marks are permanent.
    lblReqPhoneNumber = RequiredMark(connection, "lblReqPhoneNumber");
    lblReqNUBOIMEI = RequiredMark(connection, "lblReqNUBOIMEI");
    AddRow(connectionGrid, 0, connection, "Panel Telephone:", txtPanelTelNo, lblReqPhoneNumber);
    AddRow(connectionGrid, 1, connection, "NUBO IMEI Code:", txtNUBOIMEINo, lblReqNUBOIMEI);
    AddRow(connectionGrid, 2, connection, "Default Connection:", cbxDefaultConnection,
           RequiredMark(connection));
    right->addWidget(connection);
    right->addStretch(1);
    columns->addLayout(right, 1);
    layout->addLayout(columns, 1);

    // Keeps the mark columns as wide when their marks are hidden.
    for (QGridLayout* grid : {clientGrid, panelGrid, connectionGrid}) {
        grid->setColumnMinimumWidth(2, lblReqPhoneNumber->sizeHint().width());
        grid->setColumnStretch(1, 1);
    }

    // Each filter has its field as parent and so is deleted with it. The three number fields share
    // one key rule and the IMEI field has its own.
    txtTelephone->installEventFilter(new KeyPressFilter(txtTelephone, &NumberOnlyKey));
    txtFacsimile->installEventFilter(new KeyPressFilter(txtFacsimile, &NumberOnlyKey));
    txtPanelTelNo->installEventFilter(new KeyPressFilter(txtPanelTelNo, &NumberOnlyKey));
    txtNUBOIMEINo->installEventFilter(new KeyPressFilter(txtNUBOIMEINo, &ImeiOnlyKey));

    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("BitBtn1"), page);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setVisible(false);
    BitBtn1->setEnabled(false);
    btnNewClientAccountNextCreate = new QPushButton(QStringLiteral("Next >"), page);
    btnNewClientAccountNextCreate->setObjectName(QStringLiteral("btnNewClientAccountNextCreate"));
    btnNewClientAccountNextCreate->setDefault(true);
    btnNewClient = new QPushButton(QStringLiteral("Cancel"), page);
    btnNewClient->setObjectName(QStringLiteral("btnNewClient"));
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    buttons->addWidget(btnNewClientAccountNextCreate);
    buttons->addWidget(btnNewClient);
    layout->addLayout(buttons);

    // Controls that can be changed only while creating an account; SetMode enables or disables the
    // list as a whole. The loop runs over a copy because it appends the matching captions to
    // newOnly_ itself, and growing a vector while iterating over it would invalidate the
    // iterators.
    newOnly_ = {txtCode, cbxPanelType, cbxSerial, dtpInstallDate, cbxHardware};
    for (QWidget* control : std::vector<QWidget*>(newOnly_)) {
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (label->buddy() == control) {
                newOnly_.push_back(label);
            }
        }
    }

    // Wraps a handler so that an exception ends in a message box. Qt does not support exceptions
    // thrown out of a slot into its event loop, and handlers here can throw, for instance when a
    // plug-in cannot be created.
    const auto guarded = [this](void (TfrmNewClientAccount::*handler)()) {
        return [this, handler] {
            try {
                (this->*handler)();
            } catch (const std::exception& error) {
                Show(QString::fromUtf8(error.what()), QStringLiteral("Corvane2"), MB_ICONERROR);
            }
        };
    };
    // The activated signal comes only from a choice by the user, not from setCurrentIndex. Code
    // that selects an entry itself, as LoadAccount does, therefore has to call the handler too.
    connect(cbxPanelType, &QComboBox::activated, this,
            guarded(&TfrmNewClientAccount::cbxPanelTypeChange));
    connect(cbxFirmware, &QComboBox::activated, this,
            guarded(&TfrmNewClientAccount::cbxFirmwareChange));
    connect(cbxDefaultConnection, &QComboBox::activated, this,
            guarded(&TfrmNewClientAccount::UpdateConnectionMarks));
    connect(btnNewClientAccountNextCreate, &QPushButton::clicked, this,
            guarded(&TfrmNewClientAccount::btnNewClientAccountNextCreateClick));
    connect(btnNewClient, &QPushButton::clicked, this,
            guarded(&TfrmNewClientAccount::btnNewClientClick));
    connect(BitBtn1, &QPushButton::clicked, this,
            guarded(&TfrmNewClientAccount::btnNewClientAccountIdentifyPanelClick));
    return page;
}

QWidget* TfrmNewClientAccount::BuildTemplatePage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabClientTemplate"));
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox(QStringLiteral("New Panel Configuration"), page);
    group->setObjectName(QStringLiteral("grpNewPanelConfig"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Select Source for New Panel Data Template "), group),
                    0, 0);
    lvwTemplates = new QListWidget(group);
    lvwTemplates->setObjectName(QStringLiteral("lvwTemplates"));
    lvwTemplates->setViewMode(QListView::IconMode);
    lvwTemplates->setResizeMode(QListView::Adjust);
    lvwTemplates->setMovement(QListView::Static);
    lvwTemplates->setWordWrap(true);
    lvwTemplates->setGridSize(QSize(120, 80));
    lvwTemplates->setIconSize(QSize(32, 32));
    // The list spans rows 1 to 4 beside the description, the comment and their captions in the
    // second column.
    grid->addWidget(lvwTemplates, 1, 0, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Description"), group), 0, 1);
    txtTemplateDescription = new QPlainTextEdit(group);
    txtTemplateDescription->setObjectName(QStringLiteral("txtTemplateDescription"));
    txtTemplateDescription->setReadOnly(true);
    grid->addWidget(txtTemplateDescription, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Comment"), group), 2, 1);
    txtTemplateComment = new QPlainTextEdit(group);
    txtTemplateComment->setObjectName(QStringLiteral("txtTemplateComment"));
    txtTemplateComment->setReadOnly(true);
    grid->addWidget(txtTemplateComment, 3, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    layout->addWidget(group, 1);

    auto* buttons = new QHBoxLayout;
    sBitBtn1 = new QPushButton(QStringLiteral("< Back"), page);
    sBitBtn1->setObjectName(QStringLiteral("sBitBtn1"));
    btnCreate = new QPushButton(QStringLiteral("Create"), page);
    btnCreate->setObjectName(QStringLiteral("btnCreate"));
    btnNewClient2 = new QPushButton(QStringLiteral("Cancel"), page);
    btnNewClient2->setObjectName(QStringLiteral("btnNewClient2"));
    buttons->addStretch(1);
    buttons->addWidget(sBitBtn1);
    buttons->addWidget(btnCreate);
    buttons->addWidget(btnNewClient2);
    layout->addLayout(buttons);

    connect(sBitBtn1, &QPushButton::clicked, this, [this] { sBitBtn1Click(); });
    // Connected without the exception wrapper of the details page, because btnCreateClick catches
    // and shows exceptions itself. A double click on a template goes the same way as the button.
    connect(btnCreate, &QPushButton::clicked, this, [this] { btnCreateClick(); });
    connect(btnNewClient2, &QPushButton::clicked, this, [this] { btnNewClientClick(); });
    connect(lvwTemplates, &QListWidget::currentItemChanged, this, [this] { lvwTemplatesChange(); });
    connect(lvwTemplates, &QListWidget::itemDoubleClicked, this, [this] { btnCreateClick(); });
    return page;
}

// Puts the form into its starting state for a new account and loads the panels and templates once.
// Later handlers look things up in those loaded records and do not query the database again.
void TfrmNewClientAccount::FormCreate() {
    mode_ = Mode::kNew;
    editedSeq_ = 0;
    pgcNewClientAccount->setCurrentWidget(tabClientDetails);
    panels_.SelectAll();
    cbxPanelType->clear();
    // Entries are added in record order with none left out, so the index in the box is also the
    // index in panels_.Records. SelectedPanel depends on this; sorting or filtering the box would
    // make it return the wrong panel.
    for (const Panel& panel : panels_.Records) {
        cbxPanelType->addItem(PanelName(panel));
    }
    // Adding the first entry to an empty box selects it. The selection is removed so that the user
    // has to choose a type.
    cbxPanelType->setCurrentIndex(-1);
    cbxFirmware->setEnabled(false);
    cbxHardware->setEnabled(false);
    templates_.SelectAll();
    setWindowTitle(QLatin1String(kWizardTitle));
    chkBackwardCompatibleDwnloadCode->setEnabled(false);
    SetMode(Mode::kNew);
    UpdateConnectionMarks();
}

void TfrmNewClientAccount::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The account reference takes the focus only when it can be edited, which is not the case in
    // edit mode.
    if (txtCode->isEnabled()) {
        txtCode->setFocus();
    }
    gui::CallOnModalBegin(this);
}

// Returns null when no type is chosen or the index lies outside the records. The pointer refers
// into panels_.Records and is good until those are loaded again.
const Panel* TfrmNewClientAccount::SelectedPanel() const {
    const int index = cbxPanelType->currentIndex();
    if (index < 0 || std::size_t(index) >= panels_.Records.size()) {
        return nullptr;
    }
    return &panels_.Records[std::size_t(index)];
}

void TfrmNewClientAccount::cbxPanelTypeChange() {
    const Panel* panel = SelectedPanel();
    if (panel == nullptr) {
        cbxFirmware->setEnabled(false);
        cbxHardware->setEnabled(false);
        return;
    }
    cbxFirmware->setEnabled(true);
    // Hardware stays locked in edit mode even though the list is refilled. Firmware can be changed
    // in both modes.
    cbxHardware->setEnabled(mode_ == Mode::kNew);
    // Only this panel type offers the compatibility option. For every other type the tick is
    // removed as well as the box disabled, because CollectValues reads the tick without looking at
    // whether the box is enabled.
    const bool m350 = PanelName(*panel) == QLatin1String("M350");
    if (!m350) {
        chkBackwardCompatibleDwnloadCode->setChecked(false);
    }
    chkBackwardCompatibleDwnloadCode->setEnabled(m350);
    cbxFirmware->clear();
    cbxFirmware->addItems(PanelListEntries(panel->FirmwareDisplay));
    // Filling the list selects its first entry, so the choice is cleared here and again for
    // hardware. Without a firmware version UpdateConnectionMarks also disables the connection box.
    cbxFirmware->setCurrentIndex(-1);
    cbxHardware->clear();
    cbxHardware->addItems(PanelListEntries(panel->Hardware));
    cbxHardware->setCurrentIndex(-1);
    // Connections and templates belong to a firmware version, so the ones from the previous panel
    // type go now and come back when cbxFirmwareChange runs.
    cbxDefaultConnection->clear();
    lvwTemplates->clear();
    UpdateConnectionMarks();
}

QString TfrmNewClientAccount::ChosenFirmwareText() const {
    return StoredFirmwareText(cbxFirmware->currentText());
}

// Lists the templates that match both panel and version, then asks the version's plug-in which
// connections it supports. The template list is rebuilt first, so it is filled even when the
// module turns out not to be available.
void TfrmNewClientAccount::cbxFirmwareChange() {
    const QString version = ChosenFirmwareText();
    const Panel* panel = SelectedPanel();
    lvwTemplates->clear();
    if (panel != nullptr) {
        for (const Template& entry : templates_.Records) {
            if (entry.Panels_Seq == panel->Seq && FieldQString(entry.FirmwareVersion) == version) {
                auto* item = new QListWidgetItem(QIcon::fromTheme(QStringLiteral("text-x-generic")),
                                                 FieldQString(entry.TemplateName), lvwTemplates);
                // The entry names its template by Seq: names need not be unique.
                item->setData(Qt::UserRole, qlonglong(entry.Seq));
            }
        }
    }
    const int firmware = cbxFirmware->currentIndex();
    if (panel == nullptr || firmware < 0) {
        UpdateConnectionMarks();
        return;
    }
    // Remembered before the list is cleared, so that ReselectConnection can take the earlier
    // choice into account once the new entries are in.
    const int previous = cbxDefaultConnection->currentIndex();
    // The displayed versions and the module names are two lists matched by position: the third
    // displayed version uses the third module name. When the module list is shorter, the method
    // leaves before indexing past its end.
    const QStringList modules = PanelListEntries(panel->Firmware);
    if (firmware >= modules.size()) {
        UpdateConnectionMarks();
        return;
    }
    const QString tag = FirmwareModuleTag(panel->Library, modules[firmware]);
    if (services_.moduleBuilt && !services_.moduleBuilt(tag.toStdString())) {
        Show(ModuleNotBuiltText(cbxPanelType->currentText(), cbxFirmware->currentText(),
                                QString::fromStdString(PanelModuleFileName(tag.toStdString()))),
             QStringLiteral("Panel Module Not Built"), MB_ICONINFORMATION | MB_OK);
        cbxDefaultConnection->clear();
        // A Seq of 0 means no account was loaded. When editing, the stored version stays selected,
        // since it is part of the account.
        if (editedSeq_ == 0) {
            // Back to the choice: another version or panel type can be picked.
            cbxFirmware->setCurrentIndex(-1);
        }
        UpdateConnectionMarks();
        return;
    }
    ConnectionCapabilities capabilities;
    {
        // The plug-in exists only inside this block. Its answers are copied out and it is
        // destroyed before the controls are updated. The answer about Dorvo control is kept in a
        // member because CreateAccount needs it later.
        std::unique_ptr<GUIWrapper::IGUILayer> plugin = services_.createPlugin(tag.toStdString());
        dorvo_ = plugin->SupportsDorvoControl() != 0;
        capabilities.modem = plugin->SupportsModemConnection() != 0;
        capabilities.direct = plugin->SupportsDirectConnection() != 0;
        capabilities.nubo =
            plugin->SupportsNUBOConnection() != 0 || plugin->SupportsNUBODirectConnection() != 0;
    }
    cbxDefaultConnection->clear();
    // The box holds only what this version supports, so the same index can mean different
    // connections for different versions.
    cbxDefaultConnection->addItems(ConnectionEntries(capabilities));
    txtPanelTelNo->setEnabled(capabilities.modem);
    txtNUBOIMEINo->setEnabled(capabilities.nubo);
    cbxDefaultConnection->setCurrentIndex(
        ReselectConnection(capabilities, previous, cbxDefaultConnection->count()));
    cbxFirmware->setCurrentIndex(firmware);
    UpdateConnectionMarks();
}

// The telephone number is marked as required for the modem connection and the IMEI for the NUBO
// one. With no connection selected the text is empty, so both marks are hidden.
void TfrmNewClientAccount::UpdateConnectionMarks() {
    cbxDefaultConnection->setEnabled(cbxFirmware->currentIndex() >= 0);
    const QString connection =
        cbxDefaultConnection->currentIndex() >= 0 ? cbxDefaultConnection->currentText() : QString();
    lblReqPhoneNumber->setVisible(connection == QLatin1String(kModemConnection));
    lblReqNUBOIMEI->setVisible(connection == QLatin1String(kNuboConnection));
}

// Fills the form from a stored account in an order that matters. The plain fields come first, then
// the panel type, whose handler fills the lists, then hardware and firmware out of those lists,
// and last the connection, whose list exists only after the firmware handler has run.
void TfrmNewClientAccount::LoadAccount(const Account& account) {
    // Set before any handler is called, because cbxFirmwareChange uses it to tell an edit from a
    // new account.
    editedSeq_ = account.Seq;
    const AccountValues values = ReadAccountValues(account);
    SetStoredText(txtCode, values.code);
    SetStoredText(txtName, values.name);
    for (int i = 0; i < 5; ++i) {
        SetStoredText(txtAddress[i], values.address[i]);
    }
    SetStoredText(txtTelephone, values.telephone);
    SetStoredText(txtEMail, values.email);
    SetStoredText(txtFacsimile, values.fax);
    SetStoredText(txtGPSCoords, values.gps);
    SetStoredText(cbxSerial, values.serial);
    // The original text is kept beside the date control, as CollectValues writes this text back in
    // edit mode and not what the control makes of it.
    loadedInstallDate_ = values.installDate;
    dtpInstallDate->SetDateText(values.installDate);
    SetStoredText(txtInstallerCode, values.installerCode);
    SetStoredText(txtDownloadCode, values.downloadCode);
    SetStoredText(txtPanelTelNo, values.panelTelephone);
    SetStoredText(txtNUBOIMEINo, values.imei);
    storedFirmware_ = FieldQString(account.Firmware);
    chosenFirmware_ = storedFirmware_;
    // Set before the panel type handler runs, which removes the tick again for any type that does
    // not offer the option.
    chkBackwardCompatibleDwnloadCode->setChecked(values.backwardCompatible);

    const auto panel =
        std::find_if(panels_.Records.begin(), panels_.Records.end(),
                     [&account](const Panel& row) { return row.Seq == account.Panels_Seq; });
    // When the account's panel is not among the records, the type and everything that depends on
    // it stay unselected, while the text fields are already filled.
    if (panel == panels_.Records.end()) {
        return;
    }
    cbxPanelType->setCurrentIndex(int(panel - panels_.Records.begin()));
    cbxPanelTypeChange();
    cbxHardware->setCurrentIndex(cbxHardware->findText(values.hardware, Qt::MatchExactly));
    cbxFirmware->setCurrentIndex(
        FirmwareEntryFor(PanelListEntries(panel->FirmwareDisplay), storedFirmware_));
    try {
        cbxFirmwareChange();
    } catch (const std::exception& error) {
        // The version's plug-in cannot be asked: the connection list stays empty.
        Show(QString::fromUtf8(error.what()), QStringLiteral("Corvane2"), MB_ICONERROR);
    }
    // The account stores the position in the connection list, so it has to fit the list just
    // built. With two entries 0 and 1 are accepted, while 2 or a negative number leaves nothing
    // selected. This replaces the selection that cbxFirmwareChange made.
    const int32_t connection = account.DefaultConn;
    cbxDefaultConnection->setCurrentIndex(
        connection >= 0 && connection < cbxDefaultConnection->count() ? connection : -1);
    UpdateConnectionMarks();
}

// May run before or after the account is loaded, as it changes only visibility and enabled states
// and no values. The list it enables includes the hardware box, which is why that one is set again
// afterwards.
void TfrmNewClientAccount::SetMode(Mode mode) {
    mode_ = mode;
    const bool isNew = mode == Mode::kNew;
    lblNewHeading->setVisible(isNew);
    lblNewHelp->setVisible(isNew);
    lblEditHeading->setVisible(!isNew);
    lblEditHelp->setVisible(!isNew);
    for (QWidget* control : newOnly_) {
        control->setEnabled(isNew);
    }
    if (isNew) {
        // The hardware list follows the panel type.
        cbxHardware->setEnabled(SelectedPanel() != nullptr);
    }
}

int TfrmNewClientAccount::ShowNew() {
    SetMode(Mode::kNew);
    return exec() == QDialog::Accepted ? windows::mrOk : windows::mrCancel;
}

// Loads nothing itself: LoadAccount must have filled the form, or editedSeq_ is still 0. The
// button reads OK because an edit is written straight from the first page.
int TfrmNewClientAccount::ShowEdit() {
    SetMode(Mode::kEdit);
    btnNewClientAccountNextCreate->setText(QStringLiteral("OK"));
    return exec() == QDialog::Accepted ? windows::mrOk : windows::mrCancel;
}

int32_t TfrmNewClientAccount::Show(const QString& text, const QString& caption,
                                   uint32_t flags) const {
    return gui::MessageBoxSingleton::Instance().Show(text, caption, flags);
}

// Copies the form into a plain structure and leaves all checks to FirstFailedCheck, which answers
// with the text to show or an empty string. Nothing is written in a new account's first step;
// passing the checks only leads to the template page.
void TfrmNewClientAccount::btnNewClientAccountNextCreateClick() {
    AccountForm form;
    form.editMode = mode_ == Mode::kEdit;
    form.code = txtCode->text();
    form.name = txtName->text();
    form.telephone = txtTelephone->text();
    form.fax = txtFacsimile->text();
    form.panelTelephone = txtPanelTelNo->text();
    form.imei = txtNUBOIMEINo->text();
    form.installerCode = txtInstallerCode->text();
    form.downloadCode = txtDownloadCode->text();
    // Read by selection, not by text alone, so the value is empty when nothing is chosen.
    form.connection =
        cbxDefaultConnection->currentIndex() >= 0 ? cbxDefaultConnection->currentText() : QString();
    form.panelSelected = SelectedPanel() != nullptr;
    if (form.panelSelected) {
        const char* library = SelectedPanel()->Library;
        form.panelLibrary =
            QString::fromUtf8(library, qsizetype(strnlen(library, sizeof(Panel::Library))));
    }
    form.firmwareSelected = cbxFirmware->currentIndex() >= 0;
    form.hardwareSelected = cbxHardware->currentIndex() >= 0;
    QStringList codes;
    // An edit needs no list of codes, since the account reference is locked then. For a new
    // account the rows are read again at each attempt, so accounts added in the meantime are
    // included.
    if (!form.editMode) {
        // Compared in plain text: the scrambled forms of two different codes can agree.
        accounts_.SelectAll();
        // Takes each row by value, so only the copy is unscrambled and the handler's records keep
        // their stored form.
        for (Account account : accounts_.Records) {
            security::UnscrambleAccount(account);
            codes << FieldQString(account.Code);
        }
    }
    const QString failed = FirstFailedCheck(form, codes);
    if (!failed.isEmpty()) {
        Show(failed, QStringLiteral("Error"), MB_ICONWARNING | MB_OK);
        return;
    }
    if (form.editMode) {
        btnCreateClick();
        return;
    }
    setWindowTitle(QLatin1String(kWizardStep2Title));
    pgcNewClientAccount->setCurrentWidget(tabClientTemplate);
}

// Changes only the page and title. The entries and the template list stay as they were, so the
// user can go back and forth without losing input.
void TfrmNewClientAccount::sBitBtn1Click() {
    pgcNewClientAccount->setCurrentWidget(tabClientDetails);
    setWindowTitle(QLatin1String(kWizardTitle));
}

void TfrmNewClientAccount::lvwTemplatesChange() {
    const QListWidgetItem* item = lvwTemplates->currentItem();
    // Clearing the list also raises this signal, then without a current item, so the null check is
    // needed on every change of panel type or firmware.
    if (item == nullptr) {
        return;
    }
    const int64_t seq = item->data(Qt::UserRole).toLongLong();
    for (const Template& entry : templates_.Records) {
        if (entry.Seq == seq) {
            txtTemplateDescription->setPlainText(FieldQString(entry.Description));
            txtTemplateComment->setPlainText(FieldQString(entry.Comment));
        }
    }
}

void TfrmNewClientAccount::btnNewClientClick() {
    // RunCreate sets chosenFirmware_ before it asks its questions. If the user answers No there
    // and then cancels, the stored version has to be put back, or the dialog would report a change
    // that was never written.
    if (mode_ == Mode::kEdit) {
        chosenFirmware_ = storedFirmware_;
    }
    reject();
}

// Reads the controls without checking them. Lists with no selection give an empty text, a panel
// Seq of 0 or a connection index of -1.
AccountValues TfrmNewClientAccount::CollectValues() const {
    AccountValues values;
    values.code = txtCode->text();
    values.name = txtName->text();
    for (int i = 0; i < 5; ++i) {
        values.address[i] = txtAddress[i]->text();
    }
    values.telephone = txtTelephone->text();
    values.email = txtEMail->text();
    values.fax = txtFacsimile->text();
    values.gps = txtGPSCoords->text();
    const Panel* panel = SelectedPanel();
    values.panelSeq = panel != nullptr ? panel->Seq : 0;
    values.firmwareEntry =
        cbxFirmware->currentIndex() >= 0 ? cbxFirmware->currentText() : QString();
    values.hardware = cbxHardware->currentIndex() >= 0 ? cbxHardware->currentText() : QString();
    values.serial = cbxSerial->text();
    // In edit mode the box cannot change: the stored text stays as it is.
    values.installDate = mode_ == Mode::kEdit ? loadedInstallDate_ : dtpInstallDate->DateText();
    values.installerCode = txtInstallerCode->text();
    values.downloadCode = txtDownloadCode->text();
    values.panelTelephone = txtPanelTelNo->text();
    values.imei = txtNUBOIMEINo->text();
    values.defaultConnection = cbxDefaultConnection->currentIndex();
    values.backwardCompatible = chkBackwardCompatibleDwnloadCode->isChecked();
    return values;
}

// Works on top of what the record already holds: RunCreate passes an empty one for a new account
// and the stored row for an edit. The date comes from the service when one is given, otherwise
// from the system, both as text.
void TfrmNewClientAccount::GetAccount(Account& account) const {
    const QString today = services_.today
                              ? services_.today()
                              : QDate::currentDate().toString(QLatin1String(kDateFormat));
    WriteAccountValues(CollectValues(), today, mode_ == Mode::kNew, account);
}

// Closes the dialog only when RunCreate reports that the account was written. A refusal or an
// exception leaves it open with all entries in place, so the user can correct them and try again.
void TfrmNewClientAccount::btnCreateClick() {
    try {
        if (RunCreate()) {
            accept();
        }
    } catch (const std::exception& error) {
        Show(QString::fromUtf8(error.what()), QStringLiteral("Error"), MB_ICONERROR);
    }
}

bool TfrmNewClientAccount::RunCreate() {
    const bool edit = mode_ == Mode::kEdit;
    // Only a new account needs a template. An edit never visits that page.
    if (!edit && lvwTemplates->currentItem() == nullptr) {
        Show(QLatin1String(kNoTemplateText), QLatin1String(kNoTemplateCaption), MB_ICONERROR);
        return false;
    }
    const Panel* panel = SelectedPanel();
    if (panel == nullptr) {
        return false;
    }
    chosenFirmware_ = ChosenFirmwareText();
    const auto ask = [this](const char* question) {
        return Show(QLatin1String(question), QStringLiteral("Warning"),
                    MB_ICONWARNING | MB_YESNO) == IDYES;
    };
    if (edit) {
        // The question appears only when both versions can be read as numbers and the chosen one
        // is lower: from 2.60 to 2.50 it is asked, from 2.50 to 2.60 it is not.
        const std::optional<float> stored = FirmwareNumber(storedFirmware_);
        const std::optional<float> chosen = FirmwareNumber(chosenFirmware_);
        if (stored && chosen && *stored > *chosen && !ask(kDowngradeQuestion)) {
            return false;
        }
        // Without the hook the account counts as not open. An open account matters only when the
        // firmware changes, and then it must be closed before the row is rewritten; a connected
        // one is refused outright.
        const bool open = services_.openAccountSeq && services_.openAccountSeq() == editedSeq_;
        if (open && chosenFirmware_ != storedFirmware_) {
            // Closing would drop a live link with its unsaved work.
            if (services_.openAccountConnected && services_.openAccountConnected()) {
                Show(QLatin1String(kConnectedFirmwareText), QStringLiteral("Warning"),
                     MB_ICONWARNING);
                return false;
            }
            if (!ask(kCloseForFirmwareQuestion)) {
                return false;
            }
            if (services_.closeOpenAccount) {
                services_.closeOpenAccount();
            }
        }
    }

    // Begins after the last question, so the wait cursor covers only the writing. It ends when the
    // method is left, also by an exception, and thus before btnCreateClick shows its message.
    const gui::HourglassScope hourglass;
    // Lends the dialog's own handlers to the write functions by pointer, so the context must not
    // outlive this call.
    AccountWriteContext context{services_.connection, &accounts_,       &accountConfig_,
                                &templates_,          &templateData_,   &cards_,
                                services_.logAction,  services_.convert};
    const std::string panelName = PanelName(*panel).toStdString();
    if (!edit) {
        // Starts with every field zero, and GetAccount then fills in the entries. The current
        // template item is known to exist from the check at the top.
        Account account{};
        GetAccount(account);
        createdSeq_ = CreateAccount(context, account,
                                    lvwTemplates->currentItem()->data(Qt::UserRole).toLongLong(),
                                    panelName, dorvo_);
        return true;
    }
    // An edit starts from the stored row, so the columns the wizard does not show keep theirs.
    accounts_.SelectAll();
    const auto stored = std::find_if(accounts_.Records.begin(), accounts_.Records.end(),
                                     [this](const Account& row) { return row.Seq == editedSeq_; });
    // Covers a row deleted while the dialog was open. The exception is shown by btnCreateClick,
    // and the dialog stays open.
    if (stored == accounts_.Records.end()) {
        throw AccountWriteError("The account no longer exists in the client database.");
    }
    Account account = *stored;
    // The stored text must be unscrambled before GetAccount writes plain text over part of it;
    // otherwise the record would hold both forms at once.
    security::UnscrambleAccount(account);
    GetAccount(account);
    // Gets the earlier firmware version separately, because by now the record itself already
    // carries the values from the form.
    UpdateAccount(context, account, storedFirmware_, panelName);
    return true;
}

}  // namespace corvane::app
