// The V20 programmable outputs page over the shipped V20s layouts: store and load leave each
// factory image as it is, each control lands at exactly its bytes (the clear-on-disarm bits, the
// output numbering of both firmware generations, schedule times and days), stored bytes the lists
// cannot show survive moving through the events, and an impossible schedule time loads as not set.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTreeWidget>
#include <functional>
#include <random>
#include <string>
#include <tuple>

#include "database/generator/layoutrules.h"
#include "plugin/core/pagekit/sections.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/v20/formprogrammableoutputs.h"
#include "tests/pages/pageroundtrip.h"
#include "tests/pages/v90pageharness.h"

namespace corvane::testing {
namespace {

using plugin::pages::TfrmProgrammableOutputs;
using plugin::pages::V20EventGeneration;
using Changes = std::map<std::pair<int32_t, int32_t>, uint8_t>;

// The page's item trees, one for each kind of item it edits. Tests that must pass through
// everything the page can show take their names from here, so a tree left out of this list would
// go unvisited in those tests.
constexpr const char* kTrees[] = {"lstOutputProperties", "lstGlobalOutputs", "lstPartitionOutputs",
                                  "lstZoneOutputs", "lstOutputScheduling"};

// A firmware string and the generation whose lists the page must show for it. The string picks the
// layout image and the generation goes to the page's constructor; nothing here derives one from
// the other, so each pair has to be right by hand.
struct Build {
    const char* firmware;
    V20EventGeneration generation;
};
// Two builds share each generation. Tests that loop over this table therefore run the same page
// lists over two different layout images.
const Build kBuilds[] = {{"2.60", V20EventGeneration::Fw260},
                         {"2.50", V20EventGeneration::Fw260},
                         {"2.40", V20EventGeneration::Fw240},
                         {"2.30", V20EventGeneration::Fw240}};

// Puts a real outputs page over the V20s image of one firmware. The lambda hands the generation to
// the page's constructor, since the harness's own factory call passes only the page arguments.
struct OutputsV20 : V90PageHarness {
    explicit OutputsV20(const char* firmware, V20EventGeneration generation)
        : V90PageHarness("V20s", firmware, [generation](const plugin::PageArguments& arguments) {
              return new TfrmProgrammableOutputs(arguments, generation);
          }) {}
    // Shorthand for tests that need one build of a generation: Fw260 runs on 2.60 and Fw240 on
    // 2.40. Builds 2.50 and 2.30 are reached only through the two-argument constructor, so a check
    // that must hold on them has to loop over kBuilds.
    explicit OutputsV20(V20EventGeneration generation = V20EventGeneration::Fw260)
        : OutputsV20(generation == V20EventGeneration::Fw260 ? "2.60" : "2.40", generation) {}

