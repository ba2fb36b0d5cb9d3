// The texts of a decoded event: its name (Event column), partition (Partition column) and extra
// data (Extra Data column), made from its code and two parameters through the parser's tables.
// Numbers count from 1 on screen and from 0 in the records. An index outside the parser's entries
// throws std::out_of_range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace corvane::eventlog {

class PanelEventLogParser;
class DorvoLogParser;

// The name of a door access event, or "Event Code: " and its number.
std::string EventCodeText(const DorvoLogParser& parser, std::size_t index);

// The name of a panel event with its bus device and, for an arming event, its arming method; an
// unknown code reads "Event Code: " and its number.
std::string EventDescription(const PanelEventLogParser& parser, std::size_t index);

// The partition the event carries, or "n/a".
std::string EventParameterText(const PanelEventLogParser& parser, std::size_t index);

// The user, zone or device number (and the stay profile of a stay arming), or an empty text.
std::string EventExtraDataText(const PanelEventLogParser& parser, std::size_t index);

// " [Zone Expander 2]" and the like for a bus-device event; empty for any other event or an
// address no bus device has.
std::string BusDeviceName(int32_t code, int32_t address);

}  // namespace corvane::eventlog
