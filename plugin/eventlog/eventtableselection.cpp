#include "plugin/eventlog/eventtableselection.h"

namespace corvane::eventlog {

void ApplyEventLayer(EventTables& tables, plugin::EventLayer layer) {
    using L = plugin::EventLayer;
    switch (layer) {
        case L::ArmMethodTexts:
            tables.AddArmMethodTexts();
            break;
        case L::BaseEvents:
            tables.AddBaseEvents();
            break;
        case L::BatteryEventV1:
            tables.AddBatteryEvent(true);
            break;
        case L::BatteryEventV0:
            tables.AddBatteryEvent(false);
            break;
        case L::SystemEventsV0:
            tables.AddSystemEvents(false);
            break;
        case L::SystemEventsV1:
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

void SelectEventTables(EventTables& tables, std::span<const plugin::EventLayer> layers) {
    for (plugin::EventLayer layer : layers) {
        ApplyEventLayer(tables, layer);
    }
}

}  // namespace corvane::eventlog
