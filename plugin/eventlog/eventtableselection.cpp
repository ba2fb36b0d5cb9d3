/*
 * Maps each layer named by a profile to the call that adds its codes to the tables. A layer that
 * is just a group of rows is found in a lookup table, and one that needs its own method or flag
 * goes through a switch. Layers are applied in the order given, and one listed twice is applied
 * twice.
 */
#include "plugin/eventlog/eventtableselection.h"

namespace corvane::eventlog {

namespace {

using L = plugin::EventLayer;

// The layers that add one group of codes just as its rows stand.
struct PlainLayer {
    L layer;
    std::span<const layers::CodeRow> rows;
};

// A new layer made only of rows needs a line here. Without one, and without a case in the switch
// below, it reaches the default branch and adds nothing, with no error.
constexpr PlainLayer kPlainLayers[] = {
    {L::BaseEvents, layers::kBaseEvents},
    {L::RadioEvents, layers::kRadioEvents},
    {L::TimeStampEvents, layers::kTimeStampEvents},
    {L::PowerSupplyEvents, layers::kPowerSupplyEvents},
    {L::DelayEvents, layers::kDelayEvents},
    {L::CrossZoneEvents, layers::kCrossZoneEvents},
    {L::WirelessArmingEvents, layers::kWirelessArmingEvents},
    {L::FireAlarmEvent, layers::kFireAlarmEvent},
    {L::NoEvent, layers::kNoEvent},
};

}  // namespace

void ApplyEventLayer(EventTables& tables, plugin::EventLayer layer) {
    for (const PlainLayer& plain : kPlainLayers) {
        if (plain.layer == layer) {
            tables.AddEvents(plain.rows);
            return;
        }
    }
    switch (layer) {
        case L::ArmMethodTexts:
            tables.AddArmMethodTexts();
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
        case L::AccessEvents:
            tables.AddAccessEvents();
            break;
        default:  // a plain layer, added above
            break;
    }
}

void SelectEventTables(EventTables& tables, std::span<const plugin::EventLayer> layers) {
    for (plugin::EventLayer layer : layers) {
        ApplyEventLayer(tables, layer);
    }
}

}  // namespace corvane::eventlog