    // The qualified name is needed: inside this member a plain Caption would find the member
    // itself and hide the free function that reads the widget.
    QString Caption(const char* name) const { return plugin::pages::Caption(Find<QWidget>(name)); }
    void VisitAll() const { VisitEveryItem({std::begin(kTrees), std::end(kTrees)}); }
};

// Selecting an item can make the page take back what its controls show for the item being left, so
// a visit of every item followed by a store exposes any control that alters a value merely by
// displaying it.
TEST(V20OutputsPage, EveryFactoryImageSurvivesAVisitOfEveryItem) {
    for (const Build& build : kBuilds) {
        SCOPED_TRACE(build.firmware);
        OutputsV20 h(build.firmware, build.generation);
        h.page->LoadFromImage();
        h.VisitAll();
        h.page->StoreToImage();
        EXPECT_EQ(h.Changes(), Changes{});
        // An unchanged image would also result from accesses that failed, so the recorded result
        // of each call has to be non-negative as well.
        for (const auto& [location, result] : h.results.calls) {
            EXPECT_GE(result, 0) << "location " << location;
        }
    }
}

TEST(V20OutputsPage, ListsFollowTheFirmwareGeneration) {
    // The 2.60 partition and zone lists end with an empty item.
    const struct {
        V20EventGeneration generation;
        // The last event sits at index events - 1, which is how its caption is checked below: item
        // 27 for Fw260 and item 21 for Fw240.
        int events;
        // Item 0, five onboard outputs and eight keypad outputs make the 14 items of Fw240. Fw260
        // puts two output expanders of eight outputs between them, giving 30.
        int outputs;
        int eventOutputs;  // items of the partition and zone lists
        const char* lastEvent;
    } cases[] = {{V20EventGeneration::Fw260, 28, 30, 31, "Monitored PSU Fuse Restore"},
                 {V20EventGeneration::Fw240, 22, 14, 14, "Dual Reporting"}};
    for (const auto& c : cases) {
        OutputsV20 h(c.generation);
        auto* events = h.Find<QTreeWidget>("lstGlobalOutputs");
        EXPECT_EQ(events->topLevelItemCount(), c.events);
        EXPECT_EQ(events->topLevelItem(c.events - 1)->text(0), QLatin1String(c.lastEvent));
        EXPECT_EQ(h.Find<QComboBox>("cbxGlobalOutputEvent")->count(), c.outputs);
        for (const char* list : {"cbxPart1Output", "cbxPart8Output", "cbxZoneOutput"}) {
            auto* outputs = h.Find<QComboBox>(list);
            ASSERT_EQ(outputs->count(), c.eventOutputs) << list;
            // The two counts differ only where the extra blank item exists: 30 against 31 for
            // Fw260 expects an empty last text, while 14 against 14 for Fw240 expects a real
            // output there.
            EXPECT_EQ(outputs->itemText(c.eventOutputs - 1).isEmpty(), c.outputs != c.eventOutputs)
                << list;
        }
        // Every V20 firmware keeps the 25 partition events, "Cancel" at 393 and "Siren" at 411.
        auto* partitionEvents = h.Find<QTreeWidget>("lstPartitionOutputs");
        // An item's location is 390 plus its index, so item 3 is 393, item 21 is 411 and the last,
        // item 24, is 414. An event added or dropped in the middle would shift every later
        // location.
        ASSERT_EQ(partitionEvents->topLevelItemCount(), 25);
        EXPECT_EQ(partitionEvents->topLevelItem(3)->text(0), QStringLiteral("Cancel"));
        EXPECT_EQ(partitionEvents->topLevelItem(21)->text(0), QStringLiteral("Siren"));
        EXPECT_EQ(partitionEvents->topLevelItem(24)->text(0), QStringLiteral("Arm Follower"));
        EXPECT_EQ(h.Find<QTreeWidget>("lstZoneOutputs")->topLevelItemCount(), 8);
        EXPECT_EQ(h.Find<QTreeWidget>("lstOutputProperties")->topLevelItemCount(), 4);
        EXPECT_EQ(h.page->findChild<QWidget*>(QStringLiteral("pgrSwitching")), nullptr);
        // Only direct children count, so the number is that of the boxes placed in the group
        // itself. All eight exist whichever item is selected; an item with fewer outputs disables
        // the surplus ones.
        EXPECT_EQ(h.Find<QWidget>("grpOutputDisarmClear")
                      ->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly)
                      .size(),
                  8);
    }
}

// Box t of a group's item stands for bit n - 1 of the six bytes of 380 (first byte least
// significant), n the output number of output t + 1.
TEST(V20OutputsPage, ClearOnDisarmBoxesSetTheBitOfTheirOutputNumber) {
    // The bit is the output number less one. Keypad output 1 is number 34, so bit 33, which is
    // byte 4 with mask 0x02; keypad output 8 is number 41, so bit 40, which is byte 5 with mask
    // 0x01. The cases take the first and last box of each group to pin both ends of its range.
    const struct {
        int item;
        // Counts from 0, while the widget names count from 1: tag 7 is chkOutput8DisarmClear.
        int tag;
        int bit;
    } cases[] = {
        {0, 0, 33}, {0, 7, 40},  // keypad outputs 34-41
        {1, 0, 0},  {1, 4, 4},   // onboard outputs 1-5
        {2, 0, 17}, {2, 7, 24},  // output expander 1, outputs 18-25
        {3, 0, 25}, {3, 7, 32},  // output expander 2, outputs 26-33
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.item << " tag " << c.tag);
        // A new page and image for each case keep the bits of earlier cases out of the comparison.
        OutputsV20 h;
        h.Select("lstOutputProperties", c.item);
        h.Find<QCheckBox>(("chkOutput" + std::to_string(c.tag + 1) + "DisarmClear").c_str())
            ->setChecked(true);
        h.page->StoreToImage();
        // The expected value is the whole byte and not just the bit, so it also relies on the
        // factory image having the other bits of that byte clear.
        EXPECT_EQ(h.Changes(), (Changes{{{380, c.bit / 8}, uint8_t(1 << (c.bit % 8))}}));
    }
}

