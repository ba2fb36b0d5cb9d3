// The partitions page over the shipped V90 and V40 layouts: store and load leave the factory
// image as it is, each control lands at exactly its bytes, the account codes and their length,
// and the mended failures (short codes, impossible times, a missing location); the reduced page
// of 2.00 and 1.0x with its no-movement settings at 171 to 176.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>

#include "common/gui/messageboxflags.h"
#include "database/generator/layoutrules.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/v90/formpartitionsv90.h"
#include "plugin/pages/v90/partitionsteps.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/v90pageharness.h"

namespace corvane::testing {
namespace {

using plugin::pages::TfrmPartitionsV90;
using Changes = std::map<std::pair<int32_t, int32_t>, uint8_t>;

const std::vector<const char*> kTrees = {"lstPartitionOptions", "lstPartitionNoMove",
                                         "lstPartitionAutoArm", "lstPartitionEntryExit"};

struct Panel {
    const char* panel;
    const char* firmware;
    // The build's page: the 2.80 one, or the 2.40 one without the option-change hook.
    const plugin::pages::PartitionsRecipe& (*recipe)() = plugin::pages::PartitionsV90Recipe;
};

void PrintTo(const Panel& panel, std::ostream* out) {
    *out << panel.panel << " " << panel.firmware;
}

const Panel kV90Build240{"V90", "2.40", plugin::pages::PartitionsV90240Recipe};
// The reduced page of the 2.00, 1.08, 1.06 and 1.05 builds, also reached by the V40 2.00 and 1.08
// forwarders.
const Panel kV90Build200{"V90", "2.00", plugin::pages::PartitionsV90200Recipe};
const Panel kV90Build106{"V90", "1.06", plugin::pages::PartitionsV90200Recipe};
const std::vector<Panel> kReducedBuilds = {
    kV90Build200,
    {"V90", "1.08", plugin::pages::PartitionsV90200Recipe},
    kV90Build106,
    {"V90", "1.05", plugin::pages::PartitionsV90200Recipe},
    {"V40", "2.00", plugin::pages::PartitionsV90200Recipe},
    {"V40", "1.08", plugin::pages::PartitionsV90200Recipe},
};

bool Reduced(const Panel& panel) {
    return panel.recipe().generation == plugin::pages::PartitionsGeneration::V200;
}

V90PageHarness MakePartitions(const Panel& panel, const std::set<int32_t>& withoutRows = {}) {
    return V90PageHarness(
        panel.panel, panel.firmware,
        [recipe = panel.recipe](const plugin::PageArguments& a) {
            return new TfrmPartitionsV90(a, recipe());
        },
        withoutRows);
}

TfrmPartitionsV90& Page(V90PageHarness& h) {
    return static_cast<TfrmPartitionsV90&>(*h.page);
}

class PartitionsRoundTrip : public ::testing::TestWithParam<Panel> {};

TEST_P(PartitionsRoundTrip, StoringEveryPartitionOfTheFactoryImageChangesNoByte) {
    testkit::MessageBoxRecorder boxes;
    V90PageHarness h = MakePartitions(GetParam());
    h.page->LoadFromImage();
    h.VisitEveryItem(kTrees);
    h.page->StoreToImage();
    EXPECT_EQ(h.Changes(), Changes{});
    EXPECT_TRUE(boxes.Boxes().empty());
    for (const auto& [location, result] : h.results.calls) {
        EXPECT_GE(result, 0) << "location " << location;
    }
}

// A programmed image, with six-digit codes, days whose spare bit 7 is set and times set and
// unset, comes back unchanged too; on the reduced page also delays on and off and its times.
TEST_P(PartitionsRoundTrip, StoringAProgrammedImageChangesNoByte) {
    testkit::MessageBoxRecorder boxes;
    V90PageHarness h = MakePartitions(GetParam());
    h.SetByte(24, 0, 6);
    h.SetByte(61, 0, 0x12);
    h.SetByte(61, 1, 0xAB);
    h.SetByte(61, 2, 0x0F);
    h.SetByte(183, 1, 0x85);
    h.SetByte(180, 4, 23);
    h.SetByte(180, 5, 59);
    h.SetByte(231, 14, 59);
    if (Reduced(GetParam())) {
        // Position 0 of the arm options has no box here and is written 0.
        h.SetByte(212, 0, 0x25);
        h.SetByte(171, 3, 5);
        h.SetByte(174, 7, 23);
        h.SetByte(172, 6, 24);
        h.SetByte(172, 7, 0);
        h.SetByte(176, 14, 12);
        h.SetByte(176, 15, 30);
    } else {
        h.SetByte(212, 0, 0xA5);
        h.SetByte(173, 0, 0xFF);
        h.SetByte(166, 6, 24);
        h.SetByte(166, 7, 0);
    }
    h.page->LoadFromImage();
    EXPECT_EQ(h.Find<QLineEdit>("txtPrimaryAccCode1")->text(), QStringLiteral("12AB0F"));
    h.VisitEveryItem(kTrees);
    h.page->StoreToImage();
    EXPECT_EQ(h.Changes(), Changes{});
}

std::string PanelName(const ::testing::TestParamInfo<Panel>& info) {
    std::string name = std::string(info.param.panel) + "_" + info.param.firmware;
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Panels, PartitionsRoundTrip,
                         ::testing::Values(Panel{"V90", "2.80"}, Panel{"V40", "2.70"},
                                           kV90Build240),
                         PanelName);
INSTANTIATE_TEST_SUITE_P(ReducedPanels, PartitionsRoundTrip, ::testing::ValuesIn(kReducedBuilds),
                         PanelName);

// The pages a control case holds for: both generations, or the one that has the control.
enum class On { Both, Current, Reduced };

// One user change on partition 3 of its tab, and the bytes it must change (and no other).
struct ControlCase {
    const char* name;
    const char* tree;
    std::function<void(V90PageHarness&)> change;
    Changes expected;
    On on = On::Both;
};
void PrintTo(const ControlCase& c, std::ostream* out) {
    *out << c.name;
}

void Tick(V90PageHarness& h, const char* box) {
    h.Find<QCheckBox>(box)->setChecked(!h.Find<QCheckBox>(box)->isChecked());
}

void SetTime(V90PageHarness& h, const char* box, const char* time, int hour, int minute) {
    h.Find<QCheckBox>(box)->setChecked(true);
    h.Find<QTimeEdit>(time)->setTime(QTime(hour, minute));
}

std::vector<ControlCase> ControlCases() {
    return {
        {"InstantArmIsBit0OfTheSecondByte",
         "lstPartitionOptions",
         [](auto& h) { Tick(h, "chkEnableInstantArm"); },
         {{{213, 1}, 0x01}}},
        {"OpenCloseReportingIsBit7OfTheFirstByte",
         "lstPartitionOptions",
         [](auto& h) { Tick(h, "chkEnableOpenCloseReporting"); },
         {{{213, 0}, 0x80}},
         On::Current},
        {"RestoralsAtSirenTimeoutIsBit7",
         "lstPartitionOptions",
         [](auto& h) { Tick(h, "chkEnableRestoralsSentAtSirenTimeout"); },
         {{{223, 0}, 0x80}},
         On::Current},
        {"AutoReenableIsBit0",
         "lstPartitionOptions",
         [](auto& h) { Tick(h, "chkEnableAutoReenableOfShutdownZones"); },
         {{{223, 0}, 0x01}}},
        {"NoMovementArmMondayIsBit0",
         "lstPartitionNoMove",
         [](auto& h) { Tick(h, "chkNoMovementArmMonday"); },
         {{{173, 0}, 0x01}},
         On::Current},
        {"NoMovementAlarmSundayIsBit6OfTheSecondByte",
         "lstPartitionNoMove",
         [](auto& h) { Tick(h, "chkNoMovementDisarmSunday"); },
         {{{173, 1}, 0x40}},
         On::Current},
        {"NoMovementTimeEnabledStoresHourAndMinute",
         "lstPartitionNoMove",
         [](auto& h) {
             h.template Find<QCheckBox>("chkEnableNoMoveArmStart")->setChecked(true);
             h.template Find<QTimeEdit>("spnNoMoveArmStart")->setTime(QTime(7, 45));
         },
         {{{166, 4}, 7}, {{166, 5}, 45}},
         On::Current},
        {"AutoArmTime",
         "lstPartitionAutoArm",
         [](auto& h) {
             h.template Find<QCheckBox>("chkEnableAutoArmTime")->setChecked(true);
             h.template Find<QTimeEdit>("tpkAutoArmTime")->setTime(QTime(23, 59));
         },
         {{{180, 4}, 23}, {{180, 5}, 59}}},
        {"AutoDisarmFridayIsBit4OfTheSecondByte",
         "lstPartitionAutoArm",
         [](auto& h) { Tick(h, "chkAutoDisarmDayFriday"); },
         {{{183, 1}, 0x10}}},
        {"AutoArmDelay",
         "lstPartitionAutoArm",
         [](auto& h) {
             h.template Find<QSpinBox>("spnAutoArmDelayMin")->setValue(2);
             h.template Find<QSpinBox>("spnAutoArmDelaySec")->setValue(30);
         },
         {{{190, 4}, 2}, {{190, 5}, 30}}},
        {"SecondaryEntryDelay",
         "lstPartitionEntryExit",
         [](auto& h) {
             h.template Find<QSpinBox>("spnSecondaryEntryDelayMin")->setValue(1);
             h.template Find<QSpinBox>("spnSecondaryEntryDelaySec")->setValue(5);
         },
         {{{232, 4}, 1}, {{232, 5}, 5}}},
        {"PrimaryAccountCodeIsTwoDigitsAByte",
         "lstPartitionOptions",
         [](auto& h) {
             h.template Find<QLineEdit>("txtPrimaryAccCode3")->setText(QStringLiteral("4B21"));
         },
         {{{63, 0}, 0x4B}, {{63, 1}, 0x21}}},
        // The last arm option sits in the first byte; the extended options' byte is left alone,
        // also where the extended options have fewer boxes than the byte has bits.
        {"EngineersResetIsBit5AndLeavesTheExtendedByte",
         "lstPartitionOptions",
         [](auto& h) { Tick(h, "chkEnableEngineersReset"); },
         {{{213, 0}, 0x20}}},
        {"SilentKeypadPanicIsBit4",
         "lstPartitionOptions",
         [](auto& h) { Tick(h, "chkEnableSilentKeypadPanic"); },
         {{{223, 0}, 0x10}}},
        // The 2.00 no-movement settings: a delay is one byte a partition, a time two.
        {"NoMovementArmDelayIsByteP",
         "lstPartitionNoMove",
         [](auto& h) {
             h.template Find<QCheckBox>("chkEnableNoMoveArmDelay")->setChecked(true);
             h.template Find<QSpinBox>("spnNoMoveArmDelay")->setValue(5);
         },
         {{{171, 2}, 5}},
         On::Reduced},
        {"NoMovementAlarmDelayIsByteP",
         "lstPartitionNoMove",
         [](auto& h) {
             h.template Find<QCheckBox>("chkEnableNoMoveAlarmDelay")->setChecked(true);
             h.template Find<QSpinBox>("spnNoMoveAlarmDelay")->setValue(23);
         },
         {{{174, 2}, 23}},
         On::Reduced},
        {"NoMovementArmStartAt172",
         "lstPartitionNoMove",
         [](auto& h) { SetTime(h, "chkEnableNoMoveArmStart", "spnNoMoveArmStart", 7, 45); },
         {{{172, 4}, 7}, {{172, 5}, 45}},
         On::Reduced},
        {"NoMovementArmEndAt173",
         "lstPartitionNoMove",
         [](auto& h) { SetTime(h, "chkNoMoveArmEndEnable", "spnNoMoveArmEnd", 0, 5); },
         {{{173, 4}, 0}, {{173, 5}, 5}},
         On::Reduced},
        {"NoMovementAlarmStartAt175",
         "lstPartitionNoMove",
         [](auto& h) { SetTime(h, "chkNoMoveAlarmStartEnable", "spnNoMoveAlarmStart", 23, 59); },
         {{{175, 4}, 23}, {{175, 5}, 59}},
         On::Reduced},
        {"NoMovementAlarmEndAt176",
         "lstPartitionNoMove",
         [](auto& h) { SetTime(h, "chkNoMoveAlarmEndEnable", "spnNoMoveAlarmEnd", 12, 10); },
         {{{176, 4}, 12}, {{176, 5}, 10}},
         On::Reduced},
    };
}

class PartitionsControls : public ::testing::TestWithParam<ControlCase> {};

void ExpectLandsAtItsBytes(const Panel& build, const ControlCase& control) {
    testkit::MessageBoxRecorder boxes;
    V90PageHarness h = MakePartitions(build);
    // A clean field: the options, days, times and delays of partition 3 all clear.
    const bool reduced = Reduced(build);
    const std::vector<int32_t> flags =
        reduced ? std::vector<int32_t>{213, 223, 183} : std::vector<int32_t>{213, 223, 173, 183};
    for (int32_t location : flags) {
        h.SetByte(location, 0, 0);
        if (location != 223) {
            h.SetByte(location, 1, 0);
        }
    }
    const std::vector<int32_t> times =
        reduced ? std::vector<int32_t>{172, 173, 175, 176, 180, 189}
                : std::vector<int32_t>{165, 166, 167, 168, 169, 170, 180, 189};
    for (int32_t location : times) {
        h.SetByte(location, 4, 24);
        h.SetByte(location, 5, 0);
    }
    if (reduced) {
        h.SetByte(171, 2, 0);
        h.SetByte(174, 2, 0);
    }
    for (int32_t location : {190, 230, 231, 232}) {
        h.SetByte(location, 4, 0);
        h.SetByte(location, 5, 0);
    }
    h.SetByte(24, 0, 4);
    h.SetByte(63, 0, 0);
    h.SetByte(63, 1, 0);
    h.page->LoadFromImage();
    h.Select(control.tree, 2);
    control.change(h);
    h.page->StoreToImage();
    EXPECT_EQ(h.Changes(), control.expected);
}

TEST_P(PartitionsControls, LandAtTheirBytes) {
    for (const Panel& build : {Panel{"V90", "2.80"}, kV90Build240, kV90Build200, kV90Build106}) {
        if (GetParam().on != (Reduced(build) ? On::Current : On::Reduced)) {
            SCOPED_TRACE(build.firmware);
            ExpectLandsAtItsBytes(build, GetParam());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, PartitionsControls, ::testing::ValuesIn(ControlCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PartitionsPage, AnUnsetTimeIsStoredAsHour24WhateverThePickerShows) {
    V90PageHarness h = MakePartitions({"V90", "2.80"});
    h.SetByte(168, 0, 6);
    h.SetByte(168, 1, 30);
    h.page->LoadFromImage();
    h.Select("lstPartitionNoMove", 0);
    EXPECT_TRUE(h.Find<QTimeEdit>("spnNoMoveMedAlarmDelay")->isEnabled());
    h.Find<QCheckBox>("chkEnableNoMoveAlarmDelay")->setChecked(false);
    h.page->StoreToImage();
    EXPECT_EQ(h.Byte(168, 0), 24);
    EXPECT_EQ(h.Byte(168, 1), 0);
}

// An impossible stored time shows as not set and the load runs to its end: the flag that keeps
// loads from selecting the tab for a partial transfer is down again.
TEST(PartitionsPage, AnImpossibleStoredTimeShowsAsNotSetAndTheLoadEnds) {
    V90PageHarness h = MakePartitions({"V90", "2.80"});
    h.SetByte(180, 0, 25);
    h.SetByte(180, 1, 10);
    h.SetByte(230, 0, 3);
    h.Select("lstPartitionAutoArm", 0);
    h.Select("lstPartitionEntryExit", 0);
    EXPECT_FALSE(h.Find<QCheckBox>("chkEnableAutoArmTime")->isChecked());
    EXPECT_FALSE(h.Find<QTimeEdit>("tpkAutoArmTime")->isEnabled());
    EXPECT_EQ(h.Find<QTimeEdit>("tpkAutoArmTime")->time(), QTime(0, 0));
    EXPECT_EQ(h.Find<QSpinBox>("spnExitDelayMin")->value(), 3);
    EXPECT_FALSE(Page(h).Loading());
}

// The 2.40 page: a time byte no clock shows (an hour above 24, a minute above 59) loads as not
// set, and the load goes on to the day boxes and delays after it.
TEST(PartitionsPage240, AnImpossibleTimeLoadsAsNotSetAndTheLoadGoesOn) {
    struct TimeCase {
        int32_t location;
        uint8_t hour;
        uint8_t minute;
        const char* tree;
        const char* box;
        const char* time;
    };
    const TimeCase cases[] = {
        {165, 25, 0, "lstPartitionNoMove", "chkEnableNoMoveArmDelay", "spnNoMovementAutoArmDelay"},
        {170, 255, 255, "lstPartitionNoMove", "chkNoMoveAlarmEndEnable", "spnNoMoveAlarmEnd"},
        {166, 12, 60, "lstPartitionNoMove", "chkEnableNoMoveArmStart", "spnNoMoveArmStart"},
        {180, 25, 10, "lstPartitionAutoArm", "chkEnableAutoArmTime", "tpkAutoArmTime"},
        {189, 23, 99, "lstPartitionAutoArm", "chkEnableAutoDisarmTime", "tpkAutoDisarmTime"},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.location);
        testkit::MessageBoxRecorder boxes;
        V90PageHarness h = MakePartitions(kV90Build240);
        h.SetByte(c.location, 2, c.hour);
        h.SetByte(c.location, 3, c.minute);
        h.SetByte(172, 0, 0x40);  // no-movement arm on Sunday, partition 2
        h.SetByte(182, 0, 0x01);  // auto-arm on Monday, partition 2
        h.page->LoadFromImage();
        h.Select(c.tree, 1);
        EXPECT_FALSE(h.Find<QCheckBox>(c.box)->isChecked());
        EXPECT_FALSE(h.Find<QTimeEdit>(c.time)->isEnabled());
        EXPECT_EQ(h.Find<QTimeEdit>(c.time)->time(), QTime(0, 0));
        const bool noMove = c.location < 180;
        EXPECT_TRUE(h.Find<QCheckBox>(noMove ? "chkNoMovementArmSunday" : "chkAutoArmDayMonday")
                        ->isChecked());
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_TRUE(h.results.calls.end() ==
                    std::find_if(h.results.calls.begin(), h.results.calls.end(),
                                 [](const auto& call) { return call.second < 0; }));
    }
}

TEST(PartitionsPage240, TheInstantArmOptionsNeverSelectTheTab) {
    V90PageHarness h = MakePartitions(kV90Build240);
    h.Select("lstPartitionOptions", 0);
    auto* update = h.Find<QCheckBox>("chkUpdatePartitionOptionsTab");
    for (const char* box : {"chkEnableInstantArm", "chkEnableInstantArmWithKeySwitch"}) {
        Tick(h, box);
        EXPECT_FALSE(update->isChecked()) << box;
    }
    update->setChecked(true);
    Tick(h, "chkEnableInstantArm");
    EXPECT_TRUE(update->isChecked());
    EXPECT_EQ(h.page->objectName(), QStringLiteral("frmPartitionsV90"));
}

TEST(PartitionsPage, OnlyAUserChangeOfTheInstantArmOptionsSelectsTheTab) {
    V90PageHarness h = MakePartitions({"V90", "2.80"});
    h.SetByte(211, 1, 0x03);
    h.Select("lstPartitionOptions", 0);
    auto* update = h.Find<QCheckBox>("chkUpdatePartitionOptionsTab");
    EXPECT_FALSE(update->isChecked());
    Tick(h, "chkEnableForcedArm");
    EXPECT_FALSE(update->isChecked());
    Tick(h, "chkEnableInstantArmWithKeySwitch");
    EXPECT_TRUE(update->isChecked());
}

// Location 24 loads as 6 digits for a 6 and 4 for anything else, and is stored back as the
// length shown: a length the buttons cannot show (0, 5, 255) becomes 4.
TEST(PartitionsPage, CodeLengthFollowsLocation24) {
    const std::pair<uint8_t, int> cases[] = {{6, 6}, {4, 4}, {5, 4}, {0, 4}, {255, 4}};
    for (const auto& [stored, shown] : cases) {
        V90PageHarness h = MakePartitions({"V90", "2.80"});
        h.SetByte(24, 0, stored);
        h.page->LoadFromImage();
        EXPECT_EQ(h.Find<QRadioButton>("rdb6Digit")->isChecked(), shown == 6) << int(stored);
        EXPECT_EQ(h.Find<QLineEdit>("txtSecondaryAccCode4")->text().size(), shown);
        // Every store writes the length shown, also when the user changed nothing.
        h.page->StoreToImage();
        EXPECT_EQ(h.Byte(24, 0), shown) << int(stored);
        h.Find<QLineEdit>("txtSecondaryAccCode4")->setText(QStringLiteral("1111"));
        h.page->StoreToImage();
        EXPECT_EQ(h.Byte(24, 0), shown) << int(stored);
    }
}

// A four-digit code leaves the rest of its location; a short code is completed with zeros and
// the store goes on to the codes and areas after it.
TEST(PartitionsPage, AShortAccountCodeIsCompletedAndTheStoreGoesOn) {
    testkit::MessageBoxRecorder boxes;
    V90PageHarness h = MakePartitions({"V90", "2.80"});
    h.SetByte(24, 0, 4);
    h.SetByte(62, 2, 0x5A);
    h.page->LoadFromImage();
    h.Select("lstPartitionEntryExit", 0);
    h.Find<QLineEdit>("txtPrimaryAccCode2")->setText(QStringLiteral("12"));
    h.Find<QLineEdit>("txtSecondaryAccCode8")->setText(QStringLiteral("AB12"));
    h.Find<QSpinBox>("spnExitDelaySec")->setValue(42);
    h.page->StoreToImage();
    EXPECT_EQ(h.Byte(62, 0), 0x12);
    EXPECT_EQ(h.Byte(62, 1), 0x00);
    EXPECT_EQ(h.Byte(62, 2), 0x5A);
    EXPECT_EQ(h.Byte(78, 0), 0xAB);
    EXPECT_EQ(h.Byte(78, 1), 0x12);
    EXPECT_EQ(h.Byte(230, 1), 42);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(PartitionsPage, CodeEditsTakeHexadecimalDigitsInUpperCase) {
    V90PageHarness h = MakePartitions({"V90", "2.80"});
    auto* edit = h.Find<QLineEdit>("txtPrimaryAccCode1");
    edit->clear();
    for (const char* key : {"b", "G", "-", " ", "9"}) {
        edit->insert(QString::fromLatin1(key));
    }
    EXPECT_EQ(edit->text(), QStringLiteral("B9"));
}

TEST(PartitionsPage, SwitchingToSixDigitsAppendsZeros) {
    V90PageHarness h = MakePartitions({"V90", "2.80"});
    h.SetByte(24, 0, 4);
    h.SetByte(61, 0, 0x12);
    h.SetByte(61, 1, 0x34);
    h.page->LoadFromImage();
    h.Find<QRadioButton>("rdb6Digit")->click();
    EXPECT_EQ(h.Find<QLineEdit>("txtPrimaryAccCode1")->text(), QStringLiteral("123400"));
    h.page->StoreToImage();
    EXPECT_EQ(h.Byte(24, 0), 6);
    EXPECT_EQ(h.Byte(61, 2), 0x00);
}

// Going to four digits starts every code over, so it asks first; No changes nothing.
TEST(PartitionsPage, SwitchingToFourDigitsAsksBeforeItRewritesTheCodes) {
    for (const int32_t answer : {IDNO, IDYES}) {
        testkit::MessageBoxRecorder boxes;
        boxes.QueueAnswer(answer);
        V90PageHarness h = MakePartitions({"V90", "2.80"});
        h.SetByte(24, 0, 6);
        h.SetByte(71, 0, 0x98);
        h.page->LoadFromImage();
        h.Find<QRadioButton>("rdb4Digit")->click();
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Last().caption, QStringLiteral("Question"));
        EXPECT_EQ(boxes.Last().flags & MB_YESNO, MB_YESNO);
        const bool yes = answer == IDYES;
        EXPECT_EQ(h.Find<QRadioButton>("rdb6Digit")->isChecked(), !yes);
        EXPECT_EQ(h.Find<QLineEdit>("txtSecondaryAccCode1")->text(),
                  yes ? QStringLiteral("0000") : QStringLiteral("980000"));
        h.page->StoreToImage();
        EXPECT_EQ(h.Byte(24, 0), yes ? 4 : 6);
        EXPECT_EQ(h.Byte(71, 0), yes ? 0x00 : 0x98);
    }
}

TEST(PartitionsPage, TreesMoveWithoutWrappingAndSetTheirCaptions) {
    V90PageHarness h = MakePartitions({"V90", "2.80"});
    auto* tabs = h.Find<QTabWidget>("pgrPartitionsPage");
    tabs->setCurrentWidget(h.Find<QWidget>("tabEntryExitDelay"));
    auto* tree = h.Find<QTreeWidget>("lstPartitionEntryExit");
    EXPECT_EQ(tree->indexOfTopLevelItem(tree->currentItem()), 0);
    EXPECT_EQ(plugin::pages::Caption(h.Find<QWidget>("pnlPartitionEntryExitMain")),
              QStringLiteral("Partition 1"));
    h.Find<QAbstractButton>("btnPartitionEntryExitPrevious")->click();
    EXPECT_EQ(tree->indexOfTopLevelItem(tree->currentItem()), 0);
    h.Select("lstPartitionOptions", 7);
    h.Find<QAbstractButton>("btnPartitionOptionsNext")->click();
    auto* options = h.Find<QTreeWidget>("lstPartitionOptions");
    EXPECT_EQ(options->indexOfTopLevelItem(options->currentItem()), 7);
    h.Select("lstPartitionOptions", 2);
    EXPECT_EQ(h.Find<QGroupBox>("grpPartitionArmOptions")->title(),
              QStringLiteral("213: Partition Arm Options"));
}

// A location the layout lacks is reported and the store and load go on past it.
TEST(PartitionsPage, AMissingLocationIsReportedAndTheRestIsStored) {
    V90PageHarness h = MakePartitions({"V90", "2.80"}, {24});
    h.page->LoadFromImage();
    h.Select("lstPartitionEntryExit", 0);
    h.Find<QSpinBox>("spnExitDelayMin")->setValue(9);
    h.Find<QLineEdit>("txtPrimaryAccCode1")->setText(QStringLiteral("1234"));
    h.results.calls.clear();
    h.page->StoreToImage();
    EXPECT_NE(std::find(h.results.calls.begin(), h.results.calls.end(), std::pair{24, -1}),
              h.results.calls.end());
    EXPECT_EQ(h.Byte(230, 0), 9);
}

// Store and load run the tabs in the page's order, each location read (and written) in turn:
// the options without a read, the length byte written whole, the codes, the no-movement tab's
// locations, the auto-arm delay, times and days, and the three delays.
void ExpectTheLocationsVisitedInThePagesOrder(const Panel& panel, const char* noMoveBox,
                                              const std::vector<int32_t>& noMove) {
    V90PageHarness h = MakePartitions(panel);
    h.page->LoadFromImage();
    for (const char* tree : kTrees) {
        h.Select(tree, 2);
    }
    // Every tab changed, so that every tab is stored.
    Tick(h, "chkEnableForcedArm");
    h.Find<QLineEdit>("txtPrimaryAccCode1")->setText(QStringLiteral("1234"));
    Tick(h, noMoveBox);
    Tick(h, "chkAutoArmDayMonday");
    h.Find<QSpinBox>("spnExitDelayMin")->setValue(9);
    std::vector<int32_t> reads = {213, 223, 24};
    for (int32_t location = 61; location <= 68; ++location) {
        reads.push_back(location);
    }
    for (int32_t location = 71; location <= 78; ++location) {
        reads.push_back(location);
    }
    reads.insert(reads.end(), noMove.begin(), noMove.end());
    reads.insert(reads.end(), {190, 180, 189, 183, 230, 231, 232});
    std::vector<int32_t> writes;
    for (const int32_t location : reads) {
        // The options and the length byte are written without a read.
        if (location != 213 && location != 223 && location != 24) {
            writes.push_back(location);
        }
        writes.push_back(location);
    }
    h.results.calls.clear();
    h.page->StoreToImage();
    std::vector<int32_t> stored;
    for (const auto& [location, result] : h.results.calls) {
        stored.push_back(location);
    }
    EXPECT_EQ(stored, writes);
    h.results.calls.clear();
    h.page->LoadFromImage();
    std::vector<int32_t> loaded;
    for (const auto& [location, result] : h.results.calls) {
        loaded.push_back(location);
    }
    EXPECT_EQ(loaded, reads);
}

// 2.80: the six times and 165 once more for each of the two day groups on the tab, then the days.
TEST(PartitionsPage, StoreAndLoadVisitTheLocationsInThePagesOrder) {
    ExpectTheLocationsVisitedInThePagesOrder({"V90", "2.80"}, "chkNoMovementArmMonday",
                                             {165, 166, 167, 168, 169, 170, 165, 165, 173});
}

// 2.00: the six settings in the order their groups stand on the tab, and no days.
TEST(PartitionsPage200, StoreAndLoadVisitTheLocationsInThePagesOrder) {
    ExpectTheLocationsVisitedInThePagesOrder(kV90Build200, "chkEnableNoMoveArmDelay",
                                             {171, 173, 174, 175, 176, 172});
}

// A delay byte the spin boxes cannot show (they go to 59) is kept when another control of the tab
// changes, and replaced once its own box is edited.
TEST(PartitionsPage, ADelayTheSpinCannotShowIsKeptUntilItsBoxIsEdited) {
    V90PageHarness h = MakePartitions({"V90", "2.80"});
    h.SetByte(230, 0, 75);
    h.page->LoadFromImage();
    h.Select("lstPartitionEntryExit", 0);
    h.Find<QSpinBox>("spnExitDelaySec")->setValue(7);
    h.page->StoreToImage();
    EXPECT_EQ(h.Byte(230, 0), 75);
    EXPECT_EQ(h.Byte(230, 1), 7);
    h.Find<QSpinBox>("spnExitDelayMin")->setValue(12);
    h.page->StoreToImage();
    EXPECT_EQ(h.Byte(230, 0), 12);
}

// A name the step rows misspell would leave its control unbound without a word.
TEST(PartitionsPage, EveryControlTheStepRowsNameIsOnThePage) {
    for (const Panel& panel : {Panel{"V90", "2.80"}, kV90Build200}) {
        V90PageHarness h = MakePartitions(panel);
        for (const std::string& name :
             plugin::pages::PartitionStepControls(panel.recipe().generation)) {
            EXPECT_NE(h.Find<QWidget>(name.c_str()), nullptr) << name;
        }
    }
}

// Every location the reduced page uses is catalogued for each build that runs it, with a size the
// page accepts; the no-movement section's span covers the settings at 171 to 176.
TEST(PartitionsPage200, EveryLocationItUsesIsCataloguedForItsBuilds) {
    const database::LayoutRules rules = database::LoadLayoutRules(ReferenceFolder());
    for (const Panel& panel : kReducedBuilds) {
        SCOPED_TRACE(::testing::PrintToString(panel));
        V90PageHarness h = MakePartitions(panel);
        for (const plugin::pagekit::LocationUse& use : h.page->Locations()) {
            bool listed = false;
            for (const database::CatalogueEntry& entry : rules.catalogue) {
                if (entry.selection.Selects(panel.panel, panel.firmware) &&
                    std::find(entry.numbers.begin(), entry.numbers.end(), use.location) !=
                        entry.numbers.end()) {
                    listed = true;
                    EXPECT_GE(entry.least, use.needBytes) << "location " << use.location;
                    EXPECT_LE(entry.most, use.mostBytes) << "location " << use.location;
                }
            }
            EXPECT_TRUE(listed) << "location " << use.location;
            EXPECT_TRUE(plugin::pagekit::Covers(h.page->Sections(), use.location))
                << "location " << use.location;
        }
    }
}

// The reduced form: 15 arm and 5 extended options, the six no-movement settings in the order
// 171, 173, 174, 175, 176, 172 with whole-hour delays, no day groups, its own names.
TEST(PartitionsPage200, TheReducedFormHasTheSettingsOf171To176AndNoDays) {
    V90PageHarness h = MakePartitions(kV90Build200);
    EXPECT_EQ(h.page->objectName(), QStringLiteral("frmPartitionsV90"));
    EXPECT_EQ(h.Find<QGroupBox>("grpPartitionArmOptions")->findChildren<QCheckBox*>().size(), 15);
    EXPECT_EQ(h.Find<QGroupBox>("grpExtendedPartitionOptions")->findChildren<QCheckBox*>().size(),
              5);
    for (const char* gone :
         {"chkEnableOpenCloseReporting", "chkEnableRestoralsSentAtSirenTimeout",
          "grpNoMovementArmDays", "grpNoMovementDisarmDays", "spnNoMovementAutoArmDelay",
          "spnNoMoveMedAlarmDelay", "pgrPartitionsPage", "pnlAccountCodesMain"}) {
        EXPECT_EQ(h.page->findChild<QWidget*>(QLatin1String(gone)), nullptr) << gone;
    }
    EXPECT_NE(h.Find<QTabWidget>("pagePartitions"), nullptr);
    EXPECT_NE(h.Find<QWidget>("pnlPartitionAccountCodes"), nullptr);
    QStringList titles;
    const QLayout* grid = h.Find<QGroupBox>("grpNoMoveSettings")->layout();
    for (int i = 0; i < grid->count(); ++i) {
        if (const auto* group = qobject_cast<const QGroupBox*>(grid->itemAt(i)->widget())) {
            titles << group->title().left(3);
        }
    }
    EXPECT_EQ(titles, QStringList({"171", "173", "174", "175", "176", "172"}));
    for (const char* delay : {"spnNoMoveArmDelay", "spnNoMoveAlarmDelay"}) {
        EXPECT_EQ(h.Find<QSpinBox>(delay)->minimum(), 1) << delay;
        EXPECT_EQ(h.Find<QSpinBox>(delay)->maximum(), 23) << delay;
    }
}

// Every caption of the reduced form fits at the page's default size, on every tab;
// CORVANE_PAGE_SHOTS names a folder to keep a picture of each tab in.
TEST(PartitionsPage200, NoCaptionIsClippedAtTheDefaultSize) {
    const QString shots = qEnvironmentVariable("CORVANE_PAGE_SHOTS");
    V90PageHarness h = MakePartitions(kV90Build200);
    h.page->resize(h.page->sizeHint().expandedTo(QSize(800, 600)));
    h.page->show();
    h.page->LoadFromImage();
    auto* tabs = h.Find<QTabWidget>("pagePartitions");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        for (QWidget* control : tabs->widget(tab)->findChildren<QWidget*>()) {
            if (!control->isVisible()) {
                continue;
            }
            const std::string name = control->objectName().toStdString();
            if (qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control)) {
                EXPECT_GE(control->width(), control->minimumSizeHint().width()) << name;
                EXPECT_GE(control->height(), control->minimumSizeHint().height()) << name;
            }
            if (auto* group = qobject_cast<QGroupBox*>(control)) {
                EXPECT_GE(group->width(), group->fontMetrics().horizontalAdvance(group->title()))
                    << name;
            }
        }
        if (!shots.isEmpty()) {
            h.page->grab().save(QStringLiteral("%1/partitions-2.00-%2.png").arg(shots).arg(tab));
        }
    }
}

// The no-movement and auto-arm trees caption only their panel; the options tree its groups too.
// No option change ticks the options tab's box. Each delay box enables its spin box.
TEST(PartitionsPage200, HandlersCaptionTheirPanelsAndEnableTheDelays) {
    V90PageHarness h = MakePartitions(kV90Build200);
    h.Select("lstPartitionNoMove", 2);
    h.Select("lstPartitionAutoArm", 2);
    h.Select("lstPartitionOptions", 2);
    const auto caption = [&h](const char* control) {
        return plugin::pages::Caption(h.Find<QWidget>(control));
    };
    EXPECT_EQ(caption("pnlPartitionNoMoveMain"), QStringLiteral("No Movement Setup - Partition 3"));
    EXPECT_EQ(caption("pnlPartitionAutoArmMain"), QStringLiteral("Auto Arm Setup - Partition 3"));
    EXPECT_EQ(caption("grpAutoArmDays"), QStringLiteral("181-188: Auto Arm Days"));
    EXPECT_EQ(caption("grpAutoDisarmDays"), QStringLiteral("181-188: Auto Disarm Days"));
    EXPECT_EQ(caption("grpPartitionArmOptions"), QStringLiteral("213: Partition Arm Options"));
    for (const char* box : {"chkEnableInstantArm", "chkEnableInstantArmWithKeySwitch"}) {
        Tick(h, box);
        EXPECT_FALSE(h.Find<QCheckBox>("chkUpdatePartitionOptionsTab")->isChecked()) << box;
    }
    for (const auto& [box, spin] :
         {std::pair{"chkEnableNoMoveArmDelay", "spnNoMoveArmDelay"},
          std::pair{"chkEnableNoMoveAlarmDelay", "spnNoMoveAlarmDelay"}}) {
        h.Find<QCheckBox>(box)->setChecked(true);
        EXPECT_TRUE(h.Find<QSpinBox>(spin)->isEnabled()) << spin;
        h.Find<QCheckBox>(box)->setChecked(false);
        EXPECT_FALSE(h.Find<QSpinBox>(spin)->isEnabled()) << spin;
    }
}

// A delay of 0 is off and shows 1 in the disabled spin box; a delay the spin box cannot show is
// shown on at 23 and stored back as it was; a time of hour 24 is off.
TEST(PartitionsPage200, NoMovementSettingsLoadAndComeBackAsThePanelHasThem) {
    struct DelayCase {
        uint8_t stored;
        bool on;
        int shown;
    };
    const DelayCase delays[] = {{0, false, 1},  {1, true, 1},   {5, true, 5},
                                {23, true, 23}, {24, true, 23}, {255, true, 23}};
    struct TimeCase {
        uint8_t hour;
        uint8_t minute;
        bool on;
        QTime shown;
    };
    const TimeCase times[] = {
        {24, 0, false, QTime(0, 0)}, {0, 0, true, QTime(0, 0)}, {7, 45, true, QTime(7, 45)}};
    V90PageHarness h = MakePartitions(kV90Build106);
    for (const DelayCase& c : delays) {
        SCOPED_TRACE(int(c.stored));
        h.SetByte(174, 1, c.stored);
        h.page->LoadFromImage();
        h.Select("lstPartitionNoMove", 1);
        EXPECT_EQ(h.Find<QCheckBox>("chkEnableNoMoveAlarmDelay")->isChecked(), c.on);
        EXPECT_EQ(h.Find<QSpinBox>("spnNoMoveAlarmDelay")->isEnabled(), c.on);
        EXPECT_EQ(h.Find<QSpinBox>("spnNoMoveAlarmDelay")->value(), c.shown);
        h.page->StoreToImage();
        EXPECT_EQ(h.Changes(), Changes{});
    }
    for (const TimeCase& c : times) {
        SCOPED_TRACE(int(c.hour));
        h.SetByte(173, 2, c.hour);
        h.SetByte(173, 3, c.minute);
        h.page->LoadFromImage();
        EXPECT_EQ(h.Find<QCheckBox>("chkNoMoveArmEndEnable")->isChecked(), c.on);
        EXPECT_EQ(h.Find<QTimeEdit>("spnNoMoveArmEnd")->isEnabled(), c.on);
        EXPECT_EQ(h.Find<QTimeEdit>("spnNoMoveArmEnd")->time(), c.shown);
        h.page->StoreToImage();
        EXPECT_EQ(h.Changes(), Changes{});
    }
}

// A disabled delay stores 0 whatever the spin box shows; a delay the spin box could not show is
// replaced by what it shows once its box is switched.
TEST(PartitionsPage200, ADisabledDelayStoresZeroAndASwitchedOneWhatItShows) {
    V90PageHarness h = MakePartitions(kV90Build200);
    h.SetByte(171, 0, 6);
    h.SetByte(171, 1, 40);
    h.page->LoadFromImage();
    h.Select("lstPartitionNoMove", 0);
    EXPECT_EQ(h.Find<QSpinBox>("spnNoMoveArmDelay")->value(), 6);
    h.Find<QCheckBox>("chkEnableNoMoveArmDelay")->setChecked(false);
    h.page->StoreToImage();
    EXPECT_EQ(h.Changes(), (Changes{{{171, 0}, 0}}));
    h.Select("lstPartitionNoMove", 1);
    EXPECT_EQ(h.Find<QSpinBox>("spnNoMoveArmDelay")->value(), 23);
    h.Find<QCheckBox>("chkEnableNoMoveArmDelay")->setChecked(false);
    h.Find<QCheckBox>("chkEnableNoMoveArmDelay")->setChecked(true);
    h.page->StoreToImage();
    EXPECT_EQ(h.Byte(171, 1), 23);
}

// A time no clock shows (an hour above 24, hour 24 with minutes, a minute above 59) loads as off
// without a word, the load goes on to the settings after it, and the time is stored as off.
TEST(PartitionsPage200, HoursAbove24LoadAsOff) {
    struct OffCase {
        int32_t location;
        const char* tree;
        const char* box;
        const char* time;
    };
    const OffCase locations[] = {
        {172, "lstPartitionNoMove", "chkEnableNoMoveArmStart", "spnNoMoveArmStart"},
        {173, "lstPartitionNoMove", "chkNoMoveArmEndEnable", "spnNoMoveArmEnd"},
        {175, "lstPartitionNoMove", "chkNoMoveAlarmStartEnable", "spnNoMoveAlarmStart"},
        {176, "lstPartitionNoMove", "chkNoMoveAlarmEndEnable", "spnNoMoveAlarmEnd"},
        {180, "lstPartitionAutoArm", "chkEnableAutoArmTime", "tpkAutoArmTime"},
        {189, "lstPartitionAutoArm", "chkEnableAutoDisarmTime", "tpkAutoDisarmTime"},
    };
    const std::pair<uint8_t, uint8_t> impossible[] = {
        {25, 0}, {99, 30}, {255, 255}, {24, 30}, {12, 60}};
    testkit::MessageBoxRecorder boxes;
    V90PageHarness h = MakePartitions(kV90Build200);
    // Settings the load reaches after every time of its tab.
    h.SetByte(172, 14, 9);
    h.SetByte(182, 0, 0x01);  // auto-arm on Monday, partition 2
    h.SetByte(230, 2, 7);
    h.Select("lstPartitionNoMove", 1);
    h.Select("lstPartitionAutoArm", 1);
    h.Select("lstPartitionEntryExit", 1);
    for (const OffCase& c : locations) {
        for (const auto& [hour, minute] : impossible) {
            SCOPED_TRACE(::testing::Message()
                         << c.location << " " << int(hour) << ":" << int(minute));
            h.SetByte(c.location, 2, hour);
            h.SetByte(c.location, 3, minute);
            h.results.calls.clear();
            h.page->LoadFromImage();
            EXPECT_FALSE(Page(h).Loading());
            EXPECT_FALSE(h.Find<QCheckBox>(c.box)->isChecked());
            EXPECT_FALSE(h.Find<QTimeEdit>(c.time)->isEnabled());
            EXPECT_EQ(h.Find<QTimeEdit>(c.time)->time(), QTime(0, 0));
            EXPECT_TRUE(h.Find<QCheckBox>("chkAutoArmDayMonday")->isChecked());
            EXPECT_EQ(h.Find<QSpinBox>("spnExitDelayMin")->value(), 7);
            EXPECT_TRUE(std::none_of(h.results.calls.begin(), h.results.calls.end(),
                                     [](const auto& call) { return call.second < 0; }));
            h.page->StoreToImage();
            EXPECT_EQ(h.Byte(c.location, 2), 24);
            EXPECT_EQ(h.Byte(c.location, 3), 0);
        }
        h.SetByte(c.location, 2, 24);
        h.SetByte(c.location, 3, 0);
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace corvane::testing
