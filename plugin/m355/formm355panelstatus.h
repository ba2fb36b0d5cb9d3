// The M355's panel-status window: the bypass state of the 8 zones and the arm state, with bypass
// per zone and for all zones, disarm, stay and away arm, restore, refresh and the panel version.
// Made hidden by the plug-in's start-up with the protocol layer; shown modeless by
// DisplayPanelStatus, and re-read whenever it is shown; "OK" hides it. GUI thread; each library
// call blocks, the multi-step commands with the window disabled.
#pragma once

#include <QCheckBox>
#include <QPushButton>

#include "plugin/core/windows/panelstatuswindow.h"
#include "plugin/m355/m355statuscommands.h"

namespace corvane::plugin::m355 {

class TfrmPanelStatus : public PanelStatusWindow {
    Q_OBJECT
public:
    TfrmPanelStatus(QWidget* owner, QORWrapper::IProtocolLayer* protocol);

    void SetProtocol(QORWrapper::IProtocolLayer* protocol) override {
        commands_.SetProtocol(protocol);
    }
    // Reads the status; when both parts arrive shows the window with it and keeps it as the
    // state "Restore Panel" goes back to. False, the window left hidden, when a read failed.
    bool ReadAndShow() override;

    // Shows a record, which becomes the current one.
    void ShowPanelStatus(const PanelStatusM355& status);
    void SetOpeningStatus(const PanelStatusM355& status) { commands_.SetOpening(status); }

    void BypassZoneClick(int32_t zone) override;
    void btnBypAllClick();
    void btnUnBypAllClick();
    void btnDisarmClick();
    void btnStayArmClick();
    void btnAwayArmClick();
    void btnRestorePanelClick();
    void btnRefreshStatusClick();
    void btnGetPanelVersionClick();

    const M355StatusCommands& Commands() const { return commands_; }

protected:
    void showEvent(QShowEvent* event) override;
    // The whole window is disabled while a command runs.
    void ShowBusy(bool busy) override { setEnabled(!busy); }

private:
    // Window disabled, the command, the record it answers shown, window enabled (also when an
    // error passes).
    template <typename Command>
    void Busy(Command&& command);

    M355StatusCommands commands_;
};

}  // namespace corvane::plugin::m355
