// The report codes pages of firmware 2.40 down to 1.05 over each version's factory image: their
// global lists use every flag and code slot once, every event round-trips, the code-less events of
// 1.0x never write a code, one change of each control kind changes exactly its own bits, and the
// 2.00 form leaves out what its firmware lacks.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <stdexcept>

#include "database/generator/layoutrules.h"
#include "plugin/core/pagekit/sections.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/reportcodes/formreportcodesv90.h"
#include "plugin/pages/reportcodes/globalevents.h"
#include "tests/kit/messageboxrecorder.h"
#include "tests/pages/v90pageharness.h"

namespace corvane::testing {
namespace {

using plugin::pages::PageRecipe;
using plugin::pages::ReportCodeEventEntry;
using plugin::pages::ReportCodesDesign;

// One row per firmware. The recipe builds the page, while the design holds the event list behind
// it, so two firmwares can share a list and still have pages of their own. The event count doubles
// as the key that picks the expected slot maps in the first test, so a new count needs a new entry
// there.
struct ReportCodesVariant {
    const char* firmware;
    const PageRecipe& (*recipe)();
    const ReportCodesDesign& (*design)();
    size_t events;
    bool fw200Form;
};
// 2.30 and 2.10 have recipes of their own over one design. 1.08, 1.06 and 1.05 share both recipe
// and design, so among those three rows only the factory image differs. They are still listed
// separately because a layout may lack a location that the shared page needs.
const ReportCodesVariant kReportCodesVariants[] = {
    {"2.40", plugin::pages::ReportCodesV90240Page, plugin::pages::ReportCodesV90240Design, 39,
     false},
    {"2.30", plugin::pages::ReportCodesV90230Page, plugin::pages::ReportCodesV90230Design, 33,
     false},
    {"2.10", plugin::pages::ReportCodesV90210Page, plugin::pages::ReportCodesV90230Design, 33,
     false},
    {"2.00", plugin::pages::ReportCodesV90200Page, plugin::pages::ReportCodesV90200Design, 33,
     true},
    {"1.08", plugin::pages::ReportCodesV90108Page, plugin::pages::ReportCodesV90108Design, 23,
     true},
    {"1.06", plugin::pages::ReportCodesV90108Page, plugin::pages::ReportCodesV90108Design, 23,
     true},
    {"1.05", plugin::pages::ReportCodesV90108Page, plugin::pages::ReportCodesV90108Design, 23,
     true},
};

// Searches the table in order and returns a reference into it. The table is static, so the result
// stays valid for as long as a page needs it.
const ReportCodesVariant& VariantOf(const std::string& firmware) {
    for (const ReportCodesVariant& variant : kReportCodesVariants) {
        if (firmware == variant.firmware) {
            return variant;
        }
    }
    // A mistyped firmware in a case table ends that test with an exception instead of letting it
    // run against a wrong row.
    throw std::logic_error("no variant " + firmware);
}

// The page as the build's recipe makes it, over the version's factory image.
struct ReportCodesVariantPage : V90PageHarness {
    // The recipe hands back a general page object, and the cast narrows it to the kit page that
    // the harness drives. A page of some other class would come out as null here.
    explicit ReportCodesVariantPage(const ReportCodesVariant& variant)
        : V90PageHarness("V90", variant.firmware,
                         [&variant](const plugin::PageArguments& arguments) {
                             return dynamic_cast<plugin::pages::KitPage*>(
                                 variant.recipe().constructor()(arguments));
                         }),
          events(variant.design().events) {}

    QString CaptionOf(const char* name) const {
        return plugin::pages::Caption(Find<QWidget>(name));
    }

