// The keypads pages of the 2.10, 2.00 and 1.0x builds over their factory images: the options each
// build offers, the bits of the options it lacks kept through every store, and one change per
// control kind landing at its bytes alone.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/v90/formkeypadsv90.h"
#include "plugin/pages/v90/keypadsform.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/v90pageharness.h"

namespace corvane::testing {
namespace {

using KeypadVariantChanges = std::map<std::pair<int32_t, int32_t>, uint8_t>;

// One build under test. The position of a name in `options` fixes both its Tag and its bit: name i
// has Tag 7 - i and owns bit i of the option byte. `keptBits` must therefore be the complement of
// the low bits the options take.
struct KeypadVariantCase {
    const char* panel;
    const char* firmware;
    const plugin::pages::KeypadsRecipe& (*recipe)();
    // The option boxes of the build by Tag, 7 (option 1) downwards.
    std::vector<const char*> options;
    // The bits of the option byte no box of the build owns.
    uint8_t keptBits;
};

// The order is part of the expectation, since the tests compare it with the order of the boxes on
// the page and derive bits from it. Both lists have to stay above the table of builds, which
// copies them while it is initialised.
const std::vector<const char*> kKeypadOptions210 = {
    "chkEnableKeypadTimeout", "chkEnableKeypadSleepMode", "chkEnableGlobalKeypadStatus",
    "chkEnableGlobalKeypadShowsAllZones", "chkEnableGlobalKeypadQuickArmKeys"};
const std::vector<const char*> kKeypadOptions200 = {
    "chkEnableKeypadTimeout", "chkEnableKeypadSleepMode", "chkEnableGlobalKeypadStatus"};
// The last three names are in neither list above, so the page test expects both recipes to leave
// them out.
const char* const kEveryKeypadOption[] = {"chkEnableKeypadTimeout",
                                          "chkEnableKeypadSleepMode",
                                          "chkEnableGlobalKeypadStatus",
                                          "chkEnableGlobalKeypadShowsAllZones",
                                          "chkEnableGlobalKeypadQuickArmKeys",
                                          "chkEnableGlobalKeypadQuickStayArmKey",
                                          "chkBuzzerFollowsSiren",
                                          "chkGlobalKeypadChimesForAllKeypads"};

// Five options own bits 0 to 4 (0x1F), which leaves 0xE0 kept; three own bits 0 to 2 (0x07), which
// leaves 0xF8. A change to an option list needs the matching change here.
const KeypadVariantCase kKeypadVariants[] = {
    {"V90", "2.10", plugin::pages::KeypadsV90210Recipe, kKeypadOptions210, 0xE0},
    {"V40", "2.10", plugin::pages::KeypadsV90210Recipe, kKeypadOptions210, 0xE0},
    {"V90", "2.00", plugin::pages::KeypadsV90200Recipe, kKeypadOptions200, 0xF8},
    {"V40", "2.00", plugin::pages::KeypadsV90200Recipe, kKeypadOptions200, 0xF8},
    {"V90", "1.08", plugin::pages::KeypadsV90200Recipe, kKeypadOptions200, 0xF8},
    {"V40", "1.08", plugin::pages::KeypadsV90200Recipe, kKeypadOptions200, 0xF8},
    {"V90", "1.06", plugin::pages::KeypadsV90200Recipe, kKeypadOptions200, 0xF8},
    {"V90", "1.05", plugin::pages::KeypadsV90200Recipe, kKeypadOptions200, 0xF8},
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// the struct.
void PrintTo(const KeypadVariantCase& c, std::ostream* out) {
    *out << c.panel << " " << c.firmware;
}

class KeypadsVariants : public ::testing::TestWithParam<KeypadVariantCase> {
protected:
    // The recipe function runs only when the harness calls the builder. The builder refers to the
    // test's own parameter, which outlives the returned harness.
    V90PageHarness Make() const {
        const KeypadVariantCase& c = GetParam();
        return V90PageHarness(c.panel, c.firmware, [&c](const plugin::PageArguments& a) {
            return new plugin::pages::TfrmKeypadsV90(a, c.recipe());
        });
    }
};

// Each refused or failed location shows up as a result below 0.
void ExpectEveryKeypadResultFine(const V90PageHarness& h) {
    for (const auto& [location, result] : h.results.calls) {
        EXPECT_GE(result, 0) << "location " << location;
    }
}

// Checks the boxes by order and Tag first, then loads the page, selects its way through both lists
// and stores. An untouched page must give back the factory bytes, so a value that a control cannot
// hold would show up as a change.
TEST_P(KeypadsVariants, OffersTheBuildsOptionsAndStoresTheFactoryImageUnchanged) {
    testkit::MessageBoxRecorder boxes;
    V90PageHarness h = Make();
    const KeypadVariantCase& c = GetParam();
    auto* group = h.Find<QGroupBox>("grpKeypadOption");
    ASSERT_NE(group, nullptr);
    std::vector<std::string> shown;
    for (QCheckBox* box : group->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly)) {
        shown.push_back(box->objectName().toStdString());
        // The name is already in `shown` here, hence the - 1: the first box must have Tag 7, the
        // fifth Tag 3.
        EXPECT_EQ(plugin::pages::TagOf(box), 7 - int(shown.size() - 1)) << shown.back();
    }
    // Comparing whole vectors also catches a box too many or two boxes in the wrong order.
    EXPECT_EQ(shown, std::vector<std::string>(c.options.begin(), c.options.end()));

    h.page->LoadFromImage();
    h.VisitEveryItem({"lstKeypadOptions", "lstKeypadProperties"});
    h.page->StoreToImage();
    EXPECT_EQ(h.Changes(), KeypadVariantChanges{});
    ExpectEveryKeypadResultFine(h);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Whatever the bits of the missing options hold, ticking or unticking every box the build shows
// changes the bits of those boxes alone.
TEST_P(KeypadsVariants, TheBitsOfTheOptionsTheBuildLacksAreKept) {
    const KeypadVariantCase& c = GetParam();
    // The complement is computed as an int, so the cast is needed to cut it back to a byte: 0xE0
    // gives 0x1F.
    const uint8_t shown = uint8_t(~c.keptBits);
    // Between them the four patterns start every bit both as 0 and as 1.
    for (const uint8_t before : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0xA5}, uint8_t{0x5A}}) {
        SCOPED_TRACE(int(before));
        V90PageHarness h = Make();
        // The byte is set before the load so that the page starts from it. Row 2 of the list goes
        // with location 253, as row 5 goes with 256 in the test below.
        h.SetByte(253, 0, before);
        h.page->LoadFromImage();
        for (const bool ticked : {true, false}) {
            h.Select("lstKeypadOptions", 2);
            for (QCheckBox* box :
                 h.Find<QGroupBox>("grpKeypadOption")->findChildren<QCheckBox*>()) {
                box->setChecked(ticked);
            }
            // Moving to another row is what writes the edited one; this test never calls
            // StoreToImage.
            h.Select("lstKeypadOptions", 3);
            // With 0xA5 before and 0xE0 kept, ticking gives 0xA0 | 0x1F = 0xBF and unticking gives
            // 0xA0.
            EXPECT_EQ(h.Byte(253, 0), uint8_t((before & c.keptBits) | (ticked ? shown : 0)))
                << ticked;
        }
        // Only keypad 3's byte moved, and only when a shown option was set.
        EXPECT_EQ(h.Changes().size(), (before & shown) == 0 ? 0u : 1u);
    }
}

// One change of each kind of control, and the bytes it changes and no others.
TEST_P(KeypadsVariants, EachKindOfControlLandsAtItsBytesAlone) {
    const KeypadVariantCase& c = GetParam();
    // `change` is a plain function pointer, so its lambdas cannot capture; the build's case
    // reaches them as an argument.
    struct Landing {
        const char* name;
        void (*change)(V90PageHarness&, const KeypadVariantCase&);
        KeypadVariantChanges expected;
    };
    // Each entry sets known bytes, loads, then edits. The starting bytes differ from the expected
    // ones, so an edit that never lands cannot pass.
    const Landing landings[] = {
        {"last option box of keypad 6",
         [](V90PageHarness& h, const KeypadVariantCase& k) {
             h.SetByte(256, 0, 0x00);
             h.page->LoadFromImage();
             h.Select("lstKeypadOptions", 5);
             // The last box owns the highest shown bit: 1 << 4 = 0x10 with five options, 1 << 2 =
             // 0x04 with three.
             h.Find<QCheckBox>(k.options.back())->setChecked(true);
         },
         {{{256, 0}, uint8_t(1u << (c.options.size() - 1))}}},
        {"partition radio of keypad 2",
         [](V90PageHarness& h, const KeypadVariantCase&) {
             h.SetByte(240, 1, 0);
             h.page->LoadFromImage();
             h.Select("lstKeypadProperties", 1);
             // The radio's number is stored less one, so partition 6 lands as 5. The offset is the
             // keypad's row, here 1. Unlike setChecked, click() also emits clicked, as a user's
             // press does.
             h.Find<QRadioButton>("KPPartition6Radio")->click();
         },
         {{{240, 1}, 5}}},
        {"start zone and zone input lists of keypad 8",
         [](V90PageHarness& h, const KeypadVariantCase&) {
             h.SetByte(241, 7, 1);
             h.SetByte(242, 7, 0);
             h.page->LoadFromImage();
             h.Select("lstKeypadProperties", 7);
             // The two lists store differently: the start zone is its index plus one (63 gives
             // 64), the zone input below is the index itself (33 gives 33).
             h.Find<QComboBox>("cbxKeypadDisplayStartZone")->setCurrentIndex(63);
             h.Find<QCheckBox>("chkEnableKeypadZoneInput")->setChecked(true);
             h.Find<QComboBox>("cbxKeypadZoneInput")->setCurrentIndex(33);
         },
         {{{241, 7}, 64}, {{242, 7}, 33}}},
        {"timer spins",
         [](V90PageHarness& h, const KeypadVariantCase&) {
             h.SetByte(20, 0, 3);
             h.SetByte(21, 0, 1);
             h.SetByte(21, 1, 1);
             h.SetByte(22, 0, 1);
             h.SetByte(22, 1, 1);
             h.page->LoadFromImage();
             // Every spin gets a different value, so two swapped bytes would be noticed. Minutes
             // land at offset 0 and seconds at offset 1 of the same location.
             h.Find<QSpinBox>("spnKeypadLockoutCount")->setValue(16);
             h.Find<QSpinBox>("spnKeypadLockoutPeriodMin")->setValue(59);
             h.Find<QSpinBox>("spnKeypadLockoutPeriodSec")->setValue(58);
             h.Find<QSpinBox>("spnKeypadSleepDelayMin")->setValue(0);
             h.Find<QSpinBox>("spnKeypadSleepDelaySec")->setValue(57);
         },
         {{{20, 0}, 16}, {{21, 0}, 59}, {{21, 1}, 58}, {{22, 0}, 0}, {{22, 1}, 57}}},
    };
    // A new page for each entry keeps one entry's bytes out of the next one's changes.
    for (const Landing& landing : landings) {
        SCOPED_TRACE(landing.name);
        testkit::MessageBoxRecorder boxes;
        V90PageHarness h = Make();
        landing.change(h, c);
        // No entry leaves its row after the edit, so this store has to pick up the row still
        // selected.
        h.page->StoreToImage();
        EXPECT_EQ(h.Changes(), landing.expected);
        ExpectEveryKeypadResultFine(h);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

// The rows of the table of builds name these recipes' page for the five builds.
TEST(KeypadsVariantPages, ThePageRecipesBuildTheirRecipesForm) {
    const std::pair<const plugin::pages::PageRecipe& (*)(), std::vector<const char*>> pages[] = {
        {plugin::pages::KeypadsV90210Page, kKeypadOptions210},
        {plugin::pages::KeypadsV90200Page, kKeypadOptions200},
    };
    for (const auto& [recipe, options] : pages) {
        // A plain local for the lambda to copy, as C++17 does not let a lambda capture a
        // structured binding.
        const auto page = recipe;
        V90PageHarness h("V90", "2.10", [page](const plugin::PageArguments& a) {
            return dynamic_cast<plugin::pages::KitPage*>(page().constructor()(a));
        });
        // Looks up every known name, so an option that should be absent is checked as well as one
        // that should be there.
        for (const char* option : kEveryKeypadOption) {
            // Wrapping the name in std::string compares the text; two const char* would compare
            // addresses.
            const bool offered = std::find_if(options.begin(), options.end(), [option](auto name) {
                                     return std::string(name) == option;
                                 }) != options.end();
            EXPECT_EQ(h.page->findChild<QCheckBox*>(QLatin1String(option)) != nullptr, offered)
                << option;
        }
    }
}

// Test names may not contain dots, so V90 with 2.10 becomes V90_2_10. They must also be unique, so
// a panel and firmware pair may appear only once in the table.
INSTANTIATE_TEST_SUITE_P(Builds, KeypadsVariants, ::testing::ValuesIn(kKeypadVariants),
                         [](const auto& info) {
                             std::string name =
                                 std::string(info.param.panel) + "_" + info.param.firmware;
                             for (char& ch : name) {
                                 if (ch == '.') {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
}  // namespace corvane::testing
