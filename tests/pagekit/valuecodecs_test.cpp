/*
 * Checks the value conversions behind list, time and delay controls. A CodeMap ties list positions
 * to stored codes and answers nullopt for a code or position it lacks; the time and delay
 * functions replace values that their controls cannot show.
 */
#include "plugin/core/pagekit/valuecodecs.h"

#include <gtest/gtest.h>

#include <optional>

namespace corvane::plugin::pagekit {
namespace {

TEST(CodeMaps, CodesWithoutAnItemHaveNoItemAndItemsKeepTheirCodes) {
    // Runs include both ends: 0 to 5 fill items 0 to 5, and 8 to 15 fill items 6 to 13, 14 in all.
    const CodeMap zoneTypes = CodeMap::FromRuns({{0, 5}, {8, 15}});
    struct Case {
        int32_t code;
        std::optional<int32_t> item;
    } cases[] = {{0, 0},
                 {5, 5},
                 {6, std::nullopt},
                 {7, std::nullopt},
                 {8, 6},
                 {15, 13},
                 {16, std::nullopt},
                 {255, std::nullopt},
                 {-1, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(zoneTypes.ItemOf(c.code), c.item) << c.code;
        if (c.item) {
            EXPECT_EQ(zoneTypes.CodeOf(*c.item), c.code);
        }
    }
    EXPECT_EQ(zoneTypes.Count(), 14);
    EXPECT_EQ(zoneTypes.CodeOf(-1), std::nullopt);
    EXPECT_EQ(zoneTypes.CodeOf(14), std::nullopt);
}

TEST(CodeMaps, AListCutShortKeepsTheCodesOfTheRest) {
    const CodeMap outputs =
        OutputNumberMap({kNoOutput, kOnboardOutputs, kZoneExpanderOutputs, kOutputExpander1,
                         kOutputExpander2, kKeypadOutputs, kHubOutputs});
    EXPECT_EQ(outputs.Count(), 58);
    // Zone expanders 2 to 6 (items 8 to 17) cut out: the item after them is output 18.
    const CodeMap cut = outputs.Without(8, 17);
    EXPECT_EQ(cut.CodeOf(7), 7);
    EXPECT_EQ(cut.CodeOf(8), 18);
    EXPECT_EQ(cut.ItemOf(12), std::nullopt);
    EXPECT_EQ(cut.ItemOf(57), 47);
}

TEST(PanelTimes, HourTwentyFourWithMinuteZeroIsOff) {
    struct Case {
        uint8_t hour;
        uint8_t minute;
        PanelTime time;
        uint8_t storedHour;
        uint8_t storedMinute;
    } cases[] = {
        {24, 0, {false, 0, 0}, 24, 0},
        {0, 0, {true, 0, 0}, 0, 0},
        {23, 59, {true, 23, 59}, 23, 59},
        {7, 30, {true, 7, 30}, 7, 30},
        // Times no clock shows come up as 00:00 instead of reaching a time control.
        {24, 5, {true, 0, 0}, 0, 0},
        {12, 60, {true, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        // 24:05 is not off: it decodes as a set 00:00, and encoding that writes 0 and 0, so the
        // odd bytes do not survive.
        EXPECT_EQ(DecodePanelTime(c.hour, c.minute), c.time) << int(c.hour) << ":" << int(c.minute);
        // Values no case expects show that both outputs are written, also for an unset time.
        uint8_t hour = 99;
        uint8_t minute = 99;
        EncodePanelTime(c.time, hour, minute);
        EXPECT_EQ(hour, c.storedHour);
        EXPECT_EQ(minute, c.storedMinute);
    }
}

TEST(DelayPairs, SecondsStartAtOneOnlyWhileTheMinutesAreZero) {
    struct Case {
        int32_t minutes;
        int32_t seconds;
        int32_t floored;
    } cases[] = {{0, 0, 1}, {0, 1, 1}, {0, 59, 59}, {1, 0, 0}, {59, 0, 0}};
    for (const Case& c : cases) {
        // 0 min 0 s becomes 1 s; 1 min 0 s stays at 0.
        EXPECT_EQ(FloorSeconds(c.minutes, c.seconds), c.floored) << c.minutes << "m" << c.seconds;
    }
}

}  // namespace
}  // namespace corvane::plugin::pagekit
