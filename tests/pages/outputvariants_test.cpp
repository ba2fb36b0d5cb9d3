// The outputs page's variants of the older firmware over each version's factory image: store and
// load keep every byte, each control kind lands at its bytes, the output lists per version (and
// under the V40 gate) store the number their item begins with, and a stored code the list lacks
// shows no item and is kept.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <functional>
#include <numeric>
#include <optional>
#include <string>

#include "plugin/pages/outputs/outputsdesign.h"
#include "tests/pages/outputsharness.h"

namespace corvane::testing {
namespace {

using plugin::pages::outputs::OutputsDesign;

// One firmware version under test, with what the harness needs to build its page. The design is a
// reference member, so a row can be copied, as the brace-list loops below do, but not assigned,
// and a copy still refers to the same design.
struct OutputVariant {
    const char* panel;
    const char* firmware;
    // The gate flag is passed on its own rather than worked out from `panel`. In the table it is
    // true exactly for the "V40" rows, while the list test further down builds a "V90" harness
    // with the flag set.
    bool v40;
    const OutputsDesign& design;
};

// Row order matters, because the named references below pick rows by index. Versions may share a
// design: 2.50 runs the 2.60 one, and 1.06 and 1.05 run the 1.08 one.
const OutputVariant kOutputVariants[] = {
    {"V90", "2.60", false, plugin::pages::outputs::V90260OutputsDesign()},
    {"V40", "2.60", true, plugin::pages::outputs::V90260OutputsDesign()},
    {"V90", "2.50", false, plugin::pages::outputs::V90260OutputsDesign()},
    {"V40", "2.50", true, plugin::pages::outputs::V90260OutputsDesign()},
    {"V90", "2.40", false, plugin::pages::outputs::V90240OutputsDesign()},
    {"V90", "2.30", false, plugin::pages::outputs::V90230OutputsDesign()},
    {"V40", "2.30", true, plugin::pages::outputs::V90230OutputsDesign()},
    {"V90", "2.10", false, plugin::pages::outputs::V90210OutputsDesign()},
    {"V40", "2.10", true, plugin::pages::outputs::V90210OutputsDesign()},
    {"V90", "2.00", false, plugin::pages::outputs::V90200OutputsDesign()},
    {"V40", "2.00", true, plugin::pages::outputs::V90200OutputsDesign()},
    {"V90", "1.08", false, plugin::pages::outputs::V90108OutputsDesign()},
    {"V40", "1.08", true, plugin::pages::outputs::V90108OutputsDesign()},
    {"V90", "1.06", false, plugin::pages::outputs::V90108OutputsDesign()},
    {"V90", "1.05", false, plugin::pages::outputs::V90108OutputsDesign()},
};
// These names are bound by position, so a row inserted in the table shifts them silently: a new
// first row would make this one name the wrong version. Add rows at the end or renumber the
// indices here. They must stay below the table in this file so that it is initialised first.
const OutputVariant& kV90260 = kOutputVariants[0];
const OutputVariant& kV40260 = kOutputVariants[1];
const OutputVariant& kV90240 = kOutputVariants[4];
const OutputVariant& kV90230 = kOutputVariants[5];
const OutputVariant& kV40230 = kOutputVariants[6];
// The names do not follow table order here: 2.00 is row 9 and 2.10 is row 7.
const OutputVariant& kV90200 = kOutputVariants[9];
const OutputVariant& kV90210 = kOutputVariants[7];
const OutputVariant& kV90108 = kOutputVariants[11];
const OutputVariant& kV90106 = kOutputVariants[13];
const OutputVariant& kV90105 = kOutputVariants[14];

// Builds the label for the failure traces, such as "V90 2.60".
std::string OutputVariantName(const OutputVariant& v) {
    return std::string(v.panel) + " " + v.firmware;
}

OutputsHarness OutputVariantHarness(const OutputVariant& v,
                                    const std::set<int32_t>& withoutRows = {}) {
    // `withoutRows` holds location numbers the harness is to leave out of the layout; by default
    // there are none. The harness is constructed directly in the caller's variable, so nothing is
    // copied or moved on return.
    return OutputsHarness(v.panel, v.firmware, v.v40, v.design, nullptr, withoutRows);
}

// The number an output list item's text begins with; -1 for none.
int OutputItemNumber(const QString& text) {
    // "06 - Zone Expander 1, Output 1" gives "06" up to the first space, read in base ten as 6.
    // The flag is needed because toInt returns 0 on failure, and 0 is itself a number the lists
    // offer.
    bool ok = false;
    const int number = text.section(QLatin1Char(' '), 0, 0).toInt(&ok);
    return ok ? number : -1;
}

// Selects the item whose text begins with `number`; fails the test when the list lacks it.
void PickOutputNumber(QComboBox* list, int number) {
    // Searches by number because index and number part ways where a list has a gap: without 18 to
    // 33, number 34 sits at index 18.
    for (int i = 0; i < list->count(); ++i) {
        if (OutputItemNumber(list->itemText(i)) == number) {
            list->setCurrentIndex(i);
            return;
        }
    }
    // This failure is not fatal: the list keeps its selection and the test runs on, so a byte
    // comparison after it may fail as well.
    ADD_FAILURE() << "no output " << number;
}

TEST(OutputVariants, StoreAndLoadOfEveryItemLeaveEachVersionsFactoryImageAsItIs) {
    for (const OutputVariant& v : kOutputVariants) {
        SCOPED_TRACE(OutputVariantName(v));
        OutputsHarness h = OutputVariantHarness(v);
        // Copied before the load, so a byte changed by loading or by visiting the items counts as
        // a difference just as one changed by the store does.
        const auto factory = h.Image();
        h.page->LoadFromImage();
        h.VisitEveryItem();
        h.page->StoreToImage();
        EXPECT_EQ(ChangedBytes(factory, h.Image()), (std::map<int32_t, uint8_t>{}));
        EXPECT_TRUE(h.sink.failed.empty());
        EXPECT_TRUE(h.TailUntouched());
    }
}

// One edit per control kind on one item, the same on 2.60 and 2.40: the bytes it must change.
TEST(OutputVariants, EachControlKindLandsAtItsBytes) {
    // One edit on one tree item and the complete set of bytes it may change. Items are counted
    // from 0, as in the trees.
    struct KindCase {
        const char* name;
        const char* tree;
        int item;
        std::function<void(OutputsHarness&)> edit;
        std::vector<std::tuple<int32_t, int32_t, uint8_t>> bytes;  // location, byte, value
    };
    // Makes an edit that picks an output by number. The returned function holds its own copies of
    // the list name and the number, so it stays usable after this call has returned.
    const auto output = [](const char* list, int number) {
        return [list, number](OutputsHarness& h) {
            PickOutputNumber(h.Find<QComboBox>(list), number);
        };
    };
    // A flag's bit number splits into a byte and a bit within it: bit 40 is byte 5, value 0x01,
    // and bit 16 is byte 2, value 0x01. Each edit has to give a value the factory image does not
    // already hold there, or the byte would be missing from the changes found.
    const KindCase cases[] = {
        {"keypad output 8 flag: bit 40 of 380",
         "lstOutputProperties",
         0,
         [](OutputsHarness& h) { h.Find<QCheckBox>("chkOutput8DisarmClear")->setChecked(true); },
         {{380, 5, 0x01}}},
        {"zone expander 6 output 2 flag: bit 16",
         "lstOutputProperties",
         7,
         [](OutputsHarness& h) { h.Find<QCheckBox>("chkOutput2DisarmClear")->setChecked(true); },
         {{380, 2, 0x01}}},
        {"zone expander 3 pulse",
         "lstOutputProperties",
         4,
         [](OutputsHarness& h) {
             // Minutes and seconds are stored as two separate bytes, 12 in byte 2 and 34 in byte
             // 3, and not as one count of seconds.
             h.Find<QSpinBox>("spnOutput2PulseTimeMin")->setValue(12);
             h.Find<QSpinBox>("spnOutput2PulseTimeSec")->setValue(34);
         },
         {{431, 2, 12}, {431, 3, 34}}},
        {"last global event, keypad 1",
         "lstGlobalOutputs",
         29,
         [&output](OutputsHarness& h) {
             // `output` only builds the edit, so it has to be called on the harness here. The
             // chosen output goes to byte 2 and the index of the action to the byte after it.
             output("cbxGlobalOutputEvent", 34)(h);
             h.Find<QComboBox>("cbxGlobalOutputAction")->setCurrentIndex(1);
         },
         {{427, 2, 34}, {427, 3, 1}}},
        {"global event without action",
         "lstGlobalOutputs",
         23,
         output("cbxGlobalOutputEvent", 17),
         {{426, 5, 17}}},
        {"partition event with actions",
         "lstPartitionOutputs",
         2,
         [&output](OutputsHarness& h) {
             // Item 0 of this tree is location 390, so item 2 is 392. With actions a partition
             // takes two bytes, output then action, which puts partition 8 at byte 14. The events
             // without actions take one byte each, so partition 2 of item 24 is byte 1 of 414.
             output("cbxPart8Output", 41)(h);
             h.Find<QComboBox>("cbxPart8Action")->setCurrentIndex(3);
         },
         {{392, 14, 41}, {392, 15, 3}}},
        {"partition event without actions",
         "lstPartitionOutputs",
         24,
         output("cbxPart2Output", 6),
         {{414, 1, 6}}},
        {"zone 16", "lstZoneOutputs", 15, output("cbxZoneOutput", 40), {{416, 14, 40}}},
        {"zone expander 6 output 2 ON time",
         "lstOutputScheduling",
         7,
         [](OutputsHarness& h) {
             // The box is ticked before the time is set, since an hour of 24 means the time is not
             // set. The hour and the minute then take a byte each, 6 and 30.
             h.Find<QCheckBox>("chkEnableOutput2ON")->setChecked(true);
             h.Find<QTimeEdit>("spnOutput2ONTime")->setTime(QTime(6, 30));
         },
         {{444, 2, 6}, {444, 3, 30}}},
        {"zone expander 6 output 2 ON and OFF days share 474",
         "lstOutputScheduling",
         7,
         [](OutputsHarness& h) {
             // Days are a bit mask starting with Monday at 0x01: Saturday is 0x20, and Monday with
             // Sunday is 0x01 | 0x40 = 0x41. ON goes to byte 0 and OFF to byte 1.
             h.Find<QLineEdit>("txtOutput2ONDays")->setText(QStringLiteral("Sat"));
             h.Find<QLineEdit>("txtOutput2OFFDays")->setText(QStringLiteral("Mon,Sun"));
         },
         {{474, 0, 0x20}, {474, 1, 0x41}}},
    };
    for (const OutputVariant& v : {kV90260, kV90240}) {
        for (const KindCase& c : cases) {
            SCOPED_TRACE(OutputVariantName(v) + ": " + c.name);
            // A new page for each case, so that the edit of one case cannot show up among the
            // changed bytes of the next.
            OutputsHarness h = OutputVariantHarness(v);
            h.page->LoadFromImage();
            h.Select(c.tree, c.item);
            // Taken after the selection, so that only the edit and its store are measured.
            const auto before = h.Image();
            c.edit(h);
            h.page->StoreToImage();
            std::map<int32_t, uint8_t> expected;
            for (const auto& [location, index, value] : c.bytes) {
                // The comparison is between whole maps: a missing byte, a wrong value and an extra
                // byte written elsewhere each fail the case.
                expected[h.Address(location, index)] = value;
            }
            EXPECT_EQ(ChangedBytes(before, h.Image()), expected);
            EXPECT_TRUE(h.sink.failed.empty());
            // Loading what was just stored and storing it again must reach the same image, so the
            // edited value has to survive the way back through the controls.
            const auto stored = h.Image();
            h.page->LoadFromImage();
            h.page->StoreToImage();
            EXPECT_EQ(h.Image(), stored);
        }
    }
}

// The output list of each version; under the V40 gate of each version's firmware text every item
// that is left stores the number its text begins with.
TEST(OutputVariants, EachVersionsListStoresTheNumberItsItemBeginsWith) {
    struct ListCase {
        const OutputsDesign& design;
        const char* firmware;
        // In list order, since the comparison below checks the positions as well as the numbers.
        std::vector<int> numbers;
    };
    std::vector<int> upTo41(42);
    std::iota(upTo41.begin(), upTo41.end(), 0);
    // Takes 0 to 17, which are 18 numbers, then 34 to 41, which are 8, so the list has 26 entries
    // where the full one has 42.
    std::vector<int> without18To33(upTo41.begin(), upTo41.begin() + 18);
    without18To33.insert(without18To33.end(), upTo41.begin() + 34, upTo41.end());
    const ListCase cases[] = {
        {plugin::pages::outputs::V90260OutputsDesign(), "2.60", upTo41},
        {plugin::pages::outputs::V90260OutputsDesign(), "2.50", upTo41},
        {plugin::pages::outputs::V90240OutputsDesign(), "2.40", without18To33},
        {plugin::pages::outputs::V90230OutputsDesign(), "2.30", without18To33},
        {plugin::pages::outputs::V90210OutputsDesign(), "2.10", without18To33},
        {plugin::pages::outputs::V90200OutputsDesign(), "2.00", without18To33},
        {plugin::pages::outputs::V90108OutputsDesign(), "1.08", without18To33},
        {plugin::pages::outputs::V90108OutputsDesign(), "1.06", without18To33},
    };
    for (const ListCase& c : cases) {
        // Only the gate flag changes between the two rounds; the panel name passed to the harness
        // stays "V90".
        for (const bool v40 : {false, true}) {
            SCOPED_TRACE(std::string(c.firmware) + (v40 ? " V40" : " V90"));
            OutputsHarness h("V90", c.firmware, v40, c.design);
            auto* global = h.Find<QComboBox>("cbxGlobalOutputEvent");
            std::vector<int> shown;
            for (int i = 0; i < global->count(); ++i) {
                shown.push_back(OutputItemNumber(global->itemText(i)));
            }
            // The gate removes items, so the exact list is checked only without it. With it, the
            // loop below requires that each remaining number is one the ungated list has.
            if (!v40) {
                EXPECT_EQ(shown, c.numbers);
                EXPECT_EQ(global->itemText(global->count() - 1), "41 - Keypad 8 Output");
            }
            h.Select("lstGlobalOutputs", 0);
            for (int i = 0; i < global->count(); ++i) {
                // Fatal on purpose of the check that follows: a number outside the version's list
                // ends the test before it is stored.
                ASSERT_NE(std::find(c.numbers.begin(), c.numbers.end(), shown[size_t(i)]),
                          c.numbers.end());
                global->setCurrentIndex(i);
                h.page->StoreToImage();
                // Item 0 of the global events keeps its output in byte 0 of location 423. The byte
                // must be the number and not the index: on 2.40, index 18 has to store 34.
                EXPECT_EQ(int(h.Image()[size_t(h.Address(423, 0))]), shown[size_t(i)]);
                // Clearing the selection first means that index i can only come back from the
                // image; without this step a load that did nothing would pass.
                global->setCurrentIndex(-1);
                h.page->LoadFromImage();
                EXPECT_EQ(global->currentIndex(), i);
            }
        }
    }
}

// One table over the versions: the code in the image, the item each output list shows, the code
// a store writes back. A code the list does not offer shows no item and is kept as it was.
TEST(OutputVariants, AStoredCodeShowsItsItemOrNoneAndIsStoredBack) {
    struct CodeCase {
        const OutputVariant& variant;
        uint8_t code;
        const char* shown;  // nullptr: no item
    };
    const CodeCase cases[] = {
        {kV90260, 41, "41 - Keypad 8 Output"},
        {kV90260, 18, "18 - Output Expander 1, Output 1"},
        {kV90260, 42, nullptr},
        {kV90260, 255, nullptr},
        {kV40260, 8, nullptr},  // the V40 gate drops zone expander 2
        {kV40260, 42, nullptr},
        {kV90240, 17, "17 - Zone Expander 6, Output 2"},
        {kV90240, 18, nullptr},
        {kV90240, 33, nullptr},
        {kV90240, 34, "34 - Keypad 1 Output"},
        {kV90240, 50, nullptr},
        {kV90230, 20, nullptr},
        {kV40230, 6, "06 - Zone Expander 1, Output 1"},  // the 2.30 gate keeps zone expander 1
        {kV40230, 8, nullptr},
        {kV90200, 41, "41 - Keypad 8 Output"},
        {kV90106, 18, nullptr},
        {kV90106, 255, nullptr},
    };
    // A list that stores an output code, and the byte it stores it in. The places cover the three
    // trees with output lists, and for partitions both an event with actions (390) and one without
    // (412).
    struct Place {
        const char* tree;
        int item;
        const char* list;
        int32_t location;
        int32_t byte;
    };
    const Place places[] = {{"lstGlobalOutputs", 0, "cbxGlobalOutputEvent", 423, 0},
                            {"lstPartitionOutputs", 0, "cbxPart1Output", 390, 0},
                            {"lstPartitionOutputs", 22, "cbxPart3Output", 412, 2},
                            {"lstZoneOutputs", 1, "cbxZoneOutput", 415, 2}};
    for (const CodeCase& c : cases) {
        // One page a case: each place is an item of its own, loaded when it is selected, and the
        // items selected before it are stored back with it.
        OutputsHarness h = OutputVariantHarness(c.variant);
        for (const Place& p : places) {
            SCOPED_TRACE(OutputVariantName(c.variant) + " code " + std::to_string(c.code) + " in " +
                         p.list);
            const size_t at = size_t(h.Address(p.location, p.byte));
            // The code is put in the image before the item is selected, because the selection is
            // what loads it into the controls.
            h.image[at] = c.code;
            h.Select(p.tree, p.item);
            auto* list = h.Find<QComboBox>(p.list);
            if (c.shown != nullptr) {
                EXPECT_EQ(list->currentText(), c.shown);
            } else {
                // No selection is the only sign of a code the list lacks. The store below must
                // then leave the byte alone: 255 stays 255 and is not replaced by something
                // derived from index -1.
                EXPECT_EQ(list->currentIndex(), -1);
            }
            const auto before = h.Image();
            h.page->StoreToImage();
            EXPECT_EQ(h.Image(), before);
        }
    }
}

// Schedule times and days as stored: hour 24 is a row not set, kept as it is; a set time shows
// and stores back; the day bytes 0 (ON) and 1 (OFF) of one location stay apart.
TEST(OutputVariants, ScheduleTimesAndDaysLoadAndStoreBack) {
    for (const OutputVariant& v : {kV90260, kV90240}) {
        SCOPED_TRACE(OutputVariantName(v));
        OutputsHarness h = OutputVariantHarness(v);
        // The bytes are set before the item is selected, which loads them. Each output takes two
        // bytes, hour then minute, so output 1 is at bytes 0 and 1 and output 2 at bytes 2 and 3.
        // ON times of item 1 are in 438, OFF times in 448.
        h.image[size_t(h.Address(438, 0))] = 24;  // onboard output 1 ON: not set
        h.image[size_t(h.Address(438, 1))] = 0;
        h.image[size_t(h.Address(448, 2))] = 7;  // onboard output 2 OFF: 07:30
        h.image[size_t(h.Address(448, 3))] = 30;
        h.image[size_t(h.Address(459, 0))] = 0x01;  // output 2 ON Monday, OFF Sunday
        h.image[size_t(h.Address(459, 1))] = 0x40;
        h.Select("lstOutputScheduling", 1);
        EXPECT_FALSE(h.Find<QCheckBox>("chkEnableOutput1ON")->isChecked());
        EXPECT_TRUE(h.Find<QCheckBox>("chkEnableOutput2OFF")->isChecked());
        EXPECT_EQ(h.Find<QTimeEdit>("spnOutput2OFFTime")->time(), QTime(7, 30));
        EXPECT_EQ(h.Find<QLineEdit>("txtOutput2ONDays")->text(), "Mon");
        EXPECT_EQ(h.Find<QLineEdit>("txtOutput2OFFDays")->text(), "Sun");
        // The first store must change nothing, which includes the hour 24 behind the unticked box:
        // it may not turn into the time the disabled row happens to show.
        const auto loaded = h.Image();
        h.page->StoreToImage();
        EXPECT_EQ(h.Image(), loaded);
        // Replaces Monday with Tuesday, so byte 0 goes from 0x01 to 0x02, while the OFF byte next
        // to it keeps its 0x40.
        h.Find<QLineEdit>("txtOutput2ONDays")->setText(QStringLiteral("Tue"));
        h.page->StoreToImage();
        EXPECT_EQ(ChangedBytes(loaded, h.Image()),
                  (std::map<int32_t, uint8_t>{{h.Address(459, 0), 0x02}}));
    }
}

// A global event whose location the layout lacks: the load leaves both lists as they were and the
// store writes nothing.
TEST(OutputVariants, AGlobalEventTheLayoutLacksKeepsItsListsOnLoad) {
    OutputsHarness h = OutputVariantHarness(kV90260, {427});
    // Starts on an event whose location exists, so the lists can be given known selections before
    // moving to the one that is left out.
    h.Select("lstGlobalOutputs", 0);
    auto* output = h.Find<QComboBox>("cbxGlobalOutputEvent");
    auto* action = h.Find<QComboBox>("cbxGlobalOutputAction");
    // Selections other than the first item and other than none, so a load that reset or cleared
    // the lists would be noticed.
    output->setCurrentIndex(9);
    action->setCurrentIndex(2);
    h.Select("lstGlobalOutputs", 28);
    // The missing location is reported exactly once, although the event has both an output and an
    // action list.
    EXPECT_EQ(h.sink.failed, (std::vector<int32_t>{427}));
    EXPECT_EQ(output->currentIndex(), 9);
    EXPECT_EQ(action->currentIndex(), 2);
    const auto before = h.Image();
    h.page->StoreToImage();
    EXPECT_EQ(h.Image(), before);
}

// The global event lists: 30 events on 2.60 and 2.40, 24 up to "Dual Reporting" on 2.30 to 2.00,
// 19 without the wireless events of 425 on 1.0x. Each event's lists land at its own bytes.
TEST(OutputVariants, EachVersionsGlobalEventsLandAtTheirBytes) {
    // One event of one version: how many events the tree has, where this one stands in it, and the
    // bytes its two lists use.
    struct EventCase {
        const OutputVariant& variant;
        int count;
        int item;
        // The name ties the item index to the event, since indices shift between versions: "Dual
        // Reporting" is item 23 on 2.30 but item 18 on 1.06, which lacks five events before it.
        // Its bytes stay the same, 426 byte 5.
        const char* name;
        int32_t location;
        int32_t outputByte;
        int32_t actionByte;  // -1: none
    };
    const EventCase cases[] = {
        {kV90260, 30, 29, "Monitored PSU Fuse Restore", 427, 2, 3},
        {kV90240, 30, 24, "Monitored PSU AC Fail", 426, 6, 7},
        {kV90230, 24, 23, "Dual Reporting", 426, 5, -1},
        {kV90210, 24, 19, "Wireless Detector Battery Restore", 425, 8, 9},
        {kV90200, 24, 8, "485 Bus Device Tamper", 424, 2, 3},
        {kV90108, 19, 15, "Wired Expander Low Batt", 426, 0, 1},
        {kV90106, 19, 18, "Dual Reporting", 426, 5, -1},
        {kV90105, 19, 14, "Phone Line Restore", 424, 14, 15},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(OutputVariantName(c.variant) + ": " + c.name);
        OutputsHarness h = OutputVariantHarness(c.variant);
        // Fatal, because topLevelItem returns null for an index past the end and the next line
        // would dereference it.
        ASSERT_EQ(h.Tree("lstGlobalOutputs")->topLevelItemCount(), c.count);
        EXPECT_EQ(h.Tree("lstGlobalOutputs")->topLevelItem(c.item)->text(0), c.name);
        h.Select("lstGlobalOutputs", c.item);
        const auto before = h.Image();
        // 35 is in the full list and in the one without 18 to 33, so the same edit works for each
        // version in the table.
        PickOutputNumber(h.Find<QComboBox>("cbxGlobalOutputEvent"), 35);
        // Set even for an event with no action byte. The expected map then holds the output byte
        // alone, so the action must not reach the image.
        h.Find<QComboBox>("cbxGlobalOutputAction")->setCurrentIndex(3);
        h.page->StoreToImage();
        std::map<int32_t, uint8_t> expected{{h.Address(c.location, c.outputByte), 35}};
        if (c.actionByte >= 0) {
            expected[h.Address(c.location, c.actionByte)] = 3;
        }
        EXPECT_EQ(ChangedBytes(before, h.Image()), expected);
    }
}

TEST(OutputVariants, TreesAndCaptionsFollowTheVersion) {
    OutputsHarness h260 = OutputVariantHarness(kV90260);
    EXPECT_EQ(h260.Tree("lstOutputProperties")->topLevelItemCount(), 10);
    EXPECT_EQ(h260.Tree("lstGlobalOutputs")->topLevelItemCount(), 30);
    EXPECT_EQ(h260.Find<QCheckBox>("sCheckBox1"), nullptr);
    // Item 9 is the last of the ten on 2.60; the 2.40 tree below ends at item 7.
    h260.Select("lstOutputScheduling", 9);
    EXPECT_EQ(h260.Caption("grpOutputONDays"), "483-490: Output ON Days");

    OutputsHarness h240 = OutputVariantHarness(kV90240);
    EXPECT_EQ(h240.Tree("lstOutputProperties")->topLevelItemCount(), 8);
    EXPECT_EQ(h240.Tree("lstOutputScheduling")->topLevelItemCount(), 8);
    // Item 4 is zone expander 3, which has two outputs: the controls of output 2 are usable and
    // those of output 3 are disabled. Only the location number at the start of the two captions is
    // checked.
    h240.Select("lstOutputProperties", 4);
    EXPECT_TRUE(h240.Caption("grpOutputDisarmClear").startsWith(QLatin1String("383: ")));
    EXPECT_TRUE(h240.Caption("grpOutputPulseTime").startsWith(QLatin1String("431: ")));
    EXPECT_TRUE(h240.Find<QSpinBox>("spnOutput2PulseTimeSec")->isEnabled());
    EXPECT_FALSE(h240.Find<QSpinBox>("spnOutput3PulseTimeMin")->isEnabled());
    EXPECT_FALSE(h240.Find<QCheckBox>("chkOutput3DisarmClear")->isEnabled());
    h240.Select("lstOutputScheduling", 3);
    // The scheduling captions follow the selected item: item 3 is 440 here, and item 1 is 438 in
    // the table below.
    EXPECT_EQ(h240.Caption("grpOutputONTime"), "440: Output ON Time");
    EXPECT_EQ(h240.Caption("grpOutputONDays"), "465-466: Output ON Time");
    EXPECT_EQ(h240.Caption("grpOutputOFFDays"), "465-466: Output OFF Time");

    // 2.30 runs the 2.40 scheduling handler, 2.10 the 2.80 one, 2.00 and older their fixed words.
    struct CaptionCase {
        const OutputVariant& variant;
        const char* partition;
        const char* offDays;
    };
    // The texts are compared exactly, so wording and trailing spaces count. They differ by version
    // even where the location numbers are the same.
    const CaptionCase captions[] = {
        {kV90230, "392: Partition 3", "458-462: Output OFF Time"},
        {kV90210, "392: Partition 3", "458-462: Output OFF Days"},
        {kV90200, "392: Partion 3", "458-462: Output OFF Days "},
        {kV90106, "392: Partion 3", "458-462: Output OFF Days "},
    };
    for (const CaptionCase& c : captions) {
        SCOPED_TRACE(OutputVariantName(c.variant));
        OutputsHarness h = OutputVariantHarness(c.variant);
        // Captions are read after a selection because they carry the selected item's locations:
        // item 2 of the partition tree gives 392, item 1 of the scheduling tree 438 and 458-462.
        h.Select("lstPartitionOutputs", 2);
        EXPECT_EQ(h.Caption("grpPart3Output"), c.partition);
        h.Select("lstOutputScheduling", 1);
        EXPECT_EQ(h.Caption("grpOutputOFFDays"), c.offDays);
        EXPECT_EQ(h.Caption("grpOutputONTime"), "438: Output ON Time");
    }
}

}  // namespace
}  // namespace corvane::testing
