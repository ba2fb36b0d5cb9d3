// The plug-in's GUI manager as the exports and the transfer workers see it: the main window, its
// pages and status panel, the connect-status and panel-status windows, the partial-transfer check
// boxes and the time-left estimate of a transfer. The operations keep the plug-in family's fixed
// slot order, so every plug-in's adaptor can stand behind the same exports.
//
// Every operation runs on the GUI thread, except ReportProgress and ReportBlockStart, which the
// transfer worker calls; they never touch a widget and never wait for the GUI thread.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>

#include "abi/protocol.h"
#include "plugin/core/partialselection.h"

namespace FormAdaptors {

class IMainForm : public corvane::plugin::IPartialSelection {
public:
    // The main window's cancel flag (its Cancel button).
    virtual bool IsCancelled() const = 0;
    virtual uint8_t* GetImage() = 0;
    virtual uint8_t* GetDorvoBlock() = 0;
    virtual uint8_t* GetSkyra2Block() = 0;
    virtual int32_t GetImageLength() const = 0;
    virtual void SetCancelled(bool cancelled) = 0;
    virtual void SetConnectStatusText(const char* text) = 0;
    // The transfer's start time := now.
    virtual void StartTimer() = 0;
    virtual void StoreAllPages() = 0;
    virtual void LoadAllPages() = 0;
    virtual void StoreDorvoPages() = 0;
    virtual void LoadDorvoPages() = 0;
    virtual void Show() = 0;
    virtual void SetSize(int32_t width, int32_t height) = 0;
    virtual int32_t SetPanelDateTime(const PanelDateTime* clock) = 0;
    // Any thread: updates the estimate, has the GUI thread show text and position, and answers
    // whether the user cancelled.
    virtual bool ReportProgress(const char* text, int32_t position) = 0;
    virtual void ShowTransferStatus(const char* caption, int32_t first, int32_t last,
                                    bool showCancel, bool showTimeLeft) = 0;
    virtual void CopyImageOut(uint8_t* buffer, int32_t length) = 0;
    virtual void CopyDorvoBlockOut(uint8_t* buffer) = 0;
    virtual void CopySkyra2BlockOut(uint8_t* buffer) = 0;
    virtual void EndTransfer() = 0;
    virtual void ReportConnectProgress(const char* text) = 0;
    virtual int32_t Disconnect() = 0;
    virtual void HideConnectStatus() = 0;
    virtual int32_t ConnectedToPanel(bool extended) = 0;
    // The library's connect code, or -1 when the user cancelled.
    virtual int32_t ConnectPanel(PanelConnectionParams* params,
                                 ConnectProgressCallback callback) = 0;
    virtual bool IsNuboExtended(PanelConnectionParams* params) = 0;
    virtual bool DisplayPanelStatus() = 0;
    virtual QCoreApplication* GetApplication() const = 0;
    virtual void SetAllPartialChecked(bool checked) = 0;
    virtual void RegisterTabCheckBoxes() = 0;
    virtual void UnregisterTabCheckBox(const QString& key) = 0;
    // IsChecked, CountChecked and AllChecked come from IPartialSelection.
    ~IMainForm() override = default;
    virtual void SetProgressRange(int32_t maximum, int32_t first) = 0;
    // The transfer worker, as it starts each block after the first: restarts the estimate at the
    // block's first unit and has the GUI thread show the caption and the block's range.
    virtual void ReportBlockStart(const char* caption, int32_t first, int32_t last) = 0;
};

}  // namespace FormAdaptors
