/*
 * Checks a registry that maps text keys to check boxes on a page, counts and ticks them together,
 * and places each at the right of its panel. A box must sit on a panel to be registered, and the
 * first box of a key is kept. The registry does not own the boxes: the page does, and may destroy
 * one while its key is still registered.
 */
#include "plugin/core/checkboxselector.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <string>

using corvane::plugin::CheckBoxSelector;

namespace {

// Both mistakes arrive as std::invalid_argument, so only the exact text tells them apart.
constexpr char kNotOnPanel[] = "This checkbox cannot be registered if its parent is not a panel";
constexpr char kUnknownKey[] = "The checkbox with the key specified does not exist";

// Turns the outcome of a call into a text that can be compared. Only std::invalid_argument is
// caught; another exception type passes through and fails the test.
template <typename Call>
std::string ErrorOf(Call call) {
    try {
        call();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "no error";
}

// A page with one heading panel per section, each holding its box.
class CheckBoxSelectorTest : public ::testing::Test {
protected:
    QCheckBox* AddBox(const QString& key) {
        // Ownership follows the Qt parents: the page deletes the panel and the panel deletes its
        // box, so callers free nothing.
        auto* panel = new QFrame(&page_);
        auto* box = new QCheckBox(panel);
        box->setObjectName("chkUpdate" + key + "Tab");
        return box;
    }

    // Members are destroyed in reverse order, so the selector goes first, while the page and its
    // boxes still exist.
    QWidget page_;
    CheckBoxSelector selector_;
};

TEST_F(CheckBoxSelectorTest, OnlyBoxesOnPanelsRegister) {
    // QGroupBox derives from QWidget and not from QFrame, so having a parent is not enough to
    // count as a panel.
    QGroupBox group(&page_);
    auto* inGroup = new QCheckBox(&group);
    QCheckBox orphan;
    EXPECT_EQ(ErrorOf([&] { selector_.Register("ZoneTimers", inGroup); }), kNotOnPanel);
    EXPECT_EQ(ErrorOf([&] { selector_.Register("ZoneTimers", &orphan); }), kNotOnPanel);
    EXPECT_EQ(ErrorOf([&] { selector_.Register("ZoneTimers", nullptr); }), kNotOnPanel);
    EXPECT_EQ(ErrorOf([&] { selector_.IsChecked("ZoneTimers"); }), kUnknownKey);
    // With nothing registered, "all ticked" holds; the failed attempts above must have left no
    // entry behind.
    EXPECT_TRUE(selector_.AllChecked());
}

TEST_F(CheckBoxSelectorTest, FirstBoxOfAKeyStays) {
    QCheckBox* first = AddBox("ZoneTimers");
    QCheckBox* second = AddBox("ZoneTimers");
    // Only the second box is ticked, so replacing the first would show up as a ticked key and a
    // count of 1.
    second->setChecked(true);
    selector_.Register("ZoneTimers", first);
    selector_.Register("ZoneTimers", second);
    EXPECT_FALSE(selector_.IsChecked("ZoneTimers"));
    EXPECT_EQ(selector_.CountChecked(), 0);
}

TEST_F(CheckBoxSelectorTest, UnknownKeysAreErrors) {
    selector_.Register("ZoneTimers", AddBox("ZoneTimers"));
    EXPECT_EQ(ErrorOf([&] { selector_.Unregister("zonetimers"); }), kUnknownKey);  // case counts
    EXPECT_EQ(ErrorOf([&] { selector_.IsChecked("Zone"); }), kUnknownKey);
    selector_.Unregister("ZoneTimers");
    EXPECT_EQ(ErrorOf([&] { selector_.IsChecked("ZoneTimers"); }), kUnknownKey);
    EXPECT_EQ(ErrorOf([&] { selector_.Unregister("ZoneTimers"); }), kUnknownKey);
}

TEST_F(CheckBoxSelectorTest, CountsAndTicksAll) {
    EXPECT_EQ(selector_.CountChecked(), 0);
    EXPECT_TRUE(selector_.AllChecked());

    QCheckBox* a = AddBox("A");
    QCheckBox* b = AddBox("B");
    QCheckBox* c = AddBox("C");
    selector_.Register("A", a);
    selector_.Register("B", b);
    selector_.Register("C", c);
    a->setChecked(true);
    c->setChecked(true);
    EXPECT_EQ(selector_.CountChecked(), 2);
    EXPECT_FALSE(selector_.AllChecked());
    EXPECT_TRUE(selector_.IsChecked("C"));
    EXPECT_FALSE(selector_.IsChecked("B"));

    selector_.SetAllChecked(true);
    EXPECT_EQ(selector_.CountChecked(), 3);
    EXPECT_TRUE(selector_.AllChecked());
    selector_.SetAllChecked(false);
    EXPECT_EQ(selector_.CountChecked(), 0);

    // A box its page destroyed reads as not ticked and is never touched again.
    delete b;
    selector_.SetAllChecked(true);
    // The key B remains registered after its box has gone: two of three entries are ticked,
    // AllChecked answers false, and IsChecked answers false instead of reporting an unknown key.
    EXPECT_EQ(selector_.CountChecked(), 2);
    EXPECT_FALSE(selector_.AllChecked());
    EXPECT_FALSE(selector_.IsChecked("B"));
    selector_.LayOut();
}

TEST_F(CheckBoxSelectorTest, LayOutPlacesTheBoxOnTheRightAndKeepsItThere) {
    page_.resize(420, 300);
    QCheckBox* box = AddBox("KeypadTimers");
    auto* panel = static_cast<QFrame*>(box->parentWidget());
    panel->setGeometry(8, 4, 100, 25);
    selector_.Register("KeypadTimers", box);
    selector_.LayOut();

    // The panel keeps its left edge at 8 and ends 10 short of the page: 420 - 18 = 402. The box
    // position is relative to the panel, 402 - 27 = 375, which leaves 10 free to the right of its
    // 17 pixels.
    EXPECT_EQ(panel->geometry(), QRect(8, 4, 402, 25));
    EXPECT_EQ(box->geometry(), QRect(375, 5, 17, 15));
    EXPECT_EQ(panel->font().family(), "Tahoma");
    EXPECT_EQ(panel->font().pixelSize(), 21);
    EXPECT_TRUE(panel->font().bold());

    // Resize events reach shown widgets.
    page_.show();
    // LayOut is not called again; the resize alone must move things: 500 - 18 = 482 and 482 - 27 =
    // 455.
    page_.resize(500, 300);
    EXPECT_EQ(panel->width(), 482);
    EXPECT_EQ(box->geometry(), QRect(455, 5, 17, 15));
}

}  // namespace
