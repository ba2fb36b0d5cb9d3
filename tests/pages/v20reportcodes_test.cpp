// The V20 report codes page over the shipped V20s layouts: every factory image (and a random one)
// survives a visit of every item, the global lists of the two firmware generations, each control
// lands on its own bit or byte, the Contact ID lists follow the stored alarm codes, and every
// code edit is centred and admits hexadecimal digits only, typed or pasted.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <random>
#include <string>

#include "database/generator/layoutrules.h"
#include "plugin/core/pagekit/sections.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/v20/formreportcodes.h"
#include "tests/pages/v90pageharness.h"

namespace corvane::testing {
namespace {

using plugin::pages::TfrmReportCodes;
using plugin::pages::V20EventGeneration;
using Changes = std::map<std::pair<int32_t, int32_t>, uint8_t>;

// The firmware string picks the shipped layout and the generation picks the page's lists; nothing
// checks one against the other, so each row must pair them correctly.
struct Build {
    const char* firmware;
    V20EventGeneration generation;
};
const Build kBuilds[] = {{"2.60", V20EventGeneration::Fw260},
                         {"2.50", V20EventGeneration::Fw260},
                         {"2.40", V20EventGeneration::Fw240},
                         {"2.30", V20EventGeneration::Fw240}};

// The generation is captured by value because the base class keeps only the page, not the maker,
// which it runs inside its own constructor.
struct ReportCodesV20 : V90PageHarness {
    ReportCodesV20(const char* firmware, V20EventGeneration generation)
        : V90PageHarness("V20s", firmware, [generation](const plugin::PageArguments& arguments) {
              return new TfrmReportCodes(arguments, generation);
          }) {}
    // Stands for a generation by one build: Fw260 loads the 2.60 layout, the other value the 2.40
    // one. Tests that need all four builds go through kBuilds instead.
    explicit ReportCodesV20(V20EventGeneration generation = V20EventGeneration::Fw260)
        : ReportCodesV20(generation == V20EventGeneration::Fw260 ? "2.60" : "2.40", generation) {}
};

// Leaving an item stores it and entering one loads it, so walking the lists turns every loss in a
// load and store round trip into a changed byte.
TEST(V20ReportCodesPage, EveryImageSurvivesAVisitOfEveryItem) {
    for (const Build& build : kBuilds) {
        for (const bool scrambled : {false, true}) {
            SCOPED_TRACE(std::string(build.firmware) + (scrambled ? " random" : " factory"));
            ReportCodesV20 h(build.firmware, build.generation);
            if (scrambled) {
                // The fixed seed gives the same byte sequence on every run, so a failure can be
                // repeated.
                std::mt19937 random(34);
                // The page was given a pointer to this buffer when it was built, so the bytes are
                // overwritten in place; resizing the vector could leave that pointer dangling.
                for (uint8_t& byte : h.data.image) {
                    byte = uint8_t(random());
                }
                // Moves the baseline to the random bytes; otherwise Changes() would report the
                // scrambling itself as the page's work.
                h.factory = h.data.image;
            }
            for (const char* next : {"btnReportCodeZonesNext", "btnReportCodesGlobalEventsNext",
                                     "btnReportCodesPartitionNext"}) {
                // 40 clicks are more than the longest list needs: 37 global events, against 8
                // zones and 8 partitions.
                for (int i = 0; i < 40; ++i) {
                    h.Find<QPushButton>(next)->click();
                }
            }
            // The item still shown in each list has not been left, so it needs this explicit store
            // to be covered too.
            h.page->StoreToImage();
            EXPECT_EQ(h.Changes(), Changes{});
            // The recorder notes a refused row as -100, so the check catches refusals as well as
            // negative results of the data handler.
            for (const auto& [location, result] : h.results.calls) {
                EXPECT_GE(result, 0) << "location " << location;
            }
        }
    }
}

TEST(V20ReportCodesPage, ListsFollowTheFirmwareGeneration) {
    const struct {
        V20EventGeneration generation;
        int events;
        const char* last;
    } cases[] = {{V20EventGeneration::Fw260, 37, "Fuse restore on monitored power supply"},
                 {V20EventGeneration::Fw240, 31, "Siren Monitor Restore"}};
    for (const auto& c : cases) {
        ReportCodesV20 h(c.generation);
        auto* events = h.Find<QTreeWidget>("lstReportCodesGlobalEvents");
        // Asserted rather than expected, because a shorter list would make topLevelItem() return
        // null in the lines below.
        ASSERT_EQ(events->topLevelItemCount(), c.events);
        EXPECT_EQ(events->topLevelItem(0)->text(0), QStringLiteral("AC Fail"));
        EXPECT_EQ(events->topLevelItem(2)->text(0), QStringLiteral("Auto Test"));
        EXPECT_EQ(events->topLevelItem(c.events - 1)->text(0), QLatin1String(c.last));
        auto* zones = h.Find<QTreeWidget>("lstReportCodeZones");
        ASSERT_EQ(zones->topLevelItemCount(), 8);
        EXPECT_EQ(zones->topLevelItem(7)->text(0), QStringLiteral("Zone 8"));
        EXPECT_EQ(h.Find<QTreeWidget>("lstReportCodesPartitions")->topLevelItemCount(), 8);
    }
}

// One edit and its full effect. The item of the tree is selected first, then edit runs. The map
// holds (location, byte) -> the whole byte after the store, not just the bit that was set, and
// must name every byte that changes.
struct ControlCase {
    const char* name;
    V20EventGeneration generation;
    const char* tree;
    int item;
    std::function<void(ReportCodesV20&)> edit;
    Changes bytes;
};

// The three helpers below capture bare char pointers, so they must be given string literals or
// other text that outlives the returned function.
std::function<void(ReportCodesV20&)> Tick(const char* box) {
    return [box](ReportCodesV20& h) { h.Find<QCheckBox>(box)->setChecked(true); };
}
std::function<void(ReportCodesV20&)> Pick(const char* list, int index) {
    return [list, index](ReportCodesV20& h) { h.Find<QComboBox>(list)->setCurrentIndex(index); };
}
// setText does not turn down text the validator finds invalid, so a mistyped code in a case would
// reach the page; the paste test uses insert() for that reason.
std::function<void(ReportCodesV20&)> Code(const char* edit, const char* text) {
    return
        [edit, text](ReportCodesV20& h) { h.Find<QLineEdit>(edit)->setText(QLatin1String(text)); };
}

// A case passes only if the byte differs from the factory image: a control set to the value it
// already has leaves Changes() empty and fails against the expected map.
TEST(V20ReportCodesPage, EachControlLandsOnItsOwnBitOrByte) {
    const auto g260 = V20EventGeneration::Fw260;
    const auto g240 = V20EventGeneration::Fw240;
    // In these cases byte 0 of a flag location holds the pair and byte 1 the enable. Zone flags
    // have a location per zone (zone 3 at 503, zone 8 at 508), while 589 has a bit per partition:
    // partition 1 is 0x01, partition 8 is 0x80. Zone and partition codes are indexed by item, so
    // zone 3 uses byte 2. Global events do not follow list order: item 13 lands on byte 1 of 300.
    // A single digit is stored as the low half, "7" as 0x07.
    const ControlCase cases[] = {
        {"zone 3 alarm enable",
         g240,
         "lstReportCodeZones",
         2,
         Tick("chkEnableAlarmReporting"),
         {{{503, 1}, 0x01}}},
        {"zone 3 alarm pair",
         g240,
         "lstReportCodeZones",
         2,
         Pick("cbxAlarmReporting", 1),
         {{{503, 0}, 0x01}}},
        {"zone 3 alarm code",
         g240,
         "lstReportCodeZones",
         2,
         Code("txtAlarmReportingCode", "3A"),
         {{{304, 2}, 0x3A}}},
        {"zone 3 stay zone code",
         g240,
         "lstReportCodeZones",
         2,
         Code("txtStayZoneReportCode", "7"),
         {{{261, 2}, 0x07}}},
        {"zone 8 zone shutdown restore pair",
         g260,
         "lstReportCodeZones",
         7,
         Pick("cbxSwingerShutdownRestoreReporting", 1),
         {{{508, 0}, 0x80}}},
        {"zone 8 bypass code",
         g260,
         "lstReportCodeZones",
         7,
         Code("txtBypassReportingCode", "C1"),
         {{{320, 7}, 0xC1}}},
        {"AC Fail enable",
         g240,
         "lstReportCodesGlobalEvents",
         0,
         Tick("chkEnableEventReporting"),
         {{{571, 1}, 0x01}}},
        {"AC Fail pair",
         g240,
         "lstReportCodesGlobalEvents",
         0,
         Pick("cbxGlobalEvent", 1),
         {{{571, 0}, 0x01}}},
        {"AC Fail code",
         g240,
         "lstReportCodesGlobalEvents",
         0,
         Code("txtGlobalEventReportingCode", "E5"),
         {{{300, 0}, 0xE5}}},
        {"Reporting Communication Fail enable",
         g240,
         "lstReportCodesGlobalEvents",
         13,
         Tick("chkEnableEventReporting"),
         {{{571, 1}, 0x02}}},
        {"Reporting Communication Fail code",
         g240,
         "lstReportCodesGlobalEvents",
         13,
         Code("txtGlobalEventReportingCode", "12"),
         {{{300, 1}, 0x12}}},
        {"Download enable",
         g260,
         "lstReportCodesGlobalEvents",
         18,
         Tick("chkEnableEventReporting"),
         {{{575, 1}, 0x01}}},
        {"Download code",
         g260,
         "lstReportCodesGlobalEvents",
         18,
         Code("txtGlobalEventReportingCode", "9D"),
         {{{303, 8}, 0x9D}}},
        {"power-supply AC fail code in a slot of its own",
         g260,
         "lstReportCodesGlobalEvents",
         31,
         Code("txtGlobalEventReportingCode", "3A"),
         {{{303, 14}, 0x3A}}},
        {"power-supply fuse restore enable",
         g260,
         "lstReportCodesGlobalEvents",
         36,
         Tick("chkEnableEventReporting"),
         {{{575, 1}, 0x40}}},
        {"partition 1 duress enable",
         g240,
         "lstReportCodesPartitions",
         0,
         Tick("chkEnableDuressReporting"),
         {{{581, 1}, 0x01}}},
        {"partition 1 duress code",
         g240,
         "lstReportCodesPartitions",
         0,
         Code("txtDuressReportingCode", "21"),
         {{{336, 0}, 0x21}}},
        {"partition 1 away armed without user code",
         g240,
         "lstReportCodesPartitions",
         0,
         Code("txtAwayArmedWithoutUserCodeReporting", "A"),
         {{{374, 0}, 0x0A}}},
        {"partition 1 stay zone pair",
         g240,
         "lstReportCodesPartitions",
         0,
         Pick("cbxStayZoneReportingPair", 1),
         {{{589, 0}, 0x01}}},
        {"partition 8 stay zone pair",
         g260,
         "lstReportCodesPartitions",
         7,
         Pick("cbxStayZoneReportingPair", 1),
         {{{589, 0}, 0x80}}},
        {"partition 8 keypad lockout code",
         g260,
         "lstReportCodesPartitions",
         7,
         Code("cbxKeypadLockoutReportingCode", "FE"),
         {{{340, 7}, 0xFE}}},
    };
    // Each case on the factory image of both builds of its generation.
    for (const ControlCase& c : cases) {
        for (const Build& build : kBuilds) {
            if (build.generation != c.generation) {
                continue;
            }
            SCOPED_TRACE(std::string(build.firmware) + ": " + c.name);
            // A fresh harness for every run keeps the bytes of one case out of the next one's
            // changes.
            ReportCodesV20 h(build.firmware, build.generation);
            // The selection has to come before the edit: it loads the item into the controls, and
            // the store writes to the item shown.
            h.Select(c.tree, c.item);
            c.edit(h);
            h.page->StoreToImage();
            EXPECT_EQ(h.Changes(), c.bytes);
        }
    }
}

// "Download" shares location 575 with the monitored power-supply events (bits 2 to 7) and with a
// bit of no event (bit 1): its pair and enable are bit 8 alone, on both generations.
TEST(V20ReportCodesPage, DownloadChangesOnlyItsOwnBitsOf575) {
    // Positions count from the high end, so bit 8 is 0x01. Ticking takes 0xFE to 0xFF; unticking
    // takes 0x7F to 0x7E, which also shows that a clear bit 1 stays clear.
    const struct {
        V20EventGeneration generation;
        uint8_t before;
        bool ticked;
        uint8_t after;
    } cases[] = {{V20EventGeneration::Fw260, 0xFE, true, 0xFF},
                 {V20EventGeneration::Fw260, 0xFF, false, 0xFE},
                 {V20EventGeneration::Fw240, 0xFE, true, 0xFF},
                 {V20EventGeneration::Fw240, 0x7F, false, 0x7E}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.before) << (c.ticked ? " tick" : " untick"));
        ReportCodesV20 h(c.generation);
        // SetByte also resets the baseline, so it belongs before any edit: called later, it would
        // hide what the page had already changed. It must precede the selection too, which loads
        // these bytes.
        h.SetByte(575, 0, c.before);
        h.SetByte(575, 1, c.before);
        h.Select("lstReportCodesGlobalEvents", 18);
        // Pins item 18 to "Download" on both generations, so a reordered list fails here and not
        // as a puzzling byte mismatch.
        ASSERT_EQ(h.Find<QTreeWidget>("lstReportCodesGlobalEvents")->currentItem()->text(0),
                  QStringLiteral("Download"));
        h.Find<QCheckBox>("chkEnableEventReporting")->setChecked(c.ticked);
        h.Find<QComboBox>("cbxGlobalEvent")->setCurrentIndex(c.ticked ? 1 : 0);
        h.page->StoreToImage();
        // Both bytes appear because each case starts with the low bit opposite to the one it sets.
        EXPECT_EQ(h.Changes(), (Changes{{{575, 0}, c.after}, {{575, 1}, c.after}}));
    }
}