TEST(V20OutputsPage, GroupItemsPickTheirCaptionsPulseLocationsAndEnabledRows) {
    // The numbers in the clear captions differ from group to group, yet the boxes of all four
    // groups store into location 380, as the bit test above expects. Keypad outputs show 389, for
    // example, but their bits are bytes 4 and 5 of 380.
    const struct {
        int item;
        const char* clear;
        const char* pulse;
        // Rows the group really has. Only the onboard group has fewer than eight, so it is the one
        // case where the loop below expects disabled rows, namely 6 to 8.
        int outputs;
    } cases[] = {
        {0, "389: Clear Outputs on Disarm", "437: Output Pulse Time (Range 00:00 - 59:59)", 8},
        {1, "380: Clear Outputs on Disarm", "428: Output Pulse Time (Range 00:00 - 59:59)", 5},
        {2, "387: Clear Outputs on Disarm", "435: Output Pulse Time (Range 00:00 - 59:59)", 8},
        {3, "388: Clear Outputs on Disarm", "436: Output Pulse Time (Range 00:00 - 59:59)", 8},
    };
    for (const auto& c : cases) {
        OutputsV20 h;
        h.Select("lstOutputProperties", c.item);
        EXPECT_EQ(h.Caption("grpOutputDisarmClear"), QLatin1String(c.clear));
        EXPECT_EQ(h.Caption("grpOutputPulseTime"), QLatin1String(c.pulse));
        for (int k = 1; k <= 8; ++k) {
            const std::string n = std::to_string(k);
            EXPECT_EQ(plugin::pages::OwnEnabled(
                          h.Find<QCheckBox>(("chkOutput" + n + "DisarmClear").c_str())),
                      k <= c.outputs);
            EXPECT_EQ(plugin::pages::OwnEnabled(
                          h.Find<QSpinBox>(("spnOutput" + n + "PulseTimeSec").c_str())),
                      k <= c.outputs);
        }
    }
    // The onboard group's last pulse time lands in bytes 8 and 9 of 428; its disabled rows are
    // not written (the location has no bytes for them).
    OutputsV20 h;
    // Pulse times take two bytes an output, minutes then seconds, so output 5 starts at byte 2 *
    // (5 - 1) = 8. The group's disabled rows would fall at bytes 10 to 15.
    h.Select("lstOutputProperties", 1);
    h.Find<QSpinBox>("spnOutput5PulseTimeMin")->setValue(3);
    h.Find<QSpinBox>("spnOutput5PulseTimeSec")->setValue(59);
    h.page->StoreToImage();
    EXPECT_EQ(h.Changes(), (Changes{{{428, 8}, 3}, {{428, 9}, 59}}));
}

// Each case picks one item, changes one list, and expects exactly these bytes.
struct EventCase {
    // Shown with the firmware in the trace when a case fails.
    const char* name;
    V20EventGeneration generation;
    const char* tree;
    // Zero-based row of the tree, so "Zone 3" is item 2 and the event at location 393 is item 3.
    int item;
    const char* list;
    // Position in the combo box, which is not the stored number for outputs: in an Fw260 list item
    // 6 stores 18. For the action cases the two are equal.
    int index;
    // Keyed by location and byte index within it. The comparison is exact, so a neighbouring byte
    // that changes as well fails the case.
    Changes bytes;
};

