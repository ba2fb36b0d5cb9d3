/*
 * Builds the screen texts of one log entry from its code and two parameters. Each function looks
 * the code up afresh in the parser's tables and keeps no state, so they can be called in any
 * order. The description and the extra data are tied together by parameter B: when it names an
 * arming method, the description shows the method and the extra data leaves out the number.
 */
#include "plugin/eventlog/eventtexts.h"

#include <algorithm>
#include <string_view>

#include "plugin/core/nibblepair.h"
#include "plugin/eventlog/doorlogparser.h"
#include "plugin/eventlog/paneleventlogparser.h"

namespace corvane::eventlog {

namespace {

constexpr uint8_t kStayCloseCode = 1;
constexpr uint8_t kUserMenuAccessCode = 76;

// Events whose parameter B may be an arming method instead of a user.
constexpr uint8_t kArmingEvents[] = {0, 1, 2, 3, 4, 54, 85};
// Events whose parameter B is the bus address of a device.
constexpr uint8_t kBusDeviceEvents[] = {21, 22, 23, 32, 33, 34, 70, 74, 79, 80, 81, 82, 83, 84};

struct BusAddressRange {
    int32_t First;
    int32_t Last;
    std::string_view Prefix;
    int32_t FirstNumber;
};

// The ranges follow each other from 0 to 29 without gap or overlap, so the order of the search
// does not matter. Keypads come after them and carry no number.
constexpr BusAddressRange kBusAddresses[] = {
    {0, 5, " [Zone Expander ", 1},       {6, 9, " [Remote Receiver ", 1},
    {10, 13, " [Wireless Receiver ", 1}, {14, 21, " [Door Interface ", 1},
    {22, 23, " [Output Expander ", 1},   {24, 27, " [Skyra 2 Wireless Hub ", 1},
    {28, 29, " [Output Expander ", 1},
};
constexpr int32_t kFirstKeypadAddress = 30;
constexpr int32_t kLastKeypadAddress = 59;

bool IsArmingEvent(uint8_t code) {
    return std::ranges::find(kArmingEvents, code) != std::end(kArmingEvents);
}

bool IsBusDeviceEvent(int32_t code) {
    return std::ranges::find(kBusDeviceEvents, code) != std::end(kBusDeviceEvents);
}

std::string UnknownCodeText(uint8_t code) {
    return "Event Code: " + std::to_string(code);
}

// The arming method named by parameter B of an arming event, or null.
const std::string* ArmMethod(const ArmMethodNameMap& methods, const EventLogEntry& entry) {
    if (!IsArmingEvent(entry.Code)) {
        return nullptr;
    }
    const auto found = methods.find(entry.ParamB);
    return found == methods.end() ? nullptr : &found->second;
}

}  // namespace

std::string EventCodeText(const DorvoLogParser& parser, std::size_t index) {
    const EventLogEntry& entry = parser.Entries().at(index);
    const auto found = parser.AccessNames().find(entry.Code);
    return found == parser.AccessNames().end() ? UnknownCodeText(entry.Code) : found->second;
}

// The code is checked before the address, because in other events the same number in parameter B
// means something else, such as a user. Address 15 lies in the range from 14 and gives 15 - 14 +
// 1, so " [Door Interface 2]".
std::string BusDeviceName(int32_t code, int32_t address) {
    if (!IsBusDeviceEvent(code)) {
        return {};
    }
    for (const BusAddressRange& range : kBusAddresses) {
        if (address >= range.First && address <= range.Last) {
            return std::string(range.Prefix) +
                   std::to_string(address - range.First + range.FirstNumber) + "]";
        }
    }
    if (address >= kFirstKeypadAddress && address <= kLastKeypadAddress) {
        return " [Keypad]";
    }
    return {};
}

std::string EventDescription(const PanelEventLogParser& parser, std::size_t index) {
    const EventLogEntry& entry = parser.Entries().at(index);
    const auto found = parser.CodeNames().find(entry.Code);
    if (found == parser.CodeNames().end()) {
        return UnknownCodeText(entry.Code);
    }
    // No code is in both the arming and the bus-device list, so at most one of the two additions
    // appears.
    std::string text = found->second.Name + BusDeviceName(entry.Code, entry.ParamB);
    if (const std::string* method = ArmMethod(parser.ArmMethodNames(), entry)) {
        text += " - " + *method;
    }
    return text;
}

std::string EventParameterText(const PanelEventLogParser& parser, std::size_t index) {
    const EventLogEntry& entry = parser.Entries().at(index);
    const auto found = parser.CodeNames().find(entry.Code);
    if (found == parser.CodeNames().end() || found->second.HasPartition == 0) {
        return "n/a";
    }
    // A stay arming packs two numbers into parameter A: the low half is the partition, and the
    // high half is the profile that EventExtraDataText shows. The value 0x21 reads as partition 2
    // here and as profile 3 there.
    if (entry.Code == kStayCloseCode) {
        plugin::NibblePair nibbles;
        plugin::SplitNibbles(nibbles, entry.ParamA);
        return std::to_string(nibbles.Low() + 1);
    }
    // This event's parameter is shown as stored, without the step from counting at 0 to counting
    // at 1.
    if (entry.Code == kUserMenuAccessCode) {
        return std::to_string(entry.ParamA);
    }
    // Counted in a byte: a partition byte of 255 ("none") reads 0.
    return std::to_string(static_cast<uint8_t>(entry.ParamA + 1));
}

std::string EventExtraDataText(const PanelEventLogParser& parser, std::size_t index) {
    const EventLogEntry& entry = parser.Entries().at(index);
    const auto found = parser.CodeNames().find(entry.Code);
    if (found == parser.CodeNames().end()) {
        return {};
    }
    std::string text;
    if (entry.Code == kStayCloseCode) {
        plugin::NibblePair nibbles;
        plugin::SplitNibbles(nibbles, entry.ParamA);
        text = "Stay Armed Profile " + std::to_string(nibbles.High() + 1) + " ";
    }
    // An arming method in parameter B is not a user number, so it is left out here. The sum is an
    // int, so 255 reads 256 and does not wrap to 0 as the partition does.
    if (found->second.HasNumber != 0 && ArmMethod(parser.ArmMethodNames(), entry) == nullptr) {
        text += std::to_string(entry.ParamB + 1);
    }
    return text;
}

}  // namespace corvane::eventlog
