// The outputs page's tables and value rules without widgets: where each clear-on-disarm flag and
// event lives, schedule times and days, the switch bytes and names, the switch-name characters.
#include "plugin/pages/outputs/outputrules.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "plugin/pages/outputs/outputtables.h"

namespace corvane::plugin::pages::outputs {
namespace {

// Checks the lookup tables and byte conversions behind the outputs page by calling their functions
// directly, with no page or image. The table tests pin chosen entries by number and then walk
// whole tables looking for collisions, because two settings on one bit or byte would overwrite
// each other. The rule tests send values through encoding and decoding, including stored values
// the controls cannot show. The tests share no state and need no order. Groups and list positions
// count from 0, outputs within a group from 1.
TEST(OutputTables, FlagBitsOfTheGroups) {
    struct Case {
        int32_t group, output;
        std::optional<int32_t> bit;
    };
    // Bits are counted through the whole flag field, eight to a byte, so bit 33 of group 0 is byte
    // 4 with mask 0x02. Output 0, or an output past the group's count such as the sixth of group
    // 1, has no bit.
    const Case cases[] = {
        {0, 1, 33},
        {0, 8, 40},
        {1, 1, 0},
        {1, 5, 4},
        {4, 1, 9},
        {4, 2, 10},
        {8, 1, 17},
        {9, 8, 32},
        {10, 1, 8},
        {11, 4, 15},
        {12, 1, 3},
        {13, 2, 0},
        {13, 4, 2},
        {13, 1, 7},  // hub 4's output 1 takes the free bit 7
        {1, 6, std::nullopt},
        {0, 9, std::nullopt},
        {2, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FlagBit(c.group, c.output), c.bit) << c.group << "/" << c.output;
    }
}

TEST(OutputTables, EveryOutputHasAFlagBitOfItsOwnInsideTheFirstSixBytes) {
    // Keyed by location, since bit numbers may repeat between locations: group 1 and group 13 both
    // use bit 0, each in its own field.
    std::map<int32_t, std::set<int32_t>> used;
    for (int32_t g = 0; g < kGroupCount; ++g) {
        for (int32_t o = 1; o <= OutputGroups()[size_t(g)].count; ++o) {
            const auto bit = FlagBit(g, o);
            ASSERT_TRUE(bit.has_value()) << g << "/" << o;
            EXPECT_LT(*bit, 48);
            EXPECT_TRUE(used[FlagLocation(g)].insert(*bit).second) << "bit " << *bit << " twice";
        }
    }
    // The hub flags stay in the two bytes every 620 row set has.
    EXPECT_LT(*used[kHubFlagLocation].rbegin(), 16);
}

TEST(OutputTables, NoTwoGlobalEventsShareAByte) {
    std::map<int32_t, std::set<int32_t>> used;
    for (const OutputEventEntry& event : OutputEvents()) {
        // Output and action bytes go into the same set, so one event's action may not land on
        // another event's output either.
        EXPECT_TRUE(used[event.location].insert(event.outputByte).second) << event.name;
        if (event.actionByte >= 0) {
            EXPECT_TRUE(used[event.location].insert(event.actionByte).second) << event.name;
        }
    }
    // A wrong count ends the test here, before the fixed positions below are indexed.
    ASSERT_EQ(OutputEvents().size(), 31u);
    EXPECT_STREQ(OutputEvents()[7].name, "Aux 12v Trouble");
    EXPECT_STREQ(OutputEvents()[23].name, "Dual Reporting");
    std::set<int32_t> withoutAction;
    for (size_t i = 0; i < OutputEvents().size(); ++i) {
        if (OutputEvents()[i].actionByte < 0) {
            withoutAction.insert(int32_t(i));
        }
    }
    EXPECT_EQ(withoutAction, (std::set<int32_t>{22, 23, 30}));
}

TEST(OutputTables, CaptionNumbersPulseLocationsAndTargets) {
    const std::tuple<int32_t, int32_t, int32_t> cases[] = {
        {0, 389, 437}, {1, 380, 428}, {4, 383, 431}, {8, 387, 435}, {9, 388, 436}, {12, 620, 623},
    };
    // In these cases groups 1 to 9 have caption 379 plus the group, and a pulse location 48
    // higher: group 4 gives 383 and 431. Group 0 follows them at 389, and the hub group has
    // numbers of its own.
    for (const auto& [group, caption, pulse] : cases) {
        EXPECT_EQ(ClearCaptionNumber(group), caption) << group;
        EXPECT_EQ(PulseLocation(group), pulse) << group;
    }
    const auto targets = OutputTargets();
    // Entry 0 for none, then 5 onboard, 12 zone expander, 16 output expander, 8 keypad and 16 hub
    // outputs make 58.
    ASSERT_EQ(targets.size(), 58u);
    const std::map<size_t, std::string> spots = {
        {0, "00 - None"},
        {5, "05 - Onboard Output 5"},
        {6, "06 - Zone Expander 1, Output 1"},
        {17, "17 - Zone Expander 6, Output 2"},
        {18, "18 - Output Expander 1, Output 1"},
        {33, "33 - Output Expander 2, Output 8"},
        {41, "41 - Keypad 8 Output"},
        {42, "42 - Skyra 2 Hub 1, I/O Module Output 1"},
        {57, "57 - Skyra 2 Hub 4, I/O Module Output 4"},
    };
    for (const auto& [index, text] : spots) {
        EXPECT_EQ(targets[index], text);
        // The number has to be readable from the text alone, because a list with items removed no
        // longer has its positions equal to the output numbers.
        EXPECT_EQ(OutputNumberOfText(QString::fromStdString(text)), int32_t(index));
    }
    EXPECT_EQ(OutputNumberOfText(QString()), -1);
}

TEST(OutputRules, ScheduleTimes) {
    struct Case {
        uint8_t hour, minute;
        bool set;
    };
    // Hour 24 is "not set"; other impossible times read as not set instead of failing.
    const Case cases[] = {{0, 0, true},   {7, 5, true},      {23, 59, true}, {24, 0, false},
                          {25, 0, false}, {255, 255, false}, {12, 60, false}};
    for (const Case& c : cases) {
        const auto time = DecodeScheduleTime(c.hour, c.minute);
        EXPECT_EQ(time.has_value(), c.set) << int(c.hour) << ":" << int(c.minute);
        // Only a valid time survives the round trip. An impossible one such as 25:00 decodes to
        // nothing, and nothing encodes as 24:00.
        if (time) {
            EXPECT_EQ(EncodeScheduleTime(time), (std::array<uint8_t, 2>{c.hour, c.minute}));
        }
    }
    EXPECT_EQ(EncodeScheduleTime(std::nullopt), (std::array<uint8_t, 2>{24, 0}));
}

TEST(OutputRules, DayFlagsAndTheirTexts) {
    // Byte 0: bit 7 set (no day) and Tuesday; byte 1: Monday and Sunday.
    std::string bits =
        "10000010"
        "01000001";
    // Each byte is eight characters from bit 7 down to bit 0, with Monday at bit 0 and Sunday at
    // bit 6, so Tuesday is the second character from the right.
    EXPECT_EQ(DaysText(bits, 0), "Tue");
    EXPECT_EQ(DaysText(bits, 1), "Mon,Sun");
    // Monday and Friday set bits 0 and 4 and Tuesday is cleared, while bit 7 and the other byte
    // must be carried over.
    ApplyDaysText(bits, 0, QStringLiteral("Mon,Fri"));
    EXPECT_EQ(bits,
              "10010001"
              "01000001");
    ApplyDaysText(bits, 0, QStringLiteral("Monday,wed"));  // within a word counts, case matters
    EXPECT_EQ(bits,
              "10000001"
              "01000001");
    ApplyDaysText(bits, 1, QString());
    EXPECT_EQ(bits,
              "10000001"
              "00000000");
    // The joined text follows the order of the week, not the order typed.
    EXPECT_EQ(DaysJoined(DaysNamedIn(QStringLiteral("Wed,Mon,Fri"))), "Mon,Wed,Fri");
}

TEST(OutputRules, SwitchBytes) {
    struct Case {
        int32_t mapping, function;
        uint8_t byte;
        int32_t loadedMapping, loadedFunction;
    };
    // The low seven bits hold the output and the top bit the function, so output 42 with function
    // 1 is 42 + 128 = 170. No output is stored as 127, and an unselected function is stored as 1,
    // which is why it loads back as 1.
    const Case cases[] = {
        {42, 1, 170, 42, 1}, {42, 0, 42, 42, 0}, {-1, 0, 127, -1, 0},
        {5, -1, 133, 5, 1},  {57, 0, 57, 57, 0}, {-1, -1, 255, -1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeSwitch(c.mapping, c.function), c.byte) << c.mapping << "/" << c.function;
        const SwitchSetting loaded = DecodeSwitch(c.byte);
        EXPECT_EQ(loaded.mapping, c.loadedMapping);
        EXPECT_EQ(loaded.function, c.loadedFunction);
    }
    // Outputs run from 0 to 57, so 58 is the first number that loads as none.
    EXPECT_EQ(DecodeSwitch(58).mapping, -1);
}

// Bytes the switch controls cannot show stay as they are while the controls show what they load.
TEST(OutputRules, ASwitchStoreKeepsBytesThatLoadAsWhatTheControlsShow) {
    struct Case {
        uint8_t current;
        int32_t mapping, function;
        uint8_t stored;
    };
    const Case cases[] = {
        {0x80 | 100, -1, 1, 0x80 | 100},  // output 100 loads as none
        {100, -1, 0, 100},
        {100, 3, 0, 3},
        {42, 42, 1, 170},
        {170, 42, 1, 170},
        {127, -1, -1, 255},  // no function stores as Pulse
    };
    // A byte is encoded anew only if the controls differ from what it decodes to. Byte 100 shown
    // as none with function 0 stays 100, although encoding would give 127. In the last case
    // function -1 differs from the decoded 0, so 127 becomes 255.
    for (const Case& c : cases) {
        EXPECT_EQ(StoredSwitch(c.current, c.mapping, c.function), c.stored) << int(c.current);
    }
    // The name ends at the zero, so this field loads as Gate and the bytes behind the zero are
    // invisible to the user.
    std::array<uint8_t, kSwitchNameLength> field = {'G', 'a', 't', 'e', 0, 'x', 'y'};
    const auto before = field;
    StoreSwitchName(field, QStringLiteral("Gate"));
    EXPECT_EQ(field, before);
    // A name that did change rewrites the whole field, and the old bytes behind it become zero.
    StoreSwitchName(field, QStringLiteral("Gat"));
    EXPECT_EQ(field, (std::array<uint8_t, kSwitchNameLength>{'G', 'a', 't'}));
}

TEST(OutputRules, SwitchNamesFillTheirThirteenBytesAndNoMore) {
    const auto gate = EncodeSwitchName(QStringLiteral("Garage"));
    EXPECT_EQ(std::string(gate.begin(), gate.begin() + 6), "Garage");
    EXPECT_TRUE(std::all_of(gate.begin() + 6, gate.end(), [](uint8_t b) { return b == 0; }));
    // Sixteen letters are cut to thirteen, which leaves no room for a closing zero, so decoding
    // must also stop at the end of the field.
    const auto full = EncodeSwitchName(QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(std::string(full.begin(), full.end()), "ABCDEFGHIJKLM");
    EXPECT_EQ(DecodeSwitchName(full), "ABCDEFGHIJKLM");
    EXPECT_EQ(DecodeSwitchName(gate), "Garage");
}

TEST(OutputRules, SwitchNameCharacters) {
    for (QChar c : QStringLiteral("09azAZ !'-_")) {
        EXPECT_TRUE(IsSwitchNameCharacter(c)) << int(c.unicode());
    }
    for (QChar c : QStringLiteral("#,\"\t\n\u00e9.")) {
        EXPECT_FALSE(IsSwitchNameCharacter(c)) << int(c.unicode());
    }
    // Refused characters are dropped, not replaced by a blank.
    EXPECT_EQ(FilterSwitchName(QStringLiteral("Gate #1, \"back\"\u00e9")), "Gate 1 back");
}

}  // namespace
}  // namespace corvane::plugin::pages::outputs