// Items 1 to 5 store their own index in both generations. For Fw260, items 6 to 21 store index +
// 12, the expander outputs 18 to 33, and items 22 to 29 store 34 to 41 by the same offset. Fw240
// has no expander items, so its keypad outputs start at item 6 and store index + 28: item 13 gives
// 41.
TEST(V20OutputsPage, EventListsStoreTheOutputNumberOrActionAtTheirBytes) {
    const auto g260 = V20EventGeneration::Fw260;
    const auto g240 = V20EventGeneration::Fw240;
    // Events with an action use two bytes, output then action, for each partition or zone.
    // Partition 2's action is byte 2 * 1 + 1 = 3 and zone 8's is byte 2 * 7 + 1 = 15. Siren and
    // Arm Follower have output bytes only, so partition 8 is byte 7 there instead of byte 14.
    const EventCase cases[] = {
        {"2.60: output expander 1 output 1 on AC Fail",
         g260,
         "lstGlobalOutputs",
         0,
         "cbxGlobalOutputEvent",
         6,
         {{{423, 0}, 18}}},
        {"2.60: keypad 1 is item 22",
         g260,
         "lstGlobalOutputs",
         0,
         "cbxGlobalOutputEvent",
         22,
         {{{423, 0}, 34}}},
        {"2.40: keypad 1 is item 6",
         g240,
         "lstGlobalOutputs",
         0,
         "cbxGlobalOutputEvent",
         6,
         {{{423, 0}, 34}}},
        {"2.60: Monitored PSU Fuse Restore action",
         g260,
         "lstGlobalOutputs",
         27,
         "cbxGlobalOutputAction",
         1,
         {{{427, 3}, 1}}},
        {"Fire Sensor Power has an output byte only",
         g240,
         "lstGlobalOutputs",
         20,
         "cbxGlobalOutputEvent",
         3,
         {{{426, 4}, 3}}},
        {"Cancel, partition 2 action",
         g240,
         "lstPartitionOutputs",
         3,
         "cbxPart2Action",
         3,
         {{{393, 3}, 3}}},
        {"Tamper Zone still has actions",
         g260,
         "lstPartitionOutputs",
         20,
         "cbxPart8Output",
         5,
         {{{410, 14}, 5}}},
        {"2.60 Siren: one byte a partition",
         g260,
         "lstPartitionOutputs",
         21,
         "cbxPart8Output",
         1,
         {{{411, 7}, 1}}},
        {"2.40 Siren: one byte a partition",
         g240,
         "lstPartitionOutputs",
         21,
         "cbxPart1Output",
         13,
         {{{411, 0}, 41}}},
        {"Arm Follower: one byte a partition",
         g240,
         "lstPartitionOutputs",
         24,
         "cbxPart4Output",
         2,
         {{{414, 3}, 2}}},
        {"2.60: the empty last item of a partition list stores 42",
         g260,
         "lstPartitionOutputs",
         0,
         "cbxPart2Output",
         30,
         {{{390, 2}, 42}}},
        {"2.60: the empty last item of the zone list stores 42",
         g260,
         "lstZoneOutputs",
         2,
         "cbxZoneOutput",
         30,
         {{{415, 4}, 42}}},
        {"Zone 3", g240, "lstZoneOutputs", 2, "cbxZoneOutput", 13, {{{415, 4}, 41}}},
        {"Zone 8 action", g240, "lstZoneOutputs", 7, "cbxZoneAction", 1, {{{415, 15}, 1}}},
    };
    // Each case on the factory image of both builds of its generation.
    for (const EventCase& c : cases) {
        for (const Build& build : kBuilds) {
            // The same index stands for different outputs in the two generations, so a case is
            // meaningful only on the builds of its own.
            if (build.generation != c.generation) {
                continue;
            }
            SCOPED_TRACE(std::string(build.firmware) + ": " + c.name);
            OutputsV20 h(build.firmware, build.generation);
            // The item has to be selected before the list is changed, because one set of controls
            // serves every event of the tree.
            h.Select(c.tree, c.item);
            h.Find<QComboBox>(c.list)->setCurrentIndex(c.index);
            h.page->StoreToImage();
            EXPECT_EQ(h.Changes(), c.bytes);
            // And back: a fresh load of the stored byte shows the same item.
            h.page->LoadFromImage();
            // For the blank last item this proves that 42 is read back as item 30 and not as a
            // value the list lacks.
            EXPECT_EQ(h.Find<QComboBox>(c.list)->currentIndex(), c.index);
        }
    }
}

