// What a model's panel-status window is made of, as data: its frame, its name and caption, and
// the zone grid generated from one row of cells per zone. The window class is one for every
// model; each model hands it its design and drives its own status controller.
#pragma once

#include <QString>
#include <Qt>
#include <cstdint>
#include <span>

#include "plugin/core/forms/controltable.h"
#include "plugin/core/forms/repeatedrows.h"

namespace corvane::plugin {

enum class PanelStatusFrame {
    // A top-level window of its own: Escape does nothing, its own Close button closes it.
    Window,
    // A modeless dialog: Escape hides it, as its OK button does.
    Dialog,
};

// The controls of one zone row, "%1" standing for the zone; "" where the model shows none.
struct StatusZoneControls {
    const char* bypassed = "";
    const char* violated = "";
    const char* tampered = "";
    const char* bypassButton = "";
};

// The ticks of the panel's arm state; "" where the model shows none.
struct StatusArmTicks {
    const char* disarmed = "";
    const char* stayArmed = "";
    const char* awayArmed = "";
};

struct PanelStatusDesign {
    const char* objectName;
    const char* title;
    PanelStatusFrame frame;
    // Hints beyond the frame's own (a fixed size, the title bar's buttons).
    Qt::WindowFlags hints;
    // The zone grid: the rows before, one row per zone, the rows after, built into one container.
    std::span<const forms::ControlDecl> zoneHead;
    forms::RepeatedRows zoneRows;
    std::span<const forms::ControlDecl> zoneTail = {};
    // What the window shows through ShowZone and ShowArmState; a model that draws its zones
    // itself names none.
    StatusZoneControls zoneControls = {};
    StatusArmTicks armTicks = {};
    // The bypass button's caption while its zone is bypassed, and otherwise.
    const char* unbypassCaption = "Un-Bypass";
    const char* bypassCaption = "Bypass";
    // Whether a closed window stays busy, every command disabled, until it is shown again.
    bool holdWhenClosed = false;
};

}  // namespace corvane::plugin
