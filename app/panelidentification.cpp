#include "app/panelidentification.h"

#include <algorithm>
#include <cstring>

#include "common/gui/messageboxflags.h"

namespace corvane::app {
namespace {

constexpr platform::Milliseconds kModulePause{1000};
constexpr int32_t kDirectBaud = 19200;
constexpr int32_t kModemBaud = 1200;
// The version text of the identity record: at most this many characters from its offset.
constexpr std::size_t kVersionLength = 7;

// NUL-terminated text from `offset`, at most `limit` characters, never past the record.
std::string IdentityText(const PanelIdentity& identity, std::size_t offset, std::size_t limit) {
    const std::size_t room = std::min(limit, sizeof identity.text - offset);
    return std::string(identity.text + offset, strnlen(identity.text + offset, room));
}

void CopyCode(char (&field)[35], const QString& code) {
    const QByteArray bytes = code.toLatin1().left(int(sizeof field) - 1);
    std::memset(field, 0, sizeof field);
    std::memcpy(field, bytes.constData(), std::size_t(bytes.size()));
}

void PauseUnlessDirect(const PanelIdentificationRequest& request,
                       const IdentificationServices& services) {
    if (request.params.directLink == 0 && services.clock != nullptr) {
        services.clock->Pause(kModulePause);
    }
}

// Runs `work` where the plug-in's widgets live: on the GUI thread when the services carry it
// there. Nothing it throws passes on.
void OnGuiThread(const IdentificationServices& services, const std::function<void()>& work) {
    try {
        if (services.runOnGuiThread) {
            services.runOnGuiThread(work);
        } else {
            work();
        }
    } catch (...) {
    }
}

// Closing a plug-in's windows and letting its module go (which closes them too) both destroy
// widgets that the GUI thread built.
void CloseWindows(GUIWrapper::IGUILayer& proxy, const IdentificationServices& services) {
    OnGuiThread(services, [&proxy] { proxy.CloseGUI(); });
}

void Release(std::unique_ptr<GUIWrapper::IGUILayer>& proxy,
             const IdentificationServices& services) {
    if (proxy == nullptr) {
        return;
    }
    CloseWindows(*proxy, services);
    OnGuiThread(services, [&proxy] { proxy.reset(); });
}

}  // namespace

std::vector<std::string> DefaultIdentificationCandidates() {
    return {"V90108", "M350104"};
}

bool PrepareIdentification(const IdentificationLink& link, PanelIdentificationRequest& request) {
    const bool nubo = link.kind == QLatin1String("NUBO Connection");
    const bool direct = nubo || link.kind == QLatin1String("Direct Connection");
    if (!direct && link.telephone.isEmpty()) {
        return false;
    }
    // A device path is used whole: nothing is prefixed and nothing cut.
    request.port = link.port.toStdString();
    request.params = PanelConnectionParams{};
    request.params.directLink = direct ? 1 : 0;
    request.params.slowLink = nubo ? 1 : 0;
    request.params.port = request.port.c_str();
    request.params.baudRate = direct ? kDirectBaud : kModemBaud;
    const QByteArray telephone =
        link.telephone.toLatin1().left(int(sizeof request.params.telephone) - 1);
    std::memcpy(request.params.telephone, telephone.constData(), std::size_t(telephone.size()));
    request.params.telephoneLength = int32_t(telephone.size());
    request.params.doubleDialRings = link.doubleDialRings;
    CopyCode(request.installerCode, link.installerCode);
    CopyCode(request.downloadCode, link.downloadCode);
    return true;
}

std::string ModelForHardware(const std::string& hardware) {
    if (hardware == "2000" || hardware == "4000") {
        return "V40";
    }
    if (hardware == "1000" || hardware == "3000") {
        return "V90";
    }
    if (hardware == "5000") {
        return "V20s";
    }
    return {};
}

std::string ListedFirmwareText(const std::string& version) {
    std::string listed = version;
    if (listed.size() >= 4 && listed[0] == '2') {
        listed[3] = 'x';
    }
    return listed;
}

int32_t IdentifyPanelThread(PanelIdentificationRequest& request,
                            const IdentificationServices& services) {
    if (services.candidates.empty() || !services.createPlugin) {
        return 1;
    }
    std::unique_ptr<GUIWrapper::IGUILayer> scanner;
    try {
        scanner = services.createPlugin(services.candidates.front());
        // The codes as the account will hold them: the plug-in sends them to its panel as it
        // does when an open account connects.
        const int32_t result =
            scanner->ScanForPanel(&request.params, request.installerCode, request.downloadCode);
        if (result == PANEL_AUTH_NO_REPLY) {
            scanner->DirectDisconnect();
            Release(scanner, services);
            if (services.showMessage) {
                services.showMessage(QStringLiteral("Communication Error"), QStringLiteral("Error"),
                                     MB_ICONWARNING);
            }
            return 1;
        }
        if (result <= 0) {
            PanelIdentity identity{};
            scanner->GetPanelID(&identity);
            const std::string hardware = IdentityText(identity, 0, PANEL_IDENTITY_VERSION_OFFSET);
            const std::string version =
                IdentityText(identity, PANEL_IDENTITY_VERSION_OFFSET, kVersionLength);
            request.modelText = ModelForHardware(hardware);
            request.firmwareText = ListedFirmwareText(version);
            request.hardwareText = hardware;
            request.identified = true;
            scanner->DirectDisconnect();
        } else {
            scanner->DirectDisconnect();
            // Each candidate once more, only to take its link down.
            for (const std::string& tag : services.candidates) {
                std::unique_ptr<GUIWrapper::IGUILayer> other;
                try {
                    other = services.createPlugin(tag);
                    other->DirectDisconnect();
                    PauseUnlessDirect(request, services);
                } catch (...) {
                }
                Release(other, services);
            }
        }
    } catch (...) {
        Release(scanner, services);
        return 1;
    }
    if (scanner != nullptr) {
        CloseWindows(*scanner, services);
        PauseUnlessDirect(request, services);
        OnGuiThread(services, [&scanner] { scanner.reset(); });
    }
    return 0;
}

}  // namespace corvane::app
