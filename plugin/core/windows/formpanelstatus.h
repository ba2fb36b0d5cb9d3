// The live panel-status window: the arm state of the 8 partitions and, for one set of 8 zones,
// bypass, violation and tamper, with the commands that arm, disarm, bypass and restore. Every
// exchange goes through the plug-in's protocol layer and blocks the GUI thread, which keeps
// processing events between the steps; the busy flag makes every handler return at once while an
// operation runs. GUI thread only.
//
// Handlers raise what the protocol layer raises after the window has refreshed itself and become
// idle again; the buttons' connections show such an exception in an error box.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <array>
#include <map>
#include <utility>

#include "plugin/core/panelstatusrecord.h"
#include "plugin/core/protocollayer.h"
#include "plugin/core/windows/panelstatuscommands.h"
#include "plugin/core/windows/panelstatusview.h"
#include "plugin/core/windows/panelstatuswindow.h"

namespace corvane::plugin {

// The models of the family, each its own name and caption over the same window.
enum class VelaStatusModel { V90, V40, V20 };

class TfrmPanelStatus : public PanelStatusWindow {
    Q_OBJECT
public:
    // A top-level window owned by `owner` (null: nobody), created hidden.
    explicit TfrmPanelStatus(QWidget* owner, VelaStatusModel model = VelaStatusModel::V90);
    ~TfrmPanelStatus() override;

    // Reads the status (what does not come shows as not read) and, when both reads answer,
    // displays the window over it.
    bool ReadAndShow() override { return ReadAndDisplay(commands_.Protocol()); }

    // Takes the record as the state Restore Panel returns to; clears the busy flag and enables
    // the buttons.
    virtual void SetInitialStatus(const PanelStatusRecord* record);
    // The layer is not owned; it stays set for later connections.
    void SetProtocol(QORWrapper::IProtocolLayer* protocol) override;
    // Copies the record into the current status (unless it is the current status) and redraws.
    virtual void ShowStatus(const PanelStatusRecord* record);
    // Reads partition and zone status into the current status and redraws.
    virtual void RefreshStatus();
    // Selects zones 1 to 8 and reads the status once more.
    virtual void ShowFirstZoneSet();

    // The build's firmware version as a number (2.8 for "2.80"); below 2.0 the violated and tamper
    // columns are hidden.
    void SetFirmwareVersion(double version) { firmwareVersion_ = version; }
    double FirmwareVersion() const { return firmwareVersion_; }

    const PanelStatusRecord& CurrentStatus() const { return commands_.Current(); }

    // Event handlers of the form; `sender` carries the Tag.
    void btnZoneSetClick(QPushButton* sender);
    void ZoneBypassChange(QPushButton* sender);
    void PartitionArmChange(QPushButton* sender);
    void btnDisarmAllClick();
    void btnAwayArmAllClick();
    void btnBypAllClick();
    void btnUnBypAllClick();
    void btnGetPanelVersionClick();

protected:
    void ShowBusy(bool busy) override { SetButtonsEnabled(!busy); }
    // In the order the window relies on: disabled, ShowStatus, SetInitialStatus (idle, buttons
    // enabled), ShowFirstZoneSet, enabled. Works again after the window's Close button.
    void ShowOpened(const PanelStatusRecord* record) override;

private:
    void BuildForm();
    // What the control tables do not say: bold headings, images, column stretches.
    void StyleForm();
    // The built controls the handlers use, and the buttons' connections.
    void TakeControls();
    void FormCreate();
    QString Text(const char* labelName) const;

    void SetButtonsEnabled(bool enabled);
    void SetStatusLine(const char* labelName);
    void ShowStep(StatusStep step);
    // The error box with Retry and Cancel; true for Retry.
    bool AskRetry(const RefusedStatusChange& refused);

    // Every handler but the bypass-all pair disables the buttons while it runs.
    PanelStatusCommands commands_;
    std::map<QString, QLabel*> messageLabels_;
    std::map<int32_t, std::pair<QColor, QLabel*>> armStates_;
    double firmwareVersion_ = 0.0;

    std::array<QLabel*, kStatusPartitions> partitionStatus_{};
    std::array<QPushButton*, kStatusPartitions> btnArm_{};
    std::array<QPushButton*, kZoneSets> btnZoneSet_{};
    std::array<QLabel*, kZonesPerSet> lblZone_{};
    std::array<QPushButton*, kZonesPerSet> btnByp_{};
    std::array<QCheckBox*, kZonesPerSet> chkZone_{};
    std::array<QCheckBox*, kZonesPerSet> chkZoneV_{};
    std::array<QCheckBox*, kZonesPerSet> chkZoneT_{};
    QLabel* headingViolated_ = nullptr;
    QLabel* headingTamper_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    std::vector<QPushButton*> buttons_;
    std::map<QString, QLabel*> texts_;
};

}  // namespace corvane::plugin
