/*
 * Describes the cards and access levels page as constant tables, without creating a widget itself.
 * The main table lists the controls of both tabs, each row naming its parent, which stands in an
 * earlier row. The second table adds the lists and the radio column, whose parents are groups of
 * the main table, so it can be applied only once those groups exist. A third table pairs the
 * legend's icon labels with icon numbers. The names are the link between the tables, so renaming a
 * group or label means changing each table that mentions it.
 */
#include "plugin/pages/v90/cardsform.h"

#include "plugin/pages/v90/accesscards.h"

namespace corvane::plugin::pages {

namespace {

using CardsKind = ControlKind;
using CardsExtra = AccessExtraKind;

// clang-format off
constexpr ControlDecl kDorvoCardsControls[] = {
    {CardsKind::PageControl, "pageDoors", ""},

    {CardsKind::Tab, "tabCardProp", "pageDoors", "Cards"},
    {CardsKind::Row, "rowCardProp", "tabCardProp"},
    {CardsKind::Column, "colCardList", "rowCardProp"},
    {CardsKind::Label, "pnlCardPropertiesList", "colCardList",
     "Allocate and configure dOrvo cards"},
    {CardsKind::Tree, "lstDoorCards", "colCardList", "Card %1", kNoTag, {}, 1, cards::kCardCount},
    {CardsKind::Column, "colCardProperties", "rowCardProp"},
    {CardsKind::Heading, "pnlCardPropertiesMain", "colCardProperties",
     "Card Properties - Which Card"},
    {CardsKind::CheckBox, "chkUpdateDorvoCardsOptionsTab", "pnlCardPropertiesMain"},
    {CardsKind::Row, "rowCardButtons", "colCardProperties"},
    {CardsKind::Button, "btnKeypadPropertiesPrevious", "rowCardButtons", "Previous Card"},
    {CardsKind::Button, "btnKeypadPropertiesNext", "rowCardButtons", "Next Card"},
    {CardsKind::Stretch, "", "rowCardButtons"},
    {CardsKind::Row, "rowCardGroups", "colCardProperties"},
    {CardsKind::Group, "grpCardOptions", "rowCardGroups", "Card Options", kNoTag, {}, 0, 0, 2},
    {CardsKind::Label, "lblTagID", "grpCardOptions", "Card Code:"},
    {CardsKind::Edit, "txtTagID", "grpCardOptions", "", kNoTag, {}, 0, 0, 10},
    {CardsKind::Label, "lblCardName", "grpCardOptions", "Name:"},
    {CardsKind::Edit, "txtCardName", "grpCardOptions", "", kNoTag, {}, 0, 0, cards::kNameLength},
    {CardsKind::Label, "lblUserCode", "grpCardOptions", "User Code:"},
    {CardsKind::Edit, "TxtUserCode", "grpCardOptions"},
    {CardsKind::Group, "GroupBox2", "rowCardGroups", "Select An Access Level"},
    {CardsKind::Group, "GroupBox1", "colCardProperties", "Access Card Legend", kNoTag, {}, 0, 0, 2},
    {CardsKind::Label, "lblLegendIcon0", "GroupBox1"},
    {CardsKind::Label, "lblLegendText0", "GroupBox1", "No options set"},
    {CardsKind::Label, "lblLegendIcon1", "GroupBox1"},
    {CardsKind::Label, "lblLegendText1", "GroupBox1",
     "Card code is set without an access level (may have a user code)"},
    {CardsKind::Label, "lblLegendIcon3", "GroupBox1"},
    {CardsKind::Label, "lblLegendText3", "GroupBox1", "Card is set for access only"},
    {CardsKind::Label, "lblLegendIcon4", "GroupBox1"},
    {CardsKind::Label, "lblLegendText4", "GroupBox1", "Card is set for both access and arming"},

    {CardsKind::Tab, "tabDoorAccessLvl", "pageDoors", "Access Levels"},
    {CardsKind::Row, "rowDoorAccessLvl", "tabDoorAccessLvl"},
    {CardsKind::Column, "colLevelList", "rowDoorAccessLvl"},
    {CardsKind::Label, "sPanel1", "colLevelList", "Create and Configure Access Levels"},
    {CardsKind::Tree, "lstAccessLevels", "colLevelList"},
    {CardsKind::Column, "colLevelProperties", "rowDoorAccessLvl"},
    {CardsKind::Heading, "pnlDoorAccessLvlMain", "colLevelProperties", "Door Access Levels"},
    {CardsKind::CheckBox, "chkUpdateDorvoLevelOptionsTab", "pnlDoorAccessLvlMain"},
    {CardsKind::Row, "rowLevelButtons", "colLevelProperties"},
    {CardsKind::Button, "sBitBtn2", "rowLevelButtons", "Previous Level"},
    {CardsKind::Button, "btnLevelPropertiesPrevious", "rowLevelButtons", "Next Level"},
    {CardsKind::Button, "sBitBtn4", "rowLevelButtons", "Add Level"},
    {CardsKind::Button, "BtnRemoveItem", "rowLevelButtons", "Remove Level"},
    {CardsKind::Button, "sBitBtn1", "rowLevelButtons", "Rename Level"},
    {CardsKind::Stretch, "", "rowLevelButtons"},
    {CardsKind::Group, "grpAddLevel", "colLevelProperties", "Add a New Level"},
    {CardsKind::Row, "rowAddLevel", "grpAddLevel"},
    {CardsKind::Label, "lblNewLevel", "rowAddLevel", "Name:"},
    {CardsKind::Edit, "txtNewLevel", "rowAddLevel", "", kNoTag, {}, 0, 0, cards::kLevelNameLength},
    {CardsKind::Button, "btnAction", "rowAddLevel", "Create"},
    {CardsKind::Button, "BtnCancelAdd", "rowAddLevel", "Cancel"},
    {CardsKind::Group, "GrpSelectDoors", "colLevelProperties", "Select the Doors"},
};
// clang-format on

constexpr AccessExtraDecl kDorvoCardsExtras[] = {
    {CardsExtra::List, "lstValidDoors", "grpCardOptions"},
    {CardsExtra::RadioColumn, "RbnGAccessLvls", "GroupBox2"},
    {CardsExtra::CheckList, "ChkAccessDoors", "GrpSelectDoors", "Door %1", 1, 8},
};

// The numbers are the results of cards::CardIcon, which never returns 2, hence the gap. A card
// with a number, a matching level and no user code gets 3, explained by the text beside
// lblLegendIcon3. A new icon needs an entry here and its two label rows in the control table.
constexpr CardLegendIcon kCardLegendIcons[] = {
    {"lblLegendIcon0", 0}, {"lblLegendIcon1", 1}, {"lblLegendIcon3", 3}, {"lblLegendIcon4", 4}};

}  // namespace

// The name and new-level edits take their lengths, 29 and 19, from the constants of the card
// codec, so a changed field size carries over. The card code edit has 10, the digit count of
// 4294967295, the largest number ParseCardNumber accepts. Go by the captions when wiring the level
// buttons: btnLevelPropertiesPrevious is the one captioned Next Level.
std::span<const ControlDecl> DorvoCardsControls() {
    return kDorvoCardsControls;
}

// AddAccessExtras appends each entry at the end of its group in table order. The door check list
// runs from 1 to 8, one item per bit of a card's door byte, so door 3 stands for bit 2.
std::span<const AccessExtraDecl> DorvoCardsExtras() {
    return kDorvoCardsExtras;
}

// The label names must match rows of the control table, since the table holds names and not
// widgets.
std::span<const CardLegendIcon> CardLegendIcons() {
    return kCardLegendIcons;
}

}  // namespace corvane::plugin::pages
