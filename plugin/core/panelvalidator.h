// Decides whether a connected panel is the model and firmware the plug-in (and so the open
// account) is for, from the identity record the protocol library's GetPanelID fills. One per
// plug-in module: the plug-in's initialisation fills it and CloseGUI releases it.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "abi/protocol.h"
#include "common/platform/clock.h"
#include "plugin/core/codeorder.h"
#include "plugin/core/protocollayer.h"

namespace corvane::plugin {

// A panel model and the two identity numbers its panels report.
struct PanelTypeEntry {
    std::string type;
    std::string firstIdentity;
    std::string secondIdentity;
};

class PanelValidator {
public:
    // Opens the link for Scan on the connect thread and answers the library's connect code.
    using ConnectRoutine =
        std::function<int32_t(QORWrapper::IProtocolLayer&, const PanelConnectionParams*)>;

    // The module's validator, created on first use; Release deletes it (the next Instance makes
    // a fresh one). GUI thread only.
    static PanelValidator& Instance();
    static void Release();

    void SetPanelVersion(std::string_view version);
    // The first entry added becomes current; a type already present keeps its first entry.
    void AddPanelType(const PanelTypeEntry& entry);
    // Makes the type's entry current when it is present; always takes the compare length.
    void SelectPanelType(std::string_view type, int32_t compareLength);

    const PanelTypeEntry& Current() const { return current_; }

    // True when the identity number is one of the current entry's and the first compare-length
    // characters of the firmware version agree with the plug-in's. False with the message and
    // caption to show otherwise (message and caption untouched on true).
    bool Validate(const PanelIdentity* identity, QString& message, QString& caption) const;

    // Probes a panel: connects on a worker thread through `connect` (keeping the calling thread's
    // events flowing, 50 ms between checks), authenticates with code B (download) first and code
    // A (installer) second in the model's order (the caller's texts stay as they are; the
    // Authenticate export sends them in the same order) and compares the identity
    // with the current entry's first identity number and the first three version characters.
    // Answers 0 when the panel matches or its identity could not be read (the link is then taken
    // down), -1 for another model or version (link left open), the authentication code when it
    // is not 0 (link left open), and PANEL_AUTH_NO_REPLY without authenticating when the connect
    // failed. An exception of the connect routine passes out after the thread has ended.
    int32_t Scan(const PanelConnectionParams* params, const char* codeA, const char* codeB,
                 CodeOrder order, QORWrapper::IProtocolLayer& protocol,
                 const ConnectRoutine& connect);

    // The clock of Scan's pauses; the system clock unless a test sets another.
    void SetClock(platform::Clock& clock) { clock_ = &clock; }

private:
    PanelValidator();

    PanelTypeEntry current_;
    std::string version_;
    std::map<std::string, PanelTypeEntry> types_;
    int32_t compareLength_ = 3;
    platform::Clock* clock_;
};

}  // namespace corvane::plugin
