// The M350's panel-status window: the 8 zones' bypassed, tampered and violated state, the arm
// state and the two trouble flags, with bypass, arm, disarm, restore, refresh and panel-version
// commands. Created hidden with the main window; shown modeless by DisplayPanelStatus; "OK"
// hides it. GUI thread; each protocol call blocks with the buttons disabled.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <vector>

#include "plugin/core/windows/panelstatuswindow.h"
#include "plugin/m350/m350statuscommands.h"

namespace corvane::plugin::m350 {

class TfrmPanelStatus : public PanelStatusWindow {
    Q_OBJECT
public:
    explicit TfrmPanelStatus(QWidget* owner);

    void SetProtocol(QORWrapper::IProtocolLayer* protocol) override {
        commands_.SetProtocol(protocol);
    }
    // Reads both status records; when both arrive shows the window with them and remembers them
    // as the state "Restore Panel" goes back to.
    bool ReadAndShow() override;

    void ShowStatus(const M350StatusRecord& record);
    void RememberRestoreState(const M350StatusRecord& record) {
        commands_.RememberRestoreState(record);
    }
    // Reads and shows the current state; a failed read keeps the last state shown and says so.
    void RefreshStatus();
    // The wait cursor and every button disabled, or back.
    void SetBusy(bool busy);
    void SendPanelStatus() { commands_.Send(); }

    void BypassZoneClick(int32_t zone) override;
    void btnBypAllClick();
    void btnUnBypAllClick();
    void btnDisarmClick();
    void btnAwayArmClick();
    void btnRestorePanelClick();
    void btnRefreshStatusClick();
    void btnGetPanelVersionClick();

    const M350StatusRecord& Record() const { return commands_.Record(); }

protected:
    void ShowBusy(bool busy) override { SetBusy(busy); }

private:
    // Busy, the command, what its refresh read shown, idle (also when an error passes); nothing
    // without a connection.
    template <typename Command>
    void Run(Command&& command);
    void ShowRefresh(bool read);
    void ShowAllBypassed(bool bypassed);

    M350StatusCommands commands_;

    // The window's command buttons, all but the bypass buttons.
    std::vector<QPushButton*> commandButtons_;
    QCheckBox* chkACFail_;
    QCheckBox* chkLowBattery_;
    QLabel* lblReadFailed_;
};

}  // namespace corvane::plugin::m350
