#include "plugin/pages/v90/cardsform.h"

#include "plugin/pages/v90/accesscards.h"

namespace corvane::plugin::pages {

namespace {

using K = ControlKind;
using X = AccessExtraKind;

// clang-format off
constexpr ControlDecl kDorvoCardsControls[] = {
    {K::PageControl, "pageDoors", ""},

    {K::Tab, "tabCardProp", "pageDoors", "Cards"},
    {K::Row, "rowCardProp", "tabCardProp"},
    {K::Column, "colCardList", "rowCardProp"},
    {K::Label, "pnlCardPropertiesList", "colCardList", "Allocate and configure dOrvo cards"},
    {K::Tree, "lstDoorCards", "colCardList", "Card %1", kNoTag, {}, 1, cards::kCardCount},
    {K::Column, "colCardProperties", "rowCardProp"},
    {K::Heading, "pnlCardPropertiesMain", "colCardProperties", "Card Properties - Which Card"},
    {K::CheckBox, "chkUpdateDorvoCardsOptionsTab", "pnlCardPropertiesMain"},
    {K::Row, "rowCardButtons", "colCardProperties"},
    {K::Button, "btnKeypadPropertiesPrevious", "rowCardButtons", "Previous Card"},
    {K::Button, "btnKeypadPropertiesNext", "rowCardButtons", "Next Card"},
    {K::Stretch, "", "rowCardButtons"},
    {K::Row, "rowCardGroups", "colCardProperties"},
    {K::Group, "grpCardOptions", "rowCardGroups", "Card Options", kNoTag, {}, 0, 0, 2},
    {K::Label, "lblTagID", "grpCardOptions", "Card Code:"},
    {K::Edit, "txtTagID", "grpCardOptions", "", kNoTag, {}, 0, 0, 10},
    {K::Label, "lblCardName", "grpCardOptions", "Name:"},
    {K::Edit, "txtCardName", "grpCardOptions", "", kNoTag, {}, 0, 0, cards::kNameLength},
    {K::Label, "lblUserCode", "grpCardOptions", "User Code:"},
    {K::Edit, "TxtUserCode", "grpCardOptions"},
    {K::Group, "GroupBox2", "rowCardGroups", "Select An Access Level"},
    {K::Group, "GroupBox1", "colCardProperties", "Access Card Legend", kNoTag, {}, 0, 0, 2},
    {K::Label, "lblLegendIcon0", "GroupBox1"},
    {K::Label, "lblLegendText0", "GroupBox1", "No options set"},
    {K::Label, "lblLegendIcon1", "GroupBox1"},
    {K::Label, "lblLegendText1", "GroupBox1",
     "Card code is set without an access level (may have a user code)"},
    {K::Label, "lblLegendIcon3", "GroupBox1"},
    {K::Label, "lblLegendText3", "GroupBox1", "Card is set for access only"},
    {K::Label, "lblLegendIcon4", "GroupBox1"},
    {K::Label, "lblLegendText4", "GroupBox1", "Card is set for both access and arming"},

    {K::Tab, "tabDoorAccessLvl", "pageDoors", "Access Levels"},
    {K::Row, "rowDoorAccessLvl", "tabDoorAccessLvl"},
    {K::Column, "colLevelList", "rowDoorAccessLvl"},
    {K::Label, "sPanel1", "colLevelList", "Create and Configure Access Levels"},
    {K::Tree, "lstAccessLevels", "colLevelList"},
    {K::Column, "colLevelProperties", "rowDoorAccessLvl"},
    {K::Heading, "pnlDoorAccessLvlMain", "colLevelProperties", "Door Access Levels"},
    {K::CheckBox, "chkUpdateDorvoLevelOptionsTab", "pnlDoorAccessLvlMain"},
    {K::Row, "rowLevelButtons", "colLevelProperties"},
    {K::Button, "sBitBtn2", "rowLevelButtons", "Previous Level"},
    {K::Button, "btnLevelPropertiesPrevious", "rowLevelButtons", "Next Level"},
    {K::Button, "sBitBtn4", "rowLevelButtons", "Add Level"},
    {K::Button, "BtnRemoveItem", "rowLevelButtons", "Remove Level"},
    {K::Button, "sBitBtn1", "rowLevelButtons", "Rename Level"},
    {K::Stretch, "", "rowLevelButtons"},
    {K::Group, "grpAddLevel", "colLevelProperties", "Add a New Level"},
    {K::Row, "rowAddLevel", "grpAddLevel"},
    {K::Label, "lblNewLevel", "rowAddLevel", "Name:"},
    {K::Edit, "txtNewLevel", "rowAddLevel", "", kNoTag, {}, 0, 0, cards::kLevelNameLength},
    {K::Button, "btnAction", "rowAddLevel", "Create"},
    {K::Button, "BtnCancelAdd", "rowAddLevel", "Cancel"},
    {K::Group, "GrpSelectDoors", "colLevelProperties", "Select the Doors"},
};
// clang-format on

constexpr AccessExtraDecl kDorvoCardsExtras[] = {
    {X::List, "lstValidDoors", "grpCardOptions"},
    {X::RadioColumn, "RbnGAccessLvls", "GroupBox2"},
    {X::CheckList, "ChkAccessDoors", "GrpSelectDoors", "Door %1", 1, 8},
};

constexpr CardLegendIcon kCardLegendIcons[] = {
    {"lblLegendIcon0", 0}, {"lblLegendIcon1", 1}, {"lblLegendIcon3", 3}, {"lblLegendIcon4", 4}};

}  // namespace

std::span<const ControlDecl> DorvoCardsControls() {
    return kDorvoCardsControls;
}

std::span<const AccessExtraDecl> DorvoCardsExtras() {
    return kDorvoCardsExtras;
}

std::span<const CardLegendIcon> CardLegendIcons() {
    return kCardLegendIcons;
}

}  // namespace corvane::plugin::pages
