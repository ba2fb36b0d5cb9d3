#include "plugin/eventlog/eventtableselection.h"

#include "plugin/eventlog/eventlogentry.h"

namespace corvane::eventlog {

namespace {

using L = EventLayer;

// Each list starts with the arming methods and the base events and ends with the empty record.
constexpr EventLayer kFirmware105[] = {L::ArmMethodTexts, L::BaseEvents, L::BusDeviceBatteryEvent,
                                       L::SystemEvents, L::NoEvent};
constexpr EventLayer kFirmware108[] = {L::ArmMethodTexts, L::BaseEvents, L::LowBatteryEvent,
                                       L::SystemEvents, L::NoEvent};
constexpr EventLayer kFirmware200[] = {L::ArmMethodTexts, L::BaseEvents,  L::LowBatteryEvent,
                                       L::SystemEvents,   L::RadioEvents, L::NoEvent};
constexpr EventLayer kFirmware230[] = {L::ArmMethodTexts, L::BaseEvents,  L::LowBatteryEvent,
                                       L::SystemEvents,   L::RadioEvents, L::TimeStampEvents,
                                       L::NoEvent};
constexpr EventLayer kFirmware240[] = {L::ArmMethodTexts,    L::BaseEvents,  L::LowBatteryEvent,
                                       L::SystemEvents,      L::RadioEvents, L::TimeStampEvents,
                                       L::PowerSupplyEvents, L::NoEvent};
constexpr EventLayer kFirmware250[] = {
    L::ArmMethodTexts,          L::BaseEvents,  L::BusDeviceBatteryEvent,
    L::SystemEventsByPartition, L::RadioEvents, L::TimeStampEvents,
    L::PowerSupplyEvents,       L::DelayEvents, L::NoEvent};
constexpr EventLayer kFirmware260[] = {L::ArmMethodTexts,
                                       L::BaseEvents,
                                       L::BusDeviceBatteryEvent,
                                       L::SystemEventsByPartition,
                                       L::RadioEvents,
                                       L::TimeStampEvents,
                                       L::PowerSupplyEvents,
                                       L::DelayEvents,
                                       L::CrossZoneEvents,
                                       L::AccessEvents,
                                       L::NoEvent};
constexpr EventLayer kFirmware270[] = {
    L::ArmMethodTexts,          L::BaseEvents,   L::BusDeviceBatteryEvent,
    L::SystemEventsByPartition, L::RadioEvents,  L::TimeStampEvents,
    L::PowerSupplyEvents,       L::DelayEvents,  L::CrossZoneEvents,
    L::WirelessArmingEvents,    L::AccessEvents, L::NoEvent};
constexpr EventLayer kFirmwareM360[] = {L::ArmMethodTexts,
                                        L::BaseEvents,
                                        L::BusDeviceBatteryEvent,
                                        L::SystemEventsByPartition,
                                        L::RadioEvents,
                                        L::TimeStampEvents,
                                        L::PowerSupplyEvents,
                                        L::DelayEvents,
                                        L::CrossZoneEvents,
                                        L::WirelessArmingEvents,
                                        L::FireAlarmEvent,
                                        L::AccessEvents,
                                        L::NoEvent};

constexpr int32_t kCounter = kOldPanelEventRecordSize;
constexpr int32_t kDated = kPanelEventRecordSize;

constexpr FirmwareEventTables kFirmwareTables[] = {
    {"1.05", kFirmware105, kCounter}, {"1.06", kFirmware105, kCounter},
    {"1.08", kFirmware108, kCounter}, {"2.00", kFirmware200, kCounter},
    {"2.10", kFirmware200, kCounter}, {"2.30", kFirmware230, kDated},
    {"2.40", kFirmware240, kDated},   {"2.50", kFirmware250, kDated},
    {"2.60", kFirmware260, kDated},   {"2.70", kFirmware270, kDated},
    {"2.80", kFirmware270, kDated},   {"M360_1.00", kFirmwareM360, kDated},
};

}  // namespace

std::span<const FirmwareEventTables> KnownFirmwareEventTables() {
    return kFirmwareTables;
}

const FirmwareEventTables* FindFirmwareEventTables(std::string_view version) {
    for (const FirmwareEventTables& row : kFirmwareTables) {
        if (row.Version == version) {
            return &row;
        }
    }
    return nullptr;
}

void ApplyEventLayer(EventTables& tables, EventLayer layer) {
    switch (layer) {
        case L::ArmMethodTexts:
            tables.AddArmMethodTexts();
            break;
        case L::BaseEvents:
            tables.AddBaseEvents();
            break;
        case L::LowBatteryEvent:
            tables.AddBatteryEvent(true);
            break;
        case L::BusDeviceBatteryEvent:
            tables.AddBatteryEvent(false);
            break;
        case L::SystemEvents:
            tables.AddSystemEvents(false);
            break;
        case L::SystemEventsByPartition:
            tables.AddSystemEvents(true);
            break;
        case L::RadioEvents:
            tables.AddRadioEvents();
            break;
        case L::TimeStampEvents:
            tables.AddTimeStampEvents();
            break;
        case L::PowerSupplyEvents:
            tables.AddPowerSupplyEvents();
            break;
        case L::DelayEvents:
            tables.AddDelayEvents();
            break;
        case L::CrossZoneEvents:
            tables.AddCrossZoneEvents();
            break;
        case L::WirelessArmingEvents:
            tables.AddWirelessArmingEvents();
            break;
        case L::FireAlarmEvent:
            tables.AddFireAlarmEvent();
            break;
        case L::NoEvent:
            tables.AddNoEvent();
            break;
        case L::AccessEvents:
            tables.AddAccessEvents();
            break;
    }
}

std::optional<int32_t> SelectEventTables(EventTables& tables, std::string_view version) {
    const FirmwareEventTables* row = FindFirmwareEventTables(version);
    if (row == nullptr) {
        return std::nullopt;
    }
    for (EventLayer layer : row->Layers) {
        ApplyEventLayer(tables, layer);
    }
    return row->PanelRecordSize;
}

}  // namespace corvane::eventlog
