// Where the note of a text box goes: near the box, inside the window, clear of every control.
#include "app/notespot.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::app {
namespace {

// A form of two rows: captions at the left, boxes at the right, the OK button under them.
const QRect kArea(0, 0, 400, 200);
const QRect kNameCaption(10, 10, 80, 20);
const QRect kName(100, 10, 200, 20);
const QRect kAddressCaption(10, 40, 80, 20);
const QRect kAddress(100, 40, 200, 20);
const QRect kOk(320, 170, 70, 24);

TEST(NoteSpot, IsTheNearestFreePlaceAndCoversNoControl) {
    const struct {
        const char* name;
        std::vector<QRect> taken;
        std::vector<QSize> sizes;
        QRect spot;
    } cases[] = {
        {"free under the box", {kName}, {{150, 20}}, {100, 32, 150, 20}},
        {"the next box is under it: under the next one",
         {kNameCaption, kName, kAddressCaption, kAddress, kOk},
         {{150, 20}},
         {100, 62, 150, 20}},
        {"every row under it taken: beside it at the right",
         {kNameCaption, kName, QRect(0, 34, 400, 166)},
         {{90, 20}},
         {302, 12, 90, 20}},
        {"one line fits nowhere: wrapped",
         {kNameCaption, kName, kAddressCaption, kAddress, kOk},
         {{420, 20}, {200, 40}},
         {100, 62, 200, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect spot = NoteSpot(kName, c.sizes, std::vector<QRect>{kArea}, c.taken);
        EXPECT_EQ(spot, c.spot);
        EXPECT_TRUE(kArea.contains(spot));
        for (const QRect& control : c.taken) {
            EXPECT_FALSE(
                control.intersects(spot.adjusted(-kNoteGap, -kNoteGap, kNoteGap, kNoteGap)));
        }
    }
}

TEST(NoteSpot, WithNoRoomAnywhereLiesOnlyOnItsOwnBox) {
    const std::vector<QRect> taken{kName, QRect(0, 32, 400, 168), QRect(0, 0, 98, 32),
                                   QRect(302, 0, 98, 32)};
    const std::vector<QSize> sizes{{300, 20}, {150, 40}};
    EXPECT_EQ(NoteSpot(kName, sizes, std::vector<QRect>{kArea}, taken), QRect(100, 10, 150, 20));
}

// Inside the box's group where there is room, wrapped if need be; else anywhere in the window.
TEST(NoteSpot, PrefersTheBoxsGroup) {
    const QRect group(90, 0, 220, 100);
    const std::vector<QRect> areas{group, kArea};
    const std::vector<QRect> taken{kNameCaption, kName, kAddressCaption, kAddress, kOk};
    EXPECT_EQ(NoteSpot(kName, std::vector<QSize>{{150, 20}, {100, 40}}, areas, taken),
              QRect(100, 62, 150, 20));
    EXPECT_EQ(NoteSpot(kName, std::vector<QSize>{{250, 20}, {200, 30}}, areas, taken),
              QRect(100, 62, 200, 30));
    EXPECT_EQ(NoteSpot(kName, std::vector<QSize>{{250, 20}}, areas, taken),
              QRect(100, 62, 250, 20));
}

}  // namespace
}  // namespace corvane::app
