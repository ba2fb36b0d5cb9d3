#include "plugin/eventlog/eventcodetables.h"

#include <span>

#include "plugin/eventlog/eventcodelayers.h"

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

EventTables& EventTables::AddBaseEvents() {
    AddCodes(CodeNames, layers::kBaseEvents);
    return *this;
}

EventTables& EventTables::AddBatteryEvent(bool lowBattery) {
    AddCodes(CodeNames, lowBattery ? std::span(layers::kLowBatteryEvent)
                                   : std::span(layers::kBusDeviceBatteryEvent));
    return *this;
}

EventTables& EventTables::AddSystemEvents(bool bypassPartition) {
    for (const layers::CodeRow& row : layers::kSystemEvents) {
        const bool partition =
            row.HasPartition != 0 || (bypassPartition && row.Code == layers::kBypassPartitionCode);
        CodeNames.try_emplace(
            row.Code, EventCodeEntry{std::string(row.Name), static_cast<uint8_t>(partition ? 1 : 0),
                                     row.HasNumber});
    }
    return *this;
}

EventTables& EventTables::AddRadioEvents() {
    AddCodes(CodeNames, layers::kRadioEvents);
    return *this;
}

EventTables& EventTables::AddTimeStampEvents() {
    AddCodes(CodeNames, layers::kTimeStampEvents);
    return *this;
}

EventTables& EventTables::AddPowerSupplyEvents() {
    AddCodes(CodeNames, layers::kPowerSupplyEvents);
    return *this;
}

EventTables& EventTables::AddDelayEvents() {
    AddCodes(CodeNames, layers::kDelayEvents);
    return *this;
}

EventTables& EventTables::AddCrossZoneEvents() {
    AddCodes(CodeNames, layers::kCrossZoneEvents);
    return *this;
}

EventTables& EventTables::AddWirelessArmingEvents() {
    AddCodes(CodeNames, layers::kWirelessArmingEvents);
    return *this;
}

EventTables& EventTables::AddFireAlarmEvent() {
    AddCodes(CodeNames, layers::kFireAlarmEvent);
    return *this;
}

EventTables& EventTables::AddNoEvent() {
    AddCodes(CodeNames, layers::kNoEvent);
    return *this;
}

EventTables& EventTables::AddAccessEvents() {
    AddTexts(AccessNames, layers::kAccessEvents);
    return *this;
}

}  // namespace corvane::eventlog
