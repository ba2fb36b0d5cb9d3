/*
 * Checks which event names each panel firmware gets. EventTableLayers turns a version text into
 * layers, and SelectEventTables applies them to an EventTables with three maps: panel codes,
 * arming methods and access events. A layer only adds, so a code already present keeps its entry
 * and the order of the layers decides which wording wins. The tests take this rule on single
 * layers first, then the full tables of each version, and finally the versions listed in the
 * reference folder.
 */
#include "plugin/eventlog/eventcodetables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "plugin/builds/buildprofiles.h"
#include "plugin/builds/versionrules.h"
#include "plugin/eventlog/eventtableselection.h"

using namespace corvane::eventlog;

namespace {

using corvane::plugin::EventTableLayers;

// The panel record size of the build that shows a version's log.
int32_t RecordSizeOf(const std::string& version) {
    std::string module = "GUIM360100";
    if (!version.starts_with("M360_")) {
        // Takes the digit before the point and those after it: "2.80" gives "2" and "80", hence
        // "GUIV90280". Versions starting with "M360_" share the one module name above.
        module = "GUIV90" + version.substr(0, 1) + version.substr(2);
    }
    return corvane::plugin::RequireBuildProfile(module).panelEventRecordSize;
}

// The same two layers in both orders. Each names code 23 differently, and the one applied first
// stays.
TEST(EventCodeLayersTest, AnAddedCodeIsNeverReplaced) {
    EventTables tables;
    tables.AddBatteryEvent(false).AddBatteryEvent(true);
    ASSERT_EQ(tables.CodeNames.size(), 1u);
    EXPECT_EQ(tables.CodeNames.at(23), (EventCodeEntry{"BUS DEVICE BATTERY FAIL", 0, 1}));

    EventTables other;
    other.AddBatteryEvent(true).AddBatteryEvent(false);
    EXPECT_EQ(other.CodeNames.at(23), (EventCodeEntry{"LOW BATTERY", 0, 0}));
}

TEST(EventCodeLayersTest, BypassPartitionChangesOnlyThePartitionOfCode65) {
    EventTables plain;
    EventTables byPartition;
    plain.AddSystemEvents(false);
    byPartition.AddSystemEvents(true);
    ASSERT_EQ(plain.CodeNames.size(), 44u);  // codes 24 to 67
    // Starts from the plain entry and changes one field of code 65, so another difference between
    // the two variants fails and names its code.
    for (const auto& [code, entry] : plain.CodeNames) {
        EventCodeEntry expected = entry;
        if (code == 65) {
            expected.HasPartition = 1;
        }
        EXPECT_EQ(byPartition.CodeNames.at(code), expected) << code;
    }
    EXPECT_EQ(plain.CodeNames.at(65).HasPartition, 0);
}

// The same event has different numbers in the two tables: FORCED DOOR is 90 for the panel and 19
// for a door. A code looked up in the wrong table gives a wrong name or, like 90 here, none.
TEST(EventCodeLayersTest, PanelAndAccessNamesAreSeparateTables) {
    EventTables tables;
    SelectEventTables(tables, EventTableLayers("2.80"));
    EXPECT_EQ(tables.CodeNames.at(90).Name, "FORCED DOOR");
    EXPECT_EQ(tables.AccessNames.at(19), "FORCED DOOR");
    EXPECT_EQ(tables.CodeNames.at(47).Name, "POWER UP");
    EXPECT_EQ(tables.AccessNames.at(23), "POWER UP");
    EXPECT_EQ(tables.AccessNames.count(90), 0u);
}

// Codes 0-94 and 255; arming methods 129-136; access events 0-4 and 16-29.
TEST(EventCodeLayersTest, TheNewestFirmwareKnowsEveryCodeOnce) {
    EventTables tables;
    SelectEventTables(tables, EventTableLayers("2.80"));
    ASSERT_EQ(RecordSizeOf("2.80"), 9);
    // Runs through each value of a byte and compares presence with the expected ranges, so an
    // extra code fails just as a missing one does.
    for (int32_t code = 0; code <= 255; ++code) {
        EXPECT_EQ(tables.CodeNames.contains(code), code <= 94 || code == 255) << code;
        EXPECT_EQ(tables.ArmMethodNames.contains(code), code >= 129 && code <= 136) << code;
        EXPECT_EQ(tables.AccessNames.contains(code), code <= 4 || (code >= 16 && code <= 29))
            << code;
    }
    // The panel's own spellings stay as they are.
    EXPECT_EQ(tables.AccessNames.at(1), "PERMITTED WHILE DOOR INTERACE OFFLINE");
    EXPECT_EQ(tables.CodeNames.at(66).Name, "DMTF LOGIN - USER");
    EXPECT_EQ(tables.CodeNames.at(76), (EventCodeEntry{"USER MENU ACCESS -- USER NO.", 1, 1}));
    EXPECT_EQ(tables.CodeNames.at(255), (EventCodeEntry{"NO EVENT", 0, 0}));
    EXPECT_EQ(tables.ArmMethodNames.at(134), "ARMED STATE TOGGLED BY DOWNLOAD SW");
    EXPECT_EQ(tables.CodeNames.at(86), (EventCodeEntry{"DTMF LOGIN LOCKOUT", 0, 0}));
    EXPECT_EQ(tables.CodeNames.at(40), (EventCodeEntry{"KP FIRE", 1, 0}));
}

// What tells the firmware versions apart: the record size, the form of code 23, the partition of
// code 65 and the first code of each later layer.
TEST(SelectEventTablesTest, EachFirmwareGetsItsOwnLayers) {
    struct Case {
        const char* version;
        int32_t recordSize;
        const char* code23;
        uint8_t partitionOf65;
        int32_t lastPanelCode;  // the highest code below 255
        // Decides whether code 95 is expected to have a name.
        bool fireAlarm;
        bool access;
    };
    const Case cases[] = {
        {"1.05", 6, "BUS DEVICE BATTERY FAIL", 0, 67, false, false},
        {"1.06", 6, "BUS DEVICE BATTERY FAIL", 0, 67, false, false},
        {"1.08", 6, "LOW BATTERY", 0, 67, false, false},
        {"2.00", 6, "LOW BATTERY", 0, 76, false, false},
        {"2.10", 6, "LOW BATTERY", 0, 76, false, false},
        {"2.30", 9, "LOW BATTERY", 0, 78, false, false},
        {"2.40", 9, "LOW BATTERY", 0, 84, false, false},
        {"2.50", 9, "BUS DEVICE BATTERY FAIL", 1, 88, false, false},
        {"2.60", 9, "BUS DEVICE BATTERY FAIL", 1, 90, false, true},
        {"2.70", 9, "BUS DEVICE BATTERY FAIL", 1, 94, false, true},
        {"2.80", 9, "BUS DEVICE BATTERY FAIL", 1, 94, false, true},
        {"M360_1.00", 9, "BUS DEVICE BATTERY FAIL", 1, 95, true, true},
    };
    // Every V-family build's version is among the cases.
    for (const corvane::plugin::BuildProfile& profile : corvane::plugin::BuildProfiles()) {
        // Guards the list itself: a build of this family whose version has no row in `cases` fails
        // here, so its tables cannot go unchecked.
        if (std::string(profile.protocolModel) == "V90") {
            EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&](const Case& c) {
                return std::string(c.version) == profile.versionText;
            })) << profile.module;
        }
    }
    // The wording of code 23 does not simply change once with rising versions: it is BUS DEVICE
    // BATTERY FAIL up to 1.06, LOW BATTERY from 1.08 to 2.40 and the first again from 2.50. That
    // is why each version has a full row of its own.
    for (const Case& c : cases) {
        EventTables tables;
        SelectEventTables(tables, EventTableLayers(c.version));
        EXPECT_EQ(RecordSizeOf(c.version), c.recordSize) << c.version;
        EXPECT_EQ(tables.CodeNames.at(23).Name, c.code23) << c.version;
        EXPECT_EQ(tables.CodeNames.at(65).HasPartition, c.partitionOf65) << c.version;
        // Every code up to the last is named, none after it but the empty record.
        for (int32_t code = 0; code < 255; ++code) {
            // The second condition matters for code 95 alone. For 2.80 the bound of 94 already
            // rules it out; for M360_1.00 the bound is 95 and fireAlarm lets it in.
            const bool expected = code <= c.lastPanelCode && (code != 95 || c.fireAlarm);
            EXPECT_EQ(tables.CodeNames.contains(code), expected) << c.version << " code " << code;
        }
        EXPECT_EQ(tables.CodeNames.at(255).Name, "NO EVENT") << c.version;
        EXPECT_EQ(tables.ArmMethodNames.size(), 8u) << c.version;
        // Access codes 0 to 4 and 16 to 29 make 5 + 14 = 19 names; a version without door access
        // has none.
        EXPECT_EQ(tables.AccessNames.size(), c.access ? 19u : 0u) << c.version;
    }
}

