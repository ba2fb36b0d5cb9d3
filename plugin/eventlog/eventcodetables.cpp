/*
 * Copies the constant layers into the maps of an EventTables, each method returning the object so
 * that calls can be chained. Insertion never overwrites: when two layers share a code, the one
 * added first stays, so the order of the calls matters.
 */
#include "plugin/eventlog/eventcodetables.h"

namespace corvane::eventlog {

namespace {

void AddCodes(CodeNameMap& map, std::span<const layers::CodeRow> rows) {
    for (const layers::CodeRow& row : rows) {
        map.try_emplace(row.Code,
                        EventCodeEntry{std::string(row.Name), row.HasPartition, row.HasNumber});
    }
}

void AddTexts(std::map<int32_t, std::string>& map, std::span<const layers::TextRow> rows) {
    for (const layers::TextRow& row : rows) {
        map.try_emplace(row.Code, std::string(row.Text));
    }
}

}  // namespace

EventTables& EventTables::AddArmMethodTexts() {
    AddTexts(ArmMethodNames, layers::kArmMethodTexts);
    return *this;
}

EventTables& EventTables::AddEvents(std::span<const layers::CodeRow> rows) {
    AddCodes(CodeNames, rows);
    return *this;
}

EventTables& EventTables::AddBatteryEvent(bool lowBattery) {
    // The spans are needed because the branches must have one type.
    AddCodes(CodeNames, lowBattery ? std::span(layers::kLowBatteryEvent)
                                   : std::span(layers::kBusDeviceBatteryEvent));
    return *this;
}

EventTables& EventTables::AddSystemEvents(bool bypassPartition) {
    for (const layers::CodeRow& row : layers::kSystemEvents) {
        // With bypassPartition set, code 65 goes from 0 to 1, while 64 keeps its 1 and 66 its 0;
        // without it the rows' own flags stand.
        const bool partition =
            row.HasPartition != 0 || (bypassPartition && row.Code == layers::kBypassPartitionCode);
        CodeNames.try_emplace(
            row.Code, EventCodeEntry{std::string(row.Name), static_cast<uint8_t>(partition ? 1 : 0),
                                     row.HasNumber});
    }
    return *this;
}

EventTables& EventTables::AddAccessEvents() {
    AddTexts(AccessNames, layers::kAccessEvents);
    return *this;
}

}  // namespace corvane::eventlog
