/*
 * Holds the controls of two access-control pages as constant tables and hands each out as a span.
 * A row gives a control's kind, its object name and the name of the parent it sits in, so the
 * tables spell out a tree of tabs, rows, columns and groups in which a parent's row stands above
 * its children's. The pages build their forms from these rows, and the cards page then adds the
 * extras. Afterwards the pages find controls by name, so a renamed row needs the same change in
 * the page code.
 */
#include "plugin/pages/v90/reducedaccessform.h"

namespace corvane::plugin::pages {

namespace {

using ReducedKind = ControlKind;
using ReducedExtra = AccessExtraKind;

// Goes into the card tree's row together with a 1 and the caption pattern "Card %1". The access
// level tree has no such numbers, and the page code copes with it having no items.
constexpr int32_t kReducedCardItems = 128;
// Shared by both door trees of the skeletal page and the door check list of the cards page, so one
// change moves all three.
constexpr int32_t kReducedDoorItems = 8;

// clang-format off
constexpr ControlDecl kReducedCardsControls[] = {
    {ReducedKind::PageControl, "pageDoors", ""},

    {ReducedKind::Tab, "tabCardProp", "pageDoors", "Cards"},
    {ReducedKind::Row, "rowCardProp", "tabCardProp"},
    {ReducedKind::Column, "colCardList", "rowCardProp"},
    {ReducedKind::Label, "pnlCardPropertiesList", "colCardList", "Allocate and Configure Keypads"},
    {ReducedKind::Tree, "lstDoorCards", "colCardList", "Card %1", kNoTag, {}, 1,
     kReducedCardItems},
    {ReducedKind::Column, "colCardProperties", "rowCardProp"},
    {ReducedKind::Heading, "pnlKeypadPropertiesMain", "colCardProperties",
     "Card Properties - Which Card"},
    {ReducedKind::Row, "rowCardButtons", "colCardProperties"},
    {ReducedKind::Button, "btnKeypadPropertiesPrevious", "rowCardButtons", "Previous Card"},
    {ReducedKind::Button, "btnKeypadPropertiesNext", "rowCardButtons", "Next Card"},
    {ReducedKind::Stretch, "", "rowCardButtons"},
    {ReducedKind::Group, "sGroupBox1", "colCardProperties", "Card Options", kNoTag, {}, 0, 0, 0,
     "Select to enable an option"},
    {ReducedKind::Label, "lblTagID", "sGroupBox1", "Card Code:"},
    {ReducedKind::Edit, "txtTagID", "sGroupBox1"},
    {ReducedKind::Group, "grpSelectAccessLevel", "sGroupBox1", "Select An Access Level"},

    {ReducedKind::Tab, "tabDoorAccessLvl", "pageDoors", "Access Levels"},
    {ReducedKind::Row, "rowDoorAccessLvl", "tabDoorAccessLvl"},
    {ReducedKind::Column, "colLevelList", "rowDoorAccessLvl"},
    {ReducedKind::Label, "sPanel1", "colLevelList", "Create and Configure Access Levels"},
    {ReducedKind::Tree, "lstAccessLevels", "colLevelList"},
    {ReducedKind::Column, "colLevelProperties", "rowDoorAccessLvl"},
    {ReducedKind::Heading, "pnlDoorAccessLvlMain", "colLevelProperties", "Door Access Levels"},
    {ReducedKind::Row, "rowLevelButtons", "colLevelProperties"},
    {ReducedKind::Button, "sBitBtn2", "rowLevelButtons", "Previous Level"},
    {ReducedKind::Button, "btnLevelPropertiesPrevious", "rowLevelButtons", "Next Level"},
    {ReducedKind::Button, "BtnRemoveItem", "rowLevelButtons", "Remove Item"},
    {ReducedKind::Button, "sBitBtn4", "rowLevelButtons", "Add Level"},
    {ReducedKind::Stretch, "", "rowLevelButtons"},
    {ReducedKind::Column, "sPanel2", "colLevelProperties"},
    {ReducedKind::Group, "GrpSelectDoors", "sPanel2", "Select the Doors"},
    {ReducedKind::Group, "grpAddLevel", "sPanel2", "Add a New Level"},
    {ReducedKind::Row, "rowAddLevel", "grpAddLevel"},
    {ReducedKind::Label, "lblNewLevel", "rowAddLevel", "Name:"},
    {ReducedKind::Edit, "txtNewLevel", "rowAddLevel"},
    {ReducedKind::Button, "BtnCancelAdd", "rowAddLevel", "Cancel"},
    {ReducedKind::Button, "sBitBtn5", "rowAddLevel", "Create"},
};

// Names are looked up within one page, so this table can repeat names of the cards table with
// other content: lstDoorCards has 128 as its number there and 8 here. The doors page uses
// pageDoors and chkUpdateDoorOptionsTab without a null check, so these two rows must stay.
constexpr ControlDecl kSkeletalDoorsControls[] = {
    {ReducedKind::PageControl, "pageDoors", ""},

    {ReducedKind::Tab, "tabDoorOptions", "pageDoors", "Doors"},
    {ReducedKind::Row, "rowDoorOptions", "tabDoorOptions"},
    {ReducedKind::Column, "colDoorList", "rowDoorOptions"},
    {ReducedKind::Label, "pnlKeypadOptionsList", "colDoorList", "Select Options for Each Keypad"},
    {ReducedKind::Tree, "lstDoorOptions", "colDoorList", "Door %1", kNoTag, {}, 1,
     kReducedDoorItems},
    {ReducedKind::Column, "colDoorProperties", "rowDoorOptions"},
    {ReducedKind::Heading, "pnlDoorOptionsMain", "colDoorProperties", "Door Options - Which Door"},
    {ReducedKind::CheckBox, "chkUpdateDoorOptionsTab", "pnlDoorOptionsMain"},
    {ReducedKind::Row, "rowDoorButtons", "colDoorProperties"},
    {ReducedKind::Button, "btnKeypadOptionsPrevious", "rowDoorButtons", "Previous Keypad"},
    {ReducedKind::Button, "btnKeypadOptionsNext", "rowDoorButtons", "Next Keypad"},
    {ReducedKind::Stretch, "", "rowDoorButtons"},
    {ReducedKind::Stretch, "", "colDoorProperties"},

    {ReducedKind::Tab, "tabKeypadAlloc", "pageDoors", "Cards"},
    {ReducedKind::Row, "rowKeypadAlloc", "tabKeypadAlloc"},
    {ReducedKind::Column, "colKeypadAllocList", "rowKeypadAlloc"},
    {ReducedKind::Label, "pnlKeypadPropertiesList", "colKeypadAllocList",
     "Allocate and Configure Keypads"},
    {ReducedKind::Tree, "lstDoorCards", "colKeypadAllocList", "Door %1", kNoTag, {}, 1,
     kReducedDoorItems},
    {ReducedKind::Column, "colKeypadAllocProperties", "rowKeypadAlloc"},
    {ReducedKind::Heading, "pnlKeypadPropertiesMain", "colKeypadAllocProperties",
     "Door Card Allocation and Properties - Which Door"},
    {ReducedKind::Stretch, "", "colKeypadAllocProperties"},
};
// clang-format on

constexpr AccessExtraDecl kReducedCardsExtras[] = {
    {ReducedExtra::RadioColumn, "RbnGAccessLvls", "grpSelectAccessLevel"},
    {ReducedExtra::List, "lstValidDoors", "sGroupBox1"},
    {ReducedExtra::CheckList, "ChkAccessDoors", "GrpSelectDoors", "Door %1", 1, kReducedDoorItems},
};

}  // namespace

// The span points at a constant array with static storage, so callers can keep it for the whole
// run. The page code expects the Cards tab at index 0, which matters when tabs are reordered.
std::span<const ControlDecl> ReducedCardsControls() {
    return kReducedCardsControls;
}

// These rows name groups of the cards table as their parents, so they can be added only after that
// form exists.
std::span<const AccessExtraDecl> ReducedCardsExtras() {
    return kReducedCardsExtras;
}

// No extras go with this table: the doors page is built from it alone.
std::span<const ControlDecl> SkeletalDoorsControls() {
    return kSkeletalDoorsControls;
}

}  // namespace corvane::plugin::pages