// Nothing is trimmed, shortened or matched without regard to case, and an unlisted number such as
// 2.90 does not fall back to a neighbour. An unknown text is no error: it gives no layers, and
// applying none leaves the three maps empty.
TEST(SelectEventTablesTest, OnlyTheExactVersionTextSelects) {
    for (const char* text : {"", "2.8", "2.80 ", " 2.80", "2.800", "V2.80", "M360", "m360_1.00",
                             "1.07", "2.90", "1.00", "1.04", "1.02"}) {
        EventTables tables;
        EXPECT_TRUE(EventTableLayers(text).empty()) << '"' << text << '"';
        SelectEventTables(tables, EventTableLayers(text));
        EXPECT_TRUE(tables.CodeNames.empty()) << text;
        EXPECT_TRUE(tables.ArmMethodNames.empty()) << text;
        EXPECT_TRUE(tables.AccessNames.empty()) << text;
    }
}

TEST(SelectEventTablesTest, SelectingAgainChangesNothing) {
    EventTables once;
    SelectEventTables(once, EventTableLayers("2.10"));
    EventTables twice = once;
    SelectEventTables(twice, EventTableLayers("2.10"));
    EXPECT_EQ(twice.CodeNames, once.CodeNames);
    // A later selection of another version only adds what is missing.
    SelectEventTables(twice, EventTableLayers("2.80"));
    // Codes 23 and 65 keep their 2.10 entries, although 2.80 alone gives BUS DEVICE BATTERY FAIL
    // and a partition; code 94, which 2.10 lacks, is added. To get the exact tables of another
    // version, start from an empty EventTables.
    EXPECT_EQ(twice.CodeNames.at(23).Name, "LOW BATTERY");
    EXPECT_EQ(twice.CodeNames.at(65).HasPartition, 0);
    EXPECT_TRUE(twice.CodeNames.contains(94));
}

