// The M355's zones, system configuration and outputs pages offscreen over its factory image in
// the working form (one upper-case hexadecimal character a location): the M350's pages with the
// M355's differences, whose cases each store as its Part says.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <functional>

#include "plugin/m355/hexdigitimage.h"
#include "plugin/m355/m355pages.h"
#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/kit/pageforms.h"
#include "tests/m350/m35xpagesfixture.h"
#include "tests/pages/layoutimage.h"

namespace corvane::plugin::m355 {
namespace {

using corvane::testing::CharacterChanges;
using pages::MSeriesPage;

// Drives the zones, system configuration and outputs pages through their own controls and compares
// the stored image character by character. The fixture turns the factory values into digits and
// hands them to the pages as the starting image. A test then starts a page, works its controls,
// stores, and asks Diff what has changed. Some locations keep 'F' and others 'f', so the letter
// case counts in the comparisons.
class M355SettingsPagesTest : public corvane::testing::M35xPagesFixture {
protected:
    void SetUp() override {
        const std::vector<uint8_t> values = corvane::testing::LoadLayoutImage("M355", "1.02").image;
        ASSERT_GE(values.size(), size_t(kImageLength));
        std::vector<uint8_t> digits(kImageLength, 0);
        ValuesToHexDigits(values.data(), digits.data(), kImageLength);
        Use(M355Pages(), digits);
    }
};

constexpr PageKind kM355SettingsKinds[] = {PageKind::SystemConfiguration, PageKind::Zones,
                                           PageKind::Outputs};

TEST_F(M355SettingsPagesTest, StoreAndLoadOnTheFactoryImageChangeNothingOnEveryItem) {
    for (PageKind kind : kM355SettingsKinds) {
        auto page = Started(kind);
        page->StoreToImage();
        page->LoadFromImage();
        for (QTreeWidget* tree : page->findChildren<QTreeWidget*>()) {
            // A list of n items takes n - 1 moves to go through. Each move makes the page show
            // another item, and a character altered on the way would turn up in the Diff after the
            // last store.
            for (int32_t i = 1; i < tree->topLevelItemCount(); ++i) {
                pages::SelectNextItem(tree);
            }
        }
        page->StoreToImage();
        EXPECT_EQ(Diff(), CharacterChanges{}) << page->objectName().toStdString();
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
}

// Every case starts from the factory image with its held characters.
TEST_F(M355SettingsPagesTest, EachChangeStoresInTheCaseItsLocationKeeps) {
    struct Case {
        const char* what;
        PageKind kind;
        CharacterChanges held;
        std::function<void(MSeriesPage&)> change;
        CharacterChanges expected;
    } cases[] = {
        {"zone 2 stay zone in home profile 1",
         PageKind::Zones,
         {{178, '2'}},
         [](MSeriesPage& page) {
             // Zone 2 is bit 1, value 2. Stay zones of profile 1 are kept at location 176 and buzz
             // zones at 178, so choosing Stay moves the bit: 176 becomes '2' and the held '2' at
             // 178 becomes '0'.
             Select(page, "lvwZones", 1);
             page.Control<QRadioButton>("rdoHomeProfile1Stay")->setChecked(true);
         },
         {{176, '2'}, {178, '0'}}},
        {"zone 4 stay zone completes profile 1 in upper case, chime in lower case",
         PageKind::Zones,
         {{176, '7'}, {180, '7'}},
         [](MSeriesPage& page) {
             // Zone 4 is bit 3, value 8, and 7 + 8 = 15 completes both locations; the profile
             // keeps it as 'F' and the chime as 'f'.
             Select(page, "lvwZones", 3);
             page.Control<QRadioButton>("rdoHomeProfile1Stay")->setChecked(true);
             page.Control<QCheckBox>("chkChimeZone")->setChecked(true);
         },
         {{176, 'F'}, {180, 'f'}}},
        {"zone 5 buzz zone in profile 2 and fire",
         PageKind::Zones,
         {},
         [](MSeriesPage& page) {
             Select(page, "lvwZones", 4);
             page.Control<QRadioButton>("rdoHomeProfile2Buzz")->setChecked(true);
             page.Control<QCheckBox>("chkEnableZone")->setChecked(true);
             page.Control<QComboBox>("cbxZoneType")->setCurrentIndex(8);
         },
         {{175, '1'}, {5, 'a'}}},
        {"zone 2's type 'D', which the list cannot show, kept after a fire zone",
         PageKind::Zones,
         {{1, 'a'}, {2, 'D'}},
         [](MSeriesPage& page) {
             Select(page, "lvwZones", 1);
             // The type has no entry in the list, so nothing is chosen there. Leaving zone 2 and
             // coming back must not store that as a type: the row expects no change.
             EXPECT_EQ(page.Control<QComboBox>("cbxZoneType")->currentIndex(), -1);
             Select(page, "lvwZones", 2);
             Select(page, "lvwZones", 1);
         },
         {}},
        {"entry/exit 'F' is stored back as 'B'",
         PageKind::SystemConfiguration,
         {{9, 'F'}},
         [](MSeriesPage&) {},
         {{9, 'B'}}},
        {"auto test at 18:30, hours and minutes in upper case",
         PageKind::SystemConfiguration,
         {},
         [](MSeriesPage& page) {
             // Hours and minutes take two hexadecimal digits each: 18 is 0x12, kept as '1' at 191
             // and '2' at 190, and 30 is 0x1E, '1' at 189 and 'E' at 188.
             page.Control<QTimeEdit>("timeAutoTestTime")->setTime(QTime(18, 30));
         },
         {{191, '1'}, {190, '2'}, {189, '1'}, {188, 'E'}}},
        {"tamper monitoring leaves bit 0 clear and rings untouched",
         PageKind::SystemConfiguration,
         {{150, '1'}, {148, '5'}},
         [](MSeriesPage& page) {
             // The boxes are bits 1 and 2 of location 150, so both give 2 + 4 = '6', and the held
             // bit 0 is cleared.
             page.Control<QCheckBox>("chkSirenTamperMonitoring")->setChecked(true);
             page.Control<QCheckBox>("chkBoxTamperMonitoring")->setChecked(true);
         },
         {{150, '6'}}},
        {"keypad sleep 240 seconds",
         PageKind::SystemConfiguration,
         {},
         [](MSeriesPage& page) {
             // click() emits clicked as a user's click does; setChecked would not emit it.
             page.Control<QCheckBox>("chkEnableKeypadSleepDelay")->click();
             page.Control<QComboBox>("cbxKeypadSleepDelay")->setCurrentIndex(14);
         },
         {{146, 'f'}}},
        {"Box Tamper on output 5 low",
         PageKind::Outputs,
         {},
         [](MSeriesPage& page) {
             // Row 24 of the list is kept at location 170, as row 20 is at 166 in the last test.
             Select(page, "lvwGlobalEvents", 24);
             page.Control<QCheckBox>("chkEnableGlobalEvent")->setChecked(true);
             page.Control<QComboBox>("cbxOutputEvent")->setCurrentIndex(4);
             page.Control<QComboBox>("cbxGlobalEventAction")->setCurrentIndex(2);
         },
         {{170, 'f'}}},
    };
    // Held characters count as the starting point Diff compares with, so the factory image is
    // copied here and put back before each row.
    const std::vector<uint8_t> original = factory_;
    for (const Case& c : cases) {
        image_ = original;
        Hold(c.held);
        // Started after Hold, so the page loads the held characters. The entry/exit row changes
        // nothing and still expects a difference: the store alone turns 'F', 1111, into 'B', 1011.
        auto page = Started(c.kind);
        c.change(*page);
        page->StoreToImage();
        EXPECT_EQ(Diff(), c.expected) << c.what;
    }
}

TEST_F(M355SettingsPagesTest, TheSystemPageLacksRingsAndLineMonitoringAndHasTwoBuzzerOptions) {
    auto page = Started(PageKind::SystemConfiguration);
    EXPECT_EQ(page->objectName(), "frmSystemConfigurationM355");
    for (const char* absent : {"spnRingsBeforeAns", "chkEnableFaxDefeat", "chkTelLineMonitoring"}) {
        EXPECT_EQ(page->FindComponent(QString::fromLatin1(absent)), nullptr) << absent;
    }
    EXPECT_EQ(page->Control<QComboBox>("cbxKeypadBuzzerOptions")->count(), 2);
    // A time the host's values do not make loads as midnight; a store never throws.
    Hold({{188, 'F'}, {189, 'F'}, {190, 'F'}, {191, 'F'}});
    page->LoadFromImage();
    EXPECT_EQ(page->Control<QTimeEdit>("timeAutoTestTime")->time(), QTime(0, 0));
    page->StoreToImage();
    // 0xFF is 255, which is no hour and no minute, so the page showed midnight, and the store
    // writes what is shown.
    EXPECT_EQ(Diff(), (CharacterChanges{{188, '0'}, {189, '0'}, {190, '0'}, {191, '0'}}));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(M355SettingsPagesTest, OutputsWithoutASelectionPromptAndHideTheEvent) {
    auto page = Started(PageKind::Outputs);
    auto* group = page->Control<QWidget>("grpGlobalOutputGroupbox");
    Select(*page, "lvwGlobalEvents", -1);
    // isHidden tells whether the widget itself was hidden; isVisible would be false for anything
    // in a window that is not shown.
    EXPECT_TRUE(group->isHidden());
    EXPECT_EQ(pages::Caption(page->Control<QWidget>("pnlGlobalOutputs")),
              "(Select a Global Event)");
    // The zone outputs have a list of their own and do not follow this one.
    EXPECT_FALSE(page->Control<QWidget>("grpZoneUotputGroupbox")->isHidden());
    Select(*page, "lvwGlobalEvents", 20);
    EXPECT_FALSE(group->isHidden());
    EXPECT_EQ(pages::Caption(page->Control<QWidget>("pnlGlobalOutputs")), " Low Battery Restoral");
    EXPECT_TRUE(pages::Caption(group).startsWith("166:"));
    EXPECT_EQ(Diff(), CharacterChanges{});
}

}  // namespace
}  // namespace corvane::plugin::m355
