// The account actions of the main window: open, save, close, new, edit and user management.
#include <malloc.h>

#include <QApplication>
#include <QPixmapCache>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "app/accountbuffers.h"
#include "app/accountopen.h"
#include "app/accountsave.h"
#include "app/accountwizardlaunch.h"
#include "app/audittrail.h"
#include "app/formmain.h"
#include "binding/guiwrapper.h"
#include "common/gui/messageboxflags.h"
#include "common/security/basicencrypt.h"
#include "database/adminpasswordfile.h"
#include "database/permissionchecker.h"
#include "database/qfieldtext.h"
#include "database/usershandler.h"

namespace corvane::app {
namespace {

using database::FieldQString;

}  // namespace

bool TfrmMain::ConfirmDiscardAccount() {
    if (account_.SessionState == kNoAccount) {
        return true;
    }
    const auto ask = [this](const char* text) {
        return Show(QLatin1String(text), QStringLiteral("Warning"), MB_ICONWARNING | MB_YESNO) ==
               IDYES;
    };
    if (account_.PanelConnected) {
        if (!ask(kDisconnectQuestion)) {
            return false;
        }
        PnlDisconnectActionExecute();
        // The disconnection may be refused; the account then stays open and connected.
        return !account_.PanelConnected;
    }
    return !AccountHasUnsavedChanges() || ask(kUnsavedQuestion);
}

bool TfrmMain::AccountHasUnsavedChanges() {
    if (GuiWrapper == nullptr) {
        return account_.DiffersFromSaved(account_.PanelData, account_.DorvoData,
                                         account_.Skyra2Data);
    }
    // The access-control pages first, as the save takes them.
    std::vector<uint8_t> access;
    if (GuiWrapper->SupportsDorvoControl() != 0 && !account_.DorvoData.empty()) {
        access = account_.DorvoData;
        GuiWrapper->GetCurrentDorvoData(access.data());
    }
    // Copies, so that the buffers keep what the database holds until a save; bytes the plug-in
    // does not hand back count as they are.
    std::vector<uint8_t> image(
        account_.PanelData.begin(),
        account_.PanelData.begin() +
            std::ptrdiff_t(std::min(account_.Locations.size(), account_.PanelData.size())));
    if (!image.empty()) {
        GuiWrapper->GetCurrentData(image.data(), int32_t(image.size()));
    }
    std::vector<uint8_t> remotes;
    if (GuiWrapper->SupportsSkyra2Control() != 0 && !account_.Skyra2Data.empty()) {
        remotes = account_.Skyra2Data;
        GuiWrapper->GetCurrentSkyra2Data(remotes.data());
    }
    return account_.DiffersFromSaved(image, access, remotes);
}

void TfrmMain::ClearHostPanel() {
    const QObjectList children = pnlMain_->children();  // a copy: deleting changes the list
    for (QObject* child : children) {
        if (child->isWidgetType()) {
            delete child;
        }
    }
}

void TfrmMain::CloseClientAccount() {
    // No account closes with its link still up.
    if (account_.PanelConnected) {
        DisconnectFromPanel(0);
    }
    // The plug-in holds pointers into the buffers: it goes first.
    if (GuiWrapper != nullptr) {
        std::unique_ptr<GUIWrapper::IGUILayer> plugin = std::move(GuiWrapper);
        plugin->CloseGUI();
    }
    account_.Clear();
    ClearHostPanel();
    // Under the theme's style sheet each widget draws with a palette of its own, so what the style
    // cached for the closed windows would never be drawn again: it goes with them.
    QPixmapCache::clear();
    // The freed windows leave holes all through the heap; their pages go back to the system, so
    // that opening and closing accounts does not make the program grow.
    malloc_trim(0);
    MainActionListUpdate();
}

void TfrmMain::AccCloseActionExecute() {
    if (!ConfirmDiscardAccount()) {
        return;
    }
    CloseClientAccount();
}

bool TfrmMain::SelectClientAccount() {
    if (session_ == nullptr || !CheckPermission(kOpenClientsPermission)) {
        return false;
    }
    const std::optional<int64_t> chosen =
        ChooseClientAccount ? ChooseClientAccount(*this) : RunClientList();
    // What the client list read for its Open, when it chose.
    std::optional<std::vector<AccountConfig>> listed = std::exchange(listLocations_, std::nullopt);
    if (!chosen) {
        return false;
    }
    openReads_ = std::make_unique<ReadTransaction>(session_->Connection());
    TableHandlers& handlers = session_->Handlers();
    const std::optional<Account> found = ReadChosenAccount(handlers.accounts, *chosen);
    if (!found) {
        openReads_.reset();
        return false;
    }
    const Account& account = *found;
    if (listed) {
        handlers.accountConfig.Records = std::move(*listed);
    } else {
        handlers.accountConfig.SelectByAccount(account.Seq);
    }
    PanelImage image;
    try {
        image = BuildPanelImage(handlers.accountConfig.Records);
    } catch (const MissingLocationError& error) {
        openReads_.reset();
        Show(QString::fromUtf8(error.what()) + QStringLiteral(" at ") +
                 QString::number(error.LastAddress()),
             QStringLiteral("Error"), MB_ICONERROR);
        return false;
    }
    account_.OpenAccount = account;
    account_.Locations = std::move(image.locations);
    account_.SetPanelData(image.bytes.data(), image.length);
    account_.PanelDataLength = image.length;
    return true;
}

void TfrmMain::LoadAccessControlData() {
    const std::vector<uint8_t> block =
        ReadAccessBlock(session_->Connection(), account_.OpenAccount.Seq);
    account_.SetDorvoData(block.data());
}

void TfrmMain::BuildRemoteImage() {
    const std::vector<uint8_t> block =
        ReadRemoteBlock(session_->Connection(), account_.OpenAccount.Seq);
    account_.SetSkyraData(block.data());
}

void TfrmMain::LoadPanelGUI(const Panel& panel, const QString& name, const QString& code,
                            int32_t imageLength, const std::string& firmware,
                            const QString& version, int64_t accountSeq) {
    // Checked before anything is loaded: the tag comes from stored text.
    const std::string tag =
        ModuleTag(panel.Library, QString::fromStdString(firmware).toStdU16String());
    TableHandlers& handlers = session_->Handlers();
    const database::PermissionChecker checker(handlers.userGroupPermissions,
                                              handlers.userGroupsUGPs);
    findChild<QLabel*>(QStringLiteral("lblClientName"))->setText(name);
    findChild<QLabel*>(QStringLiteral("lblClientRef"))->setText(code);
    findChild<QLabel*>(QStringLiteral("lblPanel"))
        ->setText(
            QString::fromLatin1(panel.Name, qsizetype(strnlen(panel.Name, sizeof panel.Name))) +
            QLatin1Char(' ') + version);
    if (tag.empty()) {
        return;
    }
    if (GuiWrapper == nullptr) {
        GuiWrapper = CreatePlugin ? CreatePlugin(tag)
                                  : std::make_unique<GUIWrapper::CGUIWrapper>(tag, false);
    }
    // Each page key opens its own page; EDIT_PANEL gates the live panel status window only.
    checker.GetPanelPermissions(account_.PageKeys);
    account_.PageKeyPointers.clear();
    for (const std::u16string& key : account_.PageKeys) {
        account_.PageKeyPointers.push_back(key.c_str());
    }
    ClearHostPanel();
    account_.PanelName =
        QString::fromLatin1(panel.Name, qsizetype(strnlen(panel.Name, sizeof panel.Name)))
            .toStdU16String();

    // Filled anew for each account: nothing of the last one (a forwarding plug-in's mark, the
    // handlers of an access-control panel) may reach the next.
    account_.InitRecord = GUIInitRecord{};
    account_.InitRecord.size = sizeof(GUIInitRecord);
    account_.InitRecord.version = GUI_INIT_RECORD_VERSION;
    account_.InitRecord.application = qobject_cast<QApplication*>(QCoreApplication::instance());
    account_.InitRecord.screen = screen();
    account_.InitRecord.owner = pnlMain_;
    account_.InitRecord.parent = pnlMain_;
    account_.InitRecord.image = account_.PanelData.data();
    account_.InitRecord.dorvoBlock = account_.DorvoData.data();
    account_.InitRecord.skyra2Block = account_.Skyra2Data.data();
    account_.InitRecord.imageLength = imageLength;
    account_.InitRecord.dorvoBlockLength = kAccessBlockLength;
    account_.InitRecord.skyra2BlockLength = kRemoteBlockLength;
    account_.InitRecord.panelConfigRows = &handlers.panelConfig.Records;
    account_.InitRecord.accountHandler = &handlers.accounts;
    const bool accessControl = GuiWrapper->SupportsDorvoControl() != 0;
    if (accessControl) {
        handlers.dorvoLevels.SelectByAccount(accountSeq);
    }
    account_.InitRecord.dorvoLevelHandler = &handlers.dorvoLevels;
    if (accessControl) {
        if (handlers.dorvoCards.SelectByAccount(accountSeq) < 1) {
            handlers.dorvoCards.CreateDefaultCards(accountSeq);
            handlers.dorvoCards.SelectByAccount(accountSeq);
        }
        account_.InitRecord.dorvoCardHandler = &handlers.dorvoCards;
        if (handlers.dorvoDoors.SelectByAccount(accountSeq) < 1) {
            handlers.dorvoDoors.CreateDefaultDoors(accountSeq);
            handlers.dorvoDoors.SelectByAccount(accountSeq);
        }
        account_.InitRecord.dorvoDoorHandler = &handlers.dorvoDoors;
    }
    account_.InitRecord.account = &account_.OpenAccount;
    account_.InitRecord.pageKeys = account_.PageKeyPointers.data();
    account_.InitRecord.pageKeyCount = int32_t(account_.PageKeyPointers.size());
    account_.InitRecord.panelName = account_.PanelName.c_str();
    account_.InitRecord.formatSettings = &FormatSettings;
    account_.InitRecord.reservedFlag = 0;
    // The data road ends here: the plug-in's window is built outside the transaction.
    openReads_.reset();
    GuiWrapper->InitialiseGUI(&account_.InitRecord);
    GuiWrapper->SetGUISize(pnlMain_->width(), pnlMain_->height());
    Binder->Bind(pnlMain_);
    GuiWrapper->DisplayGUI();
}

void TfrmMain::ShowPluginActions() {
    // The card actions call the card transfers, which a build with access control may lack.
    const bool cards = GuiWrapper != nullptr && GuiWrapper->SupportsDorvoControl() != 0 &&
                       GuiWrapper->OffersDorvoCardTransfers();
    const bool remotes = GuiWrapper != nullptr && GuiWrapper->SupportsSkyra2Control() != 0;
    for (const char* name : {"PnlSendDorvoCardsAction", "PnlReceiveDorvoCardsAction"}) {
        Action(name)->setVisible(cards);
        Action(name)->setEnabled(cards);
    }
    for (const char* name : {"PnlReceiveBiDiAction", "PnlSendBiDiAction"}) {
        Action(name)->setVisible(remotes);
        Action(name)->setEnabled(remotes);
    }
}

void TfrmMain::AccOpenActionExecute() {
    if (!ConfirmDiscardAccount()) {
        return;
    }
    CloseClientAccount();
    if (!SelectClientAccount()) {
        MainActionListUpdate();
        return;
    }
    try {
        LoadAccessControlData();
        BuildRemoteImage();
        TableHandlers& handlers = session_->Handlers();
        const std::string firmware =
            FieldToLatin1(account_.OpenAccount.Firmware, std::size(account_.OpenAccount.Firmware));
        if (handlers.panels.SelectBySeq(account_.OpenAccount.Panels_Seq) < 1) {
            throw std::runtime_error("The panel model of the account is not known.");
        }
        handlers.panelConfig.SelectByPanelAndVersion(account_.OpenAccount.Panels_Seq,
                                                     firmware.c_str());
        account_.OpenPanel = handlers.panels.Records.front();
        const QString version = account_.OpenAccount.PanelVersion[0] != 0
                                    ? FieldQString(account_.OpenAccount.PanelVersion)
                                    : FieldQString(account_.OpenAccount.FirmwareDisplay);
        LoadPanelGUI(account_.OpenPanel, FieldQString(account_.OpenAccount.Name),
                     FieldQString(account_.OpenAccount.Code), account_.PanelDataLength, firmware,
                     version, account_.OpenAccount.Seq);
    } catch (...) {
        openReads_.reset();
        // A failed open leaves neither a plug-in nor buffers for the next one.
        try {
            CloseClientAccount();
        } catch (...) {
        }
        throw;
    }
    openReads_.reset();
    account_.SessionState = kAccountOffline;
    account_.MarkSaved();
    LogAction(kUserLine, AccountAuditText(QStringLiteral("Opened account "), account_.OpenAccount));
    ShowPluginActions();
    MainActionListUpdate();
}

void TfrmMain::AccSaveActionExecute() {
    if (!CheckPermission(kOpenClientsPermission)) {
        return;
    }
    try {
        SaveOpenAccount();
    } catch (const AccountGoneError&) {
        // Another program on the same database deleted it: nothing was stored, and the window
        // keeps what the user made.
        Show(QStringLiteral("The client account \"%1 (%2)\" was deleted elsewhere and could not "
                            "be saved; nothing was stored.\n\nIts data stays open in this window "
                            "until it is closed.")
                 .arg(FieldQString(account_.OpenAccount.Code),
                      FieldQString(account_.OpenAccount.Name)),
             QStringLiteral("Error"), MB_ICONERROR);
    }
}

void TfrmMain::SaveOpenAccount() {
    RunWhileBusy(true, [this] {
        const bool accessControl = GuiWrapper != nullptr && GuiWrapper->SupportsDorvoControl() != 0;
        const bool remotes = GuiWrapper != nullptr && GuiWrapper->SupportsSkyra2Control() != 0;
        if (GuiWrapper != nullptr) {
            // The access-control pages first: the doors page stores its door records into the
            // image, which is taken after it, so that one save holds every edit.
            if (accessControl && !account_.DorvoData.empty()) {
                GuiWrapper->GetCurrentDorvoData(account_.DorvoData.data());
            }
            if (!account_.PanelData.empty()) {
                GuiWrapper->GetCurrentData(
                    account_.PanelData.data(),
                    int32_t(std::min<std::size_t>(account_.Locations.size(),
                                                  account_.PanelData.size())));
            }
            if (remotes && !account_.Skyra2Data.empty()) {
                GuiWrapper->GetCurrentSkyra2Data(account_.Skyra2Data.data());
            }
        }
        Account stored = account_.OpenAccount;
        security::ScrambleAccount(stored);
        TableHandlers& handlers = session_->Handlers();
        AccountSaveInput input;
        input.storedAccount = &stored;
        input.locations = &account_.Locations;
        input.image = account_.PanelData.empty() ? nullptr : &account_.PanelData;
        input.accessBlock = account_.DorvoData.empty() ? nullptr : &account_.DorvoData;
        input.remoteBlock = account_.Skyra2Data.empty() ? nullptr : &account_.Skyra2Data;
        input.accessControl = accessControl;
        input.wirelessRemotes = remotes;
        AccountSaveHandlers targets{session_->Connection(),  &handlers.accounts,
                                    &handlers.accountConfig, &handlers.dorvoDoors,
                                    &handlers.dorvoLevels,   &handlers.dorvoCards};
        for (SavedPart part : SaveAccount(input, targets)) {
            static constexpr const char* kLines[] = {
                "Saved panel config for ", "Saved dOrvo Door config for ",
                "Saved dOrvo card config for ", "Saved Sky ra 2 bi-directional remote config for "};
            LogAction(kUserLine,
                      AccountAuditText(QLatin1String(kLines[int(part)]), account_.OpenAccount));
        }
        account_.MarkSaved();
    });
}

void TfrmMain::AccNewActionExecute() {
    if (RunNewAccount) {
        RunNewAccount(*this);
    } else if (CheckPermission(kEditClientsPermission)) {
        RunNewAccountWizard(*this);
    }
}

void TfrmMain::AccEditActionExecute() {
    if (!CheckPermission(kEditClientsPermission)) {
        return;
    }
    if (RunEditAccount) {
        Account edited = account_.OpenAccount;
        if (RunEditAccount(*this, edited)) {
            account_.OpenAccount = edited;
        }
    } else {
        RunEditAccountWizard(*this);
    }
    findChild<QLabel*>(QStringLiteral("lblClientName"))
        ->setText(FieldQString(account_.OpenAccount.Name));
    findChild<QLabel*>(QStringLiteral("lblClientRef"))
        ->setText(FieldQString(account_.OpenAccount.Code));
}

void TfrmMain::UsrManagementActionExecute() {
    if (HasPermission(kUsersPermission)) {
        const std::string before = AdminPasswordForm();
        if (RunUserManagement) {
            RunUserManagement(*this);
        } else {
            ShowUserManagement(false);
        }
        // The generated password left beside the database works no longer.
        if (AdminPasswordForm() != before) {
            std::error_code ignored;
            std::filesystem::remove(
                environment_.databasePath.parent_path() / database::kAdminPasswordFileName,
                ignored);
        }
    } else if (HasPermission(kUserGroupsPermission)) {
        if (RunUserGroupManagement) {
            RunUserGroupManagement(*this);
        } else {
            ShowUserManagement(true);
        }
    } else {
        Show(QLatin1String(kAccessDeniedText), QStringLiteral("Error"), MB_ICONERROR);
    }
}

std::string TfrmMain::AdminPasswordForm() const {
    if (session_ == nullptr) {
        return {};
    }
    database::CUserHandler users(session_->Connection());
    if (users.SelectByName(database::kAdminUserName) < 1) {
        return {};
    }
    const User& admin = users.Records.front();
    return std::string(admin.Password, strnlen(admin.Password, sizeof(admin.Password)));
}

void TfrmMain::UsrLogOffActionExecute() {
    if (account_.SessionState == kNoAccount) {
        if (Show(QLatin1String(kLogOffQuestion), QStringLiteral("Warning"),
                 MB_ICONWARNING | MB_YESNO) != IDYES) {
            return;
        }
    } else if (!ConfirmDiscardAccount()) {
        return;
    }
    CloseClientAccount();
    // Three failed attempts or Cancel end the program (LoginUser terminates it).
    LoginUser();
}

}  // namespace corvane::app
