// The V20 pages over the shipped V20s layouts and factory images: store and load leave every
// factory image as it is, each control lands at exactly its bytes, the rules in which the V20
// pages differ from their V90 siblings (as tables), the forms' own names, and the V20 form factory
// building every page of the V20 page set.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QValidator>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "database/generator/layoutrules.h"
#include "plugin/builds/buildpages.h"
#include "plugin/core/windows/v20formfactory.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/v20/formcommunications.h"
#include "plugin/pages/v20/formkeypads.h"
#include "plugin/pages/v20/formpartitions.h"
#include "plugin/pages/v20/formsystemconfiguration.h"
#include "plugin/pages/v20/formsystemconfigurationv20260.h"
#include "plugin/pages/v20/formusers.h"
#include "plugin/pages/v20/formzones.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/v90pageharness.h"

namespace corvane::testing {
namespace {

using plugin::PageArguments;
using plugin::PageKind;
using plugin::pages::KitPage;
using Changes = std::map<std::pair<int32_t, int32_t>, uint8_t>;

// The factories are plain functions so that V20Page can hold each as a function pointer. Each
// hands back a raw new page, which the harness they are passed to works with as h.page.
KitPage* MakeZones(const PageArguments& a) {
    return new plugin::pages::TfrmZones(a);
}
KitPage* MakeKeypads(const PageArguments& a) {
    return new plugin::pages::TfrmKeypads(a);
}
KitPage* MakeCommunications(const PageArguments& a) {
    return new plugin::pages::TfrmCommunications(a);
}
KitPage* MakeSystemConfiguration(const PageArguments& a) {
    return new plugin::pages::TfrmSystemConfiguration(a);
}
KitPage* MakePartitions(const PageArguments& a) {
    return new plugin::pages::TfrmPartitions(a);
}
// Leaves out the recipe argument, so the page is built with the constructor's default recipe;
// MakeUsers260 differs in that argument alone.
KitPage* MakeUsers(const PageArguments& a) {
    return new plugin::pages::TfrmUsers(a, plugin::pages::UserCodeDefaults{});
}
KitPage* MakeUsers260(const PageArguments& a) {
    return new plugin::pages::TfrmUsers(a, plugin::pages::UserCodeDefaults{},
                                        plugin::pages::UsersV20260Recipe());
}

// One row per page under test: the factory, the trees to walk and the bytes a bare store rewrites.
// The tests take rows by pointer, so the constants below must stay at namespace scope for as long
// as the parameterised tests run.
struct V20Page {
    const char* name;
    KitPage* (*make)(const PageArguments&);
    std::vector<const char*> trees;  // every item tree, visited in this order
    // What a store of the factory image writes on its own, where the factory holds other bytes.
    Changes factoryStore = {};
};

const V20Page kZones{"zones", MakeZones, {"lstZones"}};
const V20Page kKeypads{"keypads", MakeKeypads, {"lstKeypadOptions", "lstKeypadProperties"}};
// No trees: the round trip has no items to select here and goes straight from load to store.
const V20Page kCommunications{"communications", MakeCommunications, {}};
// Location 19 keeps option 1 alone, so the factory image's option 16 bit goes.
const V20Page kSystemConfiguration{
    "systemconfiguration", MakeSystemConfiguration, {}, {{{19, 0}, 0x00}}};
// Each of the four trees has its own selection. The order given is the order of the visit.
const V20Page kPartitions{
    "partitions",
    MakePartitions,
    {"lstPartitionOptions", "lstPartitionNoMove", "lstPartitionAutoArm", "lstPartitionEntryExit"}};
const V20Page kUsers{"users", MakeUsers, {"lstUserCodes"}};
// Same tree as kUsers with the other recipe. The round trip runs both rows on each of the four
// firmwares, not just the recipe's own.
const V20Page kUsers260{"users260", MakeUsers260, {"lstUserCodes"}};

// The round trip is repeated for each of these. The strings also end up in the test names, where
// the dot has to be taken out.
const char* const kFirmwares[] = {"2.30", "2.40", "2.50", "2.60"};

// The tests that don't name a firmware run on 2.40. Tests that need a page with its own recipe
// argument build the harness directly instead.
V90PageHarness Make(const V20Page& page, const char* firmware = "2.40") {
    return V90PageHarness("V20s", firmware, page.make);
}

template <typename T>
T* F(const V90PageHarness& h, const char* name) {
    return h.Find<T>(name);
}

// The changes of `expected` that are changes of the harness's factory image.
Changes WithoutFactoryBytes(const V90PageHarness& h, Changes expected) {
    // h.Changes() reports only bytes that differ from the factory image, so an expected byte the
    // factory already holds would never turn up there and would fail the comparison. With minutes
    // 0 expected and 0 in the factory, for example, the entry is dropped. erase returns the next
    // iterator, which keeps the loop valid.
    for (auto it = expected.begin(); it != expected.end();) {
        // AddressOf turns location and byte into an index into the flat image. It is negative for
        // a location the layout lacks, so expected entries may only name locations of the
        // harness's own layout.
        it = h.factory[size_t(h.data.AddressOf(it->first.first, it->first.second))] == it->second
                 ? expected.erase(it)
                 : std::next(it);
    }
    return expected;
}

// Every page over every V20s firmware's layout and factory image.
class V20RoundTrip : public ::testing::TestWithParam<std::tuple<const V20Page*, const char*>> {};

// Selecting items is part of the check, because leaving an item writes its controls back. The
// second load and store prove that what the first store wrote reads back to the same bytes, so the
// result is stable and not just right once.
TEST_P(V20RoundTrip, StoringEveryItemOfTheFactoryImageChangesNoByteAndWarnsOfNothing) {
    testkit::MessageBoxRecorder boxes;
    const auto& [page, firmware] = GetParam();
    V90PageHarness h = Make(*page, firmware);
    h.page->LoadFromImage();
    h.VisitEveryItem(page->trees);
    h.page->StoreToImage();
    h.page->LoadFromImage();
    h.page->StoreToImage();
    // For each page but the system configuration factoryStore is empty, so the image must be
    // unchanged. For that page the one permitted change is location 19, byte 0, and only on
    // firmwares whose factory image holds something else there.
    EXPECT_EQ(h.Changes(), WithoutFactoryBytes(h, page->factoryStore));
    EXPECT_TRUE(boxes.Boxes().empty());
    // A negative result marks a failed call. Checking each one catches a location that failed
    // without altering a byte or raising a box, which the two checks above would miss.
    for (const auto& [location, result] : h.results.calls) {
        EXPECT_GE(result, 0) << "location " << location;
    }
}

// Ties three lists together: the locations a page says it uses, the catalogue of the layout, and
// the page's transfer sections. Adding a location to a page without the other two fails here.
TEST_P(V20RoundTrip, EveryLocationIsCataloguedAndInASectionWithItsBoxOnItsTab) {
    const auto& [page, firmware] = GetParam();
    V90PageHarness h = Make(*page, firmware);
    const database::LayoutRules rules = database::LoadLayoutRules(ReferenceFolder());
    const auto sections = h.page->Sections();
    for (const auto& use : h.page->Locations()) {
        bool listed = false;
        for (const database::CatalogueEntry& entry : rules.catalogue) {
            // An entry counts only if it applies to this panel and firmware and lists the number.
            // The loop doesn't stop at the first match, so if several entries apply, each must
            // fit.
            if (entry.selection.Selects("V20s", firmware) &&
                std::find(entry.numbers.begin(), entry.numbers.end(), use.location) !=
                    entry.numbers.end()) {
                listed = true;
                // The shortest catalogued length must still cover what the page needs, and the
                // longest must not exceed what it can take. An entry of 2 to 4 bytes fits a page
                // needing 2 and taking 4; a page needing 3 would fail on the first check.
                EXPECT_GE(entry.least, use.needBytes) << "location " << use.location;
                EXPECT_LE(entry.most, use.mostBytes) << "location " << use.location;
            }
        }
        EXPECT_TRUE(listed) << "location " << use.location << " is not in the catalogue";
        // The serial device code is only shown, so no transfer section needs it.
        EXPECT_TRUE(use.location == 196 || plugin::pagekit::Covers(sections, use.location))
            << use.location;
    }
    for (const auto& section : sections) {
        auto* tab = h.Find<QWidget>(section.tab.c_str());
        // ASSERT leaves the test at once, so the tab is not dereferenced when the section names a
        // widget the form lacks.
        ASSERT_NE(tab, nullptr);
        EXPECT_NE(tab->findChild<QCheckBox*>(
                      QString::fromStdString(plugin::pagekit::SectionBoxName(section.key))),
                  nullptr)
            << section.key;
    }
}

// Seven pages by four firmwares gives 28 instances of each V20RoundTrip test.
INSTANTIATE_TEST_SUITE_P(Pages, V20RoundTrip,
                         ::testing::Combine(::testing::Values(&kZones, &kKeypads, &kCommunications,
                                                              &kSystemConfiguration, &kPartitions,
                                                              &kUsers, &kUsers260),
                                            ::testing::ValuesIn(kFirmwares)),
                         [](const auto& info) {
                             // GoogleTest takes no dots in parameter names, and the names must be
                             // unique. kZones on 2.40 becomes "zones240"; kUsers on 2.60 becomes
                             // "users260" while kUsers260 on the same firmware becomes
                             // "users260260", so the two don't collide.
                             std::string firmware = std::get<1>(info.param);
                             firmware.erase(std::remove(firmware.begin(), firmware.end(), '.'),
                                            firmware.end());
                             return std::string(std::get<0>(info.param)->name) + firmware;
                         });

// A user's change on a V20 page and the bytes it must change, and no others.
struct LandingCase {
    const char* name;
    const V20Page* page;
    // Runs between load and store. It must select an item before touching that item's controls,
    // since the controls stand for the selected item.
    std::function<void(V90PageHarness&)> change;
    // Keys are location and byte offset, values the whole byte after the store. Bytes that happen
    // to match the factory may be listed, as WithoutFactoryBytes takes them out.
    Changes expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LandingCase. Without it a failing case would be printed as raw bytes instead of by its name.
void PrintTo(const LandingCase& c, std::ostream* out) {
    *out << c.name;
}

// setChecked emits toggled but not clicked, and emits nothing if the box already has that state. A
// caller that needs the change handler to run must ask for the opposite state.
void Tick(V90PageHarness& h, const char* name, bool ticked = true) {
    F<QCheckBox>(h, name)->setChecked(ticked);
}
// QSpinBox clamps the value to its current range, so the order of calls matters where one box
// changes the range of another. The AC fail delay tests depend on this.
void Spin(V90PageHarness& h, const char* name, int value) {
    F<QSpinBox>(h, name)->setValue(value);
}
// Matches the whole item text, case and trailing blanks included. If the text is missing, the
// ASSERT fails the test but returns from this helper only: the selection stays as it was and the
// caller carries on.
void Pick(V90PageHarness& h, const char* name, const char* text) {
    auto* list = F<QComboBox>(h, name);
    const int index = list->findText(QString::fromLatin1(text));
    ASSERT_GE(index, 0) << text;
    list->setCurrentIndex(index);
}
// setText does not go through the edit's validator, so short or odd texts reach the page. That is
// why the tests of refused input call the validator themselves.
void Type(V90PageHarness& h, const char* name, const char* text) {
    F<QLineEdit>(h, name)->setText(QString::fromLatin1(text));
}

// The whole image is compared, so each row also states that nothing beyond its listed bytes moves.
const LandingCase kLandings[] = {
    {"keypad 1: option 6 alone is bit 7",
     &kKeypads,
     [](V90PageHarness& h) {
         // Keypad 1 is item 0 and has its options in location 251; keypad 2 has them in 252. The
         // expected 0x80 is the whole byte, so it also fixes bits 0 to 6 at 0: option 6 does not
         // land at bit 5, as its number would suggest.
         h.Select("lstKeypadOptions", 0);
         Tick(h, "chkEnableGlobalKeypadQuickStayArmKey");
     },
     {{{251, 0}, 0x80}}},
    {"keypad 2: options 1 to 5 are bits 0 to 4",
     &kKeypads,
     [](V90PageHarness& h) {
         h.Select("lstKeypadOptions", 1);
         // Five boxes in a row fill bits 0 to 4: 1 + 2 + 4 + 8 + 16 = 31, or 0x1F.
         for (const char* box :
              {"chkEnableKeypadTimeout", "chkEnableKeypadSleepMode", "chkEnableGlobalKeypadStatus",
               "chkEnableGlobalKeypadShowsAllZones", "chkEnableGlobalKeypadQuickArmKeys"}) {
             Tick(h, box);
         }
     },
     {{{252, 0}, 0x1F}}},
    {"keypad 2: partition 5, start zone 8, zone input 5",
     &kKeypads,
     [](V90PageHarness& h) {
         // Keypad 2 is item 1 and so byte 1 in each of 240, 241 and 242. The three values count
         // differently: partition 5 is stored from zero as 4, while start zone 8 and zone input 5
         // are stored as the zone number itself.
         h.Select("lstKeypadProperties", 1);
         // click() emits clicked as well as toggling the button, which setChecked would not do.
         h.Find<QAbstractButton>("KPPartition5Radio")->click();
         Pick(h, "cbxKeypadDisplayStartZone", "08 - Zone 8");
         Tick(h, "chkEnableKeypadZoneInput");
         Pick(h, "cbxKeypadZoneInput", "05 - Zone 5");
     },
     {{{240, 1}, 4}, {{241, 1}, 8}, {{242, 1}, 5}}},
    {"serial format SIA, delay, attempts and the serial number",
     &kCommunications,
     [](V90PageHarness& h) {
         // The trailing blank belongs to the item text, and the lookup fails without it. The item
         // numbered 7 is stored as 6, one below its number.
         Pick(h, "cbxSerialCommsFormat", "7 - SIA Reporting ");
         Spin(h, "spnCommsDelayMin", 3);
         Spin(h, "spnCommsDelaySec", 4);
         // Ticking the box has no byte of its own in the expected changes; the attempts set next
         // are what location 47 receives.
         Tick(h, "chkEnableDialOut");
         Spin(h, "spnDialAttempts", 5);
         // One byte per character: '1' and '2' are stored as 1 and 2, '#' as 12 and '0' as 10. The
         // digit 0 cannot be stored as 0, because zero bytes fill the unused places behind a
         // number.
         Type(h, "txtSerialReportingPhoneNumber", "12#0");
     },
     {{{40, 0}, 6},
      {{45, 0}, 3},
      {{45, 1}, 4},
      {{47, 0}, 5},
      {{55, 0}, 1},
      {{55, 1}, 2},
      {{55, 2}, 12},
      {{55, 3}, 10}}},
    {"supervision loss, AC fail delay and language",
     &kSystemConfiguration,
     [](V90PageHarness& h) {
         Tick(h, "chkEnableSupervisionLoss");
         // Hours and minutes have a byte each in location 15. The hours go first because they
         // decide the lowest minutes the other box accepts.
         Spin(h, "spnACFailDelayHrs", 2);
         Spin(h, "spnACFailDelayMin", 5);
         // The language is stored by its place in the list: index 3 gives byte 3 in location 931.
         F<QComboBox>(h, "cbxPanelLanguage")->setCurrentIndex(3);
     },
     {{{19, 0}, 0x00}, {{19, 1}, 0x01}, {{15, 0}, 2}, {{15, 1}, 5}, {{931, 0}, 3}}},
    {"partition 3 instant arm, partition 4 exit delay",
     &kPartitions,
     [](V90PageHarness& h) {
         // The two selections are independent: instant arm still applies to partition 3 after
         // partition 4 is chosen in the other tree. Partition 3's flags are in location 213.
         // Delays take two bytes per partition in 230, so partition 4 starts at 3 * 2 = 6, with 1
         // minute and 30 seconds kept apart, not as 90.
         h.Select("lstPartitionOptions", 2);
         h.Select("lstPartitionEntryExit", 3);
         Tick(h, "chkEnableInstantArm");
         Spin(h, "spnExitDelayMin", 1);
         Spin(h, "spnExitDelaySec", 30);
     },
     {{{213, 1}, 0x01}, {{230, 6}, 1}, {{230, 7}, 30}}},
    {"user 18: code, type, partition, output and action",
     &kUsers,
     [](V90PageHarness& h) {
         // User 18 is item 17, and its offset depends on the record size. Codes take three bytes,
         // so 17 * 3 = 51, and 4321 is packed two digits to a byte as 0x43, 0x21 with 0x00 behind.
         // Locations 711 and 721 take one byte, at 17. Output and action take two, at 34 and 35.
         h.Select("lstUserCodes", 17);
         Tick(h, "chkEnableUserCode");
         Type(h, "txtUserCode", "4321");
         Tick(h, "chkMasterUserCode");
         Tick(h, "chkPartition1");
         // Keypad outputs are stored 16 below the number they show: 34 becomes 18.
         Pick(h, "cbxUserOutput", "34 - Keypad 1 Output");
         F<QComboBox>(h, "cbxUserAction")->setCurrentIndex(2);
     },
     {{{701, 51}, 0x43},
      {{701, 52}, 0x21},
      {{701, 53}, 0x00},
      {{711, 17}, 0x81},
      {{721, 17}, 0x01},
      {{731, 34}, 18},
      {{731, 35}, 2}}},
};

class V20Landings : public ::testing::TestWithParam<LandingCase> {};

// Comparing the full set of changes makes a stray write fail just as a missing one does. Each case
// gets a fresh harness on 2.40, so no case sees another's edits.
TEST_P(V20Landings, AChangeLandsAtItsBytesOnly) {
    testkit::MessageBoxRecorder boxes;
    const LandingCase& c = GetParam();
    V90PageHarness h = Make(*c.page);
    h.page->LoadFromImage();
    c.change(h);
    h.page->StoreToImage();
    EXPECT_EQ(h.Changes(), WithoutFactoryBytes(h, c.expected));
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The case names contain blanks and colons, which GoogleTest does not accept in test names, so the
// index is used and PrintTo supplies the readable name.
INSTANTIATE_TEST_SUITE_P(Controls, V20Landings, ::testing::ValuesIn(kLandings),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The V20's output list: item texts with the V90 numbers, keypads stored as 18-25; a byte without
// an item loads as no selection and is stored back as it was read.
TEST(V20UsersPage, OutputBytesMapToTheirItemsAndUnshownBytesAreKept) {
    const struct {
        uint8_t stored;
        const char* shown;  // null: no item
    } cases[] = {{0, "00 - None"},
                 {5, "05 - Onboard Output 5"},
                 {18, "34 - Keypad 1 Output"},
                 {25, "41 - Keypad 8 Output"},
                 {6, nullptr},
                 {12, nullptr},
                 {17, nullptr},
                 {26, nullptr},
                 {34, nullptr},
                 {255, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.stored));
        V90PageHarness h = Make(kUsers);
        // Byte 2 of 731 is the output of user 2, as each user has an output byte followed by an
        // action byte.
        h.SetByte(731, 2, c.stored);
        h.page->LoadFromImage();
        h.Select("lstUserCodes", 1);
        auto* outputs = F<QComboBox>(h, "cbxUserOutput");
        // Fourteen items: none, five onboard outputs and eight keypad outputs.
        EXPECT_EQ(outputs->count(), 14);
        EXPECT_EQ(outputs->currentIndex() >= 0 ? outputs->currentText().toStdString() : "",
                  c.shown != nullptr ? c.shown : "");
        // No store is called here. Moving on to user 3 is what writes user 2 back, and that is
        // where a byte without an item could be lost: a list index of -1 must not replace it.
        h.Select("lstUserCodes", 2);
        EXPECT_EQ(h.Byte(731, 2), c.stored);
    }
}

TEST(V20UsersPage, EachItemStoresItsByte) {
    V90PageHarness h = Make(kUsers);
    h.page->LoadFromImage();
    h.Select("lstUserCodes", 0);
    auto* outputs = F<QComboBox>(h, "cbxUserOutput");
    // The stored byte for each list position. Positions 0 to 5 are their own value; from position
    // 6 on it is position plus 12, so item 6 is stored as 18 and item 13 as 25.
    const std::vector<uint8_t> expected = {0, 1, 2, 3, 4, 5, 18, 19, 20, 21, 22, 23, 24, 25};
    // The count is asserted first because the loop below indexes the expected bytes by list
    // position.
    ASSERT_EQ(outputs->count(), int(expected.size()));
    for (int item = 0; item < outputs->count(); ++item) {
        outputs->setCurrentIndex(item);
        // The selection stays on user 1 throughout, so this also shows that a store picks up the
        // edits of the item still on show, not just those of items already left.
        h.page->StoreToImage();
        EXPECT_EQ(h.Byte(731, 0), expected[size_t(item)]) << outputs->itemText(item).toStdString();
    }
}

// Short codes are completed or refused, never a reason to stop the store half-way; pasted text
// the panel cannot store is refused by the edits.
TEST(V20UsersPage, ShortTextsNeverStopAStore) {
    testkit::MessageBoxRecorder boxes;
    V90PageHarness h = Make(kUsers);
    h.page->LoadFromImage();
    // User 2 has its code at byte 1 * 3 = 3 of location 701 and its output at byte 2 of 731.
    h.Select("lstUserCodes", 1);
    Tick(h, "chkEnableUserCode");
    // Completed to four digits with zeros: "12" becomes 1200, stored as 0x12 and 0x00. The third
    // code byte does not change and so is not expected below.
    Type(h, "txtUserCode", "12");
    Type(h, "txtAwayArmReportCode", "A");
    // Unlike the user code, a short installer code is refused: it brings up the one message and
    // leaves its bytes alone, while the edits around it are still stored.
    Type(h, "txtInstallerCode", "47");
    Pick(h, "cbxUserOutput", "41 - Keypad 8 Output");
    // The download code switch is a value and not a bit: unticked, it stores 10 in location 34.
    Tick(h, "chkDisableDownloadCodeDefaulting", false);
    h.page->StoreToImage();
    EXPECT_EQ(
        h.Changes(),
        (Changes{
            {{701, 3}, 0x12}, {{701, 4}, 0x00}, {{342, 1}, 0x0A}, {{731, 2}, 25}, {{34, 0}, 10}}));
    // Asserted and not just expected, since reading the last box makes sense only if there is one.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(
        boxes.Last().text,
        QStringLiteral("The Installer Code must have 4 digits. The Installer Code was not saved."));
    for (const char* edit : {"txtUserCode", "txtAwayArmReportCode", "txtInstallerCode"}) {
        // The result must be Invalid. Intermediate would not do, because a QLineEdit accepts
        // Intermediate text while it is being entered. validate takes both arguments by non-const
        // reference, hence the local variables.
        QString pasted = QStringLiteral("1x");
        int position = 0;
        EXPECT_EQ(F<QLineEdit>(h, edit)->validator()->validate(pasted, position),
                  QValidator::Invalid)
            << edit;
    }
}

// Locations the V20 page of a kind never uses, and of those the layout holds, their bytes kept
// whatever the user changes.
TEST(V20Pages, LocationsTheV20PagesDoNotEditAreLeftAlone) {
    const struct {
        const V20Page* page;
        const char* firmware;
        std::vector<std::pair<int32_t, int32_t>> untouched;  // (location, bytes)
        std::function<void(V90PageHarness&)> change;
    } cases[] = {
        {&kCommunications,
         "2.40",
         {{41, 1}, {42, 1}, {43, 1}, {44, 1}, {46, 1}, {48, 1}, {49, 1}, {56, 2}, {51, 24}},
         [](V90PageHarness& h) {
             Pick(h, "cbxSerialCommsFormat", "5 - Contact ID");
             Spin(h, "spnCommsDelaySec", 9);
             Type(h, "txtSerialReportingPhoneNumber", "99");
         }},
        {&kSystemConfiguration,
         "2.60",
         {{9, 2}},
         [](V90PageHarness& h) {
             Tick(h, "chkEnableSupervisionLoss");
             Spin(h, "spnACFailDelayHrs", 4);
         }},
        {&kUsers,
         "2.40",
         {{761, 16}, {600, 24}},
         [](V90PageHarness& h) {
             h.Select("lstUserCodes", 3);
             Tick(h, "chkMaidCode");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page->name);
        V90PageHarness h = Make(*c.page, c.firmware);
        std::vector<std::pair<int32_t, int32_t>> present;
        for (const auto& [location, bytes] : c.untouched) {
            // Only locations the layout has can be filled and compared. Those it lacks are still
            // checked against the page's own location list at the end.
            if (h.data.AddressOf(location, 0) < 0) {
                continue;  // not in this layout
            }
            present.emplace_back(location, bytes);
            for (int32_t i = 0; i < bytes; ++i) {
                // Each byte gets its own value, 0xA5 to 0xBC for 24 bytes, so bytes that are moved
                // or swapped inside a location are noticed as well as ones that are cleared.
                h.SetByte(location, i, uint8_t(0xA5 + i));
            }
        }
        h.page->LoadFromImage();
        c.change(h);
        h.page->StoreToImage();
        h.page->LoadFromImage();
        for (const auto& [location, bytes] : present) {
            for (int32_t i = 0; i < bytes; ++i) {
                EXPECT_EQ(h.Byte(location, i), uint8_t(0xA5 + i)) << location << " byte " << i;
            }
        }
        // Kept bytes alone could also mean that the page reads a location and writes it back. This
        // makes sure the page does not even declare it.
        for (const auto& use : h.page->Locations()) {
            for (const auto& [location, bytes] : c.untouched) {
                EXPECT_NE(use.location, location);
            }
        }
    }
}

TEST(V20KeypadsPage, BitsAndZonesItsControlsCannotShowAreKept) {
    const struct {
        const char* name;
        int32_t location;
        uint8_t stored;
    } cases[] = {
        {"option bit 5 (no box)", 251, 0x20},
        {"option bit 6 (no box)", 251, 0x40},
        {"start zone 12", 241, 12},
        {"zone input 12", 242, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        V90PageHarness h = Make(kKeypads);
        // Byte 0 is keypad 1 in the zone locations, and 251 is keypad 1's option location, so one
        // offset serves all four cases.
        h.SetByte(c.location, 0, c.stored);
        h.page->LoadFromImage();
        h.Select("lstKeypadOptions", 0);
        h.Select("lstKeypadProperties", 0);
        // For bits 5 and 6 this shows that they tick no other box. In the two zone cases it relies
        // on the factory options of keypad 1 being off.
        for (QCheckBox* box : F<QGroupBox>(h, "grpKeypadOption")->findChildren<QCheckBox*>()) {
            EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        }
        // Leaving keypad 1 in both trees writes it back from its controls; the store that follows
        // then handles keypad 2. The stored byte has to survive both steps.
        h.Select("lstKeypadOptions", 1);
        h.Select("lstKeypadProperties", 1);
        h.page->StoreToImage();
        EXPECT_EQ(h.Byte(c.location, 0), c.stored);
    }
}

TEST(V20KeypadsPage, ZoneListsOfferTheEightZonesAndStartEmpty) {
    V90PageHarness h = Make(kKeypads);
    auto* start = F<QComboBox>(h, "cbxKeypadDisplayStartZone");
    auto* input = F<QComboBox>(h, "cbxKeypadZoneInput");
    // The start zone has no way to be off, so its list has just the eight zones. The zone input
    // has "00 - Disabled" in front of them, which makes nine and lets the list position equal the
    // stored byte.
    EXPECT_EQ(start->count(), 8);
    EXPECT_EQ(input->count(), 9);
    EXPECT_EQ(start->currentIndex(), -1);
    EXPECT_EQ(input->currentIndex(), -1);
    EXPECT_EQ(start->itemText(7), "08 - Zone 8");
    EXPECT_EQ(input->itemText(0), "00 - Disabled");

    h.SetByte(242, 0, 5);
    h.page->LoadFromImage();
    h.Select("lstKeypadProperties", 0);
    // The box has no byte of its own in this test: a zone input of 5, not zero, is what ticks it
    // and enables the list.
    EXPECT_TRUE(F<QCheckBox>(h, "chkEnableKeypadZoneInput")->isChecked());
    // isEnabledTo looks only at the widgets up to the page, so the answer does not depend on
    // anything above the page.
    EXPECT_TRUE(input->isEnabledTo(h.page.get()));
    EXPECT_EQ(input->currentText(), "05 - Zone 5");
    // Keypad 3 is item 2, and its caption shows location 251 + 2 = 253.
    h.Select("lstKeypadOptions", 2);
    EXPECT_EQ(plugin::pages::Caption(F<QWidget>(h, "grpKeypadOption")), "253: Keypad 3 Options");
    EXPECT_EQ(plugin::pages::Caption(F<QWidget>(h, "pnlKeypadOptionsMain")),
              "Keypad Options - Keypad 3");
}

// Location 19 after a store holds option 1 alone (bit 0): the bits of options 2 to 16, which no box
// shows, are cleared whatever the image held.
TEST(V20SystemConfigurationPage, ExtraOptionsWithoutABoxAreClearedByAStore) {
    V90PageHarness h = Make(kSystemConfiguration);
    // 0xC3 and 0x7E set a mix of bits but leave bit 0 of byte 1 clear, so the box must load
    // unticked. After the tick byte 1 is 0x01 and not 0x7F, which shows that the other bits are
    // dropped and not merged.
    h.SetByte(19, 0, 0xC3);
    h.SetByte(19, 1, 0x7E);
    h.page->LoadFromImage();
    EXPECT_FALSE(F<QCheckBox>(h, "chkEnableSupervisionLoss")->isChecked());
    Tick(h, "chkEnableSupervisionLoss");
    h.page->StoreToImage();
    EXPECT_EQ(h.Byte(19, 0), 0x00);
    EXPECT_EQ(h.Byte(19, 1), 0x01);
    Tick(h, "chkEnableSupervisionLoss", false);
    h.page->StoreToImage();
    EXPECT_EQ(h.Byte(19, 0), 0x00);
    EXPECT_EQ(h.Byte(19, 1), 0x00);
}

TEST(V20SystemConfigurationPage, TheAcFailDelayCannotBeZeroHoursZeroMinutes) {
    // The factory image holds 0h00m, which the minutes show as 1 and keep until they change.
    const struct {
        int hoursFirst;
        int minutes;
        int hoursThen;
        int shownMinutes;
        uint8_t storedMinutes;
    } cases[] = {
        {3, 0, 0, 1, 1},  // hours to 0 while the minutes are 0 raises them to 1
        {0, 0, 0, 1, 0},  // the minutes cannot go below 1 at 0 hours: nothing changed
        {3, 0, 3, 0, 0},  // with hours they may be 0
        {0, 7, 2, 7, 7},
    };
    for (const auto& c : cases) {
        // A new harness for each case, because the cases start from the factory's 0h00m and the
        // first edit would spoil that for the next.
        V90PageHarness h = Make(kSystemConfiguration);
        ASSERT_EQ(h.Byte(15, 0), 0);
        ASSERT_EQ(h.Byte(15, 1), 0);
        h.page->LoadFromImage();
        EXPECT_EQ(F<QSpinBox>(h, "spnACFailDelayMin")->value(), 1);
        // First case: 3 hours lower the minimum to 0, so minutes 0 is accepted; going back to 0
        // hours raises the minimum to 1 and the minutes with it, and 1 is stored. Second case: the
        // hours are 0 already and minutes 0 is clamped to the 1 on show, so nothing changes and
        // the stored 0 stays.
        Spin(h, "spnACFailDelayHrs", c.hoursFirst);
        Spin(h, "spnACFailDelayMin", c.minutes);
        Spin(h, "spnACFailDelayHrs", c.hoursThen);
        EXPECT_EQ(F<QSpinBox>(h, "spnACFailDelayMin")->value(), c.shownMinutes)
            << c.hoursFirst << " " << c.minutes << " " << c.hoursThen;
        h.page->StoreToImage();
        EXPECT_EQ(h.Byte(15, 0), c.hoursThen);
        EXPECT_EQ(h.Byte(15, 1), c.storedMinutes);
    }
}

// The 2.60 and 2.50 pages store as the V90 page: each flag location from its boxes alone, so a bit
// without a box goes to 0 (2.60: options 7 to 15 of location 19; 2.50 also 4 to 6), and location
// 9 with its three options; the V20 form's AC fail floor and hardware default switch.
TEST(V20SystemConfiguration260Page, FlagLocationsAreWrittenFromTheFormsBoxesAlone) {
    const struct {
        const char* firmware;
        const plugin::pages::SystemConfigurationRecipe& recipe;
        uint8_t extraHigh;  // location 19, byte 0: option 16
        uint8_t extraLow;   // byte 1: options 1 to 8
        // Whether the form has sCheckBox4. This goes with the low byte: 0x3F is options 1 to 6,
        // 0x07 only options 1 to 3.
        bool tamperOptions;
    } cases[] = {
        {"2.60", plugin::pages::SystemConfigurationV20260Recipe(), 0x80, 0x3F, true},
        {"2.50", plugin::pages::SystemConfigurationV20250Recipe(), 0x80, 0x07, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        testkit::MessageBoxRecorder boxes;
        // The factory has to capture the recipe of the case, and a capturing lambda does not
        // convert to the function pointer in V20Page, so the harness is built here directly.
        V90PageHarness h("V20s", c.firmware, [&c](const PageArguments& a) -> KitPage* {
            return new plugin::pages::TfrmSystemConfigurationV20260(a, c.recipe);
        });
        // All bits on, so each bit that no box writes shows up as a change to 0.
        h.SetByte(19, 0, 0xFF);
        h.SetByte(19, 1, 0xFF);
        h.SetByte(9, 0, 0xFF);
        h.SetByte(9, 1, 0xFF);
        // Location 35 holds a value and not flags: 10 loads as an unticked hardware default, and
        // ticking the box later stores 0.
        h.SetByte(35, 0, 10);
        h.page->LoadFromImage();
        EXPECT_FALSE(F<QCheckBox>(h, "chkEnableHardwareDefault")->isChecked());
        // This box is on show as ticked but can't be changed by the user.
        EXPECT_FALSE(F<QCheckBox>(h, "sCheckBox1")->isEnabled());
        EXPECT_TRUE(F<QCheckBox>(h, "sCheckBox1")->isChecked());
        EXPECT_EQ(h.page->findChild<QCheckBox*>(QStringLiteral("sCheckBox7")), nullptr);
        EXPECT_EQ(h.page->findChild<QCheckBox*>(QStringLiteral("sCheckBox4")) != nullptr,
                  c.tamperOptions);
        h.page->StoreToImage();
        // Location 9 goes from 0xFF 0xFF to 0x00 0x07, its three options. In location 19, 0x80
        // keeps option 16 and the low byte keeps the options with a box. Location 35 is not among
        // the changes, so its 10 survives a store without an edit.
        EXPECT_EQ(
            h.Changes(),
            (Changes{
                {{19, 0}, c.extraHigh}, {{19, 1}, c.extraLow}, {{9, 0}, 0x00}, {{9, 1}, 0x07}}));
        Tick(h, "chkEnableHardwareDefault");
        h.page->StoreToImage();
        EXPECT_EQ(h.Byte(35, 0), 0);

        // No AC fail delay of 0h00m: the minutes start at 1 when the hours are 0.
        Spin(h, "spnACFailDelayHrs", 0);
        EXPECT_EQ(F<QSpinBox>(h, "spnACFailDelayMin")->minimum(), 1);
        Spin(h, "spnACFailDelayHrs", 2);
        EXPECT_EQ(F<QSpinBox>(h, "spnACFailDelayMin")->minimum(), 0);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

TEST(V20PartitionsPage, NoOptionChangeSelectsTheOptionsTab) {
    V90PageHarness h = Make(kPartitions);
    h.page->LoadFromImage();
    h.Select("lstPartitionOptions", 0);
    auto* update = F<QCheckBox>(h, "chkUpdatePartitionOptionsTab");
    // Both starting states are tried, so neither ticking nor clearing the update box goes
    // unnoticed.
    for (bool before : {false, true}) {
        update->setChecked(before);
        // Asks for the opposite of the present state, so toggled is emitted in both rounds. A
        // fixed value would change nothing the second time and the check would prove nothing.
        Tick(h, "chkEnableInstantArm", !F<QCheckBox>(h, "chkEnableInstantArm")->isChecked());
        Tick(h, "chkEnableInstantArmWithKeySwitch",
             !F<QCheckBox>(h, "chkEnableInstantArmWithKeySwitch")->isChecked());
        EXPECT_EQ(update->isChecked(), before);
    }
}

TEST(V20CommunicationsPage, AShortenedNumberIsStoredWithZerosBehindIt) {
    V90PageHarness h = Make(kCommunications);
    const uint8_t six[] = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i) {
        h.SetByte(55, i, six[i]);
    }
    h.page->LoadFromImage();
    auto* number = F<QLineEdit>(h, "txtSerialReportingPhoneNumber");
    EXPECT_EQ(number->text(), "123456");
    // Cuts "123456" to "12". Bytes 0 and 1 keep their values, and bytes 2 to 5 must become 0, or
    // the old digits 3456 would still follow the new number when it is read again.
    number->setText(number->text().left(2));
    h.page->StoreToImage();
    EXPECT_EQ(h.Changes(), (Changes{{{55, 2}, 0}, {{55, 3}, 0}, {{55, 4}, 0}, {{55, 5}, 0}}));
    h.page->LoadFromImage();
    EXPECT_EQ(number->text(), "12");
    QString pasted = QStringLiteral("12a");
    int position = 0;
    EXPECT_EQ(number->validator()->validate(pasted, position), QValidator::Invalid);
}

// The V20 forms under their own names: what they have and what they lack against the V90 forms.
TEST(V20Pages, FormsCarryTheirOwnNames) {
    const struct {
        const V20Page* page;
        const char* formName;
        const char* pageControl;
        const char* activeTab;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    } cases[] = {
        {&kKeypads,
         "frmKeypads",
         "pageKeypads",
         "tabKeypadOptions",
         {"chkEnableGlobalKeypadQuickStayArmKey"},
         {"chkBuzzerFollowsSiren", "chkGlobalKeypadChimesForAllKeypads", "lblKeypadsKeypadText"}},
        {&kCommunications,
         "frmCommunications",
         "pageCommunications",
         "tabReportCommSettings",
         {"cbxSerialCommsFormat", "btnSerialReportingAdd12Sec", "chkUpdateReportingTelephoneTab"},
         {"cbxTel1CommsFormat", "grpReportingOptions", "grpCommsRetryDelay",
          "tabDownloadCommSettings", "txtPhoneNumber1", "chkUpdateDownloadSettingsTab"}},
        {&kSystemConfiguration,
         "frmSystemConfiguration",
         "SystemConfigurationPgr",
         "GlobalOptionsTab",
         {"sTabSheet1", "sTabSheet2", "chkEnableSupervisionLoss"},
         {"grpMoreTroubleDisplayOptions", "sCheckBox1", "sCheckBox3",
          "chkFuseFailOnMonitoredPowerSupply"}},
        {&kPartitions,
         "frmPartitions",
         "pagePartitions",
         "tabPartitionOptions",
         {"rdb4Digit", "lstPartitionEntryExit"},
         {"pgrPartitionsPage", "lblPartitionsPartitionText"}},
        {&kUsers,
         "frmUsers",
         "UserCodePager",
         "tabUserCodes",
         {"tabSecurityCodes", "chkDisableDownloadCodeDefaulting"},
         {"tabPersonalReportingOptions", "tbsVoiceReporting", "chkEnableVoiceLogin",
          "grpBiDiRemote"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formName);
        V90PageHarness h = Make(*c.page);
        EXPECT_EQ(h.page->objectName(), c.formName);
        auto* tabs = F<QTabWidget>(h, c.pageControl);
        ASSERT_NE(tabs, nullptr);
        // Checked before any load, so this is the tab the form itself opens on.
        EXPECT_EQ(tabs->currentWidget()->objectName(), c.activeTab);
        for (const char* name : c.present) {
            // Searching as QObject finds a name whatever the class of the widget, so an absent
            // name is absent in any form.
            EXPECT_NE(h.page->findChild<QObject*>(QLatin1String(name)), nullptr) << name;
        }
        for (const char* name : c.absent) {
            EXPECT_EQ(h.page->findChild<QObject*>(QLatin1String(name)), nullptr) << name;
        }
    }
    V90PageHarness users = Make(kUsers);
    EXPECT_EQ(F<QTabWidget>(users, "UserCodePager")->count(), 2);
    V90PageHarness keypads = Make(kKeypads);
    EXPECT_EQ(plugin::pages::TagOf(F<QCheckBox>(keypads, "chkEnableGlobalKeypadQuickStayArmKey")),
              0);
}

// The V20 form factory over the page set of the V20 2.60 build: every page of the set, each of its
// class, with the first item selected on show where the factory attaches a list resetter.
TEST(V20FormFactory, CreatesEveryPageOfTheV20PageSet) {
    LayoutImage data = LoadLayoutImage("V20s", "2.60");
    std::vector<uint8_t> block(plugin::kDorvoBlockLength);
    plugin::FormFactoryContext context;
    // The context keeps a pointer to the rows, so data must outlive the factory; it is declared
    // first and therefore destroyed last.
    context.rows = &data.rows;
    // Parent of the created forms, as checked below. It stands before the factory so that it is
    // still there when the factory is destroyed.
    QWidget window;
    const plugin::PageConstructors set = plugin::PageSetOf(plugin::RequireBuildPages("GUIV20260"));
    plugin::V20FormFactory factory(context, &window, set);
    factory.SetImage(data.image.data(), uint32_t(data.image.size()));
    factory.SetDorvoBlock(block.data(), uint32_t(block.size()));
    const struct {
        PageKind kind;
        const char* className;
        const char* tree;  // the tree a list resetter watches, null for none
    } pages[] = {
        {PageKind::Outputs, "TfrmProgrammableOutputs", "lstOutputProperties"},
        {PageKind::Zones, "TfrmZones", "lstZones"},
        {PageKind::Keypads, "TfrmKeypads", "lstKeypadOptions"},
        {PageKind::Users, "TfrmUsers", "lstUserCodes"},
        {PageKind::ReportCodes, "TfrmReportCodes", "lstReportCodeZones"},
        {PageKind::SystemConfiguration, "TfrmSystemConfigurationV20260", nullptr},
        {PageKind::Communications, "TfrmCommunications", nullptr},
        {PageKind::Doors, "TfrmDoorsV90", nullptr},
        {PageKind::AccessCards, "TfrmDorvoCardsV90", nullptr},
        {PageKind::Partitions, "TfrmPartitions", "lstPartitionOptions"},
    };
    QWidget area;
    // A Qt child widget is not visible until its parent is, so the area is shown before pages are
    // put into it and shown.
    area.show();
    for (const auto& p : pages) {
        SCOPED_TRACE(p.className);
        plugin::IBasicForm* page = factory.CreatePage(p.kind);
        // The table lists more kinds than a set must have. For a kind outside the set the factory
        // has to return null and not some default page.
        if (set.count(p.kind) == 0) {
            EXPECT_EQ(page, nullptr);
            continue;
        }
        ASSERT_NE(page, nullptr);
        QWidget* form = page->GetForm();
        EXPECT_EQ(form->parent(), &window);
        const std::string className = form->metaObject()->className();
        // className() includes the namespaces, so the part behind the last colon is compared.
        // Without a colon rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
        EXPECT_EQ(className.substr(className.rfind(':') + 1), p.className);
        page->SetParent(&area);
        page->Show();
        if (p.tree != nullptr) {
            auto* tree = form->findChild<QTreeWidget*>(QLatin1String(p.tree));
            ASSERT_NE(tree, nullptr);
            // The test selects nothing itself, so a current first item can only come from
            // creating, reparenting or showing the page.
            EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
        }
    }
    // Eight kinds are required; outputs and report codes count only if the set has them. A kind in
    // the set that the table does not list would be skipped by the loop, but makes the size too
    // large here.
    EXPECT_EQ(set.size(), 8u + set.count(PageKind::Outputs) + set.count(PageKind::ReportCodes));
}

}  // namespace
}  // namespace corvane::testing
