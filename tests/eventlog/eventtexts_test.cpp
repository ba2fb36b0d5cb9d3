/*
 * Checks the texts shown for logged events: description, partition and extra data for panel
 * events, and the code name for door events. The name tables are chosen by a version string. Panel
 * events are packed into a raw dated log, parsed and then looked up by index, so these tests cover
 * the record decoding as well. A code without a name falls back to "Event Code: " and its number.
 */
#include "plugin/eventlog/eventtexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logbytes.h"
#include "plugin/builds/versionrules.h"
#include "plugin/eventlog/doorlogparser.h"
#include "plugin/eventlog/eventtableselection.h"
#include "plugin/eventlog/paneleventlogparser.h"

using namespace corvane::eventlog;
using namespace corvane::eventlog::testing;

namespace {

struct Event {
    uint8_t code, paramA, paramB;
};

EventTables TablesOf(const char* version) {
    EventTables tables;
    SelectEventTables(tables, corvane::plugin::EventTableLayers(version));
    return tables;
}

// A dated log holding the events in order.
Bytes DatedLog(const std::vector<Event>& events) {
    Bytes log;
    for (const Event& e : events) {
        // The date is the same for all events, since the tests compare only texts.
        const Bytes record = Dated(26, 1, 2, 3, 4, 5, e.code, e.paramA, e.paramB);
        log.insert(log.end(), record.begin(), record.end());
    }
    return log;
}

struct Texts {
    std::string event, partition, extra;
};

std::vector<Texts> TextsOf(const EventTables& tables, const std::vector<Event>& events) {
    const Bytes log = DatedLog(events);
    // The count passed in has to agree with the log, which holds one record per event.
    const PanelEventLogParser parser(static_cast<int32_t>(events.size()), log, tables.CodeNames,
                                     tables.ArmMethodNames, kPanelEventRecordSize, 0);
    std::vector<Texts> texts;
    for (std::size_t i = 0; i < events.size(); ++i) {
        texts.push_back({EventDescription(parser, i), EventParameterText(parser, i),
                         EventExtraDataText(parser, i)});
    }
    return texts;
}

TEST(EventTextsTest, ColumnsOfTheNewestFirmware) {
    struct Case {
        Event event;
        Texts texts;
    };
    // Partition and number are shown one higher than stored: 0 and 4 give "1" and "5". The
    // partition wraps within a byte, so 255 shows "0", but the number does not, so 255 shows
    // "256". Code 76 shows its partition as stored. For code 1 the first parameter is split: 0x21
    // has low half 1 for partition 2 and high half 2 for profile 3. From 128 up, the second
    // parameter of an arming event can name a method, which joins the description and leaves the
    // number out.
    const Case cases[] = {
        {{0, 0, 4}, {"CLOSE - USER", "1", "5"}},
        {{0, 1, 130}, {"CLOSE - USER - ARMED BY 1 KEY", "2", ""}},
        {{1, 0x21, 2}, {"STAY CLOSE - USER", "2", "Stay Armed Profile 3 3"}},
        {{1, 0x00, 133}, {"STAY CLOSE - USER - AUTO ARM", "1", "Stay Armed Profile 1 "}},
        {{5, 255, 0}, {"ZONE VIOLATE - ZONE NUM", "0", "1"}},
        {{21, 0, 7}, {"BUS DEVICE TAMPER [Remote Receiver 2]", "n/a", "8"}},
        {{22, 0, 25}, {"BUS COMMS FAIL [Skyra 2 Wireless Hub 2]", "n/a", "26"}},
        {{23, 0, 40}, {"BUS DEVICE BATTERY FAIL [Keypad]", "n/a", "41"}},
        {{13, 0, 0}, {"AC FAIL", "n/a", ""}},
        // An arming method on an event that is no arming event is a number.
        {{38, 2, 130}, {"DURESS - USER", "3", "131"}},
        {{76, 3, 5}, {"USER MENU ACCESS -- USER NO.", "3", "6"}},
        {{200, 0, 0}, {"Event Code: 200", "n/a", ""}},
        {{5, 0, 255}, {"ZONE VIOLATE - ZONE NUM", "1", "256"}},
        {{85, 1, 136}, {"EXIT DELAY - DISARMED BY FIRE ZONE", "2", ""}},
        {{54, 7, 128}, {"STAY OPEN - USER", "8", "129"}},
        {{82, 0, 60}, {"MONITORED POWER SUPPLY AC RESTORE", "n/a", "61"}},
        {{1, 0xF7, 9}, {"STAY CLOSE - USER", "8", "Stay Armed Profile 16 10"}},
    };
    // All cases go into one log, so the index of a case is also the index of its event.
    std::vector<Event> events;
    for (const Case& c : cases) {
        events.push_back(c.event);
    }
    const std::vector<Texts> texts = TextsOf(TablesOf("2.80"), events);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(texts[i].event, cases[i].texts.event) << i;
        EXPECT_EQ(texts[i].partition, cases[i].texts.partition) << i;
        EXPECT_EQ(texts[i].extra, cases[i].texts.extra) << i;
    }
}

