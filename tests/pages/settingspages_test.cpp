// The keypads, communications and system configuration pages over the shipped layouts: store and
// load leave the factory image as it is, each control lands at exactly its bytes, and the rules
// the pages run when a control changes (join/dual, daylight-saving pairing, the seconds floors,
// the zone-input and dial-out boxes), with the values the controls cannot show kept as stored.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QValidator>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "database/generator/layoutrules.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/v90/formcommunicationsv90.h"
#include "plugin/pages/v90/formkeypadsv90.h"
#include "plugin/pages/v90/formsystemconfigurationv90.h"
#include "plugin/pages/v90/keypadsform.h"
#include "plugin/pages/v90/settingsrules.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/layoutimage.h"

namespace corvane::testing {
namespace {

using plugin::pages::KitPage;
using plugin::pages::TfrmCommunicationsV90;
using plugin::pages::TfrmKeypadsV90;
using plugin::pages::TfrmSystemConfigurationV90;

// (location, byte index) -> value.
using Bytes = std::map<std::pair<int32_t, int32_t>, uint8_t>;

// One of the pages over the layout of a model and version.
class Harness {
public:
    // The page gets raw pointers to the image and the rows of this object, so the object has to
    // stay where it was built. The last argument names locations to leave out of the layout, for
    // tests of a panel that lacks them.
    Harness(const char* panel, const char* firmware,
            std::function<KitPage*(const plugin::PageArguments&)> make,
            const std::set<int32_t>& withoutRows = {})
        : data(LoadLayoutImage(panel, firmware, withoutRows)), factory(data.image) {
        plugin::PageArguments arguments;
        arguments.image = data.image.data();
        arguments.imageLength = uint32_t(data.image.size());
        arguments.rows = &data.rows;
        page.reset(make(arguments));
    }