TEST(V20OutputsPage, EventCaptionsAndActionEnabling) {
    OutputsV20 h(V20EventGeneration::Fw240);
    h.Select("lstGlobalOutputs", 0);
    EXPECT_EQ(h.Caption("grpGlobalOutput"), QStringLiteral("423: AC Fail"));
    EXPECT_EQ(h.Caption("pnlGlobalOutputsMain"), QStringLiteral("Global Event Output - AC Fail"));
    h.Select("lstGlobalOutputs", 21);  // Dual Reporting
    // An event without an action byte disables the action list and its label and clears the
    // selection to -1, so no action appears to be set.
    EXPECT_FALSE(plugin::pages::OwnEnabled(h.Find<QComboBox>("cbxGlobalOutputAction")));
    EXPECT_FALSE(plugin::pages::OwnEnabled(h.Find<QLabel>("lblGlobalOutputAction")));
    EXPECT_EQ(h.Find<QComboBox>("cbxGlobalOutputAction")->currentIndex(), -1);
    h.Select("lstPartitionOutputs", 4);
    // The number in the caption follows the selected event, 390 + 4 = 394, and not the partition.
    EXPECT_EQ(h.Caption("grpPart1Output"), QStringLiteral("394: Partition 1"));
    EXPECT_EQ(h.Caption("pnlPartitionOutputsMain"),
              QStringLiteral("Partition Event Output - Alarm Restore"));
    // The "Action:" labels grey with their lists.
    h.Select("lstPartitionOutputs", 20);  // Tamper Zone
    EXPECT_TRUE(plugin::pages::OwnEnabled(h.Find<QComboBox>("cbxPart5Action")));
    EXPECT_TRUE(plugin::pages::OwnEnabled(h.Find<QLabel>("lblPart5Action")));
    h.Select("lstPartitionOutputs", 21);  // Siren
    EXPECT_EQ(h.Caption("grpPart1Output"), QStringLiteral("411: Partition 1"));
    EXPECT_FALSE(plugin::pages::OwnEnabled(h.Find<QComboBox>("cbxPart5Action")));
    EXPECT_FALSE(plugin::pages::OwnEnabled(h.Find<QLabel>("lblPart5Action")));
    EXPECT_TRUE(plugin::pages::OwnEnabled(h.Find<QLabel>("lblPart5Output")));
    EXPECT_EQ(h.Find<QComboBox>("cbxPart5Action")->currentIndex(), -1);
    h.Select("lstZoneOutputs", 2);
    // All zones share location 415, so only the zone number in the caption moves with the item.
    // The two captions write it differently, "Zone3" here and "Zone 3" in the panel, and both are
    // compared exactly.
    EXPECT_EQ(h.Caption("grpZoneOutput"), QStringLiteral("415: Zone3 Alarm Event"));
    EXPECT_EQ(h.Caption("pnlZoneOutputs"), QStringLiteral("Zone Alarm Event Output - Zone 3"));
}

// Zone and output expander outputs the 2.40 lists lack, numbers no list offers, impossible
// actions and "none" (255) are all stored back as they were, whichever items are visited.
TEST(V20OutputsPage, StoredBytesTheListsCannotShowSurviveMovingThroughTheEvents) {
    for (const Build& build : kBuilds) {
        SCOPED_TRACE(build.firmware);
        OutputsV20 h(build.firmware, build.generation);
        // The fixed seed gives the same bytes on every run, so a failure can be repeated.
        std::mt19937 random(7);
        const int32_t eventLocations[] = {390, 400, 410, 411, 414, 415, 423, 424, 425, 426};
        for (const int32_t location : eventLocations) {
            // A negative address marks the end of a location, so the loop fills it completely
            // without knowing its size, which differs between two-byte and one-byte events.
            for (int32_t index = 0; h.data.AddressOf(location, index) >= 0; ++index) {
                h.SetByte(location, index, uint8_t(random()));
            }
        }
        // Planted after the random fill, which would otherwise overwrite them, so these particular
        // cases occur whatever the generator yields.
        h.SetByte(423, 0, 18);   // output expander 1, output 1
        h.SetByte(415, 0, 6);    // a zone expander's output
        h.SetByte(415, 1, 7);    // no such action
        h.SetByte(390, 0, 255);  // none
        // Leaving an item must not turn a list with no selection into a stored value. These three
        // trees are the ones that edit the locations filled above.
        h.VisitEveryItem({"lstGlobalOutputs", "lstPartitionOutputs", "lstZoneOutputs"});
        h.page->StoreToImage();
        EXPECT_EQ(h.Changes(), Changes{});
    }
    // The 2.40 list has no item for 18 and names it greyed; the 2.60 list shows its item.
    for (const auto& [generation, index] :
         {std::pair{V20EventGeneration::Fw240, -1}, std::pair{V20EventGeneration::Fw260, 6}}) {
        OutputsV20 h(generation);
        h.SetByte(423, 0, 18);
        h.Select("lstGlobalOutputs", 0);
        auto* list = h.Find<QComboBox>("cbxGlobalOutputEvent");
        EXPECT_EQ(list->currentIndex(), index);
        // With no matching item the index is -1 and the current text is empty, so the name has to
        // come from the placeholder. Both generations must word output 18 alike.
        EXPECT_EQ(list->currentIndex() < 0 ? list->placeholderText() : list->currentText(),
                  QStringLiteral("18 - Output Expander 1, Output 1"));
    }
}

