// The zones pages over the shipped layouts: store and load leave an image as it is, each control
// lands at exactly its bytes, the wireless serial rules, the mended rules and the order of the
// data handler's warnings.
#include "tests/pages/zonespage.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QValidator>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "plugin/pages/v90/zonerules.h"
#include "tests/kit/messageboxrecorder.h"

namespace corvane::testing {
namespace {

using plugin::pages::ZonesV20Recipe;
using plugin::pages::ZonesV40Recipe;
using plugin::pages::ZonesV90108Recipe;
using plugin::pages::ZonesV90200Recipe;
using plugin::pages::ZonesV90210Recipe;
using plugin::pages::ZonesV90240Recipe;
using plugin::pages::ZonesV90Recipe;
using plugin::pages::ZonesV90WithV20OperationsRecipe;

// Each case ties a recipe to the panel and firmware whose layout the harness loads. The name
// labels failures and, through ZonesCaseName, becomes part of the test's name, so names must stay
// distinct after that change.
const ZonesCase kV90{"V90 2.80", ZonesV90Recipe(), "V90", "2.80"};
const ZonesCase kV40{"V40 2.70", ZonesV40Recipe(), "V40", "2.70"};
const ZonesCase kV20{"V20 2.60", ZonesV20Recipe(), "V20s", "2.60"};
// The same recipe as kV90260, run over the 2.70 layout instead of the 2.60 one.
const ZonesCase kV90WithV20Operations{"V90 2.70, V20 operations", ZonesV90WithV20OperationsRecipe(),
                                      "V90", "2.70"};
// The 2.60 build's page on its own image, which has no location 2605.
const ZonesCase kV90260{"V90 2.60", ZonesV90WithV20OperationsRecipe(), "V90", "2.60"};
const ZonesCase kV40260{"V40 2.60", ZonesV90WithV20OperationsRecipe(), "V40", "2.60"};
// The 2.40 page, which the 2.30 build runs again.
const ZonesCase kV90240{"V90 2.40", ZonesV90240Recipe(), "V90", "2.40"};
const ZonesCase kV90230{"V90 2.30", ZonesV90240Recipe(), "V90", "2.30"};
const ZonesCase kV40230{"V40 2.30", ZonesV90240Recipe(), "V40", "2.30"};
// The pages of 2.10 and older; 1.06 and 1.05 run the 1.08 page.
const ZonesCase kV90210{"V90 2.10", ZonesV90210Recipe(), "V90", "2.10"};
const ZonesCase kV40210{"V40 2.10", ZonesV90210Recipe(), "V40", "2.10"};
const ZonesCase kV90200{"V90 2.00", ZonesV90200Recipe(), "V90", "2.00"};
const ZonesCase kV40200{"V40 2.00", ZonesV90200Recipe(), "V40", "2.00"};
const ZonesCase kV90108{"V90 1.08", ZonesV90108Recipe(), "V90", "1.08"};
const ZonesCase kV40108{"V40 1.08", ZonesV90108Recipe(), "V40", "1.08"};
const ZonesCase kV90106{"V90 1.06", ZonesV90108Recipe(), "V90", "1.06"};
const ZonesCase kV90105{"V90 1.05", ZonesV90108Recipe(), "V90", "1.05"};

// A case's name as a test name.
std::string ZonesCaseName(const ::testing::TestParamInfo<ZonesCase>& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        // GoogleTest wants letters, digits and underscores in parameter names, so "V90 2.80"
        // becomes "V90_2_80". The cast is needed because isalnum is undefined for negative char
        // values.
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

// Every result of the data handler in order.
class RecordingSink : public plugin::pagekit::ILocationResultSink {
public:
    // Calls are kept in the order they arrive, so a test can compare the sequence as well as the
    // results. A negative result counts as a failure in the tests below.
    void Result(int32_t location, int32_t result) override { calls.emplace_back(location, result); }
    // A refusal is kept as result -100 with its text dropped, so one list holds both kinds of call
    // in order.
    void Refused(int32_t location, const std::string&) override {
        calls.emplace_back(location, -100);
    }
    std::vector<std::pair<int32_t, int32_t>> calls;
};

// Addresses whose byte differs, with the new value.
std::map<int32_t, uint8_t> Changes(const std::vector<uint8_t>& before,
                                   const std::vector<uint8_t>& after) {
    std::map<int32_t, uint8_t> changes;
    // The comparison ends at the shorter image, so a difference in length is not reported.
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] != after[i]) {
            changes[int32_t(i)] = after[i];
        }
    }
    return changes;
}

// Visits every zone through the list and stores the last: a load and store of each zone.
void VisitEveryZone(ZonesPageHarness& h) {
    // The load has to come first, because a page that was never loaded stores nothing and the
    // visit would prove nothing.
    h.page->LoadFromImage();
    for (int zone = 0; zone < h.Zones()->topLevelItemCount(); ++zone) {
        // Each new selection stores the zone left and loads the next one. The last zone has no
        // successor, which is why the store after the loop is needed.
        h.Select(zone);
    }
    h.page->StoreToImage();
}

// The fixture holds no state. Each test builds its own harness from the parameter, so no image is
// shared between tests.
class ZonesRoundTrip : public ::testing::TestWithParam<ZonesCase> {};