    // A view of the design's own entries, in list order. Index i here is also row i of the global
    // events tree, which the tests rely on when they select by number.
    std::span<const ReportCodeEventEntry> events;
};

constexpr const char* kRcZones = "lstReportCodeZones";
constexpr const char* kRcGlobals = "lstReportCodesGlobalEvents";
constexpr const char* kRcPartitions = "lstReportCodesPartitions";

// Which bits and code slots each location gives the list, as location -> bits or slots.
using SlotMap = std::map<int32_t, std::set<int32_t>>;

// A slot used twice fails at the insert, whose second member is then false. A slot nobody uses
// fails at the comparison with the hand-written maps. The two checks together show that the list
// fills its slots exactly.
TEST(ReportCodesVariants, EveryListUsesEachFlagAndCodeSlotOnceAndTheLayoutHasThem) {
    // Bits and code slots count from 1 here. Four full locations and one bit of 575 make 4 * 8 + 1
    // = 33 flags, and 8 + 8 + 8 + 9 = 33 codes, one of each for every event.
    const SlotMap flags33 = {{571, {1, 2, 3, 4, 5, 6, 7, 8}},
                             {572, {1, 2, 3, 4, 5, 6, 7, 8}},
                             {573, {1, 2, 3, 4, 5, 6, 7, 8}},
                             {574, {1, 2, 3, 4, 5, 6, 7, 8}},
                             {575, {8}}};
    const SlotMap codes33 = {{300, {1, 2, 3, 4, 5, 6, 7, 8}},
                             {301, {1, 2, 3, 4, 5, 6, 7, 8}},
                             {302, {1, 2, 3, 4, 5, 6, 7, 8}},
                             {303, {1, 2, 3, 4, 5, 6, 7, 8, 9}}};
    // The longer list only adds to the shorter one: six more bits in 575 (2 to 7) and six more
    // slots in 303 (10 to 15), so 33 + 6 = 39 on both sides.
    SlotMap flags39 = flags33;
    flags39[575] = {2, 3, 4, 5, 6, 7, 8};
    SlotMap codes39 = codes33;
    codes39[303].insert({10, 11, 12, 13, 14, 15});
    // The flags add up to 7 + 8 + 7 + 1 = 23, but the codes only to 8 + 6 + 2 = 16. The seven
    // events left over have a flag and no code, which is the count checked after the loop.
    const SlotMap flags23 = {{571, {1, 3, 4, 5, 6, 7, 8}},
                             {572, {1, 2, 3, 4, 5, 6, 7, 8}},
                             {573, {1, 2, 3, 4, 5, 6, 8}},
                             {574, {8}}};
    const SlotMap codes23 = {
        {300, {1, 2, 3, 4, 5, 6, 7, 8}}, {301, {2, 3, 4, 5, 6, 7}}, {303, {1, 2}}};
    // Keyed by the number of events, so 2.30, 2.10 and 2.00 are held to one pair of maps. A count
    // missing here makes at() throw.
    const std::map<size_t, std::pair<const SlotMap*, const SlotMap*>> expected = {
        {39, {&flags39, &codes39}}, {33, {&flags33, &codes33}}, {23, {&flags23, &codes23}}};

    for (const ReportCodesVariant& variant : kReportCodesVariants) {
        SCOPED_TRACE(variant.firmware);
        const LayoutImage data = LoadLayoutImage("V90", variant.firmware);
        const auto events = variant.design().events;
        ASSERT_EQ(events.size(), variant.events);
        SlotMap flags;
        SlotMap codes;
        int codeless = 0;
        for (const ReportCodeEventEntry& event : events) {
            SCOPED_TRACE(event.name);
            EXPECT_TRUE(flags[event.enableLocation].insert(event.enableBit).second);
            // Byte 1 is asked for because a flag location is two bytes wide: the pair choice sits
            // in byte 0 and the enable in byte 1. If the second byte has an address, the layout
            // has the whole location.
            EXPECT_GE(data.AddressOf(event.enableLocation, 1), 0);
            // Leaving before the codes map is touched matters: indexing the map with this event's
            // location would create an entry, and the comparison with the expected map would then
            // fail.
            if (event.codeLocation < 1) {
                ++codeless;
                continue;
            }
            EXPECT_TRUE(codes[event.codeLocation].insert(event.codeIndex).second);
            // Slots count from 1 and image bytes from 0, so slot 9 of 303 is byte 8.
            EXPECT_GE(data.AddressOf(event.codeLocation, event.codeIndex - 1), 0);
        }
        EXPECT_EQ(codeless, variant.events == 23 ? 7 : 0);
        EXPECT_EQ(flags, *expected.at(variant.events).first);
        EXPECT_EQ(codes, *expected.at(variant.events).second);
    }
}

// The data pointers are compared, not the texts, which proves that the three lists are views of
// one array: the cut list is its front, and the power supply list starts exactly where the cut
// ends. An entry put into the middle of the array therefore shows up in the older firmwares' list
// too, and new ones for newer firmware belong at the end.
TEST(ReportCodesVariants, TheCutListsAreTheLeadingEntriesOfThe280List) {
    const auto full = plugin::pages::GlobalReportCodeEvents();
    const auto cut = plugin::pages::GlobalReportCodeEventsV90230();
    const auto psu = plugin::pages::MonitoredPsuReportCodeEvents();
    EXPECT_EQ(cut.data(), full.data());
    EXPECT_EQ(cut.size() + psu.size(), full.size());
    EXPECT_EQ(psu.data(), full.data() + cut.size());
    EXPECT_STREQ(cut.back().name, "Telephone Line Restore");
    EXPECT_STREQ(psu.front().name, "AC fail on monitored power supply");
    // Download keeps slot 9 of 303 in every list that has it there.
    for (const ReportCodeEventEntry& event : full) {
        // Slot 9 is byte 8 of 303, the byte the landing table expects for item 18 on both 2.40 and
        // 2.00.
        if (event.codeLocation == 303 && event.codeIndex == 9) {
            EXPECT_STREQ(event.name, "Download");
        }
    }
}

// Each event gets its enable and pair flipped and a code of its own; after a store of every
// event exactly those bits and bytes differ, and a second visit loads them back.
TEST(ReportCodesVariants, EveryEventOfEveryListRoundTripsOnItsFactoryImage) {
    for (const ReportCodesVariant& variant : kReportCodesVariants) {
        SCOPED_TRACE(variant.firmware);
        testkit::MessageBoxRecorder boxes;
        ReportCodesVariantPage h(variant);
        auto* tree = h.Find<QTreeWidget>("lstReportCodesGlobalEvents");
        auto* enable = h.Find<QCheckBox>("chkEnableEventReporting");
        auto* pair = h.Find<QComboBox>("cbxGlobalEvent");
        auto* code = h.Find<QLineEdit>("txtGlobalEventReportingCode");
        ASSERT_EQ(size_t(tree->topLevelItemCount()), h.events.size());

        // The bytes that the events may touch, collected while they are edited. Anything that
        // changes outside this set is a stray write. It is an upper bound, since a new code may
        // happen to equal the factory byte and then show as no change.
        std::set<std::pair<int32_t, int32_t>> reachable;
        std::vector<std::pair<bool, bool>> flagsBefore;
        for (size_t i = 0; i < h.events.size(); ++i) {
            const ReportCodeEventEntry& event = h.events[i];
            EXPECT_EQ(tree->topLevelItem(int(i))->text(0), QString::fromLatin1(event.name));
            // Reading the flags before the edit is sound even though earlier events have already
            // been stored, because no two events of a list share a bit.
            flagsBefore.emplace_back(
                h.Flag(event.enableLocation, plugin::pages::EnablePosition(event)),
                h.Flag(event.enableLocation, plugin::pages::PairPosition(event)));
            // Moving to another row stores the row being left and loads the new one. That is how
            // the edits of each event reach the image during this loop.
            h.Select("lstReportCodesGlobalEvents", int(i));
            EXPECT_EQ(enable->isChecked(), flagsBefore[i].first) << event.name;
            EXPECT_EQ(pair->currentIndex(), flagsBefore[i].second ? 1 : 0) << event.name;
            // Both controls are flipped rather than set to a fixed state, so each bit changes
            // whatever the factory image holds.
            enable->setChecked(!enable->isChecked());
            pair->setCurrentIndex(1 - pair->currentIndex());
            reachable.insert({event.enableLocation, 0});
            reachable.insert({event.enableLocation, 1});
            if (event.codeLocation > 0) {
                EXPECT_TRUE(code->isEnabled()) << event.name;
                // The codes run from 40 upward, so no two events get the same one and a swapped
                // pair would be noticed. Event 10 gets 0x4A: number() gives "4a", and the
                // upper-case form is what the edit shows after a load.
                code->setText(QString::number(0x40 + i, 16).toUpper());
                reachable.insert({event.codeLocation, event.codeIndex - 1});
            } else {
                // A code-less event shows nothing and stores nothing, whatever the edit holds.
                EXPECT_FALSE(code->isEnabled()) << event.name;
                EXPECT_TRUE(code->text().isEmpty()) << event.name;
                // setText works on a disabled edit as well. If the page stored this text
                // somewhere, the byte would turn up outside the reachable set.
                code->setText(QStringLiteral("3A"));
            }
        }
        // Stores the last event, which no further move has put into the image.
        h.page->StoreToImage();

        // Checks whole bytes only. The loop below then looks at the single bits inside them.
        for (const auto& [where, value] : h.Changes()) {
            EXPECT_TRUE(reachable.count(where)) << where.first << " byte " << where.second;
        }
        for (size_t i = 0; i < h.events.size(); ++i) {
            const ReportCodeEventEntry& event = h.events[i];
            SCOPED_TRACE(event.name);
            EXPECT_NE(h.Flag(event.enableLocation, plugin::pages::EnablePosition(event)),
                      flagsBefore[i].first);
            EXPECT_NE(h.Flag(event.enableLocation, plugin::pages::PairPosition(event)),
                      flagsBefore[i].second);
            if (event.codeLocation > 0) {
                EXPECT_EQ(h.Byte(event.codeLocation, event.codeIndex - 1), 0x40 + i);
            }
            h.Select("lstReportCodesGlobalEvents", int(i));
            EXPECT_NE(enable->isChecked(), flagsBefore[i].first);
            // The expected index is the opposite of the stored flag: an event that had its pair
            // bit set must now show entry 0.
            EXPECT_EQ(pair->currentIndex(), flagsBefore[i].second ? 0 : 1);
            // For an event without a code the edit must come back empty, so the 3A typed earlier
            // has not survived in the page.
            EXPECT_EQ(code->text(),
                      event.codeLocation > 0 ? QString::number(0x40 + i, 16).toUpper() : QString());
        }
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

// Over random bytes (the factory codes are mostly 00 and FF, which read the same both ways
// round). Every zone is visited on one page of each form; the others visit the zones at the
// edges of the code runs.
TEST(ReportCodesVariants, VisitingTheItemsLeavesTheImageAsItWas) {
    for (const ReportCodesVariant& variant : kReportCodesVariants) {
        SCOPED_TRACE(variant.firmware);
        testkit::MessageBoxRecorder boxes;
        ReportCodesVariantPage h(variant);
        // A fixed seed gives the same bytes on every run, so a failure can be repeated.
        std::mt19937 random(58);
        for (uint8_t& byte : h.data.image) {
            byte = uint8_t(random());
        }
        // Makes the random bytes the new starting point. Without this, Changes() would compare
        // them with the factory image and report nearly the whole image.
        h.factory = h.data.image;
        const std::string firmware = variant.firmware;
        if (firmware == "2.40" || firmware == "2.00") {
            h.VisitEveryItem({kRcZones});
        } else {
            // Zone codes lie sixteen to a location. Items 15 and 16 are the last of one location
            // and the first of the next, and 0 and 63 are the two ends of the zone list.
            for (int zone : {0, 15, 16, 63}) {
                h.Select(kRcZones, zone);
            }
        }
        h.VisitEveryItem({kRcGlobals, kRcPartitions});
        h.page->StoreToImage();
        EXPECT_TRUE(h.Changes().empty());
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

// One control changed on one item: exactly one byte differs, by `mask` for a flag, to 3A for a
// code.
struct ReportCodesLanding {
    // One row is one edit and its single expected byte. Item and byte both count from 0.
    const char* firmware;
    const char* tree;
    int item;
    const char* control;
    int32_t location;
    int32_t byte;
    uint8_t mask;  // 0 for a code
};

// Zone items show how the locations are worked out. Flags have one location per zone, so item 63
// is at 501 + 63 = 564. Codes have sixteen per location, so item 63 is byte 15 of 332 + 3 = 335.
// Stay zone codes run downward: item 16 is in 262 and item 32 in 261. For the global events, bit 8
// is the lowest bit, so Download's enable, bit 8 of 575, has the mask 0x01.
const ReportCodesLanding kReportCodesLandings[] = {
    {"2.40", kRcZones, 16, "txtAlarmReportingCode", 305, 0, 0},
    {"2.40", kRcZones, 16, "txtStayZoneReportCode", 262, 0, 0},
    {"2.40", kRcGlobals, 18, "txtGlobalEventReportingCode", 303, 8, 0},
    {"2.40", kRcGlobals, 33, "txtGlobalEventReportingCode", 303, 14, 0},
    {"2.40", kRcPartitions, 7, "cbxStayZoneReportingPair", 589, 0, 0x80},
    {"2.40", kRcPartitions, 2, "txtStayArmedWithoutUserCodeReporting", 375, 2, 0},
    {"2.30", kRcGlobals, 18, "chkEnableEventReporting", 575, 1, 0x01},
    {"2.30", kRcZones, 63, "chkEnableTamperRestoreReporting", 564, 1, 0x20},
    {"2.10", kRcZones, 0, "cbxBypassReporting", 501, 0, 0x04},
    {"2.00", kRcZones, 0, "cbxBypassReporting", 501, 0, 0x04},
    {"2.00", kRcZones, 63, "txtSwingerShutdownRestoreReportingCode", 335, 15, 0},
    {"2.00", kRcGlobals, 18, "txtGlobalEventReportingCode", 303, 8, 0},
    {"2.00", kRcPartitions, 0, "cbxAutoArmCancelledReporting", 581, 0, 0x40},
    {"2.00", kRcPartitions, 2, "cbxKeypadLockoutReportingCode", 340, 2, 0},
    {"1.08", kRcGlobals, 16, "txtGlobalEventReportingCode", 300, 5, 0},
    {"1.08", kRcGlobals, 16, "chkEnableEventReporting", 574, 1, 0x01},
    {"1.08", kRcGlobals, 20, "chkEnableEventReporting", 572, 1, 0x40},
    {"1.08", kRcGlobals, 20, "cbxGlobalEvent", 572, 0, 0x40},
    {"1.08", kRcGlobals, 9, "txtGlobalEventReportingCode", 303, 0, 0},
    {"1.06", kRcPartitions, 7, "txtDuressReportingCode", 336, 7, 0},
    {"1.05", kRcZones, 16, "chkEnableAlarmReporting", 517, 1, 0x01},
};

TEST(ReportCodesVariants, OneChangeOfEachControlKindChangesExactlyItsOwnBits) {
    for (const ReportCodesLanding& c : kReportCodesLandings) {
        SCOPED_TRACE(std::string(c.firmware) + " " + c.control + " item " + std::to_string(c.item));
        testkit::MessageBoxRecorder boxes;
        ReportCodesVariantPage h(VariantOf(c.firmware));
        h.Select(c.tree, c.item);
        auto* control = h.Find<QWidget>(c.control);
        ASSERT_NE(control, nullptr);
        // The class of the control decides the edit, not its name: cbxKeypadLockoutReportingCode
        // begins like a combo box, yet its row expects a code.
        if (auto* box = qobject_cast<QCheckBox*>(control)) {
            box->setChecked(!box->isChecked());
        } else if (auto* pair = qobject_cast<QComboBox*>(control)) {
            pair->setCurrentIndex(1 - pair->currentIndex());
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            // If the factory already held 3A, typing it would change nothing and the count below
            // would fail for a misleading reason.
            ASSERT_NE(edit->text(), QStringLiteral("3A"));
            edit->setText(QStringLiteral("3A"));
        }
        // Has to be read before the store, since the expected flag byte is this value with the
        // mask flipped.
        const uint8_t before = h.Byte(c.location, c.byte);
        h.page->StoreToImage();
        const auto changes = h.Changes();
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes.begin()->first, std::make_pair(c.location, c.byte));
        EXPECT_EQ(changes.begin()->second, c.mask != 0 ? uint8_t(before ^ c.mask) : 0x3A);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

TEST(ReportCodesVariants, The200FormHasNoContactIdNorStayZoneAndShowsTheCodeAt341) {
    for (const ReportCodesVariant& variant : kReportCodesVariants) {
        SCOPED_TRACE(variant.firmware);
        ReportCodesVariantPage h(variant);
        const QObject* page = h.page.get();
        for (const char* name :
             {"cbxAlarmReportingCIDCode", "cbxAlarmRestoreCIDCode", "grpStayZone",
              "grpStayZonePartitions", "txtStayZoneReportCode", "cbxStayZoneReportingPair",
              "txtAwayArmedWithoutUserCodeReporting", "txtStayArmedWithoutUserCodeReporting"}) {
            // Compares absence with the form flag, so the test works in both directions: the
            // control must be missing on the older form and present on the newer one.
            EXPECT_EQ(page->findChild<QWidget*>(QLatin1String(name)) == nullptr, variant.fw200Form)
                << name;
        }
        auto* armed =
            page->findChild<QLineEdit*>(QStringLiteral("txtAutoArmCancelledReportingCode"));
        EXPECT_EQ(armed != nullptr, variant.fw200Form);
        if (variant.fw200Form) {
            // Set before the row is selected, because selecting is what loads the byte into the
            // edit. Byte 2 belongs to partition item 2.
            h.SetByte(341, 2, 0x5E);
        }
        h.Select(kRcPartitions, 2);
        EXPECT_EQ(h.CaptionOf("grpArmedWithoutUserCodeEvent"),
                  variant.fw200Form ? QStringLiteral("583: Armed Without User Code Event")
                                    : QStringLiteral("374/375/583: Armed Without User Code Event"));
        if (variant.fw200Form) {
            ASSERT_NE(armed, nullptr);
            EXPECT_FALSE(armed->isEnabled());
            EXPECT_EQ(plugin::pages::TagOf(armed), 5);
            EXPECT_EQ(armed->text(), QStringLiteral("5E"));
            EXPECT_EQ(h.CaptionOf("chkEnableAutoArmCancelledReporting"),
                      QStringLiteral("Armed Without User Code Event Reporting"));
            EXPECT_EQ(h.CaptionOf("lblAutoArmCancelledReportingCode"),
                      QStringLiteral("Custom Report Code:"));
            h.Find<QCheckBox>("chkEnableAutoArmCancelledReporting")->toggle();
            h.page->StoreToImage();
            EXPECT_EQ(h.Byte(341, 2), 0x5E);
            EXPECT_EQ(h.Changes().size(), 1u);  // the flag of 583 alone
        }
    }
}

// The numbers in a caption follow the selected item: zone item 32 gives code location 304 + 2 =
// 306 and flag location 501 + 32 = 533. An event without a code, such as item 4 on 1.0x, shows its
// flag location alone.
TEST(ReportCodesVariants, CaptionsOfTheOlderZoneAndGlobalHandlers) {
    struct CaptionCase {
        const char* firmware;
        const char* tree;
        int item;
        const char* control;
        const char* caption;
    };
    const CaptionCase cases[] = {
        {"2.40", kRcZones, 32, "grpZoneAlarm", "306/533: Alarm Event"},
        {"2.40", kRcZones, 32, "grpZoneSwingerShutdownRestore",
         "334/533: Zone Shutdown Restore Event"},
        {"2.40", kRcZones, 32, "grpStayZone", "261: Stay Zone Event"},
        {"2.40", kRcZones, 32, "pnlZoneReportCodesMain", "Zone 33 Report Codes"},
        {"2.30", kRcGlobals, 18, "grpGlobalEvent", "303/575: Download"},
        {"2.00", kRcZones, 16, "grpZoneAlarm", "305/517: Alarm Event"},
        {"1.08", kRcGlobals, 16, "grpGlobalEvent", "300/574: Download"},
        {"1.05", kRcGlobals, 4, "grpGlobalEvent", "573: Aux 12v Monitor Restore"},
        {"1.06", kRcGlobals, 4, "pnlGlobalReportCodesMain",
         "Global Report Codes - Aux 12v Monitor Restore"},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(std::string(c.firmware) + " " + c.control);
        ReportCodesVariantPage h(VariantOf(c.firmware));
        h.Select(c.tree, c.item);
        EXPECT_EQ(h.CaptionOf(c.control), QString::fromLatin1(c.caption));
    }
    // The 2.40 handler takes the event names from the form's labels, which a translation changes.
    ReportCodesVariantPage h(VariantOf("2.40"));
    // The label is changed before the row is selected, since the caption is put together at that
    // moment.
    h.Find<QLabel>("lblReportCodesAlarmEvText")->setText(QStringLiteral("Alarme"));
    h.Select(kRcZones, 0);
    EXPECT_EQ(h.CaptionOf("grpZoneAlarm"), QStringLiteral("304/501: Alarme"));
}

// A character that is no hexadecimal digit (text set past the edit's validator) keeps the digit
// the image holds; the edit then shows what was stored.
TEST(ReportCodesVariants, ANonHexadecimalCharacterKeepsTheStoredDigit) {
    // The stored byte is AB in each case. "G5" keeps the A and takes the 5, giving A5, and "5G"
    // gives 5B. A single "g" counts as the low digit with a zero before it, so the low B is kept
    // and the high digit becomes 0.
    const std::pair<const char*, uint8_t> cases[] = {
        {"G5", 0xA5}, {"5G", 0x5B}, {"GG", 0xAB}, {"g", 0x0B}, {"C3", 0xC3}};
    for (const char* firmware : {"1.08", "2.40"}) {
        for (const auto& [text, stored] : cases) {
            SCOPED_TRACE(std::string(firmware) + " " + text);
            ReportCodesVariantPage h(VariantOf(firmware));
            h.SetByte(336, 0, 0xAB);
            h.Select(kRcPartitions, 0);
            auto* edit = h.Find<QLineEdit>("txtDuressReportingCode");
            edit->setText(QString::fromLatin1(text));
            h.page->StoreToImage();
            EXPECT_EQ(h.Byte(336, 0), stored);
            // Pads to two digits, so a stored 0B is expected as "0B" and not "B".
            EXPECT_EQ(edit->text(),
                      QString::number(stored, 16).toUpper().rightJustified(2, QLatin1Char('0')));
        }
    }
}

TEST(ReportCodesVariants, EveryLocationItUsesIsCataloguedAndInItsRecipesSections) {
    const database::LayoutRules rules = database::LoadLayoutRules(ReferenceFolder());
    for (const ReportCodesVariant& variant : kReportCodesVariants) {
        SCOPED_TRACE(variant.firmware);
        ReportCodesVariantPage h(variant);
        const auto sections = variant.recipe().sections();
        for (const auto& use : h.page->Locations()) {
            bool listed = false;
            for (const database::CatalogueEntry& entry : rules.catalogue) {
                // The catalogue may hold several entries for one number, so those for other models
                // or firmwares are passed over and each one that applies is checked.
                if (!entry.selection.Selects("V90", variant.firmware) ||
                    std::find(entry.numbers.begin(), entry.numbers.end(), use.location) ==
                        entry.numbers.end()) {
                    continue;
                }
                listed = true;
                // The two bounds work in opposite directions: the smallest size the catalogue
                // allows must still hold the bytes the page needs, and the largest must still fit
                // the most the page takes.
                EXPECT_GE(entry.least, use.needBytes) << "location " << use.location;
                EXPECT_LE(entry.most, use.mostBytes) << "location " << use.location;
            }
            EXPECT_TRUE(listed) << "location " << use.location;
            EXPECT_TRUE(plugin::pagekit::Covers(sections, use.location)) << use.location;
        }
    }
}

}  // namespace
}  // namespace corvane::testing
