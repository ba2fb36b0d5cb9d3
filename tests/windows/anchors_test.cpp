/*
 * Checks how a control's rectangle follows its parent's size: first the plain calculation in
 * AnchoredRect, then AnchorKeeper applying it to real widgets as their parent is resized.
 */
#include "common/windows/anchors.h"

#include <gtest/gtest.h>

namespace corvane::windows {
namespace {

TEST(AnchorsTest, ControlsFollowTheEdgesTheyAreAnchoredTo) {
    const QRect design(10, 20, 100, 30);
    const QSize designParent(575, 500);
    // The parent grows by 100 across and 50 down. A right anchor without a left one moves x from
    // 10 to 110, while both together keep x and widen 100 to 200.
    const QSize grown(675, 550);
    const struct {
        uint8_t anchors;
        QRect expected;
    } cases[] = {
        {kAnchorTopLeft, QRect(10, 20, 100, 30)},
        {kAnchorTopRight, QRect(110, 20, 100, 30)},
        {kAnchorBottomRight, QRect(110, 70, 100, 30)},
        {kAnchorLeft | kAnchorTopRight, QRect(10, 20, 200, 30)},
        {kAnchorAll, QRect(10, 20, 200, 80)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnchoredRect(design, c.anchors, designParent, grown), c.expected)
            << int(c.anchors);
    }
    // Shrunk below the design size a stretched control never gets a negative size.
    EXPECT_EQ(AnchoredRect(design, kAnchorAll, designParent, QSize(400, 400)).size(), QSize(0, 0));
}

TEST(AnchorsTest, KeeperPlacesControlsWhenTheParentIsResized) {
    QWidget parent;
    parent.resize(575, 500);
    QWidget button(&parent);
    // This leaves 9 pixels to the right and bottom edges, so at 700 by 600 the button belongs at
    // 700 - 9 - 75 = 616 and 600 - 9 - 25 = 566.
    button.setGeometry(491, 466, 75, 25);
    AnchorKeeper keeper(parent);
    keeper.Add(button, kAnchorBottomRight);
    parent.show();  // a hidden widget gets its resize events only when shown
    parent.resize(700, 600);
    EXPECT_EQ(button.geometry(), QRect(616, 566, 75, 25));
    parent.resize(575, 500);
    EXPECT_EQ(button.geometry(), QRect(491, 466, 75, 25));
}

}  // namespace
}  // namespace corvane::windows