    // Looks for the name and the class together, so a control of another class counts as not
    // found. That makes a call whose result is dropped a check in itself.
    template <typename T>
    T* Find(const char* name) const {
        T* found = page->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The index runs through all rows of a location, not just the first one.
    uint8_t Byte(int32_t location, int32_t index) const {
        return data.image[size_t(data.AddressOf(location, index))];
    }
    // Also takes the whole image as the new starting point, so the byte set here does not count as
    // a change. Whatever the page stored before this call is forgotten as well, so set bytes first
    // and edit controls afterwards. The controls show the new value only after a load.
    void SetByte(int32_t location, int32_t index, uint8_t value) {
        data.image[size_t(data.AddressOf(location, index))] = value;
        factory = data.image;
    }
    // The bytes that differ from the image before the test's change, by location and index.
    Bytes Changes() const {
        // Each location's bytes run through its rows in order, as AddressOf counts them.
        std::map<int32_t, std::pair<int32_t, int32_t>> where;
        std::map<int32_t, int32_t> seen;
        for (const PanelConfig& row : data.rows) {
            // A row narrower than a byte still takes up one: 4 bits give 4 / 8 = 0, raised to 1,
            // while 16 bits give 2.
            const int32_t bytes = std::max(1, row.EEPROM_BitCount / 8);
            // The reference keeps counting across rows, so the second row of a location goes on
            // where the first stopped. Where two locations share an address, emplace keeps the
            // first one met, and a change is reported under that number.
            int32_t& index = seen[row.Number];
            for (int32_t k = 0; k < bytes; ++k, ++index) {
                where.emplace(row.EEPROM_Address + k, std::make_pair(row.Number, index));
            }
        }
        Bytes changes;
        for (size_t a = 0; a < data.image.size(); ++a) {
            if (data.image[a] != factory[a]) {
                // A changed byte that belongs to no row is reported as location -1 with its plain
                // address, so a stray write still makes the comparison fail.
                const auto found = where.find(int32_t(a));
                changes[found != where.end() ? found->second : std::make_pair(-1, int32_t(a))] =
                    data.image[a];
            }
        }
        return changes;
    }
    // Acts through the tree's change of current item. Selecting the row that is already current
    // sends no signal, so nothing is stored or loaded then.
    void Select(const char* tree, int item) {
        auto* list = Find<QTreeWidget>(tree);
        list->setCurrentItem(list->topLevelItem(item));
    }

    // The order of these three members matters. The factory copy is made from the image, so the
    // image must be built first, and the page is destroyed first, while the image it points into
    // still exists.
    LayoutImage data;
    std::vector<uint8_t> factory;
    std::unique_ptr<KitPage> page;
};

// The makers are plain functions of one signature, so the case tables can hold them as pointers.
// Each returns a new page, which the harness takes over. Without a recipe argument the constructor
// uses its default, which the tables pair with V90 2.80 and V40 2.70.
KitPage* MakeKeypads(const plugin::PageArguments& a) {
    return new TfrmKeypadsV90(a);
}
KitPage* MakeCommunications(const plugin::PageArguments& a) {
    return new TfrmCommunicationsV90(a);
}
KitPage* MakeSystemConfiguration(const plugin::PageArguments& a) {
    return new TfrmSystemConfigurationV90(a);
}
// The pages of the 2.60 build, which the older builds run again.
KitPage* MakeKeypads260(const plugin::PageArguments& a) {
    return new TfrmKeypadsV90(a, plugin::pages::KeypadsV90260Recipe());
}
KitPage* MakeCommunications260(const plugin::PageArguments& a) {
    return new TfrmCommunicationsV90(a, plugin::pages::CommunicationsV90260Recipe());
}
KitPage* MakeSystemConfiguration260(const plugin::PageArguments& a) {
    return new TfrmSystemConfigurationV90(a, plugin::pages::SystemConfigurationV90260Recipe());
}
// The communications pages of the 2.10, 2.00 and 1.0x builds.
KitPage* MakeCommunications210(const plugin::PageArguments& a) {
    return new TfrmCommunicationsV90(a, plugin::pages::CommunicationsV90210Recipe());
}
KitPage* MakeCommunications200(const plugin::PageArguments& a) {
    return new TfrmCommunicationsV90(a, plugin::pages::CommunicationsV90200Recipe());
}
KitPage* MakeCommunications108(const plugin::PageArguments& a) {
    return new TfrmCommunicationsV90(a, plugin::pages::CommunicationsV90108Recipe());
}
KitPage* MakeCommunications106(const plugin::PageArguments& a) {
    return new TfrmCommunicationsV90(a, plugin::pages::CommunicationsV90106Recipe());
}
// 1.05 has a communications recipe of its own, while its system configuration page is made by the
// 1.06 maker.
KitPage* MakeCommunications105(const plugin::PageArguments& a) {
    return new TfrmCommunicationsV90(a, plugin::pages::CommunicationsV90105Recipe());
}
// The system configuration pages of 2.10 and older.
KitPage* MakeSystemConfiguration210(const plugin::PageArguments& a) {
    return new TfrmSystemConfigurationV90(a, plugin::pages::SystemConfigurationV90210Recipe());
}
KitPage* MakeSystemConfiguration200(const plugin::PageArguments& a) {
    return new TfrmSystemConfigurationV90(a, plugin::pages::SystemConfigurationV90200Recipe());
}
KitPage* MakeSystemConfiguration108(const plugin::PageArguments& a) {
    return new TfrmSystemConfigurationV90(a, plugin::pages::SystemConfigurationV90108Recipe());
}
// The case tables use this one for the 1.05 image as well.
KitPage* MakeSystemConfiguration106(const plugin::PageArguments& a) {
    return new TfrmSystemConfigurationV90(a, plugin::pages::SystemConfigurationV90106Recipe());
}
// The system configuration pages of the 2.50, 2.40 and 2.30 builds.
KitPage* MakeSystemConfiguration250(const plugin::PageArguments& a) {
    return new TfrmSystemConfigurationV90(a, plugin::pages::SystemConfigurationV90250Recipe());
}
KitPage* MakeSystemConfiguration240(const plugin::PageArguments& a) {
    return new TfrmSystemConfigurationV90(a, plugin::pages::SystemConfigurationV90240Recipe());
}
KitPage* MakeSystemConfiguration230(const plugin::PageArguments& a) {
    return new TfrmSystemConfigurationV90(a, plugin::pages::SystemConfigurationV90230Recipe());
}

// A page maker and the image it runs over. They are kept apart because one maker serves several
// models and firmwares.
struct PageCase {
    const char* name;
    KitPage* (*make)(const plugin::PageArguments&);
    const char* panel;
    const char* firmware;
};
// GoogleTest finds this by its argument type and prints the name when a case fails. Without it the
// failure would show the raw bytes of the struct.
void PrintTo(const PageCase& c, std::ostream* out) {
    *out << c.name;
}

// The names also become the test names, with each other character turned into an underscore, so
// two rows must not differ in punctuation alone.
const PageCase kPages[] = {
    {"keypads V90 2.80", MakeKeypads, "V90", "2.80"},
    {"keypads V40 2.70", MakeKeypads, "V40", "2.70"},
    {"communications V90 2.80", MakeCommunications, "V90", "2.80"},
    {"communications V40 2.70", MakeCommunications, "V40", "2.70"},
    {"system configuration V90 2.80", MakeSystemConfiguration, "V90", "2.80"},
    {"system configuration V40 2.70", MakeSystemConfiguration, "V40", "2.70"},
    {"keypads V90 2.60", MakeKeypads260, "V90", "2.60"},
    {"keypads V40 2.60", MakeKeypads260, "V40", "2.60"},
    {"communications V90 2.60", MakeCommunications260, "V90", "2.60"},
    {"communications V40 2.60", MakeCommunications260, "V40", "2.60"},
    {"system configuration V90 2.60", MakeSystemConfiguration260, "V90", "2.60"},
    {"system configuration V40 2.60", MakeSystemConfiguration260, "V40", "2.60"},
    {"system configuration V90 2.50", MakeSystemConfiguration250, "V90", "2.50"},
    {"system configuration V40 2.50", MakeSystemConfiguration250, "V40", "2.50"},
    {"system configuration V90 2.30", MakeSystemConfiguration230, "V90", "2.30"},
    {"system configuration V40 2.30", MakeSystemConfiguration230, "V40", "2.30"},
    {"communications V90 2.10", MakeCommunications210, "V90", "2.10"},
    {"communications V40 2.10", MakeCommunications210, "V40", "2.10"},
    {"communications V90 2.00", MakeCommunications200, "V90", "2.00"},
    {"communications V40 2.00", MakeCommunications200, "V40", "2.00"},
    {"communications V90 1.08", MakeCommunications108, "V90", "1.08"},
    {"communications V40 1.08", MakeCommunications108, "V40", "1.08"},
    {"communications V90 1.06", MakeCommunications106, "V90", "1.06"},
    {"communications V90 1.05", MakeCommunications105, "V90", "1.05"},
    {"system configuration V90 2.10", MakeSystemConfiguration210, "V90", "2.10"},
    {"system configuration V40 2.10", MakeSystemConfiguration210, "V40", "2.10"},
    {"system configuration V90 2.00", MakeSystemConfiguration200, "V90", "2.00"},
    {"system configuration V40 2.00", MakeSystemConfiguration200, "V40", "2.00"},
    {"system configuration V90 1.08", MakeSystemConfiguration108, "V90", "1.08"},
    {"system configuration V40 1.08", MakeSystemConfiguration108, "V40", "1.08"},
    {"system configuration V90 1.06", MakeSystemConfiguration106, "V90", "1.06"},
    {"system configuration V90 1.05", MakeSystemConfiguration106, "V90", "1.05"},
};

class SettingsPages : public ::testing::TestWithParam<PageCase> {
protected:
    // Returned without a copy or move, so the pointers that the page holds into the harness stay
    // good.
    Harness Make() const { return Harness(GetParam().panel, GetParam().firmware, GetParam().make); }
};

// Loads, visits every keypad on both trees (each move stores and loads) and stores.
void LoadVisitStore(Harness& h) {
    h.page->LoadFromImage();
    for (const char* tree : {"lstKeypadOptions", "lstKeypadProperties"}) {
        // Uses findChild directly, because only the keypads pages have these trees and Find would
        // count the missing ones as failures.
        if (h.page->findChild<QTreeWidget*>(QLatin1String(tree)) != nullptr) {
            for (int k = 0; k < plugin::pages::kKeypadCount; ++k) {
                h.Select(tree, k);
            }
        }
    }
    // Needed after the loops too: the last keypad has not been left, so no move has stored it. On
    // pages without the trees this is the only store.
    h.page->StoreToImage();
}

// Comparing with an empty map, rather than asking whether the result is empty, makes a failure
// print the locations and values that changed.
TEST_P(SettingsPages, StoringTheFactoryImageChangesNoByteAndWarnsOfNothing) {
    testkit::MessageBoxRecorder boxes;
    Harness h = Make();
    LoadVisitStore(h);
    EXPECT_EQ(h.Changes(), Bytes{});
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The catalogue must agree with the sizes the page states, and the number must lie in one of the
// page's sections. The second loop then checks that each section's tick box sits on the tab the
// section names, not merely somewhere on the page.
TEST_P(SettingsPages, EveryLocationIsCataloguedAndInASectionWithItsBoxOnItsTab) {
    Harness h = Make();
    const database::LayoutRules rules = database::LoadLayoutRules(ReferenceFolder());
    const auto sections = h.page->Sections();
    for (const auto& use : h.page->Locations()) {
        bool listed = false;
        for (const database::CatalogueEntry& entry : rules.catalogue) {
            if (entry.selection.Selects(GetParam().panel, GetParam().firmware) &&
                std::find(entry.numbers.begin(), entry.numbers.end(), use.location) !=
                    entry.numbers.end()) {
                listed = true;
                EXPECT_GE(entry.least, use.needBytes) << "location " << use.location;
                EXPECT_LE(entry.most, use.mostBytes) << "location " << use.location;
            }
        }
        EXPECT_TRUE(listed) << "location " << use.location << " is not in the catalogue";
        EXPECT_TRUE(plugin::pagekit::Covers(sections, use.location)) << use.location;
    }
    for (const auto& section : sections) {
        auto* tab = h.Find<QWidget>(section.tab.c_str());
        ASSERT_NE(tab, nullptr);
        EXPECT_NE(tab->findChild<QCheckBox*>(
                      QString::fromStdString(plugin::pagekit::SectionBoxName(section.key))),
                  nullptr)
            << section.key;
    }
}

// Test names may hold only letters, digits and underscores: "keypads V90 2.80" becomes
// "keypads_V90_2_80". The cast to unsigned char is needed because isalnum is undefined for
// negative values.
INSTANTIATE_TEST_SUITE_P(Builds, SettingsPages, ::testing::ValuesIn(kPages), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
});

// A user's change on a page and the bytes it must change, and no others.
struct LandingCase {
    // The change function does its own setup: it sets bytes, loads, then edits. The expected map
    // holds the final values, not the differences.
    const char* name;
    KitPage* (*make)(const plugin::PageArguments&);
    std::function<void(Harness&)> change;
    Bytes expected;
};

// setChecked sends toggled but not clicked, so it drives the rules that hang on a box's state.
// Rules that run on a user's click need Click instead.
void Tick(Harness& h, const char* name, bool ticked) {
    h.Find<QCheckBox>(name)->setChecked(ticked);
}
// setValue is held to the range of the spin box, so a value below a floor ends up at the floor.
// The floor tests depend on this.
void Spin(Harness& h, const char* name, int value) {
    h.Find<QSpinBox>(name)->setValue(value);
}
// An index of -1 clears the selection.
void Pick(Harness& h, const char* name, int index) {
    h.Find<QComboBox>(name)->setCurrentIndex(index);
}
// Goes through click(), which sends the same signals as a user's click. A disabled button ignores
// it.
void Click(Harness& h, const char* name) {
    h.Find<QAbstractButton>(name)->click();
}
// setText goes past the validator, so text typed this way is not filtered as a paste would be.
void Type(Harness& h, const char* name, const char* text) {
    h.Find<QLineEdit>(name)->setText(QString::fromLatin1(text));
}

const LandingCase kLandings[] = {
    {"keypad 3 option 8",
     MakeKeypads,
     [](Harness& h) {
         // Option 1 is set beforehand to show that ticking option 8 adds its bit to the stored
         // ones: 0x01 becomes 0x81. Keypad 3 is item 2 and has its options at 253.
         h.SetByte(253, 0, 0x01);
         h.page->LoadFromImage();
         h.Select("lstKeypadOptions", 2);
         EXPECT_TRUE(h.Find<QCheckBox>("chkEnableKeypadTimeout")->isChecked());
         EXPECT_EQ(plugin::pages::Caption(h.Find<QWidget>("grpKeypadOption")),
                   "253: Keypad 3 Options");
         Tick(h, "chkGlobalKeypadChimesForAllKeypads", true);
     },
     {{{253, 0}, 0x81}}},
    {"keypad 2 partition 5, start zone 1, zone input 12",
     MakeKeypads,
     [](Harness& h) {
         // The start zone begins at 7 so that choosing the first entry is a real change. The three
         // controls count differently: partition 5 stores 4, the first start zone stores 1, and
         // zone input 12 stores 12 because entry 0 of its list stands for no zone.
         h.SetByte(241, 1, 7);
         h.page->LoadFromImage();
         h.Select("lstKeypadProperties", 1);
         Click(h, "KPPartition5Radio");
         Pick(h, "cbxKeypadDisplayStartZone", 0);
         // The box is ticked before the zone is picked, because ticking it moves the list from
         // entry 0 to entry 1.
         Tick(h, "chkEnableKeypadZoneInput", true);
         Pick(h, "cbxKeypadZoneInput", 12);
     },
     {{{240, 1}, 4}, {{241, 1}, 1}, {{242, 1}, 12}}},
    {"keypad timers",
     MakeKeypads,
     [](Harness& h) {
         // Minutes and seconds are two separate bytes, so 59 minutes 58 seconds is stored as 59
         // and 58. The sleep delay may have 0 minutes here because its seconds are above the floor
         // of 1.
         h.page->LoadFromImage();
         Spin(h, "spnKeypadLockoutCount", 16);
         Spin(h, "spnKeypadLockoutPeriodMin", 59);
         Spin(h, "spnKeypadLockoutPeriodSec", 58);
         Spin(h, "spnKeypadSleepDelayMin", 0);
         Spin(h, "spnKeypadSleepDelaySec", 57);
     },
     {{{20, 0}, 16}, {{21, 0}, 59}, {{21, 1}, 58}, {{22, 0}, 0}, {{22, 1}, 57}}},
    {"tone, joined, single, alternate",
     MakeCommunications,
     [](Harness& h) {
         // The low four bits are, from the bottom, tone, joined, dual and alternate. F4 has dual
         // alone. Tone, join and alternate add 1 + 2 + 8, and joining removes dual, so 4 becomes B
         // and the high half stays F.
         h.SetByte(46, 0, 0xF4);  // pulse, separate, dual, no alternate; bits 4-7 set
         h.page->LoadFromImage();
         Click(h, "rdbToneDialling");
         Click(h, "rdbJoinTelNumbers");
         EXPECT_TRUE(h.Find<QRadioButton>("rdbSingleReporting")->isChecked());
         Click(h, "rdbEnableAlternateDialling");
     },
     {{{46, 0}, 0xFB}}},
    {"formats, delays, dial-out and download",
     MakeCommunications,
     [](Harness& h) {
         // Dial-out is switched off below, which stores 0 attempts over this 5.
         h.SetByte(47, 0, 5);
         // F1 loses the fax bit 0x01 and gains the call-back bit 0x08, giving F8. The set high
         // bits show that the store keeps what it does not own.
         h.SetByte(48, 0, 0xF1);  // fax defeat and the bits no box owns
         h.page->LoadFromImage();
         Pick(h, "cbxTel3CommsFormat", 6);
         // No selection is stored as 255, unlike the lists of the other pages, which then keep
         // their byte.
         Pick(h, "cbxSerialCommsFormat", -1);
         Spin(h, "spnCommsDelayMin", 3);
         Spin(h, "spnCommsDelaySec", 4);
         Spin(h, "spnDialerRetryDelayMin", 5);
         Spin(h, "spnDialerRetryDelaySec", 6);
         Tick(h, "chkEnableDialOut", false);
         Tick(h, "chkEnableCallBack", true);
         Tick(h, "chkEnableFaxDefeat", false);
         Spin(h, "spnRingsBeforeAnswer", 15);
     },
     {{{43, 0}, 6},
      {{40, 0}, 255},
      {{45, 0}, 3},
      {{45, 1}, 4},
      {{56, 0}, 5},
      {{56, 1}, 6},
      {{47, 0}, 0},
      {{48, 0}, 0xF8},
      {{49, 0}, 15}}},
    {"system options and timers",
     MakeSystemConfiguration,
     [](Harness& h) {
         // Clears the bytes so that the expected values are exactly what the ticked boxes and
         // typed numbers contribute. Only the first pair names its type, and the other braces are
         // converted to it. All of it has to happen before the load.
         for (const auto& [location, index] : {std::pair{14, 0},
                                               {14, 1},
                                               {9, 1},
                                               {15, 0},
                                               {15, 1},
                                               {31, 0},
                                               {931, 0},
                                               {33, 0},
                                               {33, 1}}) {
             h.SetByte(location, index, 0);
         }
         h.page->LoadFromImage();
         Tick(h, "chkEnableAnyUserSirenCancel", true);
         Tick(h, "chkEnableAllowKeyfobRemotesToCancelPanicAlarms", true);
         Tick(h, "chkFuseFailOnMonitoredPowerSupply", true);
         Spin(h, "spnACFailDelayHrs", 18);
         Spin(h, "spnACFailDelayMin", 59);
         Spin(h, "spnDaylightOffset", 250);
         Pick(h, "cbxPanelLanguage", 5);
         h.Find<QTimeEdit>("tpkAutoTestSchedTime")->setTime(QTime(13, 45));
     },
     {{{14, 0}, 0x80},
      {{14, 1}, 0x01},
      {{9, 1}, 0x04},
      {{15, 0}, 18},
      {{15, 1}, 59},
      {{31, 0}, 250},
      {{931, 0}, 5},
      {{33, 0}, 13},
      {{33, 1}, 45}}},
    {"telephone number with every character",
     MakeCommunications,
     [](Harness& h) {
         // A number is stored one character per byte with codes 1 to 15. The digit 0 is coded as
         // 10, because a zero byte fills the unused tail.
         h.page->LoadFromImage();
         Type(h, "txtPhoneNumber2", "1234567890*#+=-");
     },
     {{{52, 0}, 1},
      {{52, 1}, 2},
      {{52, 2}, 3},
      {{52, 3}, 4},
      {{52, 4}, 5},
      {{52, 5}, 6},
      {{52, 6}, 7},
      {{52, 7}, 8},
      {{52, 8}, 9},
      {{52, 9}, 10},
      {{52, 10}, 11},
      {{52, 11}, 12},
      {{52, 12}, 13},
      {{52, 13}, 14},
      {{52, 14}, 15}}},
};

void PrintTo(const LandingCase& c, std::ostream* out) {
    *out << c.name;
}

// Empty, since the test builds its harness from the case itself. The class only gives the suite
// its parameter type.
class Landings : public ::testing::TestWithParam<LandingCase> {};

// The layout is the same for all cases, V90 2.80; the maker and the change vary.
TEST_P(Landings, AChangeLandsAtItsBytesOnly) {
    testkit::MessageBoxRecorder boxes;
    const LandingCase& c = GetParam();
    Harness h("V90", "2.80", c.make);
    c.change(h);
    h.page->StoreToImage();
    Bytes expected = c.expected;
    // The comparison uses the image as it stood after the last SetByte of the change function. An
    // entry equal to that byte must go, because Changes() cannot report it. erase returns the
    // following element, so the loop goes on without touching a removed one.
    for (auto it = expected.begin(); it != expected.end();) {
        // A byte the factory already holds is no change.
        it = h.factory[size_t(h.data.AddressOf(it->first.first, it->first.second))] == it->second
                 ? expected.erase(it)
                 : std::next(it);
    }
    EXPECT_EQ(h.Changes(), expected);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The case texts hold commas and spaces, so the tests are named by index. The text still appears
// in a failure through PrintTo.
INSTANTIATE_TEST_SUITE_P(Controls, Landings, ::testing::ValuesIn(kLandings),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The rules as tables, without a screen.
TEST(SettingsRules, JoinedNumbersAndDualReportingNeverStandTogether) {
    using plugin::pages::ReportingChoice;
    using plugin::pages::ReportingPair;
    // The last choice matters only when both are set. The third and fourth rows name a choice that
    // is not in force and expect the pair back unchanged: the rule settles a conflict, it does not
    // apply the choice.
    const struct {
        ReportingPair before;
        ReportingChoice last;
        ReportingPair after;
    } cases[] = {
        {{true, true}, ReportingChoice::JoinNumbers, {true, false}},
        {{true, true}, ReportingChoice::DualReporting, {false, true}},
        {{true, false}, ReportingChoice::DualReporting, {true, false}},
        {{false, true}, ReportingChoice::JoinNumbers, {false, true}},
        {{false, false}, ReportingChoice::JoinNumbers, {false, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plugin::pages::ResolveJoinDual(c.before, c.last), c.after)
            << c.before.joined << c.before.dual << int(c.last);
    }
}

TEST(SettingsRules, DaylightEndFollowsItsStart) {
    using plugin::pages::DaylightEnd;
    // A start of 0 forces the end to 0 and disables it, even when the end list has no selection
    // (-1). A start other than 0 leaves the end as it is and enables it, so an end of 0 next to a
    // start of 12 is allowed.
    const struct {
        int start;
        int end;
        DaylightEnd paired;
    } cases[] = {{0, 5, {0, false}}, {0, -1, {0, false}}, {3, 5, {5, true}}, {12, 0, {0, true}}};
    for (const auto& c : cases) {
        EXPECT_EQ(plugin::pages::PairDaylightEnd(c.start, c.end), c.paired) << c.start << c.end;
    }
}

TEST(SettingsRules, HardwareDefaultIsEnabledOnlyByZero) {
    // Reading and writing are not mirror images. Every value but 0 reads as disabled, but disabled
    // is written as 10, so a stored 7 does not survive a load and store.
    const std::pair<uint8_t, bool> cases[] = {{0, true}, {10, false}, {7, false}, {255, false}};
    for (const auto& [byte, enabled] : cases) {
        EXPECT_EQ(plugin::pages::HardwareDefaultEnabled(byte), enabled) << int(byte);
    }
    EXPECT_EQ(plugin::pages::HardwareDefaultByte(true), 0);
    EXPECT_EQ(plugin::pages::HardwareDefaultByte(false), 10);
}

// The page runs the join/dual rule on a user's click and after every load.
TEST(CommunicationsPage, JoinedNumbersAndDualReportingAreResolvedByTheLastChoice) {
    // The joined bit is 0x02 and the dual bit 0x04. With both stored there is no click to decide,
    // and the load leaves dual. In the last case only joined is stored, and a click in another
    // group of buttons must not disturb it.
    const struct {
        const char* name;
        uint8_t stored;  // location 46
        const char* click;
        bool joined;
        bool dual;
    } cases[] = {
        {"both stored: the later group wins", 0x06, nullptr, false, true},
        {"join while dual", 0x04, "rdbJoinTelNumbers", true, false},
        {"dual while joined", 0x02, "rdbDualReporting", false, true},
        {"alternate dialling while both", 0x02, "rdbEnableAlternateDialling", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h("V90", "2.80", MakeCommunications);
        h.SetByte(46, 0, c.stored);
        h.page->LoadFromImage();
        if (c.click != nullptr) {
            Click(h, c.click);
        }
        EXPECT_EQ(h.Find<QRadioButton>("rdbJoinTelNumbers")->isChecked(), c.joined);
        EXPECT_EQ(h.Find<QRadioButton>("rdbDualReporting")->isChecked(), c.dual);
        h.page->StoreToImage();
        // Looks at the two bits alone, since the other bits of the location belong to other
        // controls.
        EXPECT_EQ(h.Byte(46, 0) & 0x06, (c.joined ? 0x02 : 0) | (c.dual ? 0x04 : 0));
    }
}

// The month, day and week pairs follow the same rule independently, so each gets a page of its own
// with the other two left as in the factory image.
TEST(SystemConfigurationPage, EachDaylightEndFollowsItsStartOnLoadAndOnChange) {
    const struct {
        int start;
        int end;
        const char* startList;
        const char* endList;
    } pairs[] = {{25, 28, "cbxDaylightStartMonth", "cbxDaylightEndMonth"},
                 {26, 29, "cbxDaylightStartDay", "cbxDaylightEndDay"},
                 {27, 30, "cbxDaylightStartWeek", "cbxDaylightEndWeek"}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.endList);
        Harness h("V90", "2.80", MakeSystemConfiguration);
        // An end of 3 with a start of 0 is a pair the page does not allow. The load shows the end
        // as 0, and the next store writes that 0 over the 3, although the user has touched
        // nothing.
        h.SetByte(pair.start, 0, 0);
        h.SetByte(pair.end, 0, 3);
        h.page->LoadFromImage();
        auto* end = h.Find<QComboBox>(pair.endList);
        EXPECT_EQ(end->currentIndex(), 0);
        EXPECT_FALSE(end->isEnabled());
        h.page->StoreToImage();
        EXPECT_EQ(h.Byte(pair.end, 0), 0);

        // A new start enables the end but does not choose one: it stays at 0 until the user picks
        // it. Going back to a start of 0 then drops the end of 4.
        Pick(h, pair.startList, 2);
        EXPECT_TRUE(end->isEnabled());
        EXPECT_EQ(end->currentIndex(), 0);
        Pick(h, pair.endList, 4);
        Pick(h, pair.startList, 0);
        EXPECT_EQ(end->currentIndex(), 0);
        EXPECT_FALSE(end->isEnabled());
    }
}

// Minutes at 0 raise the seconds to at least 1; any other minutes allow 0 seconds.
TEST(SettingsPagesFloors, NoPeriodCanBeEnteredAsZeroMinutesZeroSeconds) {
    // The four periods are on two pages, so each row brings the maker of its page.
    const struct {
        KitPage* (*make)(const plugin::PageArguments&);
        const char* minutes;
        const char* seconds;
    } pairs[] = {
        {MakeKeypads, "spnKeypadLockoutPeriodMin", "spnKeypadLockoutPeriodSec"},
        {MakeKeypads, "spnKeypadSleepDelayMin", "spnKeypadSleepDelaySec"},
        {MakeSystemConfiguration, "spnSirenOnMin", "spnSirenOnSec"},
        {MakeSystemConfiguration, "spnSirenDelayMin", "spnSirenDelaySec"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.minutes);
        Harness h("V90", "2.80", pair.make);
        h.page->LoadFromImage();
        auto* seconds = h.Find<QSpinBox>(pair.seconds);
        // The minutes are raised first, since at 0 minutes the seconds could not be set to 0 at
        // all.
        Spin(h, pair.minutes, 5);
        Spin(h, pair.seconds, 0);
        EXPECT_EQ(seconds->value(), 0);
        // Lowering the minutes to 0 must lift seconds that are already 0. The next step then tries
        // to enter 0 again and must be held at 1, and at 1 minute the floor is gone.
        Spin(h, pair.minutes, 0);
        EXPECT_EQ(seconds->value(), 1);
        Spin(h, pair.seconds, 0);
        EXPECT_EQ(seconds->value(), 1);
        Spin(h, pair.minutes, 1);
        Spin(h, pair.seconds, 0);
        EXPECT_EQ(seconds->value(), 0);
    }
}

// On this page 0 hours 0 minutes is a value that can be entered and stored. The pages of 2.40 and
// older raise the minutes to 1 instead.
TEST(SystemConfigurationPage, TheAcFailMinutesHaveNoFloor) {
    Harness h("V90", "2.80", MakeSystemConfiguration);
    h.page->LoadFromImage();
    Spin(h, "spnACFailDelayHrs", 0);
    Spin(h, "spnACFailDelayMin", 0);
    h.page->StoreToImage();
    EXPECT_EQ(h.Byte(15, 0), 0);
    EXPECT_EQ(h.Byte(15, 1), 0);
}

TEST(KeypadsPage, TheZoneInputListFollowsItsBox) {
    Harness h("V90", "2.80", MakeKeypads);
    h.SetByte(242, 0, 12);
    h.page->LoadFromImage();
    h.Select("lstKeypadProperties", 0);
    auto* list = h.Find<QComboBox>("cbxKeypadZoneInput");
    auto* box = h.Find<QCheckBox>("chkEnableKeypadZoneInput");
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->currentText(), "12 - Zone 12");
    // Unticking sets the list to entry 0, and ticking it again goes to entry 1. The earlier zone
    // 12 is not remembered.
    Tick(h, "chkEnableKeypadZoneInput", false);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(list->currentIndex(), 0);
    Tick(h, "chkEnableKeypadZoneInput", true);
    EXPECT_EQ(list->currentIndex(), 1);
    Tick(h, "chkEnableKeypadZoneInput", false);
    h.page->StoreToImage();
    EXPECT_EQ(h.Byte(242, 0), 0);
}

// A load selects no keypad, so the edits of the partition and the option have no keypad to land in
// and must be dropped. The lockout count belongs to the whole panel and is stored regardless.
TEST(KeypadsPage, WithNoKeypadSelectedOnlyTheTimersAreStored) {
    Harness h("V90", "2.80", MakeKeypads);
    h.page->LoadFromImage();
    Click(h, "KPPartition8Radio");
    // Flipped, not set, so the box surely differs from its loaded state.
    Tick(h, "chkEnableKeypadTimeout", !h.Find<QCheckBox>("chkEnableKeypadTimeout")->isChecked());
    Spin(h, "spnKeypadLockoutCount", 9);
    h.page->StoreToImage();
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping:
    // the commas inside would split the macro's arguments.
    EXPECT_EQ(h.Changes(), (Bytes{{{20, 0}, 9}}));
}

// Item 7 is the last of the eight keypads and item 0 the first. At either end the button must
// leave the selection where it is, not wrap round.
TEST(KeypadsPage, NextAndPreviousStopAtTheEnds) {
    Harness h("V90", "2.80", MakeKeypads);
    h.page->LoadFromImage();
    h.Select("lstKeypadOptions", 7);
    Click(h, "btnKeypadOptionsNext");
    // The cast is sound because MakeKeypads creates exactly this class.
    EXPECT_EQ(static_cast<TfrmKeypadsV90*>(h.page.get())->OptionsKeypad(), 7);
    h.Select("lstKeypadOptions", 0);
    Click(h, "btnKeypadOptionsPrevious");
    EXPECT_EQ(static_cast<TfrmKeypadsV90*>(h.page.get())->OptionsKeypad(), 0);
}

// A partition byte no radio button shows leaves none checked, and the keypad keeps its byte
// instead of taking the partition of the keypad shown before it.
TEST(KeypadsPage, APartitionTheRadiosCannotShowKeepsItsByte) {
    Harness h("V90", "2.80", MakeKeypads);
    // Partitions are stored from 0, so 2 is the third button, while 9 lies beyond the eight
    // buttons. The valid keypad is visited first so that a button is checked when the other one
    // loads.
    h.SetByte(240, 0, 2);
    h.SetByte(240, 1, 9);
    h.page->LoadFromImage();
    h.Select("lstKeypadProperties", 0);
    EXPECT_TRUE(h.Find<QRadioButton>("KPPartition3Radio")->isChecked());
    h.Select("lstKeypadProperties", 1);
    for (int n = 1; n <= 8; ++n) {
        const QByteArray name = "KPPartition" + QByteArray::number(n) + "Radio";
        EXPECT_FALSE(h.Find<QRadioButton>(name.constData())->isChecked()) << n;
    }
    // Leaving keypad 2 is what stores it, so the byte can be checked without a full store.
    h.Select("lstKeypadProperties", 2);
    EXPECT_EQ(h.Byte(240, 1), 9);
    EXPECT_EQ(h.Changes(), Bytes{});
}

// Lists without a selection: the system configuration lists and the start zone keep the stored
// byte; the communications formats store 255, as the panel's form did.
TEST(SettingsPages, AListWithNoSelectionKeepsItsByteExceptTheFormats) {
    {
        Harness h("V90", "2.80", MakeSystemConfiguration);
        // Both values lie past the end of their lists, so nothing is selected, and the store must
        // then leave the bytes alone.
        h.SetByte(931, 0, 9);
        h.SetByte(32, 0, 30);
        h.page->LoadFromImage();
        EXPECT_EQ(h.Find<QComboBox>("cbxPanelLanguage")->currentIndex(), -1);
        EXPECT_EQ(h.Find<QComboBox>("cbxAutoTestInterval")->currentIndex(), -1);
        h.page->StoreToImage();
        EXPECT_EQ(h.Changes(), Bytes{});
    }
    {
        Harness h("V90", "2.80", MakeKeypads);
        // Start zones are stored from 1, so a byte of 0 would be entry -1, which is no selection.
        h.SetByte(241, 3, 0);
        h.page->LoadFromImage();
        h.Select("lstKeypadProperties", 3);
        EXPECT_EQ(h.Find<QComboBox>("cbxKeypadDisplayStartZone")->currentIndex(), -1);
        h.Select("lstKeypadProperties", 4);
        EXPECT_EQ(h.Changes(), Bytes{});
    }
    {
        Harness h("V90", "2.80", MakeCommunications);
        // Here a load and a store without an edit do change the image: the unknown 9 is replaced
        // by 255.
        h.SetByte(42, 0, 9);
        h.page->LoadFromImage();
        EXPECT_EQ(h.Find<QComboBox>("cbxTel2CommsFormat")->currentIndex(), -1);
        h.page->StoreToImage();
        EXPECT_EQ(h.Changes(), (Bytes{{{42, 0}, 255}}));
    }
}

// Only codable characters get into a number, typed or pasted, so every number stores whole.
TEST(CommunicationsPage, ANumberEditAdmitsOnlyCodableCharacters) {
    for (const auto& [firmware, make] :
         {std::pair{"2.80", &MakeCommunications}, std::pair{"2.60", &MakeCommunications260}}) {
        SCOPED_TRACE(firmware);
        Harness h("V90", firmware, make);
        auto* edit = h.Find<QLineEdit>("txtPhoneNumber1");
        // The last two texts differ by one character: 24 are admitted, 25 are not, which is the
        // number of bytes the number has in the image.
        const std::pair<const char*, bool> cases[] = {
            {"0*#1", true},
            {"+=-", true},
            {"12a3", false},
            {"12 3", false},
            {"0123456789*#+=-012345678", true},
            {"0123456789*#+=-0123456789", false},
        };
        for (const auto& [text, admitted] : cases) {
            // validate takes the text by reference and may alter it, so it gets a copy of its own
            // for every case.
            QString input = QString::fromLatin1(text);
            int position = 0;
            // A text the validator calls intermediate counts as not admitted here.
            EXPECT_EQ(edit->validator()->validate(input, position) == QValidator::Acceptable,
                      admitted)
                << text;
        }
        edit->clear();
        edit->insert(QStringLiteral("12a3"));  // a paste goes through the validator too
        EXPECT_NE(edit->text(), QStringLiteral("12a3"));
        // So a store never meets a character it cannot code, and writes every number whole.
        testkit::MessageBoxRecorder boxes;
        // Brings back the stored numbers after the trials above, so the final comparison sees only
        // the effect of the next insert. That one is refused as a whole, including its valid 1.
        h.page->LoadFromImage();
        edit->insert(QStringLiteral("1x"));
        h.page->StoreToImage();
        EXPECT_EQ(h.Changes(), Bytes{});
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

TEST(CommunicationsPage, NumbersStoreTheirCodesAndZeroTheirTail) {
    Harness h("V90", "2.80", MakeCommunications);
    h.page->LoadFromImage();
    Type(h, "txtPhoneNumber1", "0123456789*#+=-012345678");
    Click(h, "btnPhone1Add8Sec");  // full: nothing appended
    h.page->StoreToImage();
    // With all 24 places filled no byte may be 0, since the codes start at 1.
    for (int i = 0; i < 24; ++i) {
        EXPECT_NE(h.Byte(51, i), 0) << i;
    }
    // Loads again so that the text compared is read from the bytes and is not simply what was
    // typed.
    h.page->LoadFromImage();
    EXPECT_EQ(h.Find<QLineEdit>("txtPhoneNumber1")->text(), "0123456789*#+=-012345678");

    Type(h, "txtPhoneNumber1", "0*#");
    // The button appends one "=", which is stored as 14, so "0*#" becomes the codes 10, 11, 12,
    // 14. The other twenty bytes must be cleared, or the end of the longer number stored before
    // would still be there.
    Click(h, "btnPhone1Add8Sec");
    h.page->StoreToImage();
    const uint8_t expected[] = {10, 11, 12, 14};
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(h.Byte(51, i), i < 4 ? expected[i] : 0) << i;
    }
    h.page->LoadFromImage();
    EXPECT_EQ(h.Find<QLineEdit>("txtPhoneNumber1")->text(), "0*#=");
}

TEST(CommunicationsPage, DialOutOffStoresZeroAndDisablesTheAttempts) {
    Harness h("V90", "2.80", MakeCommunications);
    // One byte serves both controls: 0 means dial-out is off, and any number of attempts means it
    // is on. The attempts can be set only after the box is ticked.
    h.SetByte(47, 0, 0);
    h.page->LoadFromImage();
    EXPECT_FALSE(h.Find<QCheckBox>("chkEnableDialOut")->isChecked());
    EXPECT_FALSE(h.Find<QSpinBox>("spnDialAttempts")->isEnabled());
    Tick(h, "chkEnableDialOut", true);
    EXPECT_TRUE(h.Find<QSpinBox>("spnDialAttempts")->isEnabled());
    Spin(h, "spnDialAttempts", 4);
    h.page->StoreToImage();
    EXPECT_EQ(h.Byte(47, 0), 4);
}

TEST(SystemConfigurationPage, TheHardwareDefaultBoxShowsEnabledOnlyForAReadZero) {
    const std::pair<uint8_t, bool> cases[] = {{0, true}, {10, false}, {7, false}};
    for (const auto& [byte, ticked] : cases) {
        Harness h("V90", "2.80", MakeSystemConfiguration);
        h.SetByte(35, 0, byte);
        h.page->LoadFromImage();
        EXPECT_EQ(h.Find<QCheckBox>("chkEnableHardwareDefault")->isChecked(), ticked) << int(byte);
        h.page->StoreToImage();
        // The 7 comes back as 10: a byte that means disabled is stored in its one standard form.
        EXPECT_EQ(h.Byte(35, 0), ticked ? 0 : 10);
    }
    testkit::MessageBoxRecorder boxes;
    // A layout without location 35. The box is ticked first to show that the load clears it: a
    // value that could not be read must not pass for a zero, which would mean enabled. The one
    // message box reports the failed read.
    Harness missing("V90", "2.80", MakeSystemConfiguration, {35});
    missing.Find<QCheckBox>("chkEnableHardwareDefault")->setChecked(true);
    missing.page->LoadFromImage();
    EXPECT_FALSE(missing.Find<QCheckBox>("chkEnableHardwareDefault")->isChecked());
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST(SystemConfigurationPage, AnInvalidTestTimeShowsAsNotSetAndIsKept) {
    Harness h("V90", "2.80", MakeSystemConfiguration);
    // 25:70 is no time of day. The edit shows dashes, and the store leaves both bytes as they were
    // instead of writing a replacement.
    h.SetByte(33, 0, 25);
    h.SetByte(33, 1, 70);
    h.SetByte(931, 0, 3);
    h.page->LoadFromImage();
    auto* time = h.Find<QTimeEdit>("tpkAutoTestSchedTime");
    EXPECT_EQ(time->text(), "--:--");
    EXPECT_EQ(h.Find<QComboBox>("cbxPanelLanguage")->currentIndex(), 3);  // the load went on
    h.page->StoreToImage();
    EXPECT_EQ(h.Changes(), Bytes{});

    // A valid time entered over the dashes ends the unset state, and from then on the store writes
    // hour and minute again.
    time->setTime(QTime(7, 5));
    h.page->StoreToImage();
    EXPECT_EQ(h.Byte(33, 0), 7);
    EXPECT_EQ(h.Byte(33, 1), 5);
    h.page->LoadFromImage();
    EXPECT_EQ(time->text(), "07:05");
}

TEST(SystemConfigurationPage, UnownedBitsAreClearedAndTheDisabledOptionKeepsItsBit) {
    Harness h("V90", "2.80", MakeSystemConfiguration);
    // Byte 0 holds options 9 to 16 and byte 1 options 1 to 8, with the lowest option in the lowest
    // bit, so option 16 is 0x80 of byte 0. A disabled box still loads and stores its bit. At
    // location 9 the bits of options 1 to 3 remain, which makes 0x07.
    h.SetByte(19, 0, 0xFF);
    h.SetByte(19, 1, 0x00);
    h.SetByte(9, 0, 0xFF);
    h.SetByte(9, 1, 0xFF);
    h.page->LoadFromImage();
    EXPECT_FALSE(h.Find<QCheckBox>("sCheckBox3")->isEnabled());
    EXPECT_TRUE(h.Find<QCheckBox>("sCheckBox3")->isChecked());
    h.page->StoreToImage();
    EXPECT_EQ(h.Byte(19, 0), 0x80);  // option 16 kept, options 9-15 cleared
    EXPECT_EQ(h.Byte(9, 0), 0x00);
    EXPECT_EQ(h.Byte(9, 1), 0x07);
}

// The 2.60 communications page: the 2.80 page without location 56, and location 45 read and
// written with the page's whole buffer.
TEST(CommunicationsPage260, EveryControlLandsAtItsBytesAndLocation56IsNeitherShownNorCarried) {
    testkit::MessageBoxRecorder boxes;
    Harness h("V90", "2.60", MakeCommunications260);
    for (const char* absent :
         {"grpCommsRetryDelay", "spnDialerRetryDelayMin", "spnDialerRetryDelaySec"}) {
        EXPECT_EQ(h.page->findChild<QWidget*>(QLatin1String(absent)), nullptr) << absent;
    }
    // The high half must stay F, while the four clicks below leave all four low bits at 0, so F4
    // becomes F0.
    h.SetByte(46, 0, 0xF4);
    h.SetByte(47, 0, 5);
    h.page->LoadFromImage();
    Click(h, "rdbPulseDialling");
    Click(h, "rdbKeepTelNumbersSeparate");
    Click(h, "rdbSingleReporting");
    Click(h, "rdbDisableAlternateDialling");
    Pick(h, "cbxTel4CommsFormat", 6);  // "7 - SIA Reporting" stores its index
    Spin(h, "spnCommsDelayMin", 3);
    Spin(h, "spnCommsDelaySec", 4);
    Tick(h, "chkEnableDialOut", false);
    Tick(h, "chkEnableCallBack", true);
    Spin(h, "spnRingsBeforeAnswer", 15);
    // The codes follow the character set, not the order typed: "0*#+=-12" is stored as 10 to 15,
    // then 1 and 2.
    Type(h, "txtSerialReportingPhoneNumber", "0*#+=-12");
    h.page->StoreToImage();
    Bytes expected{{{46, 0}, 0xF0}, {{44, 0}, 6},  {{45, 0}, 3},  {{45, 1}, 4},  {{47, 0}, 0},
                   {{48, 0}, 0x08}, {{49, 0}, 15}, {{55, 0}, 10}, {{55, 1}, 11}, {{55, 2}, 12},
                   {{55, 3}, 13},   {{55, 4}, 14}, {{55, 5}, 15}, {{55, 6}, 1},  {{55, 7}, 2}};
    for (auto it = expected.begin(); it != expected.end();) {
        it = h.factory[size_t(h.data.AddressOf(it->first.first, it->first.second))] == it->second
                 ? expected.erase(it)
                 : std::next(it);
    }
    EXPECT_EQ(h.Changes(), expected);
    h.page->LoadFromImage();
    EXPECT_EQ(h.Find<QLineEdit>("txtSerialReportingPhoneNumber")->text(), "0*#+=-12");
    EXPECT_FALSE(h.Find<QSpinBox>("spnDialAttempts")->isEnabled());
    EXPECT_TRUE(boxes.Boxes().empty());

    // Location 45 with the whole buffer, as the 2.80 page reads it with two bytes.
    const auto delayBuffer = [](const KitPage& page) {
        for (const auto& use : page.Locations()) {
            if (use.location == 45) {
                return use.mostBytes;
            }
        }
        // Stands for a page that does not use location 45, so the comparisons below fail clearly
        // in that case.
        return -1;
    };
    EXPECT_EQ(delayBuffer(*h.page), 256);
    // The temporary harness lives until the end of this statement, long enough for the lambda to
    // read its page.
    EXPECT_EQ(delayBuffer(*Harness("V90", "2.80", MakeCommunications).page), 2);
    for (const auto& use : h.page->Locations()) {
        EXPECT_NE(use.location, 56);
    }
    EXPECT_FALSE(plugin::pagekit::Covers(h.page->Sections(), 56));
}

// Keypad options 7 and 8 have no box on the 2.60 page: a store keeps their bits as the image holds
// them.
TEST(KeypadsPage260, OptionsSevenAndEightKeepTheirBits) {
    // Tries the four combinations of bits 0x40 and 0x80, so a store that forced either bit to 0 or
    // to 1 would be caught.
    for (const uint8_t kept : {uint8_t{0x00}, uint8_t{0x40}, uint8_t{0x80}, uint8_t{0xC0}}) {
        Harness h("V90", "2.60", MakeKeypads260);
        EXPECT_EQ(h.page->findChild<QWidget*>(QStringLiteral("chkBuzzerFollowsSiren")), nullptr);
        EXPECT_EQ(h.page->findChild<QWidget*>(QStringLiteral("chkGlobalKeypadChimesForAllKeypads")),
                  nullptr);
        h.SetByte(253, 0, kept);
        h.page->LoadFromImage();
        h.Select("lstKeypadOptions", 2);
        Tick(h, "chkEnableKeypadTimeout", true);
        // Moving on to keypad 4 stores keypad 3 at 253. For example, a kept 0xC0 with option 1
        // ticked gives 0xC1.
        h.Select("lstKeypadOptions", 3);
        EXPECT_EQ(h.Byte(253, 0), kept | 0x01) << int(kept);
    }
}

// Option 7 of location 19 has no box on the 2.60 page: every store writes its bit as 0, and the
// boxes present keep theirs.
TEST(SystemConfigurationPage260, OptionSevenOfLocation19IsWrittenAsZero) {
    // Both pages run over the same 2.60 image with options 6 and 7 set. The newer page has both
    // boxes and keeps 0x60; the older one has only the box for option 6 and leaves 0x20.
    const std::pair<KitPage* (*)(const plugin::PageArguments&), uint8_t> cases[] = {
        {MakeSystemConfiguration, 0x60},
        {MakeSystemConfiguration260, 0x20},
    };
    for (const auto& [make, stored] : cases) {
        Harness h("V90", "2.60", make);
        h.SetByte(19, 1, 0x60);  // option 7 (character 9) and option 6 (character 10)
        h.page->LoadFromImage();
        h.page->StoreToImage();
        EXPECT_EQ(h.Byte(19, 1), stored);
    }
    Harness h("V90", "2.60", MakeSystemConfiguration260);
    EXPECT_EQ(h.page->findChild<QWidget*>(QStringLiteral("sCheckBox7")), nullptr);
}

// Location 19 and 9 of the older pages from an image holding every bit: 2.50 clears options 4 to
// 7, 2.40 and 2.30 write option 1 alone (the factory image's option 16 bit too); the 2.30 image
// has no location 9.
TEST(SystemConfigurationPage250To230, Location19And9AreWrittenAsEachBuildsPageHasThem) {
    // The pairs are byte 0 and byte 1. The location 9 flag says whether the firmware has that
    // location at all, and it decides both the setup and the checks.
    struct Case {
        const char* firmware;
        KitPage* (*make)(const plugin::PageArguments&);
        std::pair<uint8_t, uint8_t> location19;
        bool location9;
        Bytes factoryStore;  // what a store of the factory image changes
    };
    // 0x07 is options 1 to 3 and 0x80 is option 16. On 2.40 a plain store of the factory image
    // already changes byte 0 to 0, so that change is listed as expected. The other two leave their
    // factory images alone.
    const Case cases[] = {
        {"2.50", MakeSystemConfiguration250, {0x80, 0x07}, true, {}},
        {"2.40", MakeSystemConfiguration240, {0x00, 0x01}, true, {{{19, 0}, 0x00}}},
        {"2.30", MakeSystemConfiguration230, {0x00, 0x01}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware);
        testkit::MessageBoxRecorder boxes;
        {
            // A harness of its own, because the SetByte calls on the other one would hide what a
            // store does to the factory image.
            Harness factory("V90", c.firmware, c.make);
            LoadVisitStore(factory);
            EXPECT_EQ(factory.Changes(), c.factoryStore);
        }
        Harness h("V90", c.firmware, c.make);
        h.SetByte(19, 0, 0xFF);
        h.SetByte(19, 1, 0xFF);
        if (c.location9) {
            h.SetByte(9, 0, 0xFF);
            h.SetByte(9, 1, 0xFF);
        }
        h.page->LoadFromImage();
        EXPECT_TRUE(h.Find<QCheckBox>("chkEnableSupervisionLoss")->isChecked());
        // The group must be present exactly when the firmware has location 9.
        EXPECT_EQ(
            h.page->findChild<QWidget*>(QStringLiteral("grpMoreTroubleDisplayOptions")) != nullptr,
            c.location9);
        h.page->StoreToImage();
        EXPECT_EQ(std::make_pair(h.Byte(19, 0), h.Byte(19, 1)), c.location19);
        if (c.location9) {
            EXPECT_EQ(std::make_pair(h.Byte(9, 0), h.Byte(9, 1)),
                      std::make_pair(uint8_t{0x00}, uint8_t{0x07}));
        }
        // Unticking option 1 clears its bit alone.
        Tick(h, "chkEnableSupervisionLoss", false);
        h.page->StoreToImage();
        // Clears the lowest bit from what the first store wrote: 0x07 becomes 0x06 and 0x01
        // becomes 0x00.
        EXPECT_EQ(h.Byte(19, 1), uint8_t(c.location19.second & 0xFE));
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    for (const char* absent : {"sCheckBox1", "sCheckBox2", "sCheckBox3", "sCheckBox4", "sCheckBox5",
                               "sCheckBox6", "sCheckBox7"}) {
        EXPECT_EQ(Harness("V90", "2.40", MakeSystemConfiguration240)
                      .page->findChild<QWidget*>(QLatin1String(absent)),
                  nullptr)
            << absent;
    }
}

// The 2.40 and 2.30 AC fail delay: at 0 hours the minutes start at 1 (a 0 becomes 1), at other
// hours they may be 0; an invalid test time loads as not set and the load goes on.
TEST(SystemConfigurationPage250To230, TheAcFailDelayHasAOneMinuteFloorAtZeroHours) {
    for (const auto& [firmware, make] : {std::pair{"2.40", &MakeSystemConfiguration240},
                                         std::pair{"2.30", &MakeSystemConfiguration230}}) {
        SCOPED_TRACE(firmware);
        Harness h("V90", firmware, make);
        // Hour 25 makes the time invalid. The language set next to it shows that the load did not
        // stop there.
        h.SetByte(33, 0, 25);
        h.SetByte(33, 1, 0);
        h.SetByte(931, 0, 2);
        h.page->LoadFromImage();
        EXPECT_EQ(h.Find<QTimeEdit>("tpkAutoTestSchedTime")->text(), "--:--");
        EXPECT_EQ(h.Find<QComboBox>("cbxPanelLanguage")->currentIndex(), 2);
        EXPECT_EQ(h.Find<QLabel>("lblACFailRange")->text(), "Range 00h01m - 18h00m:");
        // The hours go up first, because 0 minutes are allowed only then. Going back to 0 hours
        // must lift the minutes to 1 without a further edit.
        Spin(h, "spnACFailDelayHrs", 5);
        Spin(h, "spnACFailDelayMin", 0);
        h.page->StoreToImage();
        EXPECT_EQ(std::make_pair(h.Byte(15, 0), h.Byte(15, 1)),
                  std::make_pair(uint8_t{5}, uint8_t{0}));
        Spin(h, "spnACFailDelayHrs", 0);
        EXPECT_EQ(h.Find<QSpinBox>("spnACFailDelayMin")->value(), 1);
        h.page->StoreToImage();
        EXPECT_EQ(std::make_pair(h.Byte(15, 0), h.Byte(15, 1)),
                  std::make_pair(uint8_t{0}, uint8_t{1}));
        // Two stores have run by now, and the invalid time is still as it was set.
        EXPECT_EQ(std::make_pair(h.Byte(33, 0), h.Byte(33, 1)),
                  std::make_pair(uint8_t{25}, uint8_t{0}));
    }
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

// What differs between the builds for the four telephone formats. The text and the byte of the
// seventh entry are separate fields because the number in the text is not a guide to what is
// stored.
struct OlderCommunicationsCase {
    const char* firmware;
    KitPage* (*make)(const plugin::PageArguments&);
    const char* sia;  // the seventh entry of the second list
    uint8_t siaByte;  // what a store writes for it
    bool oneWrite;    // the four formats written as one location 41
};

// 1.08 shows "6 - SIA Reporting" and stores 7, while 1.06 shows "7 - SIA Reporting" and stores 6.
const OlderCommunicationsCase kOlderCommunications[] = {
    {"2.10", MakeCommunications210, "6 - SIA Reporting", 6, false},
    {"2.00", MakeCommunications200, "6 - SIA Reporting", 6, false},
    {"1.08", MakeCommunications108, "6 - SIA Reporting", 7, false},
    {"1.06", MakeCommunications106, "7 - SIA Reporting", 6, true},
    {"1.05", MakeCommunications105, "6 - SIA Reporting", 6, false},
};

// Each build's store kind puts the four telephone formats at 41 to 44 (1.06 in one write of 41),
// SIA as 6 or, on 1.08, as 7; the shared load shows them again, 1.08's 7 as the SIA entry.
TEST(CommunicationsPageOlder, EachStoreKindWritesTheFormatsAndTheLoadShowsThemAgain) {
    for (const auto& c : kOlderCommunications) {
        SCOPED_TRACE(c.firmware);
        testkit::MessageBoxRecorder boxes;
        Harness h("V90", c.firmware, c.make);
        h.page->LoadFromImage();
        EXPECT_EQ(h.Find<QComboBox>("cbxTel2CommsFormat")->itemText(6), c.sia);
        // List indexes. Entries 1 and 5 are stored as they are, and entry 6 is the SIA one. It is
        // picked in the second and the fourth list, so the conversion is tried in more than one
        // place.
        const int picks[] = {1, 6, 5, 6};
        const char* lists[] = {"cbxTel1CommsFormat", "cbxTel2CommsFormat", "cbxTel3CommsFormat",
                               "cbxTel4CommsFormat"};
        for (int k = 0; k < 4; ++k) {
            Pick(h, lists[k], picks[k]);
        }
        h.page->StoreToImage();
        const uint8_t expected[] = {1, c.siaByte, 5, c.siaByte};
        Bytes changes;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(h.Byte(41 + k, 0), expected[k]) << k;
            // Bytes that the factory image already holds are left out, as Changes() would not
            // report them.
            if (h.factory[size_t(h.data.AddressOf(41 + k, 0))] != expected[k]) {
                // On 1.06 location 41 covers the four bytes, so Changes() reports them as bytes 0
                // to 3 of 41. The same bytes can still be read as 41 to 44, as the check above
                // does.
                changes[c.oneWrite ? std::pair{41, k} : std::pair{41 + k, 0}] = expected[k];
            }
        }
        EXPECT_EQ(h.Changes(), changes);

        // A second page over the stored bytes, so what it shows can come only from its load and
        // not from controls left as they were picked.
        Harness again("V90", c.firmware, c.make);
        // The image is copied into the existing buffer. Both come from the same layout and have
        // the same size, so the pointer that the page was given stays good.
        again.data.image = h.data.image;
        again.factory = h.data.image;
        again.page->LoadFromImage();
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(again.Find<QComboBox>(lists[k])->currentIndex(), picks[k]) << k;
        }
        // Storing what was loaded must give the same bytes, which for 1.08 means that a 7 read as
        // the SIA entry is written as 7 again.
        again.page->StoreToImage();
        EXPECT_EQ(again.Changes(), Bytes{});
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

// The reduced form has no serial reporting, alternate dialling or retry wait; each of its other
// controls lands at its bytes only, and position 4 of 46 keeps its bit.
TEST(CommunicationsPageOlder, TheReducedFormLandsEachControlAtItsBytes) {
    for (const char* firmware : {"2.00", "1.08", "1.05"}) {
        SCOPED_TRACE(firmware);
        // The names are compared as strings, because == on two char pointers would compare
        // addresses.
        Harness h("V90", firmware,
                  std::string(firmware) == "2.00"   ? MakeCommunications200
                  : std::string(firmware) == "1.08" ? MakeCommunications108
                                                    : MakeCommunications105);
        for (const char* absent : {"cbxSerialCommsFormat", "grpReportingOptionsAlternateDial",
                                   "grpCommsRetryDelay", "txtSerialReportingPhoneNumber"}) {
            EXPECT_EQ(h.page->findChild<QWidget*>(QLatin1String(absent)), nullptr) << absent;
        }
        EXPECT_EQ(plugin::pages::Caption(h.Find<QWidget>("grpCommsFormat")),
                  "41-44: Communications Format");
        // 0x0C is dual plus the bit without a control. Tone and join add 1 + 2, joining removes
        // dual (4), and the 8 stays, so the result is 0x0B.
        h.SetByte(46, 0, 0x0C);  // pulse, separate, dual; alternate bit (position 4) set
        h.SetByte(47, 0, 5);
        h.SetByte(48, 0, 0xF1);
        h.page->LoadFromImage();
        Click(h, "rdbToneDialling");
        Click(h, "rdbJoinTelNumbers");
        EXPECT_TRUE(h.Find<QRadioButton>("rdbSingleReporting")->isChecked());
        Spin(h, "spnCommsDelayMin", 3);
        Spin(h, "spnCommsDelaySec", 4);
        Tick(h, "chkEnableDialOut", false);
        Tick(h, "chkEnableCallBack", true);
        Tick(h, "chkEnableFaxDefeat", false);
        Spin(h, "spnRingsBeforeAnswer", 15);
        // The four telephone numbers start at 51, so the fourth is at 54. The codes of "0*#" are
        // 10, 11 and 12.
        Type(h, "txtPhoneNumber4", "0*#");
        h.page->StoreToImage();
        Bytes expected = {{{46, 0}, 0x0B}, {{45, 0}, 3},    {{45, 1}, 4},
                          {{47, 0}, 0},    {{48, 0}, 0xF8}, {{49, 0}, 15},
                          {{54, 0}, 10},   {{54, 1}, 11},   {{54, 2}, 12}};
        for (auto it = expected.begin(); it != expected.end();) {
            it =
                h.factory[size_t(h.data.AddressOf(it->first.first, it->first.second))] == it->second
                    ? expected.erase(it)
                    : std::next(it);
        }
        EXPECT_EQ(h.Changes(), expected);
    }
}

// What a firmware's form shows, given as the bytes it writes with every box ticked: a 0 bit is an
// option the form does not have.
struct OlderSystemCase {
    const char* firmware;
    KitPage* (*make)(const plugin::PageArguments&);
    std::array<uint8_t, 2> global;   // location 14 with every shown option ticked
    std::array<uint8_t, 2> trouble;  // location 16 likewise
    int intervals;
    const char* lastInterval;
    int initialInterval;  // before the first load
    const char* secondTab;
    const char* eepromBox;  // option 12 of 16
};

// Byte 0 holds options 9 to 16. 0x3F at location 14 therefore means that options 15 and 16 are
// missing, 0x1F that 14 is missing too, and 0x0F at location 16 that nothing above option 12 is
// shown. The tab at the end of the 2.10 interval text is part of the entry.
const OlderSystemCase kOlderSystems[] = {
    {"2.10",
     MakeSystemConfiguration210,
     {0xFF, 0xFF},
     {0xFF, 0xFF},
     21,
     "20 - Every 14 days\t",
     -1,
     "tabSysConfigGlobalTimers",
     "chkEnableWirelessDetectorBatteryTroubleDisplay"},
    {"2.00",
     MakeSystemConfiguration200,
     {0x3F, 0xFF},
     {0x0F, 0xFF},
     17,
     "16 - Every 15 Days",
     -1,
     "tabSysConfigTroubleDisplay",
     "chkEnableWirelessDetectorBatteryTroubleDisplay"},
    {"1.08",
     MakeSystemConfiguration108,
     {0x3F, 0xFF},
     {0x0F, 0xFF},
     17,
     "16 - Every 15 Days",
     -1,
     "tabSysConfigTroubleDisplay",
     "chkEnableEEPROMTroubleDisplay"},
    {"1.06",
     MakeSystemConfiguration106,
     {0x1F, 0xFF},
     {0x0F, 0xFF},
     16,
     "15 - Every 15 Days",
     15,
     "tabSysConfigTroubleDisplay",
     "chkEnableEEPROMTroubleDisplay"},
    {"1.05",
     MakeSystemConfiguration106,
     {0x1F, 0xFF},
     {0x0F, 0xFF},
     16,
     "15 - Every 15 Days",
     15,
     "tabSysConfigTroubleDisplay",
     "chkEnableEEPROMTroubleDisplay"},
};

// Each build's form: its options of 14 and 16 (the others written as 0), its test list and tab
// order; no location 19, 9 or 931; the AC fail delay's one-minute floor at zero hours.
TEST(SystemConfigurationPageOlder, EachBuildWritesItsOptionsAndShowsItsLists) {
    for (const auto& c : kOlderSystems) {
        SCOPED_TRACE(c.firmware);
        Harness h("V90", c.firmware, c.make);
        auto* interval = h.Find<QComboBox>("cbxAutoTestInterval");
        // Has to be read before the first load, which sets the list from the image.
        EXPECT_EQ(interval->currentIndex(), c.initialInterval);
        EXPECT_EQ(interval->count(), c.intervals);
        EXPECT_EQ(interval->itemText(c.intervals - 1), c.lastInterval);
        EXPECT_EQ(h.Find<QTabWidget>("pgrSysConfigTabMgr")->widget(1)->objectName(), c.secondTab);
        // The result is not used: Find itself fails the test when the box is missing.
        h.Find<QCheckBox>(c.eepromBox);
        for (const char* absent :
             {"grpExtraGlobalOptions", "grpMoreTroubleDisplayOptions", "cbxPanelLanguage"}) {
            EXPECT_EQ(h.page->findChild<QWidget*>(QLatin1String(absent)), nullptr) << absent;
        }
        for (const auto& use : h.page->Locations()) {
            EXPECT_TRUE(use.location != 19 && use.location != 9 && use.location != 931)
                << use.location;
        }
        h.page->LoadFromImage();
        for (const char* group : {"grpGlobalOptions", "grpTroubleDisplayOptions"}) {
            // Ticks whatever boxes the group contains instead of a list of names, so an option
            // added to or missing from a form changes the stored byte and fails the test.
            for (QCheckBox* box : h.Find<QGroupBox>(group)->findChildren<QCheckBox*>()) {
                box->setChecked(true);
            }
        }
        // 5 hours first, so that 0 minutes can be entered. The return to 0 hours then has to raise
        // them to 1.
        Spin(h, "spnACFailDelayHrs", 5);
        Spin(h, "spnACFailDelayMin", 0);
        Spin(h, "spnACFailDelayHrs", 0);
        EXPECT_EQ(h.Find<QSpinBox>("spnACFailDelayMin")->value(), 1);
        Pick(h, "cbxAutoTestInterval", c.intervals - 1);
        h.page->StoreToImage();
        EXPECT_EQ(h.Byte(14, 0), c.global[0]);
        EXPECT_EQ(h.Byte(14, 1), c.global[1]);
        EXPECT_EQ(h.Byte(16, 0), c.trouble[0]);
        EXPECT_EQ(h.Byte(16, 1), c.trouble[1]);
        EXPECT_EQ(h.Byte(15, 0), 0);
        EXPECT_EQ(h.Byte(15, 1), 1);
        // The index is stored as it is, so the last entry of a list of 21 is stored as 20.
        EXPECT_EQ(h.Byte(32, 0), c.intervals - 1);
    }
}

// Bytes no control can show load without an exception and, for the test time, as "not set" and
// kept; hours above 23 (24 included) are no time of day.
TEST(SystemConfigurationPageOlder, BytesNoControlShowsNeitherThrowNorChangeTheTestTime) {
    // Each pair fails in its own way: hour 24 just past the end, hour 25 with a good minute, both
    // bytes at 0xFF, and a good hour with minute 60.
    const std::pair<uint8_t, uint8_t> times[] = {{24, 0}, {25, 30}, {0xFF, 0xFF}, {7, 60}};
    for (const auto& c : kOlderSystems) {
        for (const auto& [hour, minute] : times) {
            SCOPED_TRACE(std::string(c.firmware) + " " + std::to_string(hour));
            testkit::MessageBoxRecorder boxes;
            Harness h("V90", c.firmware, c.make);
            h.SetByte(33, 0, hour);
            h.SetByte(33, 1, minute);
            // Puts 0xFF into the first byte of the other lists and numbers of the page, far above
            // what most of them can show. Whether a store keeps these bytes is not checked below;
            // only the two bytes of the test time must stay.
            for (int32_t location : {15, 17, 18, 25, 26, 27, 28, 29, 30, 31, 32, 35}) {
                h.SetByte(location, 0, 0xFF);
            }
            EXPECT_NO_THROW(h.page->LoadFromImage());
            EXPECT_EQ(h.Find<QTimeEdit>("tpkAutoTestSchedTime")->text(), "--:--");
            EXPECT_NO_THROW(h.page->StoreToImage());
            EXPECT_EQ(h.Byte(33, 0), hour);
            EXPECT_EQ(h.Byte(33, 1), minute);
            EXPECT_TRUE(boxes.Boxes().empty());
        }
    }
}

}  // namespace
}  // namespace corvane::testing
