// The GUI manager of a plug-in: IMainForm over the model's main window (IPluginMainWindow). It owns
// the partial-transfer check-box registry, the connect-status window's use and the time-left
// estimate of a transfer.
//
// Threads: every operation runs on the GUI thread except ReportProgress and ReportBlockStart,
// which the transfer worker calls: they use only the estimator (which the GUI thread leaves alone
// while a worker runs), the atomic cancel flag and the progress maximum, and hand what the
// widgets show to the GUI thread through queued calls. A connect runs the library's ConnectPanel on
// a worker while the GUI thread keeps processing events; Cancel aborts it cooperatively.
#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <functional>

#include "common/platform/clock.h"
#include "plugin/core/adaptors/imainform.h"
#include "plugin/core/adaptors/timeremaining.h"
#include "plugin/core/checkboxselector.h"
#include "plugin/core/panelstatusrecord.h"
#include "plugin/core/protocollayer.h"
#include "plugin/core/windows/formconnectstatus.h"
#include "plugin/core/windows/ipluginmainwindow.h"

namespace FormAdaptors {

class FormAdaptor final : public IMainForm {
public:
    // Nothing is owned but the registry; `abortConnect` cancels a pending library connect from
    // any thread (may be empty). Applies the page rights, opens the first available page and
    // registers the window's "chkUpdate...Tab" boxes, and those of each page built later; the
    // boxes of a page not built yet count as unticked until SetAllPartialChecked ticks them.
    FormAdaptor(corvane::plugin::IPluginMainWindow* form, QCoreApplication* application,
                QORWrapper::IProtocolLayer* protocol, std::function<void()> abortConnect,
                corvane::platform::Clock& clock);
    ~FormAdaptor() override;

    bool IsCancelled() const override;
    uint8_t* GetImage() override;
    uint8_t* GetDorvoBlock() override;
    uint8_t* GetSkyra2Block() override;
    int32_t GetImageLength() const override;
    void SetCancelled(bool cancelled) override;
    void SetConnectStatusText(const char* text) override;
    void StartTimer() override;
    void StoreAllPages() override;
    void LoadAllPages() override;
    void StoreDorvoPages() override;
    void LoadDorvoPages() override;
    void Show() override;
    void SetSize(int32_t width, int32_t height) override;
    int32_t SetPanelDateTime(const PanelDateTime* clock) override;
    bool ReportProgress(const char* text, int32_t position) override;
    void ShowTransferStatus(const char* caption, int32_t first, int32_t last, bool showCancel,
                            bool showTimeLeft) override;
    void CopyImageOut(uint8_t* buffer, int32_t length) override;
    void CopyDorvoBlockOut(uint8_t* buffer) override;
    void CopySkyra2BlockOut(uint8_t* buffer) override;
    void EndTransfer() override;
    void ReportConnectProgress(const char* text) override;
    int32_t Disconnect() override;
    void HideConnectStatus() override;
    int32_t ConnectedToPanel(bool extended) override;
    int32_t ConnectPanel(PanelConnectionParams* params, ConnectProgressCallback callback) override;
    bool IsNuboExtended(PanelConnectionParams* params) override;
    bool DisplayPanelStatus() override;
    QCoreApplication* GetApplication() const override { return application_; }
    void SetAllPartialChecked(bool checked) override;
    void RegisterTabCheckBoxes() override;
    void UnregisterTabCheckBox(const QString& key) override;
    bool IsChecked(QStringView key) const override;
    int32_t CountChecked() const override;
    bool AllChecked() const override;
    void SetProgressRange(int32_t maximum, int32_t first) override;
    void ReportBlockStart(const char* caption, int32_t first, int32_t last) override;

    corvane::plugin::TfrmConnectStatus* ConnectStatus() const { return connectStatus_; }
    const corvane::plugin::LinkFlags& Links() const { return links_; }

private:
    void OpenFirstPage();
    void RegisterBoxesOf(QObject* component);
    void ShowConnectStatus(const QString& label, const QString& caption);
    void CloseConnectStatus();
    template <typename Body>
    void GuardedPageMove(Body&& body, bool reloadOnRangeError, bool dorvoGroup);

    corvane::plugin::TransferEstimator estimator_;
    corvane::plugin::LinkFlags links_;
    bool showTimeLeft_ = false;
    // The window goes with the host's panel; form_ is used only while window_ lives.
    corvane::plugin::IPluginMainWindow* form_;
    QPointer<QWidget> window_;
    QCoreApplication* application_;
    QORWrapper::IProtocolLayer* protocol_;
    corvane::plugin::CheckBoxSelector checkBoxes_;
    std::function<void()> abortConnect_;
    corvane::platform::Clock& clock_;
    corvane::platform::Clock::TimePoint startTime_{};
    // A connection opened: the status window reads over the protocol layer from then on.
    bool statusLayerSet_ = false;
    std::atomic<bool> cancelled_{false};
    std::atomic<int32_t> progressMaximum_{0};
    QPointer<corvane::plugin::TfrmConnectStatus> connectStatus_;
    // Context of the adaptor's signal connections: they end with the adaptor.
    QObject connections_;
};

}  // namespace FormAdaptors
