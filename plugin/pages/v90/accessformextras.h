// The controls of the access-control forms that the control table has no kind for, as data of
// their own: item lists, check lists and a scrolled column of radio buttons. Each goes at the end
// of its container, a grid row of its own in a grid. GUI thread only.
#pragma once

#include <QWidget>
#include <cstdint>
#include <span>

namespace corvane::plugin::pages {

enum class AccessExtraKind {
    List,         // list box, filled by the page
    CheckList,    // list of check items text.arg(n), n = minimum .. maximum, unticked
    RadioColumn,  // radio buttons in a scroll box, in one exclusive QButtonGroup of the column
};

struct AccessExtraDecl {
    AccessExtraKind kind;
    const char* name;
    const char* parent;  // objectName of a container the control table built
    const char* text = "";
    int32_t minimum = 0;
    int32_t maximum = 0;
    int stretch = 0;  // share of a box layout
};

void AddAccessExtras(QWidget* page, std::span<const AccessExtraDecl> controls);

// Gives `widget` the share `stretch` of its parent's box layout; nothing in other layouts.
void SetBoxStretch(QWidget* widget, int stretch);

}  // namespace corvane::plugin::pages
