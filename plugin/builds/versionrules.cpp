/*
 * Derives a build's rules from its version text in two ways: the location 196 write rule compares
 * it as a number, while the other rules match exact strings. RulesForVersion gathers them all, and
 * the build table then replaces the event layers with those of its own key. The two ways can
 * differ: 2.8 counts as a number above 2.7, yet selects no event layers and 1000 door records.
 */
#include "plugin/builds/versionrules.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace corvane::plugin {

namespace {

template <std::size_t N>
bool IsOneOf(std::string_view text, const std::array<std::string_view, N>& texts) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

Location196Write Location196WriteRule(std::string_view versionText) {
    const QByteArray text(versionText.data(), qsizetype(versionText.size()));
    bool isNumber = false;
    // QByteArray parses in the C locale, so the point is the decimal separator whatever the user's
    // settings.
    const float version = text.toFloat(&isNumber);
    if (!isNumber) {
        throw std::invalid_argument("'" + text.toStdString() +
                                    "' is not a valid floating point value");
    }
    // 2.70 parses to the same float as the limit and so is not below it; 2.60 gives Never.
    return version < 2.7f ? Location196Write::Never : Location196Write::WhenCodeDigitsFit;
}

bool ReadAppendsLocation196(std::string_view versionText) {
    return IsOneOf(versionText, std::array<std::string_view, 4>{"2.60", "2.50", "2.40", "2.30"});
}

EventLayers EventTableLayers(std::string_view versionText) {
    using L = EventLayer;
    // The newest layers; the older texts drop or swap some of them.
    const EventLayers newest = {L::ArmMethodTexts,       L::BaseEvents,   L::BatteryEventV0,
                                L::SystemEventsV1,       L::RadioEvents,  L::TimeStampEvents,
                                L::PowerSupplyEvents,    L::DelayEvents,  L::CrossZoneEvents,
                                L::WirelessArmingEvents, L::AccessEvents, L::NoEvent};
    // Unlike the newest list, this base has battery event V1 and system events V0; NoEvent is left
    // out so that each text can add its own layers and close with it.
    const EventLayers upTo240 = {L::ArmMethodTexts, L::BaseEvents, L::BatteryEventV1,
                                 L::SystemEventsV0, L::RadioEvents};
    // Takes the list by value, so the shared base stays unchanged; 2.30 gets the five base layers
    // plus two.
    auto with = [](EventLayers layers, std::initializer_list<L> more) {
        layers.insert(layers.end(), more);
        return layers;
    };
    if (versionText == "2.80" || versionText == "2.70") {
        return newest;
    }
    if (versionText == "2.60") {
        EventLayers layers = newest;
        std::erase(layers, L::WirelessArmingEvents);
        return layers;
    }
    if (versionText == "2.50") {
        return {L::ArmMethodTexts,    L::BaseEvents,  L::BatteryEventV0,
                L::SystemEventsV1,    L::RadioEvents, L::TimeStampEvents,
                L::PowerSupplyEvents, L::DelayEvents, L::NoEvent};
    }
    if (versionText == "2.40") {
        return with(upTo240, {L::TimeStampEvents, L::PowerSupplyEvents, L::NoEvent});
    }
    if (versionText == "2.30") {
        return with(upTo240, {L::TimeStampEvents, L::NoEvent});
    }
    if (versionText == "2.10" || versionText == "2.00") {
        return with(upTo240, {L::NoEvent});
    }
    if (versionText == "1.08") {
        return {L::ArmMethodTexts, L::BaseEvents, L::BatteryEventV1, L::SystemEventsV0, L::NoEvent};
    }
    if (versionText == "1.05" || versionText == "1.06") {
        return {L::ArmMethodTexts, L::BaseEvents, L::BatteryEventV0, L::SystemEventsV0, L::NoEvent};
    }
    if (versionText == "M360_1.00") {
        EventLayers layers = newest;
        // Goes directly before AccessEvents, after WirelessArmingEvents, making 13 layers out of
        // 12.
        layers.insert(std::find(layers.begin(), layers.end(), L::AccessEvents), L::FireAlarmEvent);
        return layers;
    }
    return {};
}

DoorLogRule DoorLogRuleFor(std::string_view versionText) {
    return versionText == "2.60" ? DoorLogRule::AnyTickedRead : DoorLogRule::EveryTickedRead;
}

int32_t DoorLogRecordCount(std::string_view versionText) {
    return versionText == "2.80" || versionText == "2.70" ? 2300 : 1000;
}

VersionRules RulesForVersion(std::string_view versionText) {
    VersionRules rules;
    // Throws for a text that is no number, so M360_1.00 cannot come through here; its layers are
    // asked from EventTableLayers directly.
    rules.location196Write = Location196WriteRule(versionText);
    rules.readAppendsLocation196 = ReadAppendsLocation196(versionText);
    rules.eventLayers = EventTableLayers(versionText);
    rules.doorLogRule = DoorLogRuleFor(versionText);
    rules.doorLogRecordCount = DoorLogRecordCount(versionText);
    return rules;
}

}  // namespace corvane::plugin