TEST(V20OutputsPage, ScheduleTimesAndDaysLandAtTheirBytes) {
    const struct {
        const char* name;
        int item;
        // Runs after the item is selected and before the store, so it acts on the rows of that
        // item's group.
        std::function<void(OutputsV20&)> edit;
        Changes bytes;
    } cases[] = {
        {"keypad output 1 on at 07:30:45",
         0,
         [](OutputsV20& h) {
             // The seconds are there to be dropped: a schedule time has an hour byte and a minute
             // byte only, so 07:30:45 is stored as 7 and 30.
             h.Find<QCheckBox>("chkEnableOutput1ON")->setChecked(true);
             h.Find<QTimeEdit>("spnOutput1ONTime")->setTime(QTime(7, 30, 45));
         },
         {{{447, 0}, 7}, {{447, 1}, 30}}},
        {"output expander 2 output 8 off at 23:59",
         3,
         [](OutputsV20& h) {
             // Output 8 takes bytes 2 * (8 - 1) = 14 and 15 of its group's location.
             h.Find<QCheckBox>("chkEnableOutput8OFF")->setChecked(true);
             h.Find<QTimeEdit>("spnOutput8OFFTime")->setTime(QTime(23, 59));
         },
         {{{456, 14}, 23}, {{456, 15}, 59}}},
        {"onboard output 5 off time at midnight",
         1,
         [](OutputsV20& h) {
             // Midnight is a real time and must differ from "not set", which is stored as hour 24
             // and minute 0. Only the hour byte is expected to change because the minute is
             // already 0.
             h.Find<QCheckBox>("chkEnableOutput5OFF")->setChecked(true);
             h.Find<QTimeEdit>("spnOutput5OFFTime")->setTime(QTime(0, 0));
         },
         {{{448, 8}, 0}}},
        {"keypad output 1 on Mon, Wed and Sun",
         0,
         [](OutputsV20& h) { h.Find<QLineEdit>("txtOutput1ONDays")->setText("Mon,Wed,Sun"); },
         {{{491, 0}, 0x45}}},
        {"onboard output 5 off on Fri and Sat",
         1,
         [](OutputsV20& h) { h.Find<QLineEdit>("txtOutput5OFFDays")->setText("Fri,Sat"); },
         {{{462, 1}, 0x30}}},
        {"output expander 1 output 8 on Tue",
         2,
         [](OutputsV20& h) { h.Find<QLineEdit>("txtOutput8ONDays")->setText("Tue"); },
         {{{482, 0}, 0x02}}},
    };
    // The days are one bit each from Monday at bit 0 to Sunday at bit 6: Mon, Wed and Sun give
    // 0x01 + 0x04 + 0x40 = 0x45, and Fri and Sat give 0x10 + 0x20 = 0x30. Every output has its own
    // location for days, ON in byte 0 and OFF in byte 1, so onboard output 5 is 458 + 4 = 462.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OutputsV20 h;
        h.Select("lstOutputScheduling", c.item);
        c.edit(h);
        h.page->StoreToImage();
        EXPECT_EQ(h.Changes(), c.bytes);
    }
}

