// The programmable outputs page over the shipped layouts: store and load leave the factory image
// as it is, each control lands at exactly its bytes, the V40 numbering, an image without the
// switch area, the captions and enabling of the trees, the day editor and the switch names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "database/generator/layoutrules.h"
#include "plugin/core/pagekit/sections.h"
#include "plugin/core/windows/outputlistgate.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/outputs/formprogrammableoutputsv90.h"
#include "plugin/pages/outputs/outputsteps.h"
#include "tests/pages/layoutimage.h"
#include "tests/pages/outputsharness.h"

namespace corvane::testing {
namespace {

// Drives the whole outputs page through its named controls and checks the image bytes it reads and
// writes. A test builds a harness of its own, loads, selects tree items, edits controls, stores
// and compares the image with a copy taken earlier. Selecting an item stores the one being left
// and loads the new one, while an explicit store or load covers the current item of each tree and
// the switch tab. Copies must therefore be taken at the right moment, usually after the selection
// and before the edit. Edits reach the image only through a store.
TEST(OutputsPage, StoreAndLoadOfEveryItemLeaveTheFactoryImageAsItIs) {
    for (const auto& [panel, firmware, v40] :
         {std::tuple{"V90", "2.80", false}, std::tuple{"V40", "2.70", true},
          std::tuple{"V90", "2.70", false}}) {
        SCOPED_TRACE(std::string(panel) + " " + firmware);
        OutputsHarness h(panel, firmware, v40);
        const auto factory = h.Image();
        h.page->LoadFromImage();
        // Each step to the next item also stores the item being left, so this walk puts all items
        // but the last of each tree through load and store. The explicit store below covers those
        // last ones.
        h.VisitEveryItem();
        h.page->StoreToImage();
        EXPECT_EQ(ChangedBytes(factory, h.Image()), (std::map<int32_t, uint8_t>{}));
        // A location that could not be read or written would also leave the image unchanged, so
        // the comparison alone would not notice it.
        EXPECT_TRUE(h.sink.failed.empty());
        EXPECT_TRUE(h.TailUntouched());
    }
}

// Every location the page uses is catalogued for the builds that show it, with a size the page
// accepts, lies in one of the page's sections, and each section has its box on its tab.
TEST(OutputsPage, ItsLocationsAreCataloguedAndCoveredByItsSections) {
    const database::LayoutRules rules = database::LoadLayoutRules(ReferenceFolder());
    namespace outputs = plugin::pages::outputs;
    // Each design is paired with a panel and firmware whose catalogue entries it has to fit. The
    // designs are held by pointer, so the tuples refer to the designs instead of copying them.
    for (const auto& [panel, firmware, design] :
         {std::tuple{"V90", "2.80", &outputs::V90OutputsDesign()},
          std::tuple{"V40", "2.70", &outputs::V90OutputsDesign()},
          std::tuple{"V90", "2.60", &outputs::V90260OutputsDesign()},
          std::tuple{"V40", "2.50", &outputs::V90260OutputsDesign()},
          std::tuple{"V90", "2.40", &outputs::V90240OutputsDesign()},
          std::tuple{"V40", "2.30", &outputs::V90230OutputsDesign()},
          std::tuple{"V90", "2.10", &outputs::V90210OutputsDesign()},
          std::tuple{"V40", "2.00", &outputs::V90200OutputsDesign()},
          std::tuple{"V90", "1.06", &outputs::V90108OutputsDesign()}}) {
        SCOPED_TRACE(std::string(panel) + " " + firmware);
        // The V40 cut stays off here even for V40 rows, so the page keeps its full trees and the
        // sections and locations of the design are checked uncut.
        OutputsHarness h(panel, firmware, false, *design);
        const auto sections = h.page->Sections();
        for (const auto& use : h.page->Locations()) {
            bool listed = false;
            for (const database::CatalogueEntry& entry : rules.catalogue) {
                // An entry counts only if it selects this panel and firmware and names the
                // location. The loop does not stop at the first match, so all matching entries
                // must have an acceptable size.
                if (!entry.selection.Selects(panel, firmware) ||
                    std::find(entry.numbers.begin(), entry.numbers.end(), use.location) ==
                        entry.numbers.end()) {
                    continue;
                }
                listed = true;
                // The smallest catalogued size must still hold the bytes the page needs, and the
                // largest must not exceed what it accepts, so any size between them works too.
                EXPECT_GE(entry.least, use.needBytes) << "location " << use.location;
                EXPECT_LE(entry.most, use.mostBytes) << "location " << use.location;
            }
            EXPECT_TRUE(listed) << "location " << use.location << " is not in the catalogue";
            EXPECT_TRUE(plugin::pagekit::Covers(sections, use.location)) << use.location;
        }
        for (const auto& section : sections) {
            // The tab is looked up first and the box searched for inside it, so a box placed on
            // another tab fails.
            auto* tab = h.Find<QWidget>(section.tab.c_str());
            ASSERT_NE(tab, nullptr) << section.tab;
            EXPECT_NE(tab->findChild<QCheckBox*>(
                          QString::fromStdString(plugin::pagekit::SectionBoxName(section.key))),
                      nullptr)
                << section.key;
        }
    }
}

// One edit on one item: the bytes it must change, and no others.
struct ControlCase {
    const char* name;
    const char* tree;  // nullptr: the switch tab
    // Position among the tree's top-level items, counted from 0; it is not used for the switch
    // tab.
    int item;
    // Runs after the item is selected, since selecting loads the controls and would overwrite an
    // earlier edit.
    std::function<void(OutputsHarness&)> edit;
    // (location, byte index) or (-1, image address) with the new value.
    std::vector<std::tuple<int32_t, int32_t, uint8_t>> bytes;
};

// The control is looked up when the edit runs, not when the table is built, because each case
// creates its own page. The name is kept as a bare pointer, so it must outlive the returned
// function, as the string literals used here do.
template <typename T>
std::function<void(OutputsHarness&)> With(const char* name, std::function<void(T*)> change) {
    return [name, change](OutputsHarness& h) { change(h.Find<T>(name)); };
}

std::function<void(OutputsHarness&)> Tick(const char* name) {
    return With<QCheckBox>(name, [](QCheckBox* box) { box->setChecked(true); });
}

// The index is a list position. It equals the output number only on a list with nothing removed,
// as in the V90 cases below.
std::function<void(OutputsHarness&)> Pick(const char* name, int index) {
    return With<QComboBox>(name, [index](QComboBox* list) { list->setCurrentIndex(index); });
}

// Runs a before b. The order matters in the case that ticks an enable box, sets the time and then
// unticks the box: the untick has to come last for the time to count as unset.
std::function<void(OutputsHarness&)> Both(std::function<void(OutputsHarness&)> a,
                                          std::function<void(OutputsHarness&)> b) {
    return [a, b](OutputsHarness& h) {
        a(h);
        b(h);
    };
}

TEST(OutputsPage, EachControlLandsAtItsBytes) {
    // Addresses follow from the item and the control. Zones have two bytes each and eight zones to
    // a location, so item 63 is location 415 + 7 = 422 at byte 7 * 2 = 14. Partition 3 is at byte
    // 4 where an event has output and action pairs, but at byte 2 where it has outputs only. ON
    // days are byte 0 and OFF days byte 1 of the same location. The switch bytes start at address
    // 6495, and the thirteen-byte names at 6504, so the ninth name starts at 6504 + 8 * 13 = 6608.
    const ControlCase cases[] = {
        {"keypad output 1 flag",
         "lstOutputProperties",
         0,
         Tick("chkOutput1DisarmClear"),
         {{380, 4, 0x02}}},
        {"onboard output 5 flag",
         "lstOutputProperties",
         1,
         Tick("chkOutput5DisarmClear"),
         {{380, 0, 0x10}}},
        {"output expander 2 output 8 flag",
         "lstOutputProperties",
         9,
         Tick("chkOutput8DisarmClear"),
         {{380, 4, 0x01}}},
        {"hub 1 output 1 flag",
         "lstOutputProperties",
         10,
         Tick("chkOutput1DisarmClear"),
         {{620, 1, 0x01}}},
        {"hub 4 output 1 flag in the free bit",
         "lstOutputProperties",
         13,
         Tick("chkOutput1DisarmClear"),
         {{620, 0, 0x80}}},
        {"zone expander 3 pulse",
         "lstOutputProperties",
         4,
         Both(With<QSpinBox>("spnOutput2PulseTimeMin", [](QSpinBox* s) { s->setValue(12); }),
              With<QSpinBox>("spnOutput2PulseTimeSec", [](QSpinBox* s) { s->setValue(34); })),
         {{431, 2, 12}, {431, 3, 34}}},
        {"global event AC fail",
         "lstGlobalOutputs",
         0,
         Both(Pick("cbxGlobalOutputEvent", 42), Pick("cbxGlobalOutputAction", 3)),
         {{423, 0, 42}, {423, 1, 3}}},
        {"global event without action",
         "lstGlobalOutputs",
         22,
         Pick("cbxGlobalOutputEvent", 3),
         {{426, 4, 3}}},
        {"event 29's action",
         "lstGlobalOutputs",
         29,
         Pick("cbxGlobalOutputAction", 1),
         {{427, 3, 1}}},
        {"event 30's output has its own byte",
         "lstGlobalOutputs",
         30,
         Pick("cbxGlobalOutputEvent", 5),
         {{427, 4, 5}}},
        {"partition event with actions",
         "lstPartitionOutputs",
         20,
         Both(Pick("cbxPart3Output", 5), Pick("cbxPart3Action", 1)),
         {{410, 4, 5}, {410, 5, 1}}},
        {"partition event without actions",
         "lstPartitionOutputs",
         21,
         Pick("cbxPart3Output", 7),
         {{411, 2, 7}}},
        {"zone 9",
         "lstZoneOutputs",
         8,
         Both(Pick("cbxZoneOutput", 10), Pick("cbxZoneAction", 3)),
         {{416, 0, 10}, {416, 1, 3}}},
        {"zone 64", "lstZoneOutputs", 63, Pick("cbxZoneOutput", 57), {{422, 14, 57}}},
        {"onboard output 2 ON time",
         "lstOutputScheduling",
         1,
         Both(Tick("chkEnableOutput2ON"),
              With<QTimeEdit>("spnOutput2ONTime", [](QTimeEdit* t) { t->setTime(QTime(7, 5)); })),
         {{438, 2, 7}, {438, 3, 5}}},
        {"keypad output 8 OFF time",
         "lstOutputScheduling",
         0,
         Both(
             Tick("chkEnableOutput8OFF"),
             With<QTimeEdit>("spnOutput8OFFTime", [](QTimeEdit* t) { t->setTime(QTime(23, 59)); })),
         {{457, 14, 23}, {457, 15, 59}}},
        {"onboard output 2 ON time unset",
         "lstOutputScheduling",
         1,
         Both(Both(Tick("chkEnableOutput2ON"),
                   With<QTimeEdit>("spnOutput2ONTime",
                                   [](QTimeEdit* t) { t->setTime(QTime(7, 5)); })),
              With<QCheckBox>("chkEnableOutput2ON", [](QCheckBox* b) { b->setChecked(false); })),
         {}},
        {"onboard output 1 days",
         "lstOutputScheduling",
         1,
         Both(With<QLineEdit>("txtOutput1ONDays",
                              [](QLineEdit* e) { e->setText(QStringLiteral("Mon,Fri")); }),
              With<QLineEdit>("txtOutput1OFFDays",
                              [](QLineEdit* e) { e->setText(QStringLiteral("Sun")); })),
         {{458, 0, 0x11}, {458, 1, 0x40}}},
        {"hub 4 output 4 days",
         "lstOutputScheduling",
         13,
         With<QLineEdit>("txtOutput4ONDays",
                         [](QLineEdit* e) { e->setText(QStringLiteral("Sat")); }),
         {{644, 0, 0x20}}},
        {"switch 1 pulse",
         nullptr,
         0,
         Both(Pick("cbxMappingSwitch1", 42), Pick("cbxFunctionSwitch1", 1)),
         {{-1, 6495, 170}}},
        {"switch 9 name",
         nullptr,
         0,
         With<QLineEdit>("txtNameSwitch9",
                         [](QLineEdit* e) { e->setText(QStringLiteral("Gate")); }),
         {{-1, 6608, 'G'}, {-1, 6609, 'a'}, {-1, 6610, 't'}, {-1, 6611, 'e'}}},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh page and image for each case, so no edit can hide or cause a change in the next
        // one.
        OutputsHarness h("V90", "2.80");
        h.page->LoadFromImage();
        if (c.tree != nullptr) {
            h.Select(c.tree, c.item);
        }
        // Taken after the load and the selection, so the comparison sees only what the edit and
        // the store did.
        const auto before = h.Image();
        c.edit(h);
        h.page->StoreToImage();
        std::map<int32_t, uint8_t> expected;
        for (const auto& [location, index, value] : c.bytes) {
            // For a negative location the index already is the image address; otherwise the layout
            // turns location and byte index into one.
            expected[location < 0 ? index : h.Address(location, index)] = value;
        }
        // The maps must be equal, so a missing byte and an extra byte both fail. A case must also
        // choose values that differ from the factory ones, as a byte written with its old value
        // does not show up as changed.
        EXPECT_EQ(ChangedBytes(before, h.Image()), expected);
        EXPECT_TRUE(h.sink.failed.empty());

        // Loaded again, the page shows what it stored.
        const auto stored = h.Image();
        // The load refills the controls from the image, so a value that decodes to something else
        // than was stored would alter the bytes in the store that follows.
        h.page->LoadFromImage();
        h.page->StoreToImage();
        EXPECT_EQ(h.Image(), stored);
    }
}

TEST(OutputsPage, NothingSelectedMovesOnlyTheSwitchArea) {
    OutputsHarness h("V90", "2.80");
    h.page->LoadFromImage();
    // No output with function 0 encodes as 127, the value expected at the second switch byte,
    // 6496.
    h.Find<QComboBox>("cbxMappingSwitch2")->setCurrentIndex(-1);
    h.Find<QComboBox>("cbxFunctionSwitch2")->setCurrentIndex(0);
    // Setting the text directly accepts all thirteen characters, the full field, although typing
    // stops at twelve.
    h.Find<QLineEdit>("txtNameSwitch2")->setText(QString(13, QLatin1Char('x')));
    const auto before = h.Image();
    h.page->StoreToImage();
    std::map<int32_t, uint8_t> expected{{6496, 127}};
    // The second name starts one field after 6504, at 6517, and fills all thirteen bytes up to
    // 6529 with no closing zero.
    for (int32_t a = 6517; a < 6530; ++a) {
        expected[a] = 'x';
    }
    EXPECT_EQ(ChangedBytes(before, h.Image()), expected);
    h.page->LoadFromImage();
    EXPECT_EQ(h.Find<QComboBox>("cbxMappingSwitch2")->currentIndex(), -1);
    EXPECT_EQ(h.Find<QComboBox>("cbxFunctionSwitch2")->currentIndex(), 0);
    EXPECT_EQ(h.Find<QLineEdit>("txtNameSwitch2")->text().size(), 13);
}

TEST(OutputsPage, V40ListsStoreAndLoadTheOutputNumberTheItemShows) {
    OutputsHarness h("V40", "2.70", true);
    auto* global = h.Find<QComboBox>("cbxGlobalOutputEvent");
    // Eight items for outputs 0 to 7 and 28 for 18 to 45 make 36, so from index 8 on the position
    // no longer equals the output number.
    ASSERT_EQ(global->count(), 36);  // outputs 0-7 and 18-45
    h.Select("lstGlobalOutputs", 0);
    const auto before = h.Image();
    // Index 8 is the first item after the gap and shows output 18; storing the position instead
    // would write 8.
    global->setCurrentIndex(8);
    h.page->StoreToImage();
    EXPECT_EQ(ChangedBytes(before, h.Image()),
              (std::map<int32_t, uint8_t>{{h.Address(423, 0), 18}}));
    // Clears the list first, so that index 8 can only come back from the stored byte and not from
    // what was left on the screen.
    global->setCurrentIndex(-1);
    h.page->LoadFromImage();
    EXPECT_EQ(global->currentIndex(), 8);
    // Written straight into the image, since the list has no item through which 50 could be
    // stored.
    h.image[size_t(h.Address(423, 0))] = 50;  // an output the V40 list does not hold
    h.page->LoadFromImage();
    EXPECT_EQ(global->currentIndex(), -1);
    // The switch lists keep every output.
    EXPECT_EQ(h.Find<QComboBox>("cbxMappingSwitch1")->count(), 58);
}

// Whichever items a V40 firmware's gate leaves in an output list, an item stores the output number
// its text begins with (the 2.70 page, under the gate of every V40 firmware text).
TEST(OutputsPage, V40ListsStoreTheNumberTheirItemBeginsWithUnderEveryVersionsGate) {
    for (const char* gate : {"2.70", "2.60", "2.50", "2.30", "2.10", "2.00", "1.08"}) {
        SCOPED_TRACE(gate);
        // The rows stay those of 2.70 for every gate; only the text that decides which list items
        // are removed changes.
        OutputsHarness h("V40", "2.70", true, plugin::pages::outputs::V90270OutputsDesign(), gate);
        auto* global = h.Find<QComboBox>("cbxGlobalOutputEvent");
        // The deletions are counted from the full list of 58 outputs.
        EXPECT_EQ(global->count(), 58 - int(plugin::OutputGateDeletions(gate).size()));
        h.Select("lstGlobalOutputs", 0);
        for (int item = 0; item < global->count(); ++item) {
            const QString text = global->itemText(item);
            // Takes the leading digits of the item, so an item beginning with 07 gives 7. Reading
            // the expected number from the text keeps the check independent of the position and of
            // which items the gate removed.
            const QString number = text.left(
                int(std::find_if(text.begin(), text.end(), [](QChar c) { return !c.isDigit(); }) -
                    text.begin()));
            ASSERT_FALSE(number.isEmpty()) << text.toStdString();
            global->setCurrentIndex(item);
            // The same event stays selected throughout, so each store overwrites the byte written
            // for the item before.
            h.page->StoreToImage();
            EXPECT_EQ(int(h.Image()[size_t(h.Address(423, 0))]), number.toInt())
                << text.toStdString();
        }
    }
}

TEST(OutputsPage, GroupTreesKeepTheirGroupNumbersOnTheV40) {
    OutputsHarness h("V40", "2.70", true);
    // Items 2 to 7, the six zone expanders, are removed from the fourteen groups, which leaves
    // eight.
    EXPECT_EQ(h.Tree("lstOutputProperties")->topLevelItemCount(), 8);
    EXPECT_EQ(h.Tree("lstZoneOutputs")->topLevelItemCount(), 16);
    // Position 2 now shows group 8, the first output expander. Its locations must come from the
    // group and not from the position, which would give 381 instead of 387.
    h.Select("lstOutputProperties", 2);
    EXPECT_EQ(h.Caption("grpOutputDisarmClear"), "387: Clear Outputs on Disarm");
    EXPECT_EQ(h.Caption("grpOutputPulseTime"), "435: Output Pulse Time (Range 00:00 - 59:59)");
    // Group 8 has eight outputs, while the zone expander that stood at position 2 before the cut
    // has two, so an enabled eighth box shows that the right count is used.
    EXPECT_TRUE(h.Find<QCheckBox>("chkOutput8DisarmClear")->isEnabled());
    h.Select("lstOutputScheduling", 2);
    EXPECT_EQ(h.Caption("grpOutputONTime"), "445: Output ON Time");
    // Day locations are counted output by output: 458 to 462 for the onboard outputs, 463 to 474
    // for the zone expanders, then eight from 475.
    EXPECT_EQ(h.Caption("grpOutputONDays"), "475-482: Output ON Days");
}

// An account whose rows end before the switch area: the page reads and writes nothing past the
// image, and its switch tab has nothing to edit.
TEST(OutputsPage, AnImageWithoutTheSwitchAreaIsNeverWrittenPastItsEnd) {
    OutputsHarness h("V90", "2.70");
    // The first switch byte is at address 6495, so an image of at most 6495 bytes holds none of
    // the area. If the layout grew, the test would stop here instead of passing without testing
    // anything.
    ASSERT_LE(h.data.image.size(), size_t(6495));
    // Gives the switch controls something other than their initial state before the page loads and
    // stores.
    h.Find<QLineEdit>("txtNameSwitch9")->setText(QStringLiteral("Gate"));
    h.Find<QComboBox>("cbxMappingSwitch1")->setCurrentIndex(3);
    const auto factory = h.Image();
    h.page->LoadFromImage();
    h.VisitEveryItem();
    h.page->StoreToImage();
    // The bytes behind the image are filled with a known value, so a stray write past the given
    // length shows up here.
    EXPECT_TRUE(h.TailUntouched());
    EXPECT_EQ(h.Image(), factory);
    EXPECT_FALSE(h.Find<QGroupBox>("grpSwitchName")->isEnabled());
}

TEST(OutputsPage, AnImpossibleStoredTimeLoadsAsNotSetAndTheLoadGoesOn) {
    OutputsHarness h("V90", "2.80");
    // Hour 30 is outside 0 to 23. The OFF time and the switch byte set below are valid and must
    // still be loaded despite it.
    h.image[size_t(h.Address(438, 0))] = 30;  // onboard output 1 ON hour
    h.image[size_t(h.Address(448, 0))] = 6;   // onboard output 1 OFF time 06:45
    h.image[size_t(h.Address(448, 1))] = 45;
    // The top bit and output 9 together: the mapping has to show 9 and the function 1.
    h.image[6495] = 0x80 | 9;
    // No tree item is selected yet, so this loads only the switch tab; the schedule is loaded by
    // the selection that follows.
    h.page->LoadFromImage();
    h.Select("lstOutputScheduling", 1);
    EXPECT_FALSE(h.Find<QCheckBox>("chkEnableOutput1ON")->isChecked());
    EXPECT_FALSE(h.Find<QTimeEdit>("spnOutput1ONTime")->isEnabled());
    EXPECT_TRUE(h.Find<QCheckBox>("chkEnableOutput1OFF")->isChecked());
    EXPECT_EQ(h.Find<QTimeEdit>("spnOutput1OFFTime")->time(), QTime(6, 45));
    EXPECT_EQ(h.Find<QComboBox>("cbxMappingSwitch1")->currentIndex(), 9);
    EXPECT_EQ(h.Find<QComboBox>("cbxFunctionSwitch1")->currentIndex(), 1);
}

TEST(OutputsPage, CaptionsAndEnablingFollowTheSelectedItem) {
    OutputsHarness h("V90", "2.80");
    struct GroupCase {
        int item;
        const char* clear;
        const char* pulse;
        int outputs;
    };
    const GroupCase groups[] = {
        {0, "389", "437", 8}, {1, "380", "428", 5}, {4, "383", "431", 2}, {12, "620", "623", 4}};
    for (const GroupCase& g : groups) {
        SCOPED_TRACE(g.item);
        h.Select("lstOutputProperties", g.item);
        EXPECT_TRUE(h.Caption("grpOutputDisarmClear").startsWith(QLatin1String(g.clear)));
        EXPECT_TRUE(h.Caption("grpOutputPulseTime").startsWith(QLatin1String(g.pulse)));
        for (int n = 1; n <= 16; ++n) {
            // Boxes 9 to 16 go by another name pattern, so box 9 is sCheckBox1. None of the groups
            // tried has more than eight outputs, so these must be disabled each time.
            const QString box = n <= 8 ? QStringLiteral("chkOutput%1DisarmClear").arg(n)
                                       : QStringLiteral("sCheckBox%1").arg(n - 8);
            EXPECT_EQ(h.Find<QCheckBox>(box)->isEnabled(), n <= g.outputs) << n;
        }
        for (int n = 1; n <= 8; ++n) {
            auto* spin = h.Find<QSpinBox>(QStringLiteral("spnOutput%1PulseTimeSec").arg(n));
            EXPECT_EQ(spin->isEnabled(), n <= g.outputs) << n;
        }
    }
    // Eight zones share a location, so the number is 415 plus the item divided by eight: item 7
    // gives 415 and item 8 gives 416.
    const std::pair<int, const char*> zones[] = {{0, "415: Zone 1 Alarm Event"},
                                                 {7, "415: Zone 8 Alarm Event"},
                                                 {8, "416: Zone 9 Alarm Event"},
                                                 {63, "422: Zone 64 Alarm Event"}};
    for (const auto& [item, caption] : zones) {
        h.Select("lstZoneOutputs", item);
        EXPECT_EQ(h.Caption("grpZoneOutput"), caption);
    }
    EXPECT_EQ(h.Caption("pnlZoneOutputs"), "Zone Alarm Event Output - Zone 64");
    // Partition events have one location each from 390 on, so item 24 is 414. This event has no
    // actions, and its action list must be disabled.
    h.Select("lstPartitionOutputs", 24);
    EXPECT_EQ(h.Caption("grpPart8Output"), "414: Partition 8");
    EXPECT_FALSE(h.Find<QComboBox>("cbxPart1Action")->isEnabled());
    h.Select("lstGlobalOutputs", 22);
    EXPECT_EQ(h.Caption("grpGlobalOutput"), "426: Fire Sensor Power");
    EXPECT_FALSE(h.Find<QComboBox>("cbxGlobalOutputAction")->isEnabled());
    // An event without an action must also show none, so that the action of an event selected
    // earlier does not stay on the screen.
    EXPECT_EQ(h.Find<QComboBox>("cbxGlobalOutputAction")->currentIndex(), -1);

    // The third zone expander has two outputs. Rows 3 to 8 must be disabled and emptied, with
    // their time at 0:00 and a single blank as day text.
    h.Select("lstOutputScheduling", 4);
    EXPECT_EQ(h.Caption("grpOutputOFFDays"), "467-468: Output OFF Days");
    EXPECT_TRUE(h.Find<QCheckBox>("chkEnableOutput2ON")->isEnabled());
    EXPECT_FALSE(h.Find<QCheckBox>("chkEnableOutput3ON")->isEnabled());
    EXPECT_FALSE(h.Find<QCheckBox>("chkEnableOutput3ON")->isChecked());
    EXPECT_EQ(h.Find<QTimeEdit>("spnOutput3OFFTime")->time(), QTime(0, 0));
    EXPECT_EQ(h.Find<QLineEdit>("txtOutput8ONDays")->text(), " ");
    EXPECT_FALSE(h.Find<QLineEdit>("txtOutput8ONDays")->isEnabled());
}

TEST(OutputsPage, TheEnableBoxGovernsOnlyTheTimeOfItsRow) {
    OutputsHarness h("V90", "2.80");
    h.Select("lstOutputScheduling", 0);
    // A click flips the box whatever the factory state is, so the checks below compare with the
    // state after the click instead of a fixed one.
    h.Find<QCheckBox>("chkEnableOutput2ON")->click();
    const bool ticked = h.Find<QCheckBox>("chkEnableOutput2ON")->isChecked();
    EXPECT_EQ(h.Find<QTimeEdit>("spnOutput2ONTime")->isEnabled(), ticked);
    // Fails only if the OFF box is ticked while its time is disabled, which would mean that the ON
    // box had reached across to the OFF time.
    EXPECT_TRUE(h.Find<QTimeEdit>("spnOutput2OFFTime")->isEnabled() ||
                !h.Find<QCheckBox>("chkEnableOutput2OFF")->isChecked());
    EXPECT_EQ(h.Find<QTimeEdit>("spnOutput1ONTime")->isEnabled(),
              h.Find<QCheckBox>("chkEnableOutput1ON")->isChecked());
}

TEST(OutputsPage, TheDayEditorShowsAndReplacesTheDaysOfItsRow) {
    OutputsHarness h("V90", "2.80");
    h.Select("lstOutputScheduling", 0);
    auto* edit = h.Find<QLineEdit>("txtOutput3OFFDays");
    edit->setText(QStringLiteral("Mon,Wed"));
    QString caption;
    plugin::pagekit::DaySet shown;
    std::optional<plugin::pagekit::DaySet> answer;
    // Stands in for the day dialog. It captures by reference, so each click records what the page
    // passed in and returns whatever answer holds at that moment.
    h.page->SetDayChooser([&](const QString& c, const plugin::pagekit::DaySet& days) {
        caption = c;
        shown = days;
        return answer;
    });
    auto* button = h.Find<QPushButton>("btnOutput3OFFDays");
    // The answer is still empty, which means cancelled, so the text must stay as it was.
    button->click();  // cancelled
    EXPECT_EQ(caption, "Output 3 Off Days:");
    // Index 0 is Monday and index 2 Wednesday; the count of two below rules out further days.
    EXPECT_TRUE(shown.days[0] && shown.days[2]);
    EXPECT_EQ(std::count(std::begin(shown.days), std::end(shown.days), true), 2);
    EXPECT_EQ(edit->text(), "Mon,Wed");
    answer = shown;
    answer->days[4] = true;
    button->click();
    EXPECT_EQ(edit->text(), "Mon,Wed,Fri");
    // A set with no days is an answer, unlike the empty optional of a cancel, so it has to clear
    // the text.
    answer = plugin::pagekit::DaySet{};
    h.Find<QPushButton>("btnOutput1ONDays")->click();
    EXPECT_EQ(caption, "Output 1 On Days:");
    EXPECT_EQ(h.Find<QLineEdit>("txtOutput1ONDays")->text(), "");
}

TEST(OutputsPage, SwitchNamesTakeOnlyTheirCharactersTypedOrPasted) {
    OutputsHarness h("V90", "2.80");
    auto* edit = h.Find<QLineEdit>("txtNameSwitch1");
    Type(edit, QStringLiteral("a#b,\"c d'_!-"));
    // The number sign, the comma and the quotation mark are dropped one by one, and nine
    // characters remain.
    EXPECT_EQ(edit->text(), "abc d'_!-");
    Type(edit, QStringLiteral("0123456"));
    // Only three of the seven digits fit behind the nine characters already there.
    EXPECT_EQ(edit->text(), "abc d'_!-012");  // twelve characters
    auto* second = h.Find<QLineEdit>("txtNameSwitch2");
    QApplication::clipboard()->setText(QStringLiteral("Gate #2, \"rear\""));
    // Pasted text arrives as a whole instead of key by key, so it must be filtered separately from
    // typing.
    second->paste();
    EXPECT_EQ(second->text(), "Gate 2 rear");
}

TEST(OutputsPage, ASelectionThatBecomesEmptyIsSkipped) {
    OutputsHarness h("V90", "2.80");
    h.Select("lstZoneOutputs", 3);
    h.Find<QComboBox>("cbxZoneOutput")->setCurrentIndex(9);
    h.Tree("lstZoneOutputs")->clear();  // the zone left is stored, nothing new is loaded
    // Item 3 is zone 4, whose output is byte 3 * 2 = 6 of location 415. Clearing the tree has to
    // store the pending edit without an explicit store.
    EXPECT_EQ(h.image[size_t(h.Address(415, 6))], 9);
    const auto before = h.Image();
    // With no zone selected this edit belongs to nothing, so the store below must neither write it
    // nor report a failure.
    h.Find<QComboBox>("cbxZoneOutput")->setCurrentIndex(11);
    h.page->StoreToImage();
    EXPECT_EQ(h.Image(), before);
    EXPECT_TRUE(h.sink.failed.empty());
}

// Every data-handler result in the order it came, by location.
class OrderSink : public plugin::pagekit::ILocationResultSink {
public:
    // The result value is ignored, so a failed visit is listed like a successful one and only the
    // order counts.
    void Result(int32_t location, int32_t) override { order.push_back(location); }
    void Refused(int32_t location, const std::string&) override { order.push_back(location); }
    std::vector<int32_t> order;
};

// Store reads and writes each location in turn, load reads it, tree by tree in the page's order:
// flags, pulses, global, partition and zone events, ON and OFF times, then the ON days row by row
// before the OFF days of the same locations.
TEST(OutputsPage, StoreAndLoadVisitTheLocationsInThePagesOrder) {
    OutputsHarness h("V90", "2.80");
    h.Select("lstOutputProperties", 1);  // Onboard Outputs: five outputs
    h.Select("lstGlobalOutputs", 0);     // location 423
    h.Select("lstPartitionOutputs", 0);  // location 390
    h.Select("lstZoneOutputs", 8);       // zone 9: location 416
    h.Select("lstOutputScheduling", 1);  // times 438 and 448, days 458-462
    // The day locations appear twice because the ON and OFF days of an output share one location.
    // The switch tab is missing since its bytes are not reported to the sink.
    const std::vector<int32_t> visits = {380, 428, 423, 390, 416, 438, 448, 458, 459,
                                         460, 461, 462, 458, 459, 460, 461, 462};
    OrderSink sink;
    // Attached after the selections, which load and store items themselves and would otherwise add
    // their own visits to the list.
    h.page->SetResultSink(&sink);
    h.page->StoreToImage();
    std::vector<int32_t> twice;
    for (const int32_t location : visits) {
        // A store gives two results per location, one for the read and one for the write. The read
        // comes first because a control owns only some of the location's bytes, and the others
        // have to be written back unchanged.
        twice.insert(twice.end(), {location, location});
    }
    EXPECT_EQ(sink.order, twice);
    sink.order.clear();
    h.page->LoadFromImage();
    EXPECT_EQ(sink.order, visits);
}

// A name the step resolver misspells would leave its control unbound without a word.
TEST(OutputsPage, EveryControlTheStepsNameIsOnThePage) {
    for (const auto* design : {&plugin::pages::outputs::V90OutputsDesign(),
                               &plugin::pages::outputs::V90270OutputsDesign(),
                               &plugin::pages::outputs::V90260OutputsDesign(),
                               &plugin::pages::outputs::V90240OutputsDesign(),
                               &plugin::pages::outputs::V90230OutputsDesign(),
                               &plugin::pages::outputs::V90210OutputsDesign(),
                               &plugin::pages::outputs::V90200OutputsDesign(),
                               &plugin::pages::outputs::V90108OutputsDesign()}) {
        // Every design is built over the same V90 2.80 rows, because only the presence of the
        // controls is checked, not their locations.
        OutputsHarness h("V90", "2.80", false, *design);
        // The steps use one list of control names for all designs, so each design has to provide
        // every control in it.
        for (const std::string& name : plugin::pages::outputs::OutputStepControls()) {
            EXPECT_NE(h.Find<QWidget>(name.c_str()), nullptr) << name;
        }
    }
}

}  // namespace
}  // namespace corvane::testing