// A round trip over untouched settings: whatever a load puts into the controls, the store must
// turn back into the same bytes for all zones and timers.
TEST_P(ZonesRoundTrip, StoringEveryZoneOfTheFactoryImageChangesNoByte) {
    testkit::MessageBoxRecorder boxes;
    ZonesPageHarness h(GetParam());
    VisitEveryZone(h);
    EXPECT_EQ(Changes(h.factory, h.data.image), (std::map<int32_t, uint8_t>{}));
    // A store that is refused also leaves the image unchanged, so the absence of boxes is what
    // shows that the bytes were really written back.
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The page base's rule: the form's design values are never stored over the panel's; from the
// first load on a store writes what the controls show.
TEST(ZonesStoreRule, NothingIsStoredBeforeTheFirstLoad) {
    testkit::MessageBoxRecorder boxes;
    ZonesPageHarness h(kV90);
    // This value is set while the page is still unloaded, so the store that follows must drop it.
    h.Find<QSpinBox>("spnZoneShutdownCount")->setValue(9);
    h.page->StoreToImage();
    EXPECT_EQ(Changes(h.factory, h.data.image), (std::map<int32_t, uint8_t>{}));
    EXPECT_FALSE(h.page->Loaded());
    h.page->LoadFromImage();
    EXPECT_TRUE(h.page->Loaded());
    // The load has replaced the 9 with the panel's own value, so it is entered again. This time
    // exactly one byte, location 10 byte 0, may differ.
    h.Find<QSpinBox>("spnZoneShutdownCount")->setValue(9);
    h.page->StoreToImage();
    EXPECT_EQ(Changes(h.factory, h.data.image),
              (std::map<int32_t, uint8_t>{{h.data.AddressOf(10, 0), 9}}));
}

// The factory template holds timers the spin boxes show: a user touching each box and putting it
// back stores the factory bytes.
TEST_P(ZonesRoundTrip, TheFactoryTimersAreValuesTheSpinBoxesShow) {
    testkit::MessageBoxRecorder boxes;
    ZonesPageHarness h(GetParam());
    h.page->LoadFromImage();
    for (QSpinBox* spin : h.page->findChildren<QSpinBox*>()) {
        SCOPED_TRACE(spin->objectName().toStdString());
        const int shown = spin->value();
        // At the maximum the step goes down, because QSpinBox clamps to its range: one above the
        // maximum would leave the value as it is and the box would not have been touched.
        spin->setValue(shown == spin->maximum() ? shown - 1 : shown + 1);
        spin->setValue(shown);
    }
    h.page->StoreToImage();
    EXPECT_EQ(Changes(h.factory, h.data.image), (std::map<int32_t, uint8_t>{}));
}

// Settings the controls show oddly or not at all come back unchanged: a zone type without an
// item, stay and buzz of one profile both set, a name of its own, a Skyra 2 device with LED and
// its device flag, a standard device, and timers below the ranges of their spin boxes.
TEST_P(ZonesRoundTrip, StoringEveryZoneOfAProgrammedImageChangesNoByte) {
    testkit::MessageBoxRecorder boxes;
    ZonesPageHarness h(GetParam());
    // Only recipes with the V90 operations get the device mark in 2605 and the cleared LED and
    // pulses flags set up below.
    const bool v90 = GetParam().recipe.operations == plugin::pages::ZonesOperations::V90;
    // SetByte also copies the image into factory, so the final comparison is against the
    // programmed image and not the shipped one. Type code 7 belongs to zone 4 and has no item in
    // the list.
    h.SetByte(1, 3, 7);
    h.SetByte(1, 4, 11);
    // An option group in location 101 is 64 characters long, and zone index 2 sits at character 2
    // ^ 15 = 13 of it. Here that is character 333, which is byte 41, bit 0x04.
    h.SetFlag(101, 64 * 5 + (0x2 ^ 15), true);  // stay profile 1 of zone 3
    h.SetFlag(101, 64 * 9 + (0x2 ^ 15), true);  // buzz profile 1 of zone 3
    h.SetFlag(201, 1 ^ 15, true);
    const char name[] = "Garage!";
    // Seven characters are followed by zero bytes, so a store that padded the name with anything
    // else would show up as a change.
    for (int k = 0; k < 13; ++k) {
        h.SetByte(801 + 4, k, k < 7 ? uint8_t(name[k]) : 0);
    }
    // Prefix 0x33 makes zone 6 a Skyra 2 device and prefix 0x12 makes zone 7 a standard one, so
    // both kinds pass through the same visit. Their wireless flags in 260 are set to match.
    h.SetSerial(5, {0x33, 0x44, 0x55, 0x66});
    h.SetFlag(260, 5 ^ 15, true);
    h.SetSerial(6, {0x12, 0x00, 0x00, 0x09});
    h.SetFlag(260, 6 ^ 15, true);
    if (v90) {
        h.SetFlag(2605, 5 ^ 15, true);
        // The LED and pulses groups start at characters 64 and 128 and are laid out by ^ 7, not ^
        // 15. Zone index 6 is character 65, which is byte 8, bit 0x40.
        h.SetFlag(260, 64 + (6 ^ 7), false);  // a standard device has no LED
        h.SetFlag(260, 128 + (6 ^ 7), false);
    }
    h.SetByte(10, 0, 0);
    // Minutes and seconds are both 0 here, a pair the seconds box does not offer, since it starts
    // at 1 when the minutes are 0. The stored zeros must survive as long as nobody edits them.
    h.SetByte(12, 0, 0);
    h.SetByte(12, 1, 0);
    h.SetByte(2604, 0, 7);
    VisitEveryZone(h);
    EXPECT_EQ(Changes(h.factory, h.data.image), (std::map<int32_t, uint8_t>{}));
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Three tests run for each of the nine cases. A page on another layout is covered by adding its
// case here.
INSTANTIATE_TEST_SUITE_P(Recipes, ZonesRoundTrip,
                         ::testing::Values(kV90, kV40, kV20, kV90WithV20Operations, kV90260,
                                           kV40260, kV90240, kV90230, kV40230),
                         ZonesCaseName);

// One change through each kind of control on zone 10 (location 2 byte 1, character 6 of each
// zone group, character 14 of the LED and pulses groups) lands at exactly its bytes.
TEST(ZonesControls, EachChangeLandsAtExactlyItsBytes) {
    // Zone index 9 is in the second type location, as each holds eight zones: 9 / 8 = 1 gives
    // location 2, and 9 % 8 = 1 gives byte 1. In the flag groups 9 ^ 15 = 6, so the bit is 0x80 >>
    // 6 = 0x02.
    constexpr int kZone = 9;
    // The value is the whole byte after the store, so other zones' bits in the same byte are
    // checked along with the changed one.
    struct Expected {
        int32_t location;
        int32_t index;
        uint8_t value;
    };
    // The change runs on a loaded page with the zone already selected. The bytes listed must be
    // complete, as a changed byte missing from the list fails the case.
    struct Case {
        const char* what;
        std::function<void(ZonesPageHarness&)> change;
        std::vector<Expected> bytes;
    };
    // The generic lambdas make h a dependent type, so calls need "h.template Find". List item 6
    // stores code 8 because codes 6 and 7 have no item. Option bytes are 8 x group, so group 4
    // lands in byte 32, and clearing bit 0x02 of 0xFF leaves 0xFD.
    const Case cases[] = {
        {"zone type",
         [](auto& h) { h.template Find<QComboBox>("cbxZoneType")->setCurrentIndex(6); },
         {{2, 1, 8}}},
        {"option by Tag",
         [](auto& h) { h.template Find<QCheckBox>("chkEnableChimeZone")->setChecked(true); },
         {{101, 32, 0x02}}},
        {"option of group 13 (factory: all bypassable)",
         [](auto& h) { h.template Find<QCheckBox>("chkEnableZoneBypassable")->setChecked(false); },
         {{101, 104, 0xFD}}},
        {"option of group 14",
         [](auto& h) {
             h.template Find<QCheckBox>("chkEnableZonePGMAlwaysTriggers")->setChecked(true);
         },
         {{101, 112, 0x02}}},
        {"stay profile",
         [](auto& h) { h.template Find<QCheckBox>("chkStayProfile2")->setChecked(true); },
         {{101, 48, 0x02}}},
        {"partition",
         [](auto& h) { h.template Find<QCheckBox>("chkPartition3")->setChecked(true); },
         {{203, 0, 0x02}}},
        {"name",
         [](auto& h) { h.template Find<QLineEdit>("txtZoneName")->setText("Porch"); },
         {{810, 0, 'P'},
          {810, 1, 'o'},
          {810, 2, 'r'},
          {810, 3, 'c'},
          {810, 4, 'h'},
          {810, 5, 0},
          {810, 6, 0},
          {810, 7, 0},
          {810, 8, 0},
          {810, 9, 0},
          {810, 10, 0},
          {810, 11, 0}}},
        {"wireless Skyra 2 device, serial padded on the right",
         [](auto& h) {
             // The four digits become serial 33440000, so two record bytes change. Record 9 starts
             // at 6 x 9 = 54. Prefix 33 is a Skyra 2 device, so the zone's bit is set in 2605 as
             // well as in 260.
             h.template Find<QCheckBox>("chkEnableWireless")->setChecked(true);
             h.template Find<QLineEdit>("txtSerialNumber")->setText("3344");
         },
         {{2602, 54, 0x33}, {2602, 55, 0x44}, {260, 0, 0x02}, {2605, 0, 0x02}}},
        {"LED of a zone without a device",
         [](auto& h) { h.template Find<QCheckBox>("chkEnableLED")->setChecked(false); },
         {{260, 9, 0xFD}}},
        {"pulses",
         [](auto& h) { h.template Find<QCheckBox>("chkPulses")->setChecked(false); },
         {{260, 17, 0xFD}}},
        {"shutdown count",
         [](auto& h) { h.template Find<QSpinBox>("spnZoneShutdownCount")->setValue(7); },
         {{10, 0, 7}}},
        {"loop response",
         [](auto& h) { h.template Find<QSpinBox>("spnZoneLoopResponseTime")->setValue(50); },
         {{11, 0, 50}}},
        {"cross-zone delay pair",
         [](auto& h) {
             // The pair shares location 12, with minutes in byte 0 and seconds in byte 1.
             h.template Find<QSpinBox>("spnCrossZoneDelayMin")->setValue(2);
             h.template Find<QSpinBox>("spnCrossZoneDelaySec")->setValue(30);
         },
         {{12, 0, 2}, {12, 1, 30}}},
        {"cross-zone count",
         [](auto& h) { h.template Find<QSpinBox>("spnCrossZoneCount")->setValue(15); },
         {{13, 0, 15}}},
        {"verify time seconds",
         [](auto& h) { h.template Find<QSpinBox>("spnZoneStatusVerifyTimeSecs")->setValue(45); },
         {{36, 1, 45}}},
        {"verify count",
         [](auto& h) { h.template Find<QSpinBox>("spnZoneStatusVerifyCount")->setValue(16); },
         {{37, 0, 16}}},
        {"supervision time",
         [](auto& h) {
             h.template Find<QComboBox>("cbxWirelessZoneSupervisionTime")->setCurrentIndex(1);
         },
         {{2604, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh page and image for each case keeps one change from showing up in the next case's
        // comparison.
        ZonesPageHarness h(kV90);
        h.page->LoadFromImage();
        h.Select(kZone);
        c.change(h);
        h.page->StoreToImage();
        std::map<int32_t, uint8_t> expected;
        for (const Expected& e : c.bytes) {
            const int32_t address = h.data.AddressOf(e.location, e.index);
            // A negative address means the layout has no such byte. The test must stop here,
            // because the cast to size_t below would turn it into a huge index.
            ASSERT_GE(address, 0) << e.location << " byte " << e.index;
            // A byte that already holds the new value cannot appear among the changes, so it is
            // left out. This happens when the old name has the same character in the same place.
            if (h.factory[size_t(address)] != e.value) {
                expected[address] = e.value;
            }
        }
        EXPECT_EQ(Changes(h.factory, h.data.image), expected);
    }
}

// The 2.40 page on the 2.40 and 2.30 images, which have no zone-output row: no zone-output box
// and no newer wireless options; the type list's items 6 and 7 store codes 8 and 9.
TEST(Zones240, TheZoneOutputRowIsKeptAndTheTypesSkipCodesSixAndSeven) {
    // Both layouts run the same recipe, so the same controls must be absent and the same two bytes
    // must change on each.
    for (const ZonesCase* c : {&kV90240, &kV90230}) {
        SCOPED_TRACE(c->name);
        testkit::MessageBoxRecorder boxes;
        ZonesPageHarness h(*c);
        for (const char* absent : {"chkEnableZonePGMAlwaysTriggers", "chkSkyra2WirelessDev",
                                   "chkEnableLED", "chkPulses"}) {
            EXPECT_EQ(h.Find<QWidget>(absent), nullptr) << absent;
        }
        EXPECT_EQ(h.Find<QComboBox>("cbxZoneType")->itemText(7), "09 - Instant Fire Zone");
        h.page->LoadFromImage();
        h.Select(9);
        h.Find<QComboBox>("cbxZoneType")->setCurrentIndex(7);
        // Moving on stores zone 10 through the selection change, while zone 11 is stored by
        // StoreToImage below, so both ways of storing a type are covered.
        h.Select(10);
        h.Find<QComboBox>("cbxZoneType")->setCurrentIndex(6);
        h.page->StoreToImage();
        EXPECT_EQ(h.Byte(2, 1), 9);
        EXPECT_EQ(h.Byte(2, 2), 8);
        EXPECT_EQ(
            Changes(h.factory, h.data.image),
            (std::map<int32_t, uint8_t>{{h.data.AddressOf(2, 1), 9}, {h.data.AddressOf(2, 2), 8}}));
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

// A serial that is not all digits (set by code; the editor admits digits only) is refused before
// the store writes anything: the zone's other changes and the timers wait with it.
TEST(ZonesSerials, ANonDigitSerialIsRefusedBeforeAnyByteIsWritten) {
    for (const ZonesCase* c : {&kV90240, &kV90260, &kV90, &kV90200}) {
        SCOPED_TRACE(c->name);
        testkit::MessageBoxRecorder boxes;
        ZonesPageHarness h(*c);
        h.page->LoadFromImage();
        // Zone 4 gets three good edits and one bad serial, which shows whether a refusal holds
        // back the whole store or just the serial.
        h.Select(3);
        h.Find<QCheckBox>("chkEnableWireless")->setChecked(true);
        h.Find<QLineEdit>("txtZoneName")->setText("Porch");
        h.Find<QSpinBox>("spnZoneShutdownCount")->setValue(7);
        h.Find<QLineEdit>("txtSerialNumber")->setText("12a4");
        h.page->StoreToImage();
        // Neither the name nor the shutdown count may reach the image. The serial has to be
        // checked before the first write, or a refused store would leave the zone half written.
        EXPECT_EQ(Changes(h.factory, h.data.image), (std::map<int32_t, uint8_t>{}));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        // With a valid serial the edits still waiting in the controls are stored too. Record 3
        // starts at byte 18, and "1234" puts 0x12 there.
        h.Find<QLineEdit>("txtSerialNumber")->setText("1234");
        h.page->StoreToImage();
        EXPECT_EQ(h.Byte(2602, 6 * 3), 0x12);
        EXPECT_EQ(h.Byte(10, 0), 7);
    }
}

// A combo box without a selection means "leave the byte alone". Storing its index or a default
// would destroy a type code the list cannot show.
TEST(ZonesTypes, AListWithoutSelectionAndTypesWithoutAnItemKeepTheStoredByte) {
    ZonesPageHarness h(kV90);
    // Code 6 has no item, while code 4 is item 4, as codes below 6 equal their index.
    h.SetByte(1, 0, 6);
    h.SetByte(1, 1, 4);
    h.page->LoadFromImage();
    h.Select(0);
    auto* type = h.Find<QComboBox>("cbxZoneType");
    EXPECT_EQ(type->currentIndex(), -1);
    h.Select(1);
    EXPECT_EQ(type->currentIndex(), 4);
    // The selection is cleared by code and the move to zone 1 then stores zone 2, whose byte must
    // still be 4.
    type->setCurrentIndex(-1);
    h.Select(0);
    EXPECT_EQ(h.Byte(1, 0), 6);
    EXPECT_EQ(h.Byte(1, 1), 4);
    // A type chosen from the list replaces the stored one.
    type->setCurrentIndex(13);
    h.page->StoreToImage();
    EXPECT_EQ(h.Byte(1, 0), 15);
}

TEST(ZonesProfiles, BothSetLoadAsStoredAndAClickClearsTheOtherProfile) {
    ZonesPageHarness h(kV90);
    // Stay profiles 1 and 2 are groups 5 and 6, buzz profiles 1 and 2 are groups 9 and 10. Zone
    // index 0 is character 15 of a group, so this is character 399: byte 49, bit 0x01.
    h.SetFlag(101, 64 * 6 + 15, true);   // stay profile 2 of zone 1
    h.SetFlag(101, 64 * 10 + 15, true);  // buzz profile 2 of zone 1
    h.page->LoadFromImage();
    h.Select(0);
    auto* stay = h.Find<QCheckBox>("chkStayProfile2");
    auto* buzz = h.Find<QCheckBox>("chkBuzzProfile2");
    EXPECT_TRUE(stay->isChecked());
    EXPECT_TRUE(buzz->isChecked());
    // click() acts as a user does. The load above left both boxes ticked, so the rule that one
    // excludes the other belongs to the user's action and not to showing stored data.
    stay->click();  // untick: nothing else changes
    EXPECT_TRUE(buzz->isChecked());
    stay->click();  // tick: buzz 2 goes
    EXPECT_FALSE(buzz->isChecked());
    // The rule works in both directions: ticking buzz now clears stay, and the store must write
    // that final state.
    buzz->click();
    EXPECT_FALSE(stay->isChecked());
    h.page->StoreToImage();
    EXPECT_FALSE(h.Flag(101, 64 * 6 + 15));
    EXPECT_TRUE(h.Flag(101, 64 * 10 + 15));
}

// The first two digits decide. Prefixes 11, 12, 21 and 22 are standard devices; 10, 13 and 99
// stand for the rest, which are Skyra 2. An all-zero serial is no device.
TEST(ZonesSerials, ThePrefixDecidesTheDeviceKind) {
    struct Case {
        const char* serial;
        bool skyra2;
        bool optionsEnabled;
    } cases[] = {{"11000000", false, false}, {"12345678", false, false}, {"21", false, false},
                 {"22000001", false, false}, {"13000000", true, true},   {"99999999", true, true},
                 {"10", true, true},         {"00000000", false, false}};
    // One page serves all the cases, so each starts from the state the one before left. The order
    // mixes both kinds so that the boxes have to switch on and off again.
    ZonesPageHarness h(kV90);
    h.page->LoadFromImage();
    h.Select(0);
    auto* serial = h.Find<QLineEdit>("txtSerialNumber");
    auto* skyra2 = h.Find<QCheckBox>("chkSkyra2WirelessDev");
    auto* led = h.Find<QCheckBox>("chkEnableLED");
    auto* wireless = h.Find<QCheckBox>("chkEnableWireless");
    for (const Case& c : cases) {
        wireless->setChecked(true);
        serial->setText(c.serial);
        EXPECT_EQ(skyra2->isChecked(), c.skyra2) << c.serial;
        EXPECT_EQ(led->isEnabled(), c.optionsEnabled) << c.serial;
        // The focus policy has to follow the enabled state, so that a disabled option takes no
        // focus.
        EXPECT_EQ(led->focusPolicy() != Qt::NoFocus, c.optionsEnabled) << c.serial;
    }
    EXPECT_FALSE(wireless->isChecked());  // "00000000" is no device
    // A single character decides nothing yet.
    serial->setText("13");
    serial->setText("1");
    EXPECT_TRUE(skyra2->isChecked());
}

// The same serial already stored for other zones, then a store of zone 1 with it.
TEST(ZonesSerials, DuplicatesAreStoredAsAnEmptyRecordWithoutTheirWirelessFlags) {
    // "others" is how many other zones hold the serial beforehand, "boxes" how many warnings the
    // store raises, and "duplicate" whether zone 1 ends up with an empty record. V90 operations
    // let a Skyra 2 serial be in one other zone and raise one box at two. V20 operations raise one
    // box for each match, whatever the prefix.
    struct Case {
        const char* what;
        const ZonesCase& page;
        uint8_t serial[4];
        int others;
        int boxes;
        bool duplicate;
    } cases[] = {
        {"V90 standard device in one other zone", kV90, {0x12, 0x34, 0x56, 0x78}, 1, 1, true},
        {"V90 Skyra 2 device in one other zone", kV90, {0x33, 0x44, 0x55, 0x66}, 1, 0, false},
        {"V90 Skyra 2 device in two other zones", kV90, {0x33, 0x44, 0x55, 0x66}, 2, 1, true},
        {"V20 in two other zones: a box each", kV20, {0x33, 0x44, 0x55, 0x66}, 2, 2, true},
        {"V20 unused", kV20, {0x12, 0x34, 0x56, 0x78}, 0, 0, false},
        {"V90 form with V20 operations",
         kV90WithV20Operations,
         {0x12, 0x34, 0x56, 0x78},
         1,
         1,
         true},
        {"2.60 in two other zones: a box each", kV90260, {0x33, 0x44, 0x55, 0x66}, 2, 2, true},
        {"2.60 unused", kV90260, {0x33, 0x44, 0x55, 0x66}, 0, 0, false},
        {"2.00 in two other zones: a box each", kV90200, {0x12, 0x34, 0x56, 0x78}, 2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::MessageBoxRecorder boxes;
        ZonesPageHarness h(c.page);
        for (int other = 0; other < c.others; ++other) {
            h.SetSerial(3 + other, c.serial);  // zone 4 of the V20 is the last but one
        }
        h.page->LoadFromImage();
        h.Select(0);
        h.Find<QCheckBox>("chkEnableWireless")->setChecked(true);
        QString text;
        // Serials are stored as two decimal digits per byte, so printing each byte as two padded
        // hex digits gives the text a user would type: 0x12, 0x34 becomes "1234".
        for (uint8_t byte : c.serial) {
            text += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0'));
        }
        h.Find<QLineEdit>("txtSerialNumber")->setText(text);
        h.page->StoreToImage();

        const auto shown = boxes.Boxes();
        ASSERT_EQ(int(shown.size()), c.boxes);
        for (const auto& box : shown) {
            EXPECT_EQ(box.caption, QStringLiteral("Serial Number Already Exists"));
        }
        // A duplicate leaves zeros in the record instead of the typed digits or the old ones.
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(h.Byte(2602, k), c.duplicate ? 0 : c.serial[k]) << k;
        }
        // Character 15 of location 260 is zone 1's wireless flag. It must fall together with the
        // record, or the zone would count as wireless without a serial.
        EXPECT_EQ(h.Flag(260, 15), !c.duplicate);
        // The mark in 2605 is checked for V90 operations alone: set for an accepted serial with
        // prefix 33, clear for a standard or duplicate one.
        if (c.page.recipe.operations == plugin::pages::ZonesOperations::V90) {
            EXPECT_EQ(h.Flag(2605, 15), !c.duplicate && c.serial[0] == 0x33);
        }
        // The edit keeps what was typed.
        EXPECT_EQ(h.Find<QLineEdit>("txtSerialNumber")->text(), text);
    }
}

TEST(ZonesSerials, UntickingWirelessEmptiesTheRecordAndItsFlag) {
    for (const ZonesCase* c : {&kV90, &kV20}) {
        SCOPED_TRACE(c->name);
        ZonesPageHarness h(*c);
        // Record and flag are both programmed before the load, so the page starts with a
        // consistent wireless zone that the user then switches off.
        h.SetSerial(0, {0x12, 0x34, 0x56, 0x78});
        h.SetFlag(260, 15, true);
        h.page->LoadFromImage();
        h.Select(0);
        auto* wireless = h.Find<QCheckBox>("chkEnableWireless");
        EXPECT_TRUE(wireless->isChecked());
        EXPECT_EQ(h.Find<QLineEdit>("txtSerialNumber")->text(), "12345678");
        EXPECT_TRUE(h.Find<QLineEdit>("txtSerialNumber")->isEnabled());
        // Unticking disables the serial editor at once, but the record is emptied by the store
        // that follows.
        wireless->click();
        EXPECT_FALSE(h.Find<QLineEdit>("txtSerialNumber")->isEnabled());
        h.page->StoreToImage();
        EXPECT_EQ(h.Byte(2602, 0), 0);
        EXPECT_EQ(h.Byte(2602, 3), 0);
        EXPECT_FALSE(h.Flag(260, 15));
    }
}

// The wireless box is loaded from the serial, not from the flag in 260. A flag left over without a
// serial must not make the zone look wireless.
TEST(ZonesSerials, AStoredEmptySerialLoadsWithWirelessOffWhateverTheFlagSays) {
    for (const ZonesCase* c : {&kV90, &kV20, &kV90WithV20Operations, &kV90200}) {
        SCOPED_TRACE(c->name);
        ZonesPageHarness h(*c);
        h.SetFlag(260, 15, true);
        h.page->LoadFromImage();
        h.Select(0);
        EXPECT_FALSE(h.Find<QCheckBox>("chkEnableWireless")->isChecked());
    }
}

// The shown level depends on page and device: a stored 8 reads 50% when scaled but 4% for a Skyra
// 2 device on the V90. The scale is not proportional either, as a stored 1 reads 10%.
TEST(ZonesSignal, TheLevelIsScaledExceptForSkyra2DevicesOnTheV90) {
    struct Case {
        const ZonesCase& page;
        uint8_t serial0;
        uint8_t byte4;
        const char* shown;
    } cases[] = {{kV90, 0x33, 8, "4%"},
                 {kV90, 0x12, 8, "50%"},
                 {kV90, 0x33, 0, "0%"},
                 {kV20, 0x33, 8, "50%"},
                 {kV20, 0x12, 1, "10%"}};
    for (const Case& c : cases) {
        ZonesPageHarness h(c.page);
        h.SetSerial(2, {c.serial0, 0, 0, 1});
        // A wireless record is six bytes long: four of serial, the signal in byte 4 and one more.
        // Zone index 2 therefore has its signal at byte 16.
        h.SetByte(2602, 6 * 2 + 4, c.byte4);
        h.page->LoadFromImage();
        h.Select(2);
        EXPECT_EQ(h.Find<QLabel>("lblSignalPower")->text(), c.shown)
            << c.page.name << " byte 4 = " << int(c.byte4);
        // Every store writes the signal and the byte after it as 0.
        h.page->StoreToImage();
        EXPECT_EQ(h.Byte(2602, 6 * 2 + 4), 0);
    }
}

TEST(ZonesNavigation, MovingToAnotherZoneStoresTheZoneLeftAndNeverWraps) {
    testkit::MessageBoxRecorder boxes;
    ZonesPageHarness h(kV40);
    ASSERT_EQ(h.Zones()->topLevelItemCount(), 16);
    h.page->LoadFromImage();
    auto* next = h.Find<QPushButton>("btnZoneNext");
    auto* previous = h.Find<QPushButton>("btnZonePrevious");
    // With nothing selected, "previous" has nowhere to go and must not jump to the last zone.
    previous->click();
    EXPECT_EQ(h.Current(), -1);
    next->click();  // nothing selected: the first zone
    EXPECT_EQ(h.Current(), 0);
    h.Find<QLineEdit>("txtZoneName")->setText("Hall");
    // No explicit store is made here. The name reaches location 801 because moving on stores the
    // zone left, and the edit then shows the next zone's own name.
    next->click();
    EXPECT_EQ(h.Current(), 1);
    EXPECT_EQ(h.Byte(801, 0), 'H');
    EXPECT_EQ(h.Find<QLineEdit>("txtZoneName")->text(), "Zone 2");
    previous->click();
    EXPECT_EQ(h.Find<QLineEdit>("txtZoneName")->text(), "Hall");
    // At the first zone "previous" stays put; the last zone is tested the same way with "next"
    // below.
    previous->click();
    EXPECT_EQ(h.Current(), 0);
    h.Select(15);
    next->click();
    EXPECT_EQ(h.Current(), 15);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Type captions name one location per eight zones and option captions one per zone. Zone index 56
// gives 56 / 8 + 1 = 8 and 101 + 56 = 157.
TEST(ZonesCaptions, CaptionsNameTheZonesLocations) {
    struct Case {
        const ZonesCase& page;
        int zone;
        const char* type;
        const char* options;
        const char* name;
        const char* heading;
    } cases[] = {
        {kV90, 4, "1: Zone Type", "105: Select Zone Properties", "Zone 5 Name",
         "Zone Allocation and Properties - Zone 5"},
        {kV90, 56, "8: Zone Type", "157: Select Zone Properties", "Zone 57 Name",
         "Zone Allocation and Properties - Zone 57"},
        {kV20, 7, "1: Zone Type", "108: Select Zone Properties", "Zone 8 Name",
         "Zone Allocation and Properties - Zone 8"},
    };
    for (const Case& c : cases) {
        ZonesPageHarness h(c.page);
        // No image has been loaded, so these captions must follow the selection alone.
        h.Select(c.zone);
        EXPECT_EQ(h.Find<QGroupBox>("grpZoneType")->title(), c.type);
        EXPECT_EQ(h.Find<QGroupBox>("grpZoneProperties")->title(), c.options);
        EXPECT_EQ(h.Find<QGroupBox>("grpStayZones")->title(),
                  QString::number(101 + c.zone) + ": Allocate Zone To Stay Profile");
        EXPECT_EQ(h.Find<QGroupBox>("grpZoneName")->title(), c.name);
        EXPECT_EQ(plugin::pages::Caption(h.Find<QWidget>("pnlZonePropertiesMain")), c.heading);
    }
}

// A name may be empty and have up to twelve characters. The accented letter, the slash and the
// thirteen-character text each test one reason to refuse.
TEST(ZonesNames, TheFilterAdmitsTheNameCharactersAndThePreviewFollows) {
    ZonesPageHarness h(kV90);
    auto* name = h.Find<QLineEdit>("txtZoneName");
    struct Case {
        QString text;
        bool admitted;
    } cases[] = {{"Back Door", true},  {"A-b_c!'9", true},     {"", true},
                 {"Caf\u00e9", false}, {"Hall/Stairs", false}, {"Thirteen char", false}};
    for (const Case& c : cases) {
        // validate() takes its text by non-const reference, so it gets a copy and the case stays
        // intact for the failure message.
        QString text = c.text;
        int position = 0;
        EXPECT_EQ(name->validator()->validate(text, position) == QValidator::Acceptable, c.admitted)
            << c.text.toStdString();
    }
    name->setText("Loft");
    EXPECT_EQ(h.Find<QLineEdit>("txtZoneNamePreview")->text(), "Loft");
}

// One loop response step is 12 ms. 50 steps are 600 ms and 83 are 996 ms; from 1000 ms on the
// label changes to seconds, so 84 steps read "1.008s" and 255 read "3.06s".
TEST(ZonesTimers, LoopResponseLabelAndSecondsFloor) {
    ZonesPageHarness h(kV90);
    h.page->LoadFromImage();
    auto* loop = h.Find<QSpinBox>("spnZoneLoopResponseTime");
    auto* total = h.Find<QLabel>("lblTimeTotal");
    for (const auto& [steps, text] : std::vector<std::pair<int, const char*>>{
             {50, "600ms"}, {83, "996ms"}, {84, "1.008s"}, {255, "3.06s"}}) {
        loop->setValue(steps);
        EXPECT_EQ(total->text(), text);
    }
    auto* minutes = h.Find<QSpinBox>("spnCrossZoneDelayMin");
    auto* seconds = h.Find<QSpinBox>("spnCrossZoneDelaySec");
    minutes->setValue(1);
    seconds->setValue(0);
    EXPECT_EQ(seconds->value(), 0);
    // Going to 0 minutes pushes the seconds from 0 up to 1, so the controls cannot be set to a
    // delay of no time at all. With 1 minute, 0 seconds was allowed.
    minutes->setValue(0);
    EXPECT_EQ(seconds->value(), 1);
}

// With location 2602 missing from the layout, each access warns where the page makes it.
TEST(ZonesWarnings, AMissingLocationWarnsInThePagesOrder) {
    // Taking the rows of 2602 out of the layout makes accesses to it fail while the other
    // locations still work.
    ZonesPageHarness h(kV90, {2602});
    RecordingSink sink;
    h.page->SetResultSink(&sink);
    h.page->LoadFromImage();
    h.Select(0);
    // The load and the selection have reported results too. They are dropped so that the list
    // below holds the store alone.
    sink.calls.clear();
    h.page->StoreToImage();
    std::vector<int32_t> locations;
    std::vector<int32_t> failed;
    for (const auto& [location, result] : sink.calls) {
        locations.push_back(location);
        if (result < 0) {
            failed.push_back(location);
        }
    }
    // The order is part of what is tested, since a user sees the warnings in it. Repeated numbers
    // are repeated accesses. The three failures on 2602 do not stop the store: 260, 2605 and the
    // timers still follow.
    EXPECT_EQ(locations,
              (std::vector<int32_t>{1,   1,   101,  101,  201, 201, 202, 202, 203, 203,  204,  204,
                                    205, 205, 206,  206,  207, 207, 208, 208, 801, 2602, 2602, 2602,
                                    260, 260, 2605, 2605, 10,  11,  12,  13,  36,  37,   2604}));
    EXPECT_EQ(failed, (std::vector<int32_t>{2602, 2602, 2602}));

    sink.calls.clear();
    h.page->LoadFromImage();
    locations.clear();
    for (const auto& call : sink.calls) {
        locations.push_back(call.first);
    }
    // A load has its own order: the wireless locations come right after the options, and 260 is
    // read before 2602.
    EXPECT_EQ(locations,
              (std::vector<int32_t>{1,   101, 260, 2602, 2602, 201, 202, 203, 204, 205, 206,
                                    207, 208, 801, 10,   11,   12,  13,  36,  37,  2604}));

    // In the plug-in the same failures are warning boxes.
    h.page->SetResultSink(nullptr);
    testkit::MessageBoxRecorder boxes;
    h.page->StoreToImage();
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(boxes.Last().text, "Location/EEPROM Address association failure.");
}

TEST(ZonesWarnings, ARefusedLayoutRowNeverLeavesStoreOrLoad) {
    ZonesPageHarness h(kV90);
    for (PanelConfig& row : h.data.rows) {
        if (row.Number == 101) {
            // The page was given a pointer to these rows, so changing one after construction still
            // reaches it. A bit count of 12 makes the data handler refuse the row.
            row.EEPROM_BitCount = 12;
        }
    }
    RecordingSink sink;
    h.page->SetResultSink(&sink);
    h.Select(0);
    EXPECT_NO_THROW(h.page->StoreToImage());
    EXPECT_NO_THROW(h.page->LoadFromImage());
    // The sink is not cleared in between, so the four refusals are the total over the selection,
    // the store and the load.
    EXPECT_EQ(std::count(sink.calls.begin(), sink.calls.end(), std::make_pair(101, -100)), 4);
}

// A separate fixture, because the older forms need a different programmed image from the one
// ZonesRoundTrip uses.
class ZonesOlderRoundTrip : public ::testing::TestWithParam<ZonesCase> {};

// Store and load of every zone leave the factory image, and one holding what the older forms
// cannot show (type codes 6, 7 and 9, flag groups 13 and 14, an unprogrammed wireless record with
// its flag set), as they are; 260 and 2602 are no page's locations without wireless.
TEST_P(ZonesOlderRoundTrip, StoringEveryZoneChangesNoByte) {
    testkit::MessageBoxRecorder boxes;
    ZonesPageHarness h(GetParam());
    // The shipped image is checked first. The same page then goes over the programmed image, where
    // the visit's opening load picks up the new bytes.
    VisitEveryZone(h);
    EXPECT_EQ(Changes(h.factory, h.data.image), (std::map<int32_t, uint8_t>{}));

    // The form itself tells whether the build has wireless, so the test does not have to list
    // which recipes do.
    const bool wireless = h.Find<QCheckBox>("chkEnableWireless") != nullptr;
    const bool older =
        GetParam().recipe.typeList == plugin::pages::ZoneTypeList::WithoutInstantFire;
    h.SetByte(1, 3, 7);
    h.SetByte(1, 4, 9);
    h.SetByte(1, 5, 15);
    // Buzz profile 4 is group 12. Zone index 2 is character 12 x 64 + 13 = 781, which is byte 97,
    // bit 0x04.
    h.SetFlag(101, 64 * 12 + (0x2 ^ 15), true);  // buzz profile 4 of zone 3
    if (!older) {
        h.SetFlag(101, 64 * 13 + (0x2 ^ 15), true);
    }
    if (wireless) {
        h.SetSerial(6, {0x12, 0x00, 0x00, 0x09});
        h.SetFlag(260, 6 ^ 15, true);
        if (older) {
            // All six bytes are 0xFF, which is no decimal serial. The set flag beside it must
            // survive as well, as nobody edits this zone.
            h.SetSerial(7, {0xFF, 0xFF, 0xFF, 0xFF});
            h.SetByte(2602, 6 * 7 + 4, 0xFF);
            h.SetByte(2602, 6 * 7 + 5, 0xFF);
            h.SetFlag(260, 7 ^ 15, true);
        }
    }
    VisitEveryZone(h);
    EXPECT_EQ(Changes(h.factory, h.data.image), (std::map<int32_t, uint8_t>{}));
    EXPECT_TRUE(boxes.Boxes().empty());
    if (!wireless) {
        // A page without wireless must not even declare 260 and 2602 among its locations.
        for (const auto& use : h.page->Locations()) {
            EXPECT_TRUE(use.location != 260 && use.location != 2602) << use.location;
        }
    }
}

// Eight cases, covering both page shapes: those with wireless controls and those without.
INSTANTIATE_TEST_SUITE_P(Recipes, ZonesOlderRoundTrip,
                         ::testing::Values(kV90210, kV40210, kV90200, kV40200, kV90108, kV40108,
                                           kV90106, kV90105),
                         ZonesCaseName);

// One change through each kind of control on zone 17 (location 3 byte 0, character 31 of each
// flag text) lands at exactly its bytes; 2.00 with its wireless record, 1.08 without.
TEST(ZonesOlder, EachChangeLandsAtExactlyItsBytes) {
    for (const ZonesCase* c : {&kV90200, &kV90108}) {
        SCOPED_TRACE(c->name);
        testkit::MessageBoxRecorder boxes;
        ZonesPageHarness h(*c);
        // The loop walks over pointers to the two cases, so comparing addresses is enough to tell
        // them apart.
        const bool wireless = c == &kV90200;
        EXPECT_EQ(h.Find<QWidget>("SystemConfigurationPgr") != nullptr, true);
        for (const char* absent : {"chkEnableZoneBypassable", "chkEnableZonePGMAlwaysTriggers",
                                   "grpZoneStatusVerifyTime", "grpWirelessZoneSupervisionTime"}) {
            EXPECT_EQ(h.Find<QWidget>(absent), nullptr) << absent;
        }
        EXPECT_EQ(h.Find<QGroupBox>("grpWireless") != nullptr, wireless);
        h.page->LoadFromImage();
        h.Select(16);
        h.Find<QComboBox>("cbxZoneType")->setCurrentIndex(7);  // "10 - Fire Zone"
        h.Find<QCheckBox>("chkEnableCrossZone")->setChecked(true);
        h.Find<QCheckBox>("chkPartition3")->setChecked(true);
        h.Find<QLineEdit>("txtZoneName")->setText("Gate");
        if (wireless) {
            h.Find<QCheckBox>("chkEnableWireless")->click();
            // An odd number of digits is padded on the right like any other: "123" becomes
            // 12300000, stored as 0x12, 0x30 and two zero bytes.
            h.Find<QLineEdit>("txtSerialNumber")->setText("123");
        }
        h.Find<QSpinBox>("spnZoneShutdownCount")->setValue(9);
        h.page->StoreToImage();
        // Zone index 16 is character 16 ^ 15 = 31 of a 64-character group, so byte 3, bit 0x01.
        // The cross-zone option is group 1 of location 101: character 64 + 31 = 95, byte 11.
        std::map<int32_t, uint8_t> expected = {
            {h.data.AddressOf(3, 0), 10},
            {h.data.AddressOf(101, (64 + 31) / 8), uint8_t(h.Byte(101, 11) | 0x01)},
            {h.data.AddressOf(203, 3), uint8_t(h.Byte(203, 3) | 0x01)},
            {h.data.AddressOf(817, 0), 'G'},
            {h.data.AddressOf(817, 1), 'a'},
            {h.data.AddressOf(817, 2), 't'},
            {h.data.AddressOf(817, 3), 'e'},
            {h.data.AddressOf(10, 0), 9}};
        for (int k = 4; k < 12; ++k) {
            expected[h.data.AddressOf(817, k)] = 0;  // the rest of the name cleared
        }
        if (wireless) {
            // Record 16 starts at byte 96. The serial's last two bytes are zero and are not
            // listed, so the factory record must already hold zeros there.
            expected[h.data.AddressOf(2602, 6 * 16)] = 0x12;
            expected[h.data.AddressOf(2602, 6 * 16 + 1)] = 0x30;
            expected[h.data.AddressOf(260, 3)] = 0x01;
            EXPECT_EQ(h.Find<QLineEdit>("txtSerialNumber")->text(), "12300000");
        }
        // Bytes the factory image already had are removed, since they cannot appear as changes.
        // Continuing from the iterator that erase returns keeps the loop valid.
        for (auto it = expected.begin(); it != expected.end();) {
            it = h.factory[size_t(it->first)] == it->second ? expected.erase(it) : std::next(it);
        }
        EXPECT_EQ(Changes(h.factory, h.data.image), expected);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

// The list without "09 - Instant Fire Zone": index 6 is code 8, index 7 code 10 and up; the codes
// without an item (6, 7, 9) show no selection and keep their byte.
TEST(ZonesOlder, TheTypeListSkipsCodesSixSevenAndNine) {
    ZonesPageHarness h(kV90108);
    auto* type = h.Find<QComboBox>("cbxZoneType");
    // Thirteen items: codes 0 to 5, code 8, and codes 10 to 15.
    ASSERT_EQ(type->count(), 13);
    EXPECT_EQ(type->itemText(6), "08 - Secondary Entry/Exit Zone");
    EXPECT_EQ(type->itemText(7), "10 - Fire Zone");
    const std::pair<uint8_t, int> loads[] = {{5, 5},  {6, -1}, {7, -1}, {8, 6},
                                             {9, -1}, {10, 7}, {15, 12}};
    for (const auto& [code, index] : loads) {
        h.SetByte(1, 0, code);
        h.page->LoadFromImage();
        // Selecting zone 2 first makes the return to zone 1 a real change of selection, which is
        // what loads the new code into the list.
        h.Select(1);
        h.Select(0);
        EXPECT_EQ(type->currentIndex(), index) << int(code);
        h.Select(1);
        // Moving away has stored zone 1, so this checks the way back too: codes shown as -1 keep
        // their byte, and the others are written back as the same code.
        EXPECT_EQ(h.Byte(1, 0), code);
    }
    const std::pair<int, uint8_t> stores[] = {{0, 0}, {5, 5}, {6, 8}, {7, 10}, {12, 15}};
    for (const auto& [index, code] : stores) {
        // Coming back to zone 1 loads it again before the new item is chosen, and the move to zone
        // 2 stores it.
        h.Select(0);
        type->setCurrentIndex(index);
        h.Select(1);
        EXPECT_EQ(h.Byte(1, 0), code) << index;
    }
}

// Mended: an unprogrammed record (bytes 0xFF) loads as no serial with wireless off and is left,
// flag and all, until the user edits the zone's wireless; then it is written as for any serial.
// Every page on the V20 operations does so: refusing the record's serial would refuse every store
// of the zone.
class ZonesUnprogrammedRecord : public ::testing::TestWithParam<ZonesCase> {};

TEST_P(ZonesUnprogrammedRecord, LoadsAsNoSerialAndIsKeptUntilEdited) {
    // "record" holds all six bytes expected after the store and "flagAfter" the wireless flag. A
    // null edit means the user leaves the zone alone.
    const struct {
        const char* what;
        bool flag;                                    // the stored wireless flag
        std::function<void(ZonesPageHarness&)> edit;  // the user's edit, if any
        std::array<uint8_t, 6> record;
        bool flagAfter;
    } cases[] = {
        {"untouched, flag clear", false, nullptr, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, false},
        {"untouched, flag set", true, nullptr, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, true},
        {"a serial entered",
         false,
         [](ZonesPageHarness& h) {
             // The box loaded unticked, so one click ticks it. The stored record then has the four
             // serial bytes and zeros in the last two, with no 0xFF left.
             h.Find<QCheckBox>("chkEnableWireless")->click();
             h.Find<QLineEdit>("txtSerialNumber")->setText("21436587");
         },
         {0x21, 0x43, 0x65, 0x87, 0, 0},
         true},
        {"wireless ticked and unticked",
         true,
         [](ZonesPageHarness& h) {
             // Two clicks bring the box back to how it loaded, yet they count as an edit: the
             // record is emptied and the flag cleared. Comparing the box with its loaded state
             // would miss this.
             h.Find<QCheckBox>("chkEnableWireless")->click();
             h.Find<QCheckBox>("chkEnableWireless")->click();
         },
         {0, 0, 0, 0, 0, 0},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::MessageBoxRecorder boxes;
        ZonesPageHarness h(GetParam());
        // Zone index 2 has bytes 12 to 17 of location 2602, and all six are made unprogrammed.
        for (int k = 0; k < 6; ++k) {
            h.SetByte(2602, 6 * 2 + k, 0xFF);
        }
        h.SetFlag(260, 0x2 ^ 15, c.flag);
        h.page->LoadFromImage();
        h.Select(2);
        EXPECT_EQ(h.Find<QLineEdit>("txtSerialNumber")->text(), "00000000");
        EXPECT_FALSE(h.Find<QCheckBox>("chkEnableWireless")->isChecked());
        // A std::function made from nullptr is empty and tests false; calling it would throw.
        if (c.edit) {
            c.edit(h);
        }
        // Moving to zone 4 stores zone 3, so the record is judged after an ordinary visit. The
        // store that follows writes zone 4 and the timers.
        h.Select(3);
        h.page->StoreToImage();
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(h.Byte(2602, 6 * 2 + k), c.record[size_t(k)]) << k;
        }
        EXPECT_EQ(h.Flag(260, 0x2 ^ 15), c.flagAfter);
        // The record's bytes are not digits, but they must not lead to the refusal that a typed
        // serial with a letter gets.
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

// The four cases above run on five pages, old and newer forms alike, that share this handling of
// the record.
INSTANTIATE_TEST_SUITE_P(V20Operations, ZonesUnprogrammedRecord,
                         ::testing::Values(kV90260, kV90240, kV90210, kV90200, kV20),
                         ZonesCaseName);

}  // namespace
}  // namespace corvane::testing