// A stored alarm code selects its Contact ID item; a code with no item, or none, "Custom".
TEST(V20ReportCodesPage, SelectCidCodeFollowsTheStoredAlarmCodes) {
    // The texts must match to the character, trailing tab included. The two lists differ: code 11
    // has an en dash in the alarm list and a plain hyphen in the restore list.
    const struct {
        uint8_t alarm;
        const char* alarmItem;
        uint8_t restore;
        const char* restoreItem;
    } cases[] = {
        {0x00, "Default", 0x11, "11 - Duress - Access granted Zone\t"},
        {0x1C, "1C - Intrusion Verifier Zone\t", 0x00, "Default"},
        {0x11, "11 - Duress \u2013 Access granted Zone\t", 0xE1, "E1 - System Inactivity\t"},
        {0xE2, "Custom", 0xFF, "Custom"},
    };
    for (const auto& c : cases) {
        ReportCodesV20 h;
        // Byte 0 of 304 and of 308 are the alarm and alarm restore codes of zone 1, the item
        // selected below.
        h.SetByte(304, 0, c.alarm);
        h.SetByte(308, 0, c.restore);
        h.Select("lstReportCodeZones", 0);
        // Decoded as UTF-8 because the en dash does not exist in Latin-1.
        EXPECT_EQ(h.Find<QComboBox>("cbxAlarmReportingCIDCode")->currentText(),
                  QString::fromUtf8(c.alarmItem));
        EXPECT_EQ(h.Find<QComboBox>("cbxAlarmRestoreCIDCode")->currentText(),
                  QString::fromUtf8(c.restoreItem));
    }
    // An edit of one character names no code yet.
    ReportCodesV20 h;
    auto* list = h.Find<QComboBox>("cbxAlarmReportingCIDCode");
    auto* edit = h.Find<QLineEdit>("txtAlarmReportingCode");
    edit->setText(QStringLiteral("1"));
    // Called directly, with no zone selected. The lone "1" is not read as 01 here, although the
    // store does accept one digit as a whole code.
    TfrmReportCodes::SelectCidCode(list, edit);
    EXPECT_EQ(list->currentText(), QStringLiteral("Custom"));
    // Counted after the call, so an item added while selecting would show as well.
    EXPECT_EQ(list->count(), 227);
}

