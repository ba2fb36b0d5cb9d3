/*
 * Checks a radio group as an indexed list of which at most one item is checked, with -1 for none.
 * Each test starts from three items, Off, Day and Night, with nothing checked. Clicks go to the
 * real child buttons, to tell changes by the user from changes by code.
 */
#include "common/gui/radiogroup.h"

#include <gtest/gtest.h>

#include <QRadioButton>

#include "tests/kit/qtprinters.h"

namespace corvane::gui {
namespace {

class RadioGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        group_.SetItems({QStringLiteral("Off"), QStringLiteral("Day"), QStringLiteral("Night")});
    }
    // Relies on the child order matching the item order; the tests use it only with the three
    // starting items.
    QRadioButton* Button(int index) { return group_.findChildren<QRadioButton*>().at(index); }
    RadioGroup group_;
};

TEST_F(RadioGroupTest, OnlyAUserChangeOfTheCheckedItemIsSignalled) {
    QList<int> changes;
    QObject::connect(&group_, &RadioGroup::UserChangedItemIndex,
                     [&](int index) { changes.append(index); });

    EXPECT_EQ(group_.ItemIndex(), -1);
    // A change by code gives no signal, and neither does the second click on item 2, which is
    // already checked. Only 2 and then 1 remain.
    group_.SetItemIndex(0);
    Button(2)->click();
    Button(2)->click();
    Button(1)->click();

    EXPECT_EQ(changes, QList<int>({2, 1}));
    EXPECT_EQ(group_.ItemIndex(), 1);
}

TEST_F(RadioGroupTest, IndexOutsideTheItemsUnchecksAll) {
    // The nearest invalid values on either side of 0 to 2. Item 1 is checked first so that there
    // is something to uncheck.
    for (const int index : {-1, 3}) {
        group_.SetItemIndex(1);
        group_.SetItemIndex(index);
        EXPECT_EQ(group_.ItemIndex(), -1) << index;
    }
    group_.SetItemIndex(2);  // still exclusive afterwards
    group_.SetItemIndex(0);
    EXPECT_FALSE(Button(2)->isChecked());
}

TEST_F(RadioGroupTest, InsertAndRemoveKeepTheCheckedItem) {
    group_.SetItemIndex(1);
    group_.InsertItem(0, QStringLiteral("Test"));
    EXPECT_EQ(group_.ItemIndex(), 2);
    // Positions out of range are clamped to the ends: 99 appends and -5 goes to the front, which
    // moves the checked Day from 2 to 3.
    group_.InsertItem(99, QStringLiteral("Last"));
    group_.InsertItem(-5, QStringLiteral("First"));
    EXPECT_EQ(group_.Items(), QStringList({QStringLiteral("First"), QStringLiteral("Test"),
                                           QStringLiteral("Off"), QStringLiteral("Day"),
                                           QStringLiteral("Night"), QStringLiteral("Last")}));
    group_.RemoveItem(0);
    EXPECT_EQ(group_.ItemIndex(), 2);
    // Removes the checked item itself; no neighbour takes over the check.
    group_.RemoveItem(2);
    EXPECT_EQ(group_.ItemIndex(), -1);
    group_.RemoveItem(9);
    EXPECT_EQ(group_.ItemCount(), 4);
    EXPECT_EQ(group_.ItemText(9), QString());
}

}  // namespace
}  // namespace corvane::gui
