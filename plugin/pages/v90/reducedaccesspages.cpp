/*
 * Builds two access-control pages that end up disabled and wires the navigation of the first. The
 * cards page builds its form from the tables, keeps pointers to the tabs and the two trees, and
 * connects signals to small handlers that move a selection or swap two groups; the doors page only
 * builds its form. Both disable themselves at the end of construction, and BuiltDisabled tells the
 * same from the recipe alone.
 */
#include "plugin/pages/v90/reducedaccesspages.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>

#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/v90/reducedaccessform.h"

namespace corvane::plugin::pages {

namespace {

// The level buttons pass a QPointer here, which turns null once the tree is destroyed.
void SelectPreviousReducedItem(QTreeWidget* tree) {
    if (tree != nullptr) {
        SelectPreviousItem(tree);
    }
}

}  // namespace

TfrmDorvoCardsV90Reduced::TfrmDorvoCardsV90Reduced(const PageArguments& arguments)
    : KitPage(arguments) {
    setObjectName(QStringLiteral("frmDorvoCardsV90"));
    BuildForm(this, ReducedCardsControls());
    AddAccessExtras(this, ReducedCardsExtras());
    layout()->setContentsMargins(0, 0, 0, 0);
    tabs_ = Control<QTabWidget>("pageDoors");
    cards_ = Control<QTreeWidget>("lstDoorCards");
    levels_ = Control<QTreeWidget>("lstAccessLevels");
    // The tab is set before Wire connects currentChanged, so TabChanged does not run during
    // construction.
    tabs_->setCurrentIndex(0);
    Control<QWidget>("grpAddLevel")->hide();
    Wire();
    // The handler otherwise runs only on a selection change, so this call sets the button's first
    // state.
    RemoveEnabling();
    setEnabled(false);
}

void TfrmDorvoCardsV90Reduced::Wire() {
    BindItemButtons(cards_, Control<QAbstractButton>("btnKeypadPropertiesPrevious"),
                    Control<QAbstractButton>("btnKeypadPropertiesNext"));
    // Both level buttons run the handler that steps back through the cards.
    for (const char* name : {"btnLevelPropertiesPrevious", "sBitBtn2"}) {
        connect(Control<QAbstractButton>(name), &QAbstractButton::clicked, this,
                [this] { SelectPreviousReducedItem(cards_); });
    }
    connect(Control<QAbstractButton>("sBitBtn4"), &QAbstractButton::clicked, this,
            [this] { OpenNewLevel(); });
    connect(Control<QAbstractButton>("BtnCancelAdd"), &QAbstractButton::clicked, this,
            [this] { CancelNewLevel(); });
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { TabChanged(); });
    connect(levels_, &QTreeWidget::itemSelectionChanged, this, [this] { RemoveEnabling(); });
}

void TfrmDorvoCardsV90Reduced::TabChanged() {
    if (tabs_->currentIndex() == 0) {
        SelectFirstItemIfNone(cards_);
    } else if (levels_->topLevelItemCount() > 0) {
        const auto* radios = Control<QWidget>("RbnGAccessLvls")->findChild<QButtonGroup*>();
        const int picked = radios != nullptr ? radios->checkedId() : -1;
        // Radio ids count levels from 1 and tree items from 0: id 3 selects item 2, while no
        // checked radio (-1) or no button group selects item 0.
        levels_->setCurrentItem(levels_->topLevelItem(picked >= 1 ? picked - 1 : 0));
    }
}

void TfrmDorvoCardsV90Reduced::OpenNewLevel() {
    Control<QWidget>("GrpSelectDoors")->hide();
    Control<QWidget>("grpAddLevel")->show();
    Control<QLineEdit>("txtNewLevel")->setFocus();
}

void TfrmDorvoCardsV90Reduced::CancelNewLevel() {
    // Clears the name so that the next opening starts with an empty edit.
    Control<QLineEdit>("txtNewLevel")->clear();
    Control<QWidget>("GrpSelectDoors")->show();
    Control<QWidget>("grpAddLevel")->hide();
}

void TfrmDorvoCardsV90Reduced::RemoveEnabling() {
    Control<QWidget>("BtnRemoveItem")
        ->setEnabled(levels_->topLevelItemCount() > 0 && !levels_->selectedItems().isEmpty());
}

TfrmDoorsV90Skeleton::TfrmDoorsV90Skeleton(const PageArguments& arguments) : KitPage(arguments) {
    setObjectName(QStringLiteral("frmDoorsV90"));
    BuildForm(this, SkeletalDoorsControls());
    layout()->setContentsMargins(0, 0, 0, 0);
    findChild<QTabWidget*>(QStringLiteral("pageDoors"))->setCurrentIndex(0);
    // A tick of "select all" must not reach it either.
    findChild<QCheckBox*>(QStringLiteral("chkUpdateDoorOptionsTab"))->setCheckable(false);
    setEnabled(false);
}

// Compares addresses, not contents, so a copy of either recipe would not be recognised.
bool BuiltDisabled(const PageRecipe& recipe) {
    return &recipe == &DorvoCardsReducedPage() || &recipe == &DoorsReducedPage();
}

}  // namespace corvane::plugin::pages