TEST(EventTextsTest, LowBatteryKeepsItsDeviceButShowsNoNumber) {
    // Code 23 has another name in this version than in 2.80, and its number column is empty here
    // although address 3 still gives "Zone Expander 4".
    const std::vector<Texts> texts = TextsOf(TablesOf("1.08"), {{23, 0, 3}});
    EXPECT_EQ(texts[0].event, "LOW BATTERY [Zone Expander 4]");
    EXPECT_EQ(texts[0].partition, "n/a");
    EXPECT_EQ(texts[0].extra, "");
}

TEST(EventTextsTest, WithoutTablesEveryEventIsItsCode) {
    const EventTables none;
    // The first event carries an arming method, yet without tables neither the method nor the
    // partition is shown.
    const std::vector<Texts> texts = TextsOf(none, {{0, 1, 130}, {47, 0, 0}, {255, 0, 0}});
    const char* names[] = {"Event Code: 0", "Event Code: 47", "Event Code: 255"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].event, names[i]);
        EXPECT_EQ(texts[i].partition, "n/a");
        EXPECT_EQ(texts[i].extra, "");
    }
}

TEST(BusDeviceNameTest, AddressRanges) {
    // Numbers start again at 1 in each range, so address 7 is receiver 7 - 6 + 1 = 2. Output
    // expanders have two ranges, 22 to 23 and 28 to 29, which give the same names. Keypads, 30 to
    // 59, have no number. The leading blank lets the name be appended to a description.
    const std::pair<int32_t, const char*> cases[] = {
        {0, " [Zone Expander 1]"},
        {5, " [Zone Expander 6]"},
        {6, " [Remote Receiver 1]"},
        {9, " [Remote Receiver 4]"},
        {10, " [Wireless Receiver 1]"},
        {13, " [Wireless Receiver 4]"},
        {14, " [Door Interface 1]"},
        {21, " [Door Interface 8]"},
        {22, " [Output Expander 1]"},
        {23, " [Output Expander 2]"},
        {24, " [Skyra 2 Wireless Hub 1]"},
        {27, " [Skyra 2 Wireless Hub 4]"},
        {28, " [Output Expander 1]"},
        {29, " [Output Expander 2]"},
        {30, " [Keypad]"},
        {59, " [Keypad]"},
        {60, ""},
        {255, ""},
        {-1, ""},
    };
    for (const auto& [address, text] : cases) {
        EXPECT_EQ(BusDeviceName(21, address), text) << address;
    }
}

TEST(BusDeviceNameTest, OnlyBusDeviceEvents) {
    for (int32_t code = 0; code < 256; ++code) {
        const bool busDevice = code == 21 || code == 22 || code == 23 || code == 32 || code == 33 ||
                               code == 34 || code == 70 || code == 74 || (code >= 79 && code <= 84);
        // Address 0 has a name for bus-device codes, so an empty result here can only come from
        // the code.
        EXPECT_EQ(BusDeviceName(code, 0).empty(), !busDevice) << code;
    }
}

TEST(EventCodeTextTest, AccessEventNames) {
    const EventTables tables = TablesOf("2.80");
    const Bytes log = Join({Access(1, 1, 1, 0, 0, 0), Access(1, 1, 1, 0, 0, 19),
                            Access(1, 1, 1, 0, 0, 5), Access(1, 1, 1, 0, 0, 255)});
    std::array<DoorLogBuffer, kDoorInterfaceCount> doors{};
    // Only the first door has records, four of them; the braces above leave the other buffers
    // empty.
    doors[0] = {4, log};
    const DorvoLogParser withNames(doors, tables.AccessNames, kDoorAccessRecordSize,
                                   EncodeDate(2026, 12, 17));
    EXPECT_EQ(EventCodeText(withNames, 0), "PERMITTED");
    EXPECT_EQ(EventCodeText(withNames, 1), "FORCED DOOR");
    EXPECT_EQ(EventCodeText(withNames, 2), "Event Code: 5");
    EXPECT_EQ(EventCodeText(withNames, 3), "Event Code: 255");
    // Four records have indexes 0 to 3, so 4 is the first one that must throw.
    EXPECT_THROW(EventCodeText(withNames, 4), std::out_of_range);

    // Code 0 was "PERMITTED" above; with an empty map the same log falls back to the number.
    const AccessNameMap none;
    const DorvoLogParser withoutNames(doors, none, kDoorAccessRecordSize, EncodeDate(2026, 12, 17));
    EXPECT_EQ(EventCodeText(withoutNames, 0), "Event Code: 0");
}

}  // namespace
