// The M350's zones, system configuration and outputs pages offscreen over the shipped factory
// image: their character codecs by tables, a store and load that change nothing, one change
// through a control landing exactly at the characters it names, and the rules for characters the
// controls cannot show.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <functional>
#include <string>

#include "plugin/m350/kestonibble.h"
#include "plugin/m350/m350pages.h"
#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/mseries/m35xsections.h"
#include "tests/m350/m35xpagesfixture.h"
#include "tests/pages/layoutimage.h"

namespace corvane::plugin::m350 {
namespace {

using corvane::testing::CharacterChanges;
using pagekit::ClockTime;

// Takes the first four characters and drops the terminator, so `text` must hold at least four.
std::array<uint8_t, 4> M35xCharacters(const char* text) {
    return {uint8_t(text[0]), uint8_t(text[1]), uint8_t(text[2]), uint8_t(text[3])};
}

// The character is a hex digit: 8 for the delay itself, 1 and 2 for the two options after it in
// EntryExitOptions. Delay off gives '0' even with both options set; all three give 8 + 2 + 1 = 11,
// 'B'.
TEST(M35xCodecsTest, EntryExitLettersAreUpperCaseAndReadAsStored) {
    struct Encode {
        EntryExitOptions options;
        char character;
    } encodes[] = {
        {{false, true, true}, '0'}, {{true, false, false}, '8'}, {{true, true, false}, '9'},
        {{true, false, true}, 'A'}, {{true, true, true}, 'B'},
    };
    for (const Encode& c : encodes) {
        EXPECT_EQ(EncodeEntryExit(c.options), uint8_t(c.character)) << c.character;
    }
    // The bit worth 4 is ignored, so 'D' (8 + 4 + 1) reads like '9' and 'F' like 'B'. A lower-case
    // letter switches the delay on but sets neither option, which is why the encoder has to write
    // upper case.
    struct Decode {
        char character;
        EntryExitOptions options;
    } decodes[] = {
        {'0', {false, false, false}}, {'8', {true, false, false}}, {'9', {true, true, false}},
        {'D', {true, true, false}},   {'A', {true, false, true}},  {'E', {true, false, true}},
        {'B', {true, true, true}},    {'F', {true, true, true}},   {'a', {true, false, false}},
        {'b', {true, false, false}},
    };
    for (const Decode& c : decodes) {
        EXPECT_EQ(DecodeEntryExit(uint8_t(c.character)), c.options) << c.character;
    }
}

TEST(M35xCodecsTest, TheAutoArmTimeIsAHexTimeOtherThanMidnight) {
    // Two hex bytes, minutes then hours, both with the low digit first: "b371" is 0x3B = 59
    // minutes and 0x17 = 23 hours. No value means the auto arm is off.
    struct Read {
        const char* characters;
        std::optional<ClockTime> arm;
    } reads[] = {
        {"b371", ClockTime{23, 59}}, {"0000", std::nullopt},  // auto arm at midnight cannot be kept
        {"9999", std::nullopt},                               // 0x99 hours and minutes
        {"0081", std::nullopt},                               // hour 24
        {"E1C0", ClockTime{12, 30}},
    };
    for (const Read& c : reads) {
        EXPECT_EQ(DecodeAutoArmTime(M35xCharacters(c.characters)), c.arm) << c.characters;
    }
}

TEST(M35xCodecsTest, OutputCodesAndZoneTypes) {
    // Both arguments are list items from 0, and the code is output + 1 + 5 * action: item 4 with
    // action 2 gives 5 + 10 = 15. No action gives 0, no output; an action without an output gives
    // no code at all, which lets the page keep the stored character.
    struct Encode {
        int32_t output;
        int32_t action;
        std::optional<int32_t> code;
    } encodes[] = {{4, 0, 5},  {4, 1, 10}, {4, 2, 15},  {0, 1, 6},
                   {0, 2, 11}, {2, -1, 0}, {-1, -1, 0}, {-1, 1, std::nullopt}};
    for (const Encode& c : encodes) {
        EXPECT_EQ(EncodeOutputCode(c.output, c.action), c.code) << c.output << "/" << c.action;
    }
    // Decoding gives the output counted from 1, not as a list item: 11 is output (11 - 1) % 5 + 1
    // = 1 with action (11 - 1) / 5 = 2. Code 0 and codes outside 1-15 have no assignment.
    struct Decode {
        int32_t code;
        std::optional<OutputAssignment> assignment;
    } decodes[] = {{0, std::nullopt},
                   {5, OutputAssignment{5, 0}},
                   {10, OutputAssignment{5, 1}},
                   {15, OutputAssignment{5, 2}},
                   {6, OutputAssignment{1, 1}},
                   {11, OutputAssignment{1, 2}},
                   {16, std::nullopt},
                   {-1, std::nullopt}};
    for (const Decode& c : decodes) {
        EXPECT_EQ(DecodeOutputCode(c.code), c.assignment) << c.code;
    }
    // Types 1-8 are items 0-7, then the list skips 9 and 11: type 10 is item 8 and type 12 is item
    // 9.
    const std::pair<int32_t, int32_t> types[] = {{1, 0}, {8, 7}, {10, 8}, {12, 9}};
    for (const auto& [type, item] : types) {
        EXPECT_EQ(ZoneTypeItem(type), item) << type;
        EXPECT_EQ(ZoneTypeOfItem(item), type) << item;
    }
    for (int32_t type : {-1, 0, 9, 11, 13, 15}) {
        EXPECT_EQ(ZoneTypeItem(type), -1) << type;
    }
    EXPECT_EQ(ZoneTypeOfItem(-1), -1);
}

TEST(M35xCodecsTest, ZoneBitsSitInTheirDigitLeastSignificantFirst) {
    // Zones 1-4 share one digit and zones 5-8 another, at bit (zone - 1) % 4: zone 4 is worth 8,
    // so clearing it in 15 leaves 7, and zone 5 is worth 1 again. A value of -1 counts as 0 and
    // not as all bits set.
    struct Case {
        int32_t value;
        int32_t zone;
        bool set;
        int32_t result;
    } cases[] = {{0, 2, true, 2}, {2, 2, false, 0}, {15, 4, false, 7},
                 {0, 5, true, 1}, {0, 8, true, 8},  {-1, 1, true, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(WithZoneBit(c.value, c.zone, c.set), c.result) << c.value << "/" << c.zone;
        EXPECT_EQ(ZoneBitOf(c.result, c.zone), c.set);
    }
    EXPECT_EQ(pages::CaptionAfterDash("Zone Properties", "Zone 3"), " Zone 3");
    EXPECT_EQ(pages::CaptionAfterDash("Zone Properties - Zone 2", "Zone 3"),
              "Zone Properties - Zone 3");
}

// Starts from the shipped image, so the expected changes below are differences from its characters
// or, after Hold(), from the held ones.
class M350SettingsPagesTest : public corvane::testing::M35xPagesFixture {
protected:
    void SetUp() override {
        Use(M350Pages(), corvane::testing::LoadLayoutImage("M350", "1.04").image);
        // The hardware reset cases rely on this on state: unticking the box writes 'A' and ticking
        // it again writes 'F'.
        ASSERT_EQ(factory_[21], 'F');
    }
};

constexpr PageKind kM350SettingsKinds[] = {PageKind::SystemConfiguration, PageKind::Zones,
                                           PageKind::Outputs};

TEST_F(M350SettingsPagesTest, StoreAndLoadOnTheFactoryImageChangeNothingOnEveryItem) {
    for (PageKind kind : kM350SettingsKinds) {
        auto page = Started(kind);
        for (const pagekit::SectionDecl& section :
             mseries::SectionDeclsOf(mseries::M35xSections(), kind)) {
            // The box is named after the section key, as in chkUpdateZoneTimersTab; without it the
            // section could not be ticked for a partial transfer.
            const QString box = QStringLiteral("chkUpdate%1Tab").arg(section.key.c_str());
            EXPECT_NE(page->FindComponent(box), nullptr) << box.toStdString();
        }
        page->StoreToImage();
        page->LoadFromImage();
        for (QTreeWidget* tree : page->findChildren<QTreeWidget*>()) {
            EXPECT_EQ(page->Shown(tree), 0) << tree->objectName().toStdString();
            // Starts at 1 because item 0 is already shown. Leaving an item stores its controls, so
            // the walk writes all items but the last, and the store below writes that one.
            for (int32_t i = 1; i < tree->topLevelItemCount(); ++i) {
                pages::SelectNextItem(tree);
            }
            EXPECT_EQ(page->Shown(tree), tree->topLevelItemCount() - 1);
        }
        page->StoreToImage();
        EXPECT_EQ(Diff(), CharacterChanges{}) << page->objectName().toStdString();
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(M350SettingsPagesTest, OneChangeThroughAControlLandsAtItsCharacters) {
    using Page = pages::MSeriesPage;
    const auto tick = [](Page& page, const char* box) {
        page.Control<QCheckBox>(box)->setChecked(true);
    };
    const auto pick = [](Page& page, const char* list, int32_t item) {
        page.Control<QComboBox>(list)->setCurrentIndex(item);
    };
    struct Case {
        const char* what;
        PageKind kind;
        std::function<void(Page&)> change;
        CharacterChanges expected;
    } cases[] = {
        {"zone 6 buzz zone in home profile 1",
         PageKind::Zones,
         [](Page& page) {
             // Item 5 is zone 6, the second zone of the digit for zones 5-8, hence the bit value 2
             // at location 179.
             Select(page, "lvwZones", 5);
             page.Control<QRadioButton>("rdoHomeProfile1Buzz")->setChecked(true);
         },
         {{179, '2'}}},
        {"zone 4 stay zone in home profile 2",
         PageKind::Zones,
         [](Page& page) {
             Select(page, "lvwZones", 3);
             page.Control<QRadioButton>("rdoHomeProfile2Stay")->setChecked(true);
         },
         {{172, '8'}}},
        {"zone 2 fire zone with chime",
         PageKind::Zones,
         [&](Page& page) {
             // A zone's type sits at the location with the zone's number: item 8 is type 10,
             // stored as 'a' at 2. The chime is a separate bit, zone 2's value 2 at 180.
             Select(page, "lvwZones", 1);
             tick(page, "chkEnableZone");
             pick(page, "cbxZoneType", 8);
             tick(page, "chkChimeZone");
         },
         {{2, 'a'}, {180, '2'}}},
        {"zone 8 push to arm",
         PageKind::Zones,
         [&](Page& page) {
             Select(page, "lvwZones", 7);
             tick(page, "chkEnableZone");
             pick(page, "cbxZoneType", 9);
         },
         {{8, 'c'}}},
        {"trip count 15 and loop response 12",
         PageKind::Zones,
         [&](Page& page) {
             // click() emits clicked() as a user's click does, which setChecked() would not. The
             // spin box is set after it, so 15 is the count stored, as 'f', and loop response item
             // 12 is stored as 'c'.
             page.Control<QCheckBox>("chkEnableZoneTripCount")->click();
             page.Control<QSpinBox>("spnZoneTripCount")->setValue(15);
             pick(page, "cbxZoneLoopResponseTime", 12);
         },
         {{142, 'f'}, {141, 'c'}}},
        {"all four arming options",
         PageKind::SystemConfiguration,
         [&](Page& page) {
             // The four boxes share one digit: all set make 8 + 4 + 2 + 1 = 15, 'f', and the next
             // case shows that the engineer reset is the 8.
             for (const char* box : {"chkQuickArm", "chkEntryExitDelayArmZone", "chkForcedArming",
                                     "chkEngineerReset"}) {
                 tick(page, box);
             }
         },
         {{12, 'f'}}},
        {"engineer reset",
         PageKind::SystemConfiguration,
         [&](Page& page) { tick(page, "chkEngineerReset"); },
         {{12, '8'}}},
        {"entry/exit delay with both clear options",
         PageKind::SystemConfiguration,
         [&](Page& page) {
             tick(page, "chkEntryExitDelayEnabled");
             tick(page, "chkEntryExitZoneClear");
             tick(page, "chkFollowerZoneClear");
         },
         {{9, 'B'}}},
        {"hardware reset off",
         PageKind::SystemConfiguration,
         [](Page& page) { page.Control<QCheckBox>("chkEnableHardwareReset")->setChecked(false); },
         {{21, 'A'}}},
        {"line monitoring and comms fail display",
         PageKind::SystemConfiguration,
         [&](Page& page) {
             tick(page, "chkTelLineMonitoring");
             tick(page, "chkDisplayCommsFail");
             tick(page, "chkDisplayEngReset");
         },
         {{150, '1'}, {145, '5'}}},
        {"fax defeat",
         PageKind::SystemConfiguration,
         [](Page& page) { page.Control<QCheckBox>("chkEnableFaxDefeat")->click(); },
         {{148, 'f'}}},
        {"keypad sleep 160 seconds and auto test every 11 days",
         PageKind::SystemConfiguration,
         [&](Page& page) {
             // The two lists count differently: keypad sleep item 9 is stored as 10, one more than
             // the item, while auto test item 10 is stored as the item itself. Both come out as
             // 'a'.
             page.Control<QCheckBox>("chkEnableKeypadSleepDelay")->click();
             pick(page, "cbxKeypadSleepDelay", 9);
             pick(page, "cbxAutoTestDelay", 10);
         },
         {{146, 'a'}, {147, 'a'}}},
        {"auto test at 23:59",
         PageKind::SystemConfiguration,
         [](Page& page) { page.Control<QTimeEdit>("timeAutoTestTime")->setTime(QTime(23, 59)); },
         {{188, 'B'}, {189, '3'}, {190, '7'}, {191, '1'}}},
        {"auto arm at 12:30",
         PageKind::SystemConfiguration,
         [](Page& page) {
             // 30 minutes is 0x1E, stored as 'E' then '1', and 12 hours is 0x0C, stored as 'C'
             // then '0'.
             page.Control<QCheckBox>("chkEnableAutoArm")->click();
             page.Control<QTimeEdit>("timeAutoArmTime")->setTime(QTime(12, 30));
         },
         {{192, 'E'}, {193, '1'}, {194, 'C'}, {195, '0'}}},
        {"auto arm at midnight",
         PageKind::SystemConfiguration,
         [](Page& page) { page.Control<QCheckBox>("chkEnableAutoArm")->click(); },
         {{192, '0'}, {193, '0'}, {194, '0'}, {195, '0'}}},
        {"Low Battery Restoral on output 5 low and zone 8 on output 1 high",
         PageKind::Outputs,
         [&](Page& page) {
             // Events do not lie in one run: item 19 is at 41, but item 20 is at 166. Output 5 low
             // is 5 + 5 * 2 = 15, 'f', and zone 8's output 1 high is 1 + 5 = 6.
             Select(page, "lvwGlobalEvents", 20);
             tick(page, "chkEnableGlobalEvent");
             pick(page, "cbxOutputEvent", 4);
             pick(page, "cbxGlobalEventAction", 2);
             Select(page, "lvwZoneOutputs", 7);
             tick(page, "chkEnableZoneEvent");
             pick(page, "cbxZoneEvent", 0);
             pick(page, "cbxZoneEventAction", 1);
         },
         {{166, 'f'}, {165, '6'}}},
        {"Download Complete on output 5 high",
         PageKind::Outputs,
         [&](Page& page) {
             Select(page, "lvwGlobalEvents", 19);
             tick(page, "chkEnableGlobalEvent");
             pick(page, "cbxOutputEvent", 4);
             pick(page, "cbxGlobalEventAction", 1);
         },
         {{41, 'a'}}},
    };
    for (const Case& c : cases) {
        image_ = factory_;
        auto page = Started(c.kind);
        c.change(*page);
        page->StoreToImage();
        EXPECT_EQ(Diff(), c.expected) << c.what;
        // What was stored loads back and stores again unchanged, the auto arm at midnight as off.
        auto again = Started(c.kind);
        again->StoreToImage();
        // Midnight was stored as "0000", which reads as auto arm off, and a store with the arm off
        // writes "9999". The factory image holds the same, so the difference disappears.
        if (std::string(c.what) == "auto arm at midnight") {
            EXPECT_FALSE(again->Control<QCheckBox>("chkEnableAutoArm")->isChecked());
            EXPECT_EQ(Diff(), CharacterChanges{}) << c.what << " (reloaded)";
        } else {
            EXPECT_EQ(Diff(), c.expected) << c.what << " (reloaded)";
        }
    }
}

TEST_F(M350SettingsPagesTest, CharactersOfEitherCaseLoadAndStoreBackInTheirOwnCase) {
    // 'A' and 'c' are zone types 10 and 12, items 8 and 9; the 'A' at 22 is code 10, output item 4
    // with action item 1. Locations 176 and 178 carry zone 1's stay and buzz bits.
    Hold({{1, 'A'}, {2, 'c'}, {9, 'F'}, {12, 'F'}, {22, 'A'}, {176, '1'}, {178, '1'}});
    auto zones = Started(PageKind::Zones);
    EXPECT_EQ(zones->Control<QComboBox>("cbxZoneType")->currentIndex(), 8);
    // Stay and buzz both set show as a stay zone.
    EXPECT_TRUE(zones->Control<QRadioButton>("rdoHomeProfile1Stay")->isChecked());
    Select(*zones, "lvwZones", 1);
    EXPECT_EQ(zones->Control<QComboBox>("cbxZoneType")->currentIndex(), 9);
    auto system = Started(PageKind::SystemConfiguration);
    for (const char* box : {"chkEntryExitDelayEnabled", "chkEntryExitZoneClear",
                            "chkFollowerZoneClear", "chkEngineerReset", "chkQuickArm"}) {
        EXPECT_TRUE(system->Control<QCheckBox>(box)->isChecked()) << box;
    }
    auto outputs = Started(PageKind::Outputs);
    EXPECT_EQ(outputs->Control<QComboBox>("cbxOutputEvent")->currentIndex(), 4);
    EXPECT_EQ(outputs->Control<QComboBox>("cbxGlobalEventAction")->currentIndex(), 1);
    for (auto* page : {zones.get(), system.get(), outputs.get()}) {
        page->StoreToImage();
    }
    // Zone 1's buzz bit is cleared with its stay bit kept.
    EXPECT_EQ(Diff(), (CharacterChanges{{1, 'a'}, {9, 'B'}, {12, 'f'}, {22, 'a'}, {178, '0'}}));
}

TEST_F(M350SettingsPagesTest, CharactersTheControlsCannotShowAreKept) {
    // The '8' at 22 is a code the outputs page can show, output 3 with action item 1; it becomes
    // unstorable when the output is cleared. The '0' at 21 is neither of the characters the reset
    // box writes, 'F' and 'A'.
    Hold({{17, '3'}, {141, '7'}, {22, '8'}, {21, '0'}, {13, '9'}});
    struct Case {
        const char* what;
        PageKind kind;
        std::function<void(pages::MSeriesPage&)> change;
    } cases[] = {
        {"siren timeout without a selection", PageKind::SystemConfiguration,
         [](pages::MSeriesPage& page) {
             // An index of -1 clears the selection, so there is no item to store and the held '3'
             // has to stay.
             page.Control<QComboBox>("cbxSirenTimeoutPeriod")->setCurrentIndex(-1);
         }},
        {"loop response without a selection", PageKind::Zones,
         [](pages::MSeriesPage& page) {
             page.Control<QComboBox>("cbxZoneLoopResponseTime")->setCurrentIndex(-1);
         }},
        {"an action without an output", PageKind::Outputs,
         [](pages::MSeriesPage& page) {
             // The action stays selected, which makes this the pair without a code and keeps the
             // '8'; clearing the action instead, as at the end of this test, stores '0'.
             page.Control<QComboBox>("cbxOutputEvent")->setCurrentIndex(-1);
         }},
    };
    for (const Case& c : cases) {
        auto page = Started(c.kind);
        c.change(*page);
        page->StoreToImage();
        EXPECT_EQ(Diff(), CharacterChanges{}) << c.what;
    }
    // The reset switch's '0' and the stay-arm option 9 stay until their controls change.
    auto system = Started(PageKind::SystemConfiguration);
    system->Control<QCheckBox>("chkEnableHardwareReset")->setChecked(true);
    system->Control<QSpinBox>("spnStayArmOptions")->setValue(1);
    system->StoreToImage();
    EXPECT_EQ(Diff(), (CharacterChanges{{21, 'F'}, {13, '1'}}));
    // Without an action the event has no output.
    auto outputs = Started(PageKind::Outputs);
    outputs->Control<QComboBox>("cbxGlobalEventAction")->setCurrentIndex(-1);
    outputs->StoreToImage();
    EXPECT_EQ(Diff(), (CharacterChanges{{21, 'F'}, {13, '1'}, {22, '0'}}));
}

// A type the list has no item for shows no item, whatever the zone before it showed, and a
// move or a Save stores it as read until a type is picked. A zone not in use reached after it
// stays not in use when ticked without a type.
TEST_F(M350SettingsPagesTest, AZoneTypeTheListCannotShowIsKeptUntilATypeIsPicked) {
    for (const char stored : {'9', 'b', 'd', 'e', 'f', 'B'}) {
        const std::string what(1, stored);
        // Zones 2 and 4 hold the type without an item, both behind a zone with a listed type, so a
        // selection left over from that zone would be noticed. Zone 5 is not in use.
        Hold({{1, 'a'}, {2, stored}, {3, '3'}, {4, stored}, {5, '0'}});
        auto page = Started(PageKind::Zones);
        auto* type = page->Control<QComboBox>("cbxZoneType");
        ASSERT_EQ(type->currentIndex(), 8) << what;  // zone 1, a fire zone
        // `zone` is a list item, one less than the zone number, so the odd values are zones 2 and
        // 4.
        for (int32_t zone : {1, 2, 3, 4}) {
            Select(*page, "lvwZones", zone);
            if (zone % 2 == 1) {
                EXPECT_EQ(type->currentIndex(), -1) << what << " zone " << zone + 1;
                EXPECT_TRUE(page->Control<QCheckBox>("chkEnableZone")->isChecked()) << what;
            }
        }
        // The walk ended on zone 5, now ticked with no type picked; its '0' has to survive the
        // store.
        page->Control<QCheckBox>("chkEnableZone")->setChecked(true);
        page->StoreToImage();
        EXPECT_EQ(Diff(), CharacterChanges{}) << what;
        Select(*page, "lvwZones", 1);
        // Item 1 is type 2. Moving on stores it at location 2, while zone 4, where nothing was
        // picked, keeps its character.
        type->setCurrentIndex(1);
        Select(*page, "lvwZones", 3);
        page->StoreToImage();
        EXPECT_EQ(Diff(), (CharacterChanges{{2, '2'}})) << what;
    }
}

TEST_F(M350SettingsPagesTest, TimesTheDigitsDoNotMakeLoadAsMidnightAndArmOff) {
    // "0081" is hour 0x18 = 24, "C300" is minute 0x3C = 60, "zz00" contains characters that are no
    // hex digits, and "9999" and "FFFF" are out of range in both parts.
    const char* stored[] = {"9999", "0081", "C300", "zz00", "FFFF"};
    for (const char* characters : stored) {
        Hold({{188, characters[0]},
              {189, characters[1]},
              {190, characters[2]},
              {191, characters[3]},
              {192, characters[0]},
              {193, characters[1]},
              {194, characters[2]},
              {195, characters[3]}});
        auto page = Started(PageKind::SystemConfiguration);
        EXPECT_EQ(page->Control<QTimeEdit>("timeAutoTestTime")->time(), QTime(0, 0)) << characters;
        EXPECT_EQ(page->Control<QTimeEdit>("timeAutoArmTime")->time(), QTime(0, 0)) << characters;
        EXPECT_FALSE(page->Control<QCheckBox>("chkEnableAutoArm")->isChecked()) << characters;
        EXPECT_FALSE(page->Control<QWidget>("timeAutoArmTime")->isEnabledTo(page.get()));
        page->StoreToImage();
        // Midnight is a valid auto test time and is written as "0000", whereas the auto arm has
        // "9999" for off.
        EXPECT_EQ(std::string(image_.begin() + 188, image_.begin() + 196), "00009999")
            << characters;
        EXPECT_TRUE(boxes_.Boxes().empty());
    }
}

TEST_F(M350SettingsPagesTest, FaxDefeatFollowsFifteenRings) {
    auto page = Started(PageKind::SystemConfiguration);
    auto* rings = page->Control<QSpinBox>("spnRingsBeforeAns");
    auto* faxDefeat = page->Control<QCheckBox>("chkEnableFaxDefeat");
    // Fax defeat is kept as the ring count at location 148: ticking the box sets 15 rings, and
    // unticking it falls back to 14, the nearest count that does not mean fax defeat.
    faxDefeat->click();
    EXPECT_EQ(rings->value(), 15);
    faxDefeat->click();
    EXPECT_EQ(rings->value(), 14);
    rings->setValue(15);
    EXPECT_TRUE(faxDefeat->isChecked());
    rings->setValue(3);
    EXPECT_FALSE(faxDefeat->isChecked());
}

TEST_F(M350SettingsPagesTest, WithoutAZoneOnlyTheTimersPass) {
    // A trip count other than 0 loads with its box ticked, so the click further down unticks it
    // and '0' is stored.
    Hold({{142, '4'}});
    auto page = Started(PageKind::Zones);
    // With no zone shown, the zone controls ticked below have nowhere to be stored; the trip count
    // does not belong to a zone and is still written.
    Select(*page, "lvwZones", -1);
    EXPECT_EQ(page->Shown(page->Control<QTreeWidget>("lvwZones")), -1);
    page->Control<QCheckBox>("chkChimeZone")->setChecked(true);
    page->Control<QCheckBox>("chkEnableZone")->setChecked(true);
    page->Control<QRadioButton>("rdoHomeProfile1Stay")->setChecked(true);
    page->Control<QCheckBox>("chkEnableZoneTripCount")->click();
    page->StoreToImage();
    EXPECT_EQ(Diff(), (CharacterChanges{{142, '0'}}));
    // A zone ticked without a type is stored as not in use.
    Select(*page, "lvwZones", 2);
    page->Control<QCheckBox>("chkEnableZone")->setChecked(true);
    page->Control<QComboBox>("cbxZoneType")->setCurrentIndex(-1);
    // Moving to another zone stores the one left, so the check needs no separate store before it.
    Select(*page, "lvwZones", 3);
    EXPECT_EQ(Diff(), (CharacterChanges{{142, '0'}}));
}

}  // namespace
}  // namespace corvane::plugin::m350