// Every firmware version that the shipped panel models list for the V-family plug-ins has tables.
TEST(SelectEventTablesTest, EveryListedVFamilyFirmwareHasTables) {
    std::ifstream panels(std::string(CORVANE_REFERENCE_DIR) + "/panels.tsv");
    ASSERT_TRUE(panels) << CORVANE_REFERENCE_DIR;
    std::string line;
    int32_t models = 0;
    while (std::getline(panels, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string name, library, firmware;
        // The columns are separated by tabs: the name, the library, then the firmware versions
        // with commas between them. Further columns are not read.
        std::getline(fields, name, '\t');
        std::getline(fields, library, '\t');
        std::getline(fields, firmware, '\t');
        if (library != "V90" && library != "V40" && library != "V20") {
            continue;
        }
        ++models;
        std::istringstream versions(firmware);
        std::string version;
        while (std::getline(versions, version, ',')) {
            // New tables for each version, because codes left from an earlier one would hide a
            // version that adds none.
            EventTables tables;
            EXPECT_FALSE(EventTableLayers(version).empty()) << library << " " << version;
            SelectEventTables(tables, EventTableLayers(version));
            EXPECT_FALSE(tables.CodeNames.empty()) << library << " " << version;
        }
    }
    // Without this count the test would also pass when no line matched one of the three libraries
    // and nothing was checked.
    EXPECT_EQ(models, 3);
}

}  // namespace
