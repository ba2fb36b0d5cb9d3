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
};

}  // namespace corvane::plugin
