/*
 * Carries one client account through its life in the window: chosen and read, shown by a plug-in,
 * compared, saved and closed. An open runs confirm, close, select, the two block loads and the
 * plug-in step in that order, and each step leaves its result in account_ for the next. The
 * plug-in works through raw pointers into account_, so the buffers are filled before InitialiseGUI
 * and released only after CloseGUI. One read transaction, openReads_, links the steps of an open.
 * The digests noted during it go to the save, which can then refuse to overwrite rows changed
 * elsewhere.
 */
#include "app/accountcommands.h"

#include <malloc.h>

#include <QApplication>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "app/accountbuffers.h"
#include "app/accountopen.h"
#include "app/accountsave.h"
#include "app/audittrail.h"
#include "app/pluginoffers.h"
#include "common/gui/messageboxflags.h"
#include "common/security/basicencrypt.h"
#include "database/permissionchecker.h"
#include "database/qfieldtext.h"

namespace corvane::app {
namespace {

using database::FieldQString;

}  // namespace

// A connected panel gets one question only: its text already warns about unsaved changes, so no
// comparison is made. Offline, the comparison runs first and the question appears only when
// something differs.
bool AccountCommands::ConfirmDiscardAccount() {
    if (account_.SessionState == kNoAccount) {
        return true;
    }
    const auto ask = [this](const char* text) {
        return window_.Show(QLatin1String(text), QStringLiteral("Warning"),
                            MB_ICONWARNING | MB_YESNO) == IDYES;
    };
    if (account_.PanelConnected) {
        if (!ask(kDisconnectQuestion)) {
            return false;
        }
        panel_.Disconnect();
        // The disconnection may be refused; the account then stays open and connected.
        return !account_.PanelConnected;
    }
    return !AccountHasUnsavedChanges() || ask(kUnsavedQuestion);
}

// Collects the same three buffers as SaveOpenAccount, but into copies, and compares them with the
// state last noted by MarkSaved. Without a plug-in nothing can be asked for, so the account's own
// buffers are compared. A block the plug-in does not hand out stays an empty vector. A block added
// to the save has to be added here too, or its edits would be discarded without a question.
bool AccountCommands::AccountHasUnsavedChanges() {
    if (window_.Plugin() == nullptr) {
        return account_.DiffersFromSaved(account_.PanelData, account_.DorvoData,
                                         account_.Skyra2Data);
    }
    // The access-control pages first, as the save takes them.
    std::vector<uint8_t> access;
    if (HandsOutAccessBlock(*window_.Plugin()) && !account_.DorvoData.empty()) {
        access = account_.DorvoData;
        window_.Plugin()->GetCurrentDorvoData(access.data());
    }
    // Copies, so that the buffers keep what the database holds until a save; bytes the plug-in
    // does not hand back count as they are.
    std::vector<uint8_t> image(
        account_.PanelData.begin(),
        account_.PanelData.begin() +
            std::ptrdiff_t(std::min(account_.Locations.size(), account_.PanelData.size())));
    // The row count is the limit, which leaves out the spare last byte of the image: rows for
    // addresses 0 to 2 give an image of length 4, yet only three bytes are asked for.
    if (!image.empty()) {
        window_.Plugin()->GetCurrentData(image.data(), int32_t(image.size()));
    }
    std::vector<uint8_t> remotes;
    if (HandsOutRemoteBlock(*window_.Plugin()) && !account_.Skyra2Data.empty()) {
        remotes = account_.Skyra2Data;
        window_.Plugin()->GetCurrentSkyra2Data(remotes.data());
    }
    return account_.DiffersFromSaved(image, access, remotes);
}

void AccountCommands::ClearHostPanel() {
    const QObjectList children =
        window_.HostPanel()->children();  // a copy: deleting changes the list
    for (QObject* child : children) {
        // Only direct child widgets are deleted; each takes its own children with it, and
        // non-widget children such as a layout stay. The list holds raw pointers, so deleting one
        // child must not delete a sibling.
        if (child->isWidgetType()) {
            delete child;
        }
    }
}

// Asks nothing: Open, Close and LogOff get the user's consent beforehand. It also has to work with
// no account, or with one only half opened, because Open calls it before the first account and
// again after a failure.
void AccountCommands::CloseClientAccount() {
    // No account closes with its link still up.
    if (account_.PanelConnected) {
        panel_.DisconnectFromPanel(0);
    }
    // The plug-in holds pointers into the buffers: it goes first.
    if (window_.Plugin() != nullptr) {
        // The plug-in leaves the window's slot before it shuts down, so the slot is already empty
        // while CloseGUI runs. The local pointer destroys it at the end of this block, even if
        // CloseGUI throws, and thus before the buffers are cleared below.
        std::unique_ptr<GUIWrapper::IGUILayer> plugin = std::move(window_.PluginSlot());
        plugin->CloseGUI();
    }
    account_.Clear();
    ClearHostPanel();
    // The freed windows leave holes all through the heap; their pages go back to the system, so
    // that opening and closing accounts does not make the program grow.
    malloc_trim(0);
    window_.UpdateActions();
}

void AccountCommands::Close() {
    if (!ConfirmDiscardAccount()) {
        return;
    }
    CloseClientAccount();
}

// On success openReads_ is left running, because the block loads and LoadPanelGUI continue in the
// same transaction; the caller must end it. The false returns after its start end it here. Nothing
// in account_ is written until the image has been built, so a refused account leaves no partial
// data there.
bool AccountCommands::SelectClientAccount() {
    if (window_.Session() == nullptr || !window_.CheckPermission(kOpenClientsPermission)) {
        return false;
    }
    const std::optional<int64_t> chosen = window_.ChooseAccount();
    // What the client list read for its Open, when it chose.
    std::optional<std::vector<AccountConfig>> listed = window_.TakeListedLocations();
    // The listed rows were taken before this test, so a cancelled choice leaves none behind for
    // the next open.
    if (!chosen) {
        return false;
    }
    // Started only once the chooser has closed, so no transaction stays open while the user makes
    // up their mind.
    openReads_ = std::make_unique<ReadTransaction>(window_.Session()->Connection());
    TableHandlers& handlers = window_.Session()->Handlers();
    const std::optional<Account> found = ReadChosenAccount(handlers.accounts, *chosen);
    // The account can have vanished between the choice and this read; the open then ends like a
    // cancelled one, without a message.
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
    // The plug-in shows and edits its model's whole image: rows the account lacks are taken from
    // the model and stored by the next save, so no edit beyond the stored rows is dropped.
    const std::vector<AccountConfig>& stored = handlers.accountConfig.Records;
    const std::vector<AccountConfig> missing =
        MissingModelLocations(window_.Session()->Connection(), account, stored);
    // The joined list is built only when rows are missing; otherwise the image comes straight from
    // the stored rows without a copy. With 100 stored rows and 28 more known to the model, it
    // holds 128.
    std::vector<AccountConfig> completed;
    if (!missing.empty()) {
        completed.reserve(stored.size() + missing.size());
        completed = stored;
        completed.insert(completed.end(), missing.begin(), missing.end());
    }
    PanelImage image;
    // Rows from the model do not rule out a gap: an address that neither source supplies still
    // ends the open here, with the message naming the last address.
    try {
        image = BuildPanelImage(missing.empty() ? stored : completed);
    } catch (const MissingLocationError& error) {
        openReads_.reset();
        window_.Show(QString::fromUtf8(error.what()) + QStringLiteral(" at ") +
                         QString::number(error.LastAddress()),
                     QStringLiteral("Error"), MB_ICONERROR);
        return false;
    }
    account_.OpenAccount = account;
    // The rows as stored, read once: the save compares them with what is stored then.
    account_.StoredStamp.locations = LocationsDigest(stored);
    // These locations include the rows taken from the model, since the save writes them back. The
    // digest above covers the stored rows alone: one over the joined list would not match the
    // database, and the next save would look like a conflict with another instance.
    account_.Locations = std::move(image.locations);
    account_.SetPanelData(image.bytes.data(), image.length);
    account_.PanelDataLength = image.length;
    return true;
}

// Needs OpenAccount, so it runs after SelectClientAccount, and before LoadPanelGUI, which hands
// out the buffer's address. SetDorvoData receives a bare pointer without a length, so the block
// read here must have its full fixed size.
void AccountCommands::LoadAccessControlData() {
    const std::vector<uint8_t> block =
        ReadAccessBlock(window_.Session()->Connection(), account_.OpenAccount.Seq);
    account_.SetDorvoData(block.data());
}

// Same place in the order as the access block. Both are read for every account that is opened,
// since no plug-in is bound yet that could say whether it uses them.
void AccountCommands::BuildRemoteImage() {
    const std::vector<uint8_t> block =
        ReadRemoteBlock(window_.Session()->Connection(), account_.OpenAccount.Seq);
    account_.SetSkyraData(block.data());
}

// Expects the image and both blocks to be in account_ already. The init record keeps addresses,
// not copies, so whatever it points to must neither move nor be freed until the plug-in has
// closed.
void AccountCommands::LoadPanelGUI(const Panel& panel, const QString& name, const QString& code,
                                   int32_t imageLength, const std::string& firmware,
                                   const QString& version, int64_t accountSeq) {
    // Checked before anything is loaded: the tag comes from stored text.
    const std::string tag =
        ModuleTag(panel.Library, QString::fromStdString(firmware).toStdU16String());
    TableHandlers& handlers = window_.Session()->Handlers();
    const database::PermissionChecker checker(handlers.userGroupPermissions,
                                              handlers.userGroupsUGPs);
    window_.SetCaption("lblClientName", name);
    window_.SetCaption("lblClientRef", code);
    window_.SetCaption(
        "lblPanel",

        QString::fromLatin1(panel.Name, qsizetype(strnlen(panel.Name, sizeof panel.Name))) +
            QLatin1Char(' ') + version);
    // A library code AB with firmware 1.20 gives the tag AB120. With no tag the account opens
    // without a plug-in, but the stamp is still taken because a save needs it; Open then ends the
    // transaction.
    if (tag.empty()) {
        TakeStoredStamp();
        return;
    }
    if (window_.Plugin() == nullptr) {
        window_.PluginSlot() = window_.MakePlugin(tag);
    }
    // Each page key opens its own page; EDIT_PANEL gates the live panel status window only.
    checker.GetPanelPermissions(account_.PageKeys);
    // The pointers lead into the strings of PageKeys, so they are collected only after that list
    // is complete. Changing PageKeys later would leave them dangling.
    account_.PageKeyPointers.clear();
    for (const std::u16string& key : account_.PageKeys) {
        account_.PageKeyPointers.push_back(key.c_str());
    }
    ClearHostPanel();
    // Kept in account_ because the record stores only a pointer to the text; a local string would
    // be gone when this method returns. The strnlen bound covers a name that fills its array
    // without a terminator.
    account_.PanelName =
        QString::fromLatin1(panel.Name, qsizetype(strnlen(panel.Name, sizeof panel.Name)))
            .toStdU16String();

    // Filled anew for each account: nothing of the last one (a forwarding plug-in's mark, the
    // handlers of an access-control panel) may reach the next.
    account_.InitRecord = GUIInitRecord{};
    account_.InitRecord.size = sizeof(GUIInitRecord);
    account_.InitRecord.version = GUI_INIT_RECORD_VERSION;
    account_.InitRecord.application = qobject_cast<QApplication*>(QCoreApplication::instance());
    account_.InitRecord.screen = window_.DialogOwner()->screen();
    account_.InitRecord.owner = window_.HostPanel();
    account_.InitRecord.parent = window_.HostPanel();
    // Addresses of account_'s own vectors: their contents may change while the plug-in lives, but
    // a resize could move them and leave the plug-in with stale pointers.
    account_.InitRecord.image = account_.PanelData.data();
    account_.InitRecord.dorvoBlock = account_.DorvoData.data();
    account_.InitRecord.skyra2Block = account_.Skyra2Data.data();
    account_.InitRecord.imageLength = imageLength;
    account_.InitRecord.dorvoBlockLength = kAccessBlockLength;
    account_.InitRecord.skyra2BlockLength = kRemoteBlockLength;
    account_.InitRecord.panelConfigRows = &handlers.panelConfig.Records;
    account_.InitRecord.accountHandler = &handlers.accounts;
    // Asked before InitialiseGUI, because the answer decides which handlers are loaded. Without
    // access control the card and door handlers keep the value of a fresh record.
    const bool accessControl = window_.Plugin()->SupportsDorvoControl() != 0;
    if (accessControl) {
        handlers.dorvoLevels.SelectByAccount(accountSeq);
    }
    account_.InitRecord.dorvoLevelHandler = &handlers.dorvoLevels;
    if (accessControl) {
        // An account without cards gets the default ones, which are then read back so that the
        // handler holds the rows as stored. The doors below follow the same pattern. The stamp is
        // taken afterwards, so these new rows belong to the state as opened.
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
    account_.InitRecord.formatSettings = &window_.Formats();
    account_.InitRecord.reservedFlag = 0;
    // The data road ends here: the plug-in's window is built outside the transaction.
    TakeStoredStamp();
    // Must follow the stamp: digests read after the transaction could include another instance's
    // write, and the save would then overwrite it unnoticed.
    openReads_.reset();
    window_.Plugin()->InitialiseGUI(&account_.InitRecord);
    // Size and language come after InitialiseGUI, which creates the widgets they apply to, and
    // before DisplayGUI, so that the pages first appear already fitted and translated.
    window_.Plugin()->SetGUISize(window_.HostPanel()->width(), window_.HostPanel()->height());
    window_.BindLanguage();
    window_.Plugin()->DisplayGUI();
}

// Adds the account row and the other pages' rows to the location digest from SelectClientAccount;
// together they are what SaveAccount receives as its stamp.
void AccountCommands::TakeStoredStamp() {
    // The locations were noted when they were read.
    sqlite3* connection = window_.Session()->Connection();
    account_.StoredStamp.accountRow = AccountRowDigest(connection, account_.OpenAccount.Seq);
    account_.StoredStamp.otherPageRows = OtherPageRowsDigest(connection, account_.OpenAccount.Seq);
}

// A missing plug-in makes both flags false, so an account opened without a module tag hides all
// four transfer actions.
void AccountCommands::ShowPluginActions() {
    // The card actions call the card transfers, which a build with access control may lack.
    const bool cards = window_.Plugin() != nullptr &&
                       window_.Plugin()->SupportsDorvoControl() != 0 &&
                       window_.Plugin()->OffersDorvoCardTransfers();
    const bool remotes = window_.Plugin() != nullptr && OffersRemoteTransfers(*window_.Plugin());
    for (const char* name : {"PnlSendDorvoCardsAction", "PnlReceiveDorvoCardsAction"}) {
        window_.Action(name)->setVisible(cards);
        window_.Action(name)->setEnabled(cards);
    }
    for (const char* name : {"PnlReceiveBiDiAction", "PnlSendBiDiAction"}) {
        window_.Action(name)->setVisible(remotes);
        window_.Action(name)->setEnabled(remotes);
    }
}

// The open account is closed before the chooser appears, so cancelling the choice leaves no
// account open rather than the old one. An error after the selection is cleaned up here and passed
// on to the caller.
void AccountCommands::Open() {
    if (!ConfirmDiscardAccount()) {
        return;
    }
    CloseClientAccount();
    if (!SelectClientAccount()) {
        window_.UpdateActions();
        return;
    }
    try {
        LoadAccessControlData();
        BuildRemoteImage();
        TableHandlers& handlers = window_.Session()->Handlers();
        const std::string firmware =
            FieldToLatin1(account_.OpenAccount.Firmware, std::size(account_.OpenAccount.Firmware));
        if (handlers.panels.SelectBySeq(account_.OpenAccount.Panels_Seq) < 1) {
            throw std::runtime_error("The panel model of the account is not known.");
        }
        // Must come before LoadPanelGUI, which passes the address of these rows to the plug-in.
        handlers.panelConfig.SelectByPanelAndVersion(account_.OpenAccount.Panels_Seq,
                                                     firmware.c_str());
        account_.OpenPanel = handlers.panels.Records.front();
        // For the caption only: PanelVersion when it has text, otherwise FirmwareDisplay. The
        // configuration rows and the module tag go by Firmware.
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
        // Passes on the original error. A second one from the clean-up was swallowed above, so it
        // cannot hide the cause.
        throw;
    }
    // Already ended by LoadPanelGUI when a plug-in was bound; this covers its early return without
    // a tag. Resetting an empty pointer does nothing.
    openReads_.reset();
    // Set only after every step has succeeded. MarkSaved then makes the data as opened the
    // baseline for AccountHasUnsavedChanges.
    account_.SessionState = kAccountOffline;
    account_.MarkSaved();
    window_.LogAction(kUserLine,
                      AccountAuditText(QStringLiteral("Opened account "), account_.OpenAccount));
    ShowPluginActions();
    window_.UpdateActions();
}

// The inner try handles only a conflict with another writer; the outer one also covers the
// repeated save, so an account deleted while the question was on screen still gets its message.
// Other errors go to the caller.
void AccountCommands::Save() {
    if (!window_.CheckPermission(kOpenClientsPermission)) {
        return;
    }
    // Code 1042 and name Depot give "1042 (Depot)", quotes included. Both values go in through one
    // arg call, so a %2 inside the code is not taken for a placeholder.
    const QString account =
        QStringLiteral("\"%1 (%2)\"")
            .arg(FieldQString(account_.OpenAccount.Code), FieldQString(account_.OpenAccount.Name));
    try {
        try {
            SaveOpenAccount(false);
        } catch (const AccountChangedError&) {
            // Nothing was written; the user chooses whose data the account keeps.
            if (window_.Show(
                    QStringLiteral(
                        "The client account %1 was changed elsewhere (by another instance of the "
                        "program) since it was opened here. Nothing has been saved yet.\n\nDo you "
                        "want to save the data of this window over those changes?\n\nYes: the "
                        "other changes are lost.\nNo: nothing is saved; close the account and "
                        "open it again to see the stored data (the changes made in this window are "
                        "then lost).")
                        .arg(account),
                    QStringLiteral("Warning"), MB_ICONWARNING | MB_YESNO) != IDYES) {
                return;
            }
            SaveOpenAccount(true);
        }
    } catch (const DatabaseReplacedError&) {
        window_.Show(
            QStringLiteral("The client database was restored from a backup (by another instance "
                           "of the program) after this window opened it, so the client account %1 "
                           "could not be saved; nothing was stored.\n\nThe database must be "
                           "reopened: close the program and start it again to work with the "
                           "restored database.")
                .arg(account),
            QStringLiteral("Error"), MB_ICONERROR);
    } catch (const AccountGoneError&) {
        // Another program on the same database deleted it: nothing was stored, and the window
        // keeps what the user made.
        window_.Show(
            QStringLiteral("The client account %1 was deleted elsewhere and could not be saved; "
                           "nothing was stored.\n\nIts data stays open in this window until it "
                           "is closed.")
                .arg(account),
            QStringLiteral("Error"), MB_ICONERROR);
    }
}

// Brings the plug-in's edits into the account's buffers, then hands everything to SaveAccount. If
// that throws, neither the audit lines nor MarkSaved are reached, so the account does not count as
// saved.
void AccountCommands::SaveOpenAccount(bool overwriteChanges) {
    window_.RunWhileBusy(true, [this, overwriteChanges] {
        const bool accessControl =
            window_.Plugin() != nullptr && HandsOutAccessBlock(*window_.Plugin());
        const bool remotes = window_.Plugin() != nullptr && HandsOutRemoteBlock(*window_.Plugin());
        if (window_.Plugin() != nullptr) {
            // The access-control pages first: the doors page stores its door records into the
            // image, which is taken after it, so that one save holds every edit.
            if (accessControl && !account_.DorvoData.empty()) {
                window_.Plugin()->GetCurrentDorvoData(account_.DorvoData.data());
            }
            if (!account_.PanelData.empty()) {
                window_.Plugin()->GetCurrentData(
                    account_.PanelData.data(),
                    int32_t(std::min<std::size_t>(account_.Locations.size(),
                                                  account_.PanelData.size())));
            }
            if (remotes && !account_.Skyra2Data.empty()) {
                window_.Plugin()->GetCurrentSkyra2Data(account_.Skyra2Data.data());
            }
        }
        // Only a copy is scrambled. OpenAccount is still used by the plug-in and the audit lines,
        // and scrambling it in place would scramble it a second time on the next save or on the
        // overwrite retry.
        Account stored = account_.OpenAccount;
        security::ScrambleAccount(stored);
        TableHandlers& handlers = window_.Session()->Handlers();
        AccountSaveInput input;
        input.storedAccount = &stored;
        input.locations = &account_.Locations;
        // A null pointer means the account holds no such buffer. That is separate from the two
        // flags below, which say whether the plug-in hands the block out: a loaded block can come
        // with a false flag.
        input.image = account_.PanelData.empty() ? nullptr : &account_.PanelData;
        input.accessBlock = account_.DorvoData.empty() ? nullptr : &account_.DorvoData;
        input.remoteBlock = account_.Skyra2Data.empty() ? nullptr : &account_.Skyra2Data;
        input.accessControl = accessControl;
        input.wirelessRemotes = remotes;
        input.stamp = &account_.StoredStamp;
        input.overwriteChanges = overwriteChanges;
        AccountSaveHandlers targets{window_.Session()->Connection(), &handlers.accounts,
                                    &handlers.accountConfig,         &handlers.dorvoDoors,
                                    &handlers.dorvoLevels,           &handlers.dorvoCards};
        // SaveAccount runs once, before the first line is logged, and returns the parts it saved.
        // Each part's numeric value picks its text, so value 1 logs the door line; a new part
        // needs its text at the matching position.
        for (SavedPart part : SaveAccount(input, targets)) {
            static constexpr const char* kLines[] = {
                "Saved panel config for ", "Saved dOrvo Door config for ",
                "Saved dOrvo card config for ", "Saved Sky ra 2 bi-directional remote config for "};
            window_.LogAction(kUserLine, AccountAuditText(QLatin1String(kLines[int(part)]),
                                                          account_.OpenAccount));
        }
        account_.MarkSaved();
    });
}

// The user sees at most one question. With an account open the discard question takes the place of
// the log-off one, and an offline account without changes is logged off without any.
void AccountCommands::LogOff() {
    if (account_.SessionState == kNoAccount) {
        if (window_.Show(QLatin1String(kLogOffQuestion), QStringLiteral("Warning"),
                         MB_ICONWARNING | MB_YESNO) != IDYES) {
            return;
        }
    } else if (!ConfirmDiscardAccount()) {
        return;
    }
    CloseClientAccount();
    // Three failed attempts or Cancel end the program (LoginUser terminates it).
    window_.LoginUser();
}

}  // namespace corvane::app