// Each of the 17 code edits refuses a paste with any other character and shows hex in upper case.
TEST(V20ReportCodesPage, EveryCodeEditIsCentredAndAdmitsHexadecimalDigitsOnlyTypedOrPasted) {
    ReportCodesV20 h;
    int edits = 0;
    // The search is recursive, so it reaches the edits on all tabs without naming them.
    for (QLineEdit* edit : h.page->findChildren<QLineEdit*>()) {
        // The validator is what marks a code edit. One that lost its validator would be skipped
        // silently, which the total at the end catches.
        if (edit->validator() == nullptr) {
            continue;
        }
        ++edits;
        SCOPED_TRACE(edit->objectName().toStdString());
        // The mask drops the vertical flags, which alignment() returns in the same value.
        EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // A bad character rejects the whole paste, so "G1" leaves nothing, not "1". Excess length
        // is only cut: "123" becomes "12".
        for (const auto& [pasted, shown] :
             {std::pair{"G1", ""}, std::pair{"1 ", ""}, std::pair{"-", ""}, std::pair{"b", "B"},
              std::pair{"3a", "3A"}, std::pair{"123", "12"}}) {
            // insert() adds at the cursor, so the text of the previous round has to go first.
            edit->clear();
            // Unlike setText, insert() validates the result and keeps the old text if it is
            // invalid, as a paste does.
            edit->insert(QString::fromLatin1(pasted));
            EXPECT_EQ(edit->text(), QString::fromLatin1(shown)) << pasted;
        }
    }
    EXPECT_EQ(edits, 17);
}

