// The panel-status window every model shows: a frame built from the model's design, the busy
// guard that makes a click during a running command do nothing, the generated zone grid, the
// opening over a status read, the Close command, the panel-version dialog and the wait cursor. A
// model's window adds its controller and what its commands show; every command button it
// connects through ConnectStatusCommands shows an exception that leaves its handler in an error
// box. GUI thread only.
#pragma once

#include <QDialog>
#include <QScrollArea>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "abi/protocol.h"
#include "common/gui/hourglass.h"
#include "plugin/core/panelstatusrecord.h"
#include "plugin/core/protocollayer.h"
#include "plugin/core/windows/ipanelstatuswindow.h"
#include "plugin/core/windows/panelstatusdesign.h"
#include "plugin/core/windows/statusbusyguard.h"

class QCheckBox;
class QPushButton;

namespace corvane::plugin {

class PanelStatusWindow : public QDialog, public IPanelStatusWindow {
    Q_OBJECT
public:
    // An error box captioned "Error" with `text`, as the models' controllers report a failure.
    static void ShowErrorBox(const QString& text);
    // Sets `control`'s font bold.
    static void SetBold(QWidget* control);

    bool Busy() const { return busy_.Busy(); }
    // A click on zone `zone`'s bypass button, connected for a design that names the buttons.
    virtual void BypassZoneClick(int32_t /*zone*/) {}

    // Shows the window over `record`: centred on its first showing, then the model's own
    // showing of an opened record.
    void DisplayStatus(const PanelStatusRecord* record);
    // Closes the window unless a command runs.
    void btnPanelStatusCloseClick();

protected:
    // Hidden, named and captioned as the design says; `design` must outlive the window.
    PanelStatusWindow(QWidget* owner, const PanelStatusDesign& design);

    // Shows the busy state: true while a command runs, false when it is done.
    virtual void ShowBusy(bool busy) = 0;
    // What a model shows of the record it was opened over, once the window is visible.
    virtual void ShowOpened(const PanelStatusRecord* /*record*/) {}

    // Reads the panel's status through `protocol` (what does not come shows as not read) and,
    // when both reads answer, displays the window over it; false without a layer.
    bool ReadAndDisplay(QORWrapper::IProtocolLayer* protocol);
    // The panel-version dialog titled `title` over the identity `read` fills, under the busy
    // guard; nothing shows when the read fails.
    void ShowPanelVersion(const QString& title,
                          const std::function<bool(PanelIdentity& identity)>& read);
    // The wait cursor while `wait`; asking twice shows it once.
    void ShowWaitCursor(bool wait);

    // The design's zone grid, built into `container`.
    void BuildZoneGrid(QWidget* container) const;
    // A frameless grid of `columns` columns for the form builder to fill.
    static QWidget* NewGrid(QWidget* parent, int32_t columns);
    // A resizing scroll area for the zone grid.
    static QScrollArea* NewZoneScroll(QWidget* parent, const char* name);
    // A tick that shows a state and never takes a click.
    static void ShowOnly(QCheckBox* box);
    // Finds the zone rows' controls and the arm ticks the design names and connects the bypass
    // buttons; once the form is built.
    void TakeStatusControls();
    // Zone `zone`'s (1 to the design's count) bypassed tick and its button's caption, and its
    // violated and tampered ticks.
    void ShowZoneBypassed(int32_t zone, bool bypassed);
    void ShowZoneAlarms(int32_t zone, bool violated, bool tampered);
    void ShowArmState(bool disarmed, bool stayArmed, bool awayArmed);
    // The zone rows' bypass buttons, in zone order.
    const std::vector<QPushButton*>& BypassButtons() const { return bypassButtons_; }
    // Centres the window on the screen the first time it is shown.
    void PlaceOnce();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    StatusBusyGuard busy_;

private:
    struct ZoneRow {
        QCheckBox* bypassed;
        QCheckBox* violated;
        QCheckBox* tampered;
    };

    const PanelStatusDesign& design_;
    bool placed_ = false;
    // What the panel answered when the window was last opened; its spare bytes carry over.
    PanelStatusRecord opened_{};
    std::optional<gui::HourglassScope> waitCursor_;
    std::vector<ZoneRow> zoneRows_;
    std::vector<QPushButton*> bypassButtons_;
    QCheckBox* disarmed_ = nullptr;
    QCheckBox* stayArmed_ = nullptr;
    QCheckBox* awayArmed_ = nullptr;
};

}  // namespace corvane::plugin
