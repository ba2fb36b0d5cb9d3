// Panel identification for the account wizard: on a worker thread, a V-family plug-in scans the
// panel over the chosen link with the typed codes and reads its identity, which names the panel
// type, firmware and hardware for the wizard's lists. The worker touches no widget: its one
// message goes through the `showMessage` service, and closing a plug-in's windows and letting
// its module go (which destroy the plug-in's widgets) through `runOnGuiThread`; both must carry
// the work to the GUI thread.
#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "abi/protocol.h"
#include "binding/guilayer.h"
#include "common/platform/clock.h"

namespace corvane::app {

inline constexpr char kIdentifyTelephoneText[] =
    "In order to connect to a panel via the modem, a telephone number for the panel must be "
    "supplied.";
inline constexpr char kIdentifyTelephoneCaption[] = "No telephone number supplied.";
inline constexpr char kIdentifyFailedText[] =
    "Corvane 2 was unable to identify the connected panel. Please ensure that the panel you are "
    "attempting to identify is supported by Corvane 2 and that it is properly connected. Also "
    "ensure that the Installer and Download codes are correct and that the appropriate "
    "connection configuration has been selected.";
inline constexpr char kIdentifyFailedCaption[] = "Panel could not be identified.";
inline constexpr char kIdentifyStatusText[] = "Attempting to Identify connected panel...";

// The modules tried, the first one scanning: a V-family build, then the M350 build.
std::vector<std::string> DefaultIdentificationCandidates();

// The link chosen in the connection dialog and the codes typed in the wizard.
struct IdentificationLink {
    QString kind;  // "KVR Modem", "Direct Connection" or "NUBO Connection"
    QString port;  // device path, used whole
    QString telephone;
    int32_t doubleDialRings = 0;
    QString installerCode;
    QString downloadCode;  // as the account holds it (reversed when backward compatible)
};

struct PanelIdentificationRequest {
    PanelConnectionParams params{};
    std::string port;  // what params.port points to
    std::string modelText;
    std::string firmwareText;
    std::string hardwareText;
    char installerCode[35]{};
    char downloadCode[35]{};
    std::atomic<bool> identified{false};
    std::atomic<bool> cancelled{false};
};

// Fills the request's connection record and codes from the link; false when a modem link has no
// telephone number (nothing is filled then).
bool PrepareIdentification(const IdentificationLink& link, PanelIdentificationRequest& request);

struct IdentificationServices {
    std::function<std::unique_ptr<GUIWrapper::IGUILayer>(const std::string& tag)> createPlugin;
    std::function<void(const QString& text, const QString& caption, uint32_t flags)> showMessage;
    // Runs the work on the GUI thread and waits for it; unset, the work runs on the worker.
    std::function<void(const std::function<void()>& work)> runOnGuiThread;
    platform::Clock* clock = nullptr;
    std::vector<std::string> candidates = DefaultIdentificationCandidates();
};

// The worker's body: scans through the first candidate and fills the request. Answers 1 after a
// communication error or when the scanning module could not be used, else 0. Never throws.
int32_t IdentifyPanelThread(PanelIdentificationRequest& request,
                            const IdentificationServices& services);

// The panel type of a reported hardware text ("1000" and "3000" V90, "2000" and "4000" V40,
// "5000" V20s); empty for any other.
std::string ModelForHardware(const std::string& hardware);
// The firmware text the wizard's list shows for a reported version: a 2.xx version with its
// fourth character replaced by the placeholder ("2.80" gives "2.8x"); others as read.
std::string ListedFirmwareText(const std::string& version);

}  // namespace corvane::app
