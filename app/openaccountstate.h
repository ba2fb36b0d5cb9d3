// The main window's open client account as one value: the state word, the account and panel
// rows, the three byte buffers and the locations they were read from, the page keys and the
// record handed to the plug-in, and the link to the panel while one is up. The main window owns
// the only instance and passes it by reference to the windows that need the open account.
//
// Rules that guard it:
// - The plug-in keeps pointers into this value (the buffers, the account row, the page keys and
//   the panel name) from the moment InitRecord is handed over until the account closes. So the
//   value is never copied or moved, and while a plug-in is bound (`PluginBound()`) the buffers
//   are written in place only: no assign, resize or Set...Data.
// - While connected (`IsConnected()`) the account's identity stays: its Seq, its panel model and
//   its firmware choose the plug-in and the link. An edit that changes them needs the account to
//   be closed first (`EditNeedsClose`); text fields may change at any time.
// - Handlers: the account, panel-config, card, door and level handlers of the main window's
//   TableHandlers are the open account's: the plug-in and the save work on their rows. Any other
//   window (wizard, client list, templates, users, exchange files) makes its own handlers on the
//   session's connection and never selects or inserts through those shared ones.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "abi/guiplugin.h"
#include "abi/protocol.h"
#include "abi/records.h"
#include "app/accountstamp.h"
#include "app/actionrules.h"

namespace corvane::app {

class OpenAccountState {
public:
    OpenAccountState() = default;
    OpenAccountState(const OpenAccountState&) = delete;
    OpenAccountState& operator=(const OpenAccountState&) = delete;

    // kNoAccount, kAccountOffline or kConnected: what every command is shown and enabled from.
    int32_t SessionState = kNoAccount;
    // The account row in plain text (protected fields unscrambled) and its panel model's row.
    Account OpenAccount{};
    Panel OpenPanel{};
    // The panel image, one byte per address and a spare zero behind; PanelDataLength counts it.
    std::vector<uint8_t> PanelData;
    int32_t PanelDataLength = 0;
    // The access-control and wireless-remote blocks, each with a spare zero behind.
    std::vector<uint8_t> DorvoData;
    std::vector<uint8_t> Skyra2Data;
    // The account's locations as opened, one per address in address order; the save writes them.
    std::vector<AccountConfig> Locations;
    // The granted panel page keys handed to the plug-in, and pointers to them.
    std::vector<std::u16string> PageKeys;
    std::vector<const char16_t*> PageKeyPointers;
    std::u16string PanelName;
    // What the plug-in was given when it was bound.
    GUIInitRecord InitRecord{};

    // The three buffers as the account was last opened or saved: what the database holds.
    std::vector<uint8_t> SavedPanelData;
    std::vector<uint8_t> SavedDorvoData;
    std::vector<uint8_t> SavedSkyra2Data;
    // The account's stored rows as the open read them or the last save wrote them: a save finds
    // by it what another instance stored meanwhile.
    AccountStamp StoredStamp;

    // The link to the panel; all of it is reset by every disconnection.
    bool PanelConnected = false;
    // The extended-cloud answer of the current connection.
    bool NuboExtended = false;
    // The link kind of the current connection; "" while none.
    QString ConnectionType;
    // The panel's identity as the last identification read it.
    PanelIdentity Identity{};
    // The protocol library's keep-alive record of the current connection.
    KeepAliveHandle* KeepAlive = nullptr;
    // True while the current connection is the firmware upgrade's bare direct link.
    bool DirectOnlyConnection = false;

    bool IsOpen() const { return SessionState != kNoAccount; }
    bool IsConnected() const { return SessionState == kConnected && PanelConnected; }
    // True when `accountSeq` is the account that is open.
    bool Holds(int64_t accountSeq) const { return IsOpen() && OpenAccount.Seq == accountSeq; }
    // True while a plug-in holds pointers into the buffers.
    bool PluginBound() const;
    // True when writing `edited` over the open account would change its Seq, panel model or
    // firmware, so the account must be closed before the row is written.
    bool EditNeedsClose(const Account& edited) const;

    // How many bytes of the plug-in's image a copy into PanelData takes: the image's length,
    // never more than the buffer holds.
    int32_t ImageCopyLength() const;
    // Replace a buffer by a copy of `source` with one zero byte behind it: the image `length`
    // bytes (the caller sets PanelDataLength), the blocks their fixed lengths.
    void SetPanelData(const uint8_t* source, int32_t length);
    void SetDorvoData(const uint8_t* source);
    void SetSkyraData(const uint8_t* source);

    // The buffers now are what the database holds.
    void MarkSaved();
    // True when the given copies of the plug-in's buffers (empty: not asked) differ from what the
    // database holds, over the part each copy covers.
    bool DiffersFromSaved(const std::vector<uint8_t>& panel, const std::vector<uint8_t>& dorvo,
                          const std::vector<uint8_t>& skyra2) const;

    // The link is authenticated: state word 2.
    void MarkConnected();
    // Forgets the link: state word 1, the connection's fields back to none.
    void MarkDisconnected();
    // Back to no account: buffers freed and unhooked from the init record, state word 0. The
    // caller has disconnected and shut the plug-in down first.
    void Clear();
};

}  // namespace corvane::app
