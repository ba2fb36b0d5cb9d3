// The live status window of an M360: the partition's arm state and, for its eight zones,
// bypassed, violated and tampered, with the commands that disarm, stay-arm or away-arm the panel,
// bypass or un-bypass one zone or all of them, restore the state first shown and show the panel's
// version. Every exchange blocks the GUI thread, which keeps processing events around the status
// texts; the busy flag makes a click during a running command do nothing. GUI thread only.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <vector>

#include "plugin/core/panelstatusrecord.h"
#include "plugin/core/windows/panelstatuswindow.h"
#include "plugin/m360/m360statuscommands.h"

namespace corvane::plugin::m360 {

class TfrmPanelStatusM360 : public PanelStatusWindow {
    Q_OBJECT
public:
    // A top-level window owned by `owner`, created hidden.
    explicit TfrmPanelStatusM360(QWidget* owner);

    void SetProtocol(QORWrapper::IProtocolLayer* protocol) override {
        commands_.SetProtocol(protocol);
    }
    // Reads the status and, when both reads answer, displays the window over it.
    bool ReadAndShow() override { return ReadAndDisplay(commands_.Protocol()); }

    // Copies the record and redraws the ticks and the bypass captions.
    void ShowStatus(const PanelStatusRecord* record);
    void SetStatusButtonsEnabled(bool enabled);
    // Read into the window's record and redraw.
    void ReadPanelStatus() { commands_.ReadPanelStatus(); }
    void ReadZoneStatus() { commands_.ReadZoneStatus(); }

    const PanelStatusRecord& CurrentStatus() const { return commands_.Current(); }

    void btnStayArmAllClick() { ArmClick(ArmCommand::StayArm); }
    void btnAwayArmAllClick() { ArmClick(ArmCommand::AwayArm); }
    // `sender` is one of btnByp1 .. btnByp8; its Tag is the zone.
    void ZoneBypassChange(QPushButton* sender);
    void BypassZoneClick(int32_t zone) override;
    void btnGetPanelVersionClick();

protected:
    void ShowBusy(bool busy) override { SetStatusButtonsEnabled(!busy); }
    // Shows the record, keeps it as the state Restore Panel returns to, and makes the window idle
    // with its buttons enabled.
    void ShowOpened(const PanelStatusRecord* record) override;

private:
    void BuildForm();
    // Runs an exchange under the busy guard with the hourglass up.
    template <typename Body>
    void Exchange(Body&& body);
    void ShowStep(StatusStep step);
    void ArmClick(ArmCommand command);

    M360StatusCommands commands_;

    // The buttons of the command rows, all but the bypass buttons.
    std::vector<QPushButton*> commandButtons_;
    QLabel* lblStatus_ = nullptr;
    QLabel* lblGetStatusText_ = nullptr;
    QLabel* lblReadyText_ = nullptr;
    QLabel* lblSetStatusText_ = nullptr;
};

}  // namespace corvane::plugin::m360