TEST(V20OutputsPage, ScheduleRowsKeepWhatTheyDoNotOwn) {
    OutputsV20 h;
    // Bit 7 belongs to no weekday, so the days text cannot show it and the store has to carry it
    // over.
    h.SetByte(491, 0, 0x80);  // bit 7 of the ON days
    h.SetByte(491, 1, 0x7F);  // the OFF days
    h.SetByte(447, 0, 9);     // keypad output 1 on at 09:05
    h.SetByte(447, 1, 5);
    h.Select("lstOutputScheduling", 0);
    EXPECT_TRUE(h.Find<QCheckBox>("chkEnableOutput1ON")->isChecked());
    EXPECT_EQ(h.Find<QTimeEdit>("spnOutput1ONTime")->time(), QTime(9, 5));
    // 0x7F sets all seven weekday bits, which are listed in week order from bit 0.
    EXPECT_EQ(h.Find<QLineEdit>("txtOutput1OFFDays")->text(),
              QStringLiteral("Mon,Tue,Wed,Thu,Fri,Sat,Sun"));
    h.Find<QLineEdit>("txtOutput1ONDays")->setText("Thu");
    h.Find<QCheckBox>("chkEnableOutput1ON")->setChecked(false);
    h.page->StoreToImage();
    // Thu is bit 3, and 0x08 with the kept 0x80 makes 0x88. Clearing the box writes 24 and 0 over
    // 09:05. Byte 1 of 491 is absent because the OFF days were not edited, and the planted bytes
    // themselves do not count as changes.
    EXPECT_EQ(h.Changes(), (Changes{{{491, 0}, 0x88}, {{447, 0}, 24}, {{447, 1}, 0}}));

    // The onboard group's rows 6 to 8 are disabled and blank, and no store touches them.
    h.Select("lstOutputScheduling", 1);
    EXPECT_FALSE(plugin::pages::OwnEnabled(h.Find<QCheckBox>("chkEnableOutput6ON")));
    EXPECT_FALSE(plugin::pages::OwnEnabled(h.Find<QTimeEdit>("spnOutput7OFFTime")));
    // A row the group lacks shows a single space, not an empty text.
    EXPECT_EQ(h.Find<QLineEdit>("txtOutput8ONDays")->text(), QStringLiteral(" "));
    // Days have one location for each of the five onboard outputs, hence a range, while the times
    // of the whole group share one location.
    EXPECT_EQ(h.Caption("grpOutputONDays"), QStringLiteral("458-462: Output ON Days"));
    EXPECT_EQ(h.Caption("grpOutputOFFTime"), QStringLiteral("448: Output OFF Time"));
}

// Hour 25 or minute 60 is no time of day: the row shows as not set, the rows after it still load.
TEST(V20OutputsPage, AnImpossibleStoredTimeLoadsAsNotSetAndTheLoadGoesOn) {
    OutputsV20 h;
    // Row 1 gets a bad hour and row 2 a good hour with a bad minute, so each half of the check is
    // tried by itself. Row 3, at bytes 4 and 5, holds a valid 08:15.
    h.SetByte(447, 0, 25);
    h.SetByte(447, 2, 12);
    h.SetByte(447, 3, 60);
    h.SetByte(447, 4, 8);
    h.SetByte(447, 5, 15);
    h.SetByte(457, 0, 6);
    h.SetByte(457, 1, 45);
    h.Select("lstOutputScheduling", 0);
    for (const char* row : {"1", "2"}) {
        EXPECT_FALSE(
            h.Find<QCheckBox>((std::string("chkEnableOutput") + row + "ON").c_str())->isChecked());
        EXPECT_FALSE(plugin::pages::OwnEnabled(
            h.Find<QTimeEdit>((std::string("spnOutput") + row + "ONTime").c_str())));
    }
    EXPECT_EQ(h.Find<QTimeEdit>("spnOutput3ONTime")->time(), QTime(8, 15));
    // The OFF times of the group are in location 457, so a bad ON time in row 1 must not blank the
    // OFF time of the same row.
    EXPECT_EQ(h.Find<QTimeEdit>("spnOutput1OFFTime")->time(), QTime(6, 45));
    EXPECT_TRUE(h.Find<QCheckBox>("chkEnableOutput1OFF")->isChecked());
}

