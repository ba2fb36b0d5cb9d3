// The log each simulated panel plays, decoded as the program decodes it: weeks of varied events in
// every model's record form, each named by its firmware's code tables, door logs where the
// firmware keeps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "plugin/builds/buildprofiles.h"
#include "plugin/eventlog/doorlogparser.h"
#include "plugin/eventlog/eventlogprocessorm350.h"
#include "plugin/eventlog/eventtableselection.h"
#include "plugin/eventlog/m35xlogbytes.h"
#include "plugin/eventlog/paneleventlogparser.h"
#include "tests/panelsim/panelstate.h"

namespace corvane::eventlog {
namespace {

using panelsim::PanelModel;

// The least span a framed panel's log must cover, 7 * 7 = 49 days. The history window in the first
// test is about 60 days long, which leaves some room at both ends.
constexpr int kWeeks = 7;

// What a log shows: its event texts and the span of its times in days.
struct Shown {
    // A set, so repeated texts count once here, while `events` counts each entry.
    std::set<std::string> texts;
    std::size_t events = 0;
    // The limits start the wrong way round so that the first added time replaces both. If nothing
    // is added, Days() is hugely negative and the span checks fail.
    double firstTime = 1e9;
    double lastTime = -1e9;

    void Add(const std::string& text, DateTime time) {
        texts.insert(text);
        ++events;
        firstTime = std::min(firstTime, time);
        lastTime = std::max(lastTime, time);
    }
    double Days() const { return lastTime - firstTime; }
};

// The profile is not owned. It points at an element of the program's own profile list, which has
// to outlive this one.
struct FramedBuild {
    PanelModel model;
    const plugin::BuildProfile* profile;
};

// Every framed build the program ships: the V90 and V20 rows, the V40 versions on the V90 row
// their plug-ins run, and the M360.
std::vector<FramedBuild> FramedBuilds() {
    std::vector<FramedBuild> builds;
    for (const plugin::BuildProfile& profile : plugin::BuildProfiles()) {
        // A profile may have no protocol model. The null pointer becomes an empty text, which
        // matches no branch below, since a std::string must not be built from null.
        const std::string model = profile.protocolModel != nullptr ? profile.protocolModel : "";
        const std::string module = profile.module;
        if (model == "M360") {
            builds.push_back({PanelModel::M360, &profile});
        } else if (model == "V90") {
            // V20 and V90 builds share the protocol model "V90", so the module name has to tell
            // them apart.
            builds.push_back(
                {module.starts_with("GUIV20") ? PanelModel::V20 : PanelModel::V90, &profile});
            const auto v40 = panelsim::FirmwareVersions(PanelModel::V40);
            // A V90 row is added a second time as a V40 when its version is among the V40
            // versions, so one profile can be tested under two panel models.
            if (module.starts_with("GUIV90") &&
                std::find(v40.begin(), v40.end(), profile.versionText) != v40.end()) {
                builds.push_back({PanelModel::V40, &profile});
            }
        }
    }
    return builds;
}

TEST(SimulatedPanelLog, FramedPanelsPlayWeeksOfNamedEventsInTheirFirmwaresRecordForm) {
    const DateTime downloadedAt = EncodeDate(2026, 1, 2) + EncodeTime(9, 30, 0);
    const DateTime historyStart = EncodeDate(2025, 11, 3);
    for (const FramedBuild& build : FramedBuilds()) {
        const plugin::BuildProfile& profile = *build.profile;
        SCOPED_TRACE(std::string(panelsim::ModelName(build.model)) + " " + profile.versionText);
        const panelsim::PanelState state =
            panelsim::MakePanelState(build.model, profile.versionText);
        // A wrong record size would shift each record after the first and make the later checks
        // meaningless, so a mismatch ends the whole test, not just this build.
        ASSERT_EQ(state.eventRecordSize, profile.panelEventRecordSize);

        EventTables tables;
        // The names differ by firmware, so the tables are filled from this profile's layers before
        // the parser is given them.
        SelectEventTables(tables, profile.rules.eventLayers);
        PanelEventLogParser parser(1000, state.eventLog, tables.CodeNames, tables.ArmMethodNames,
                                   profile.panelEventRecordSize, downloadedAt);
        std::vector<EventLogEntry> resolved;
        parser.ResolveEventTimes(resolved);
        std::vector<EventLogEntry> entries;
        // Resolving can leave empty slots in the list as "NO EVENT" entries. They are dropped here
        // so that they count neither as events nor as texts.
        CopyNonEmptyEntries(resolved, entries);
        Shown shown;
        for (const EventLogEntry& entry : entries) {
            // This prefix stands where the tables have no name for a code.
            EXPECT_FALSE(entry.Description.starts_with("Event Code")) << entry.Description;
            // In a counter log, events older than the newest POWER UP lose their dates. As a POWER
            // UP is also required below, such a log passes when that POWER UP is its oldest event.
            EXPECT_FALSE(entry.TimeUnknown) << entry.Description;
            EXPECT_GE(entry.EventTime, historyStart) << entry.Description;
            EXPECT_LE(entry.EventTime, downloadedAt) << entry.Description;
            shown.Add(entry.Description, entry.EventTime);
        }
        EXPECT_GT(shown.events, 150u);
        EXPECT_GE(shown.texts.size(), 20u);
        // Without this check, a log with all its events packed into a few days would pass the
        // count checks above.
        EXPECT_GE(shown.Days(), kWeeks * 7);
        for (const char* text :
             {"CLOSE - USER", "OPEN - USER", "ZONE VIOLATE - ZONE NUM",
              "ZONE ALARM RESTORE - ZONE NUM", "AC FAIL", "AC RESTORE", "CLOSE - USER - AUTO ARM",
              "STAY CLOSE - USER", "POWER UP", "DOWNLOAD"}) {
            EXPECT_TRUE(shown.texts.contains(text)) << text;
        }

        // Doors where the firmware keeps their logs, a forced door among their events.
        std::array<DoorLogBuffer, kDoorInterfaceCount> doors{};
        // Door records are ten bytes long, so the count is the number of whole records in the
        // buffer, and an empty buffer gives 0.
        for (std::size_t d = 0; d < doors.size(); ++d) {
            const auto& bytes = state.doors[d].transactions;
            doors[d] = {static_cast<int32_t>(bytes.size() / 10), bytes};
        }
        // A door record holds a month and a day but no year, so the download time is what the
        // parser has to place it in a year. The history runs from November into January, across a
        // year's end.
        DorvoLogParser doorParser(doors, tables.AccessNames, 10, downloadedAt);
        std::vector<EventLogEntry> doorEntries;
        doorParser.AppendReversedWithNames(doorEntries);
        // A size of 0 means the firmware keeps no door log. The parser must then return nothing,
        // and the remaining checks, including the one for a forced door in the panel log, do not
        // apply.
        if (profile.accessRecordSize == 0) {
            EXPECT_TRUE(doorEntries.empty());
            continue;
        }
        // A forced door has to appear in both logs: here among the panel's events, and below among
        // the door's own.
        EXPECT_TRUE(shown.texts.contains("FORCED DOOR"));
        Shown doorShown;
        for (const EventLogEntry& entry : doorEntries) {
            EXPECT_FALSE(entry.Description.starts_with("Event Code")) << entry.Description;
            doorShown.Add(entry.Description, entry.EventTime);
        }
        EXPECT_GE(doorShown.texts.size(), 5u);
        EXPECT_TRUE(doorShown.texts.contains("FORCED DOOR"));
        EXPECT_GE(doorShown.Days(), kWeeks * 7);
    }
}

// The M350 and M355 rings hold no clock: the times come back from the roll-over records, counted
// from the download.
TEST(SimulatedPanelLog, M350AndM355RingsGiveWeeksOfEventsBackFromTheirRollOvers) {
    struct Case {
        PanelModel model;
        const char* version;
    };
    // A whole minute, because these rings count in minutes and the newest event is compared with
    // this time exactly at the end.
    const DateTime downloadedAt = EncodeDate(2026, 1, 2) + EncodeTime(9, 30, 0);
    for (const Case c : {Case{PanelModel::M350, "1.04"}, Case{PanelModel::M355, "1.02"},
                         Case{PanelModel::M355, "1.00"}}) {
        SCOPED_TRACE(std::string(panelsim::ModelName(c.model)) + " " + c.version);
        const panelsim::PanelState state = panelsim::MakePanelState(c.model, c.version);
        std::vector<uint8_t> log;
        if (c.model == PanelModel::M350) {
            // As the reader stores them: each location's characters last first.
            std::vector<uint8_t> characters;
            // Locations 65 to 254 are the 190 blocks of four characters that make up the log. The
            // joining takes the low half of a pair first, so a location reading "1F03" is reversed
            // to "30F1" and gives the bytes 3 and 31.
            for (int location = 65; location < 255; ++location) {
                const auto& text = state.locations[static_cast<std::size_t>(location)];
                characters.insert(characters.end(), text.rbegin(), text.rend());
            }
            log = JoinM350LogCharacters(characters);
        } else {
            std::vector<uint8_t> nibbles;
            // Each memory byte is split into the form the joining expects, low half first: 0x21
            // becomes 1 and 2, and is joined to 0x21 again.
            for (int32_t b = kM355LogFirstByte; b < kM355LogEndByte; ++b) {
                nibbles.push_back(state.m355Memory[static_cast<std::size_t>(b)] & 0x0F);
                nibbles.push_back(state.m355Memory[static_cast<std::size_t>(b)] >> 4);
            }
            log = JoinM355LogNibbles(nibbles);
        }
        EventLogProcessorM350 processor;
        ASSERT_EQ(processor.ParseEventLogM350(log, downloadedAt), 1);
        Shown shown;
        for (int32_t i = 0; i < processor.EventCount(); ++i) {
            const EventLogEntryM350& event = processor.EventAt(i);
            // What the window lists: no marker, roll-over or zone mask records.
            if (event.Code == 0 || event.Code == 101 || event.Code == 250) {
                continue;
            }
            EXPECT_FALSE(event.Text.starts_with("-- Event Code")) << event.Text;
            EXPECT_LE(event.DisplayTime, downloadedAt) << event.Text;
            shown.Add(event.Text, event.DisplayTime);
        }
        EXPECT_GT(shown.events, 60u);
        EXPECT_GE(shown.texts.size(), 12u);
        EXPECT_GE(shown.Days(), 14);
        // The times are counted back from the download, so the newest listed event must fall
        // exactly on it. An offset in the chain would show here.
        EXPECT_DOUBLE_EQ(shown.lastTime, downloadedAt);
        // Zone mask records are skipped above, so bypassed zones can be seen just in the text of a
        // listed event. At least one such text must name them.
        EXPECT_TRUE(std::any_of(shown.texts.begin(), shown.texts.end(), [](const std::string& t) {
            return t.find("(Bypassed:") != std::string::npos;
        }));
    }
}

}  // namespace
}  // namespace corvane::eventlog
