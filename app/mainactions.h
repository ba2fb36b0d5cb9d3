// The commands of the main window as data: every action with its category and caption, and the
// menus that show them.
#pragma once

#include <span>

namespace corvane::app {

struct ActionDefinition {
    const char* name;
    const char* category;  // "" for none
    const char* caption;
    bool visibleAtDesign;
    // The image of its buttons and menu items: a name of the freedesktop icon naming scheme,
    // looked up in the icon theme; null for none.
    const char* icon = nullptr;
};

// One entry of a menu: an action's item (caption empty: the action's own), a separator (name
// null), or an item without action (action null).
struct MenuEntry {
    const char* name;
    const char* action;
    const char* caption;
    bool hidden = false;
};

struct MenuDefinition {
    const char* name;
    const char* title;
    std::span<const MenuEntry> entries;
};

std::span<const ActionDefinition> MainActions();
std::span<const MenuDefinition> MainMenus();
std::span<const MenuDefinition> PopupMenus();

}  // namespace corvane::app