// Every location the page uses is catalogued for its build with a size the page accepts and lies
// in one of its sections, and each section's box sits on its tab.
TEST(V20OutputsPage, ItsLocationsAreCataloguedAndCoveredByItsSections) {
    const database::LayoutRules rules = database::LoadLayoutRules(ReferenceFolder());
    for (const Build& build : kBuilds) {
        SCOPED_TRACE(build.firmware);
        OutputsV20 h(build.firmware, build.generation);
        const auto sections = h.page->Sections();
        for (const auto& use : h.page->Locations()) {
            // Set by any catalogue entry that selects this build and names the location. The
            // search does not stop at the first match, so every matching entry has its sizes
            // checked.
            bool listed = false;
            for (const database::CatalogueEntry& entry : rules.catalogue) {
                if (!entry.selection.Selects("V20s", build.firmware) ||
                    std::find(entry.numbers.begin(), entry.numbers.end(), use.location) ==
                        entry.numbers.end()) {
                    continue;
                }
                listed = true;
                // The sizes the catalogue allows must lie within those the page accepts: its
                // smallest may not be below what the page needs, nor its largest above what the
                // page takes.
                EXPECT_GE(entry.least, use.needBytes) << "location " << use.location;
                EXPECT_LE(entry.most, use.mostBytes) << "location " << use.location;
            }
            EXPECT_TRUE(listed) << "location " << use.location << " is not in the catalogue";
            // A location outside every section would have no update box to govern it.
            EXPECT_TRUE(plugin::pagekit::Covers(sections, use.location)) << use.location;
        }
        for (const auto& section : sections) {
            auto* tab = h.Find<QWidget>(section.tab.c_str());
            // Stops the test here, since the search below goes through this pointer.
            ASSERT_NE(tab, nullptr);
            // The search starts at the section's own tab, so a box with the right name on another
            // tab does not count.
            EXPECT_NE(tab->findChild<QCheckBox*>(
                          QString::fromStdString(plugin::pagekit::SectionBoxName(section.key))),
                      nullptr)
                << section.key;
        }
    }
}

// Over an image of varied bytes: a new page over what the store of every item wrote shows every
// item as the first page showed it, and stores it unchanged.
TEST(V20OutputsPage, AVariedImageStoredShowsTheSameOnANewPageAndStaysAsItIs) {
    const std::vector<const char*> trees(std::begin(kTrees), std::end(kTrees));
    for (const Build& build : kBuilds) {
        SCOPED_TRACE(build.firmware);
        OutputsV20 first(build.firmware, build.generation);
        // Varied bytes reach values the factory images do not hold, so display and store are
        // compared on more than default settings.
        FillVaried(first.data.image.data(), first.data.image.size());
        first.page->LoadFromImage();
        // Collected before the store and kept as the reference for the second page. Each item is
        // selected in turn because the controls show one item at a time.
        const auto shown =
            ShownItems(first.page.get(), trees,
                       [&first](const char* tree, int item) { first.Select(tree, item); });
        // Changes made by this first store are not checked. What matters is that its result is
        // stable: a second load and store must alter nothing more.
        first.page->StoreToImage();

        OutputsV20 second(build.firmware, build.generation);
        // Both harnesses are built for the same firmware, so the images have the same length,
        // which the copy relies on.
        std::copy(first.data.image.begin(), first.data.image.end(), second.data.image.begin());
        // Moves the baseline for Changes() to the copied image. Without this, every byte in which
        // the varied image differs from the factory one would be reported as a change.
        second.factory = second.data.image;
        second.page->LoadFromImage();
        EXPECT_EQ(ShownItems(second.page.get(), trees,
                             [&second](const char* tree, int item) { second.Select(tree, item); }),
                  shown);
        second.page->StoreToImage();
        EXPECT_EQ(second.Changes(), Changes{});
        // As with the factory images, an unchanged result counts only if none of the accesses
        // failed.
        for (const auto& [location, result] : second.results.calls) {
            EXPECT_GE(result, 0) << "location " << location;
        }
    }
}

}  // namespace
}  // namespace corvane::testing
