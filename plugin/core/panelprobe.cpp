/*
 * Runs one complete panel session: connect on a worker, pause, authenticate, optionally run the
 * caller's follow-up, disconnect. The future carries the connect answer back to the calling
 * thread, which polls it between event rounds and makes the later protocol calls itself.
 */
#include "plugin/core/panelprobe.h"

#include <QCoreApplication>
#include <chrono>
#include <future>
#include <thread>

namespace corvane::plugin {

namespace {

constexpr platform::Milliseconds kConnectPoll{50};
constexpr platform::Milliseconds kAfterConnect{500};

// Without a Qt application object there is no event queue to serve, so the probe then just waits.
void ProcessEvents() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents();
    }
}

}  // namespace

int32_t ProbePanel(const PanelConnectionParams& params, const char* codeA, const char* codeB,
                   QORWrapper::IProtocolLayer& protocol, platform::Clock& clock,
                   const ProbeRequest& request) {
    if ((params.directLink != 0) != request.directLink) {
        return -1;
    }
    ProcessEvents();
    // The lambda holds references to this call's arguments, so the thread must be joined before
    // they go out of scope.
    std::packaged_task<int32_t()> task([&] { return protocol.ConnectPanel(&params); });
    std::future<int32_t> connected = task.get_future();
    std::thread worker(std::move(task));
    while (connected.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        ProcessEvents();
        clock.Pause(kConnectPoll);
    }
    worker.join();
    clock.Pause(kAfterConnect);
    // Authenticating over a link that did not open would only time out.
    if (connected.get() != PANEL_CONNECT_OK) {
        return PANEL_AUTH_NO_REPLY;
    }

    const LoginCodes codes = CodesForLogin(request.codeOrder, codeB, codeA);
    KeepAliveHandle* keepAlive = nullptr;
    int32_t result =
        protocol.Authenticate(codes.download.c_str(), codes.installer.c_str(), &keepAlive);
    ProcessEvents();
    if (result == PANEL_AUTH_ACCEPTED && request.whenAccepted) {
        // Closes the link before an exception from the follow-up passes on, as the normal
        // disconnect below is then skipped.
        try {
            result = request.whenAccepted();
        } catch (...) {
            protocol.DisconnectPanel(1);
            throw;
        }
    }
    // The probe opened the link, so it closes it, also after a refusal.
    protocol.DisconnectPanel(1);
    return result;
}

}  // namespace corvane::plugin