TEST(V20ReportCodesPage, ItsLocationsAreCataloguedAndCoveredByItsSections) {
    // Loaded once for all builds; the selection of each entry decides below which firmware it
    // applies to.
    const database::LayoutRules rules = database::LoadLayoutRules(ReferenceFolder());
    for (const Build& build : kBuilds) {
        SCOPED_TRACE(build.firmware);
        ReportCodesV20 h(build.firmware, build.generation);
        const auto sections = h.page->Sections();
        for (const auto& use : h.page->Locations()) {
            bool listed = false;
            for (const database::CatalogueEntry& entry : rules.catalogue) {
                if (!entry.selection.Selects("V20s", build.firmware) ||
                    std::find(entry.numbers.begin(), entry.numbers.end(), use.location) ==
                        entry.numbers.end()) {
                    continue;
                }
                // The loop goes on after a match, since more than one entry may name the location
                // and each must fit.
                listed = true;
                // The sizes the catalogue allows must lie within what the page takes: the smallest
                // still holds the bytes it needs, and the largest does not exceed its most.
                EXPECT_GE(entry.least, use.needBytes) << "location " << use.location;
                EXPECT_LE(entry.most, use.mostBytes) << "location " << use.location;
            }
            // Without this check, a location that no entry names would pass, as the size checks
            // above would never run.
            EXPECT_TRUE(listed) << "location " << use.location << " is not in the catalogue";
            EXPECT_TRUE(plugin::pagekit::Covers(sections, use.location)) << use.location;
        }
        for (const auto& section : sections) {
            // Find() already records a missing tab as a failure; the assertion ends the test
            // before the null pointer is used.
            auto* tab = h.Find<QWidget>(section.tab.c_str());
            ASSERT_NE(tab, nullptr);
            // Searched from the tab and not from the page, so a section's box placed on another
            // tab does not count.
            EXPECT_NE(tab->findChild<QCheckBox*>(
                          QString::fromStdString(plugin::pagekit::SectionBoxName(section.key))),
                      nullptr)
                << section.key;
        }
    }
}

}  // namespace
}  // namespace corvane::testing
