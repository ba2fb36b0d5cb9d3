// What tells one programmable outputs page from another, as data: the V90 page and the V20 pages
// of the two firmware generations share one design and differ only in these lists and names.
#pragma once

#include <cstdint>
#include <span>

#include "plugin/pages/outputs/outputtables.h"

namespace corvane::plugin::pages::outputs {

struct OutputsDesign {
    const char* objectName;
    const char* pageControl;  // objectName of the tabs
    std::span<const OutputEventEntry> events;
    // The group numbers the items of the two group trees stand for, in item order.
    std::span<const int32_t> groups;
    int32_t clearOnDisarmBoxes;  // boxes in the clear-on-disarm group
    std::span<const char* const> partitionEvents;
    int32_t zoneCount;
    // The output numbers the output lists offer, in list order.
    std::span<const int32_t> outputNumbers;
    // Between the word "Zone" and the zone number in the zone event's group caption.
    const char* zoneNumberGap;
    bool switchMapping;  // the switch tab and the switch area at the image's end
    // The partition and zone output lists end with an empty item that stores this output number;
    // -1: they end with the last output.
    int32_t emptyItemNumber = -1;
    // A global event's lists load only when its location's read yields at least this many bytes
    // (a failed read leaves them as they were); 0: they always load.
    int32_t globalLoadLeastBytes = 0;
    // Caption words the handlers of a firmware generation write in place of the hidden labels'
    // (nullptr: the label's word, or "Output ON Days" and "Output OFF Days" for the day groups).
    const char* partitionWord = nullptr;
    const char* onDaysWord = nullptr;
    const char* offDaysWord = nullptr;
};

// The V90 page: every group, every output, 64 zones, the switch tab.
const OutputsDesign& V90OutputsDesign();
// The V90 page of firmware 2.70: as V90OutputsDesign without the switch tab, whose area lies
// beyond the 2.70 image.
const OutputsDesign& V90270OutputsDesign();
// The V90 page of firmware 2.60 (and 2.50): no Skyra 2 hubs, outputs up to the keypads' 41, 30
// global events, eight clear-on-disarm boxes.
const OutputsDesign& V90260OutputsDesign();
// The V90 page of firmware 2.40: as 2.60 without the output expanders, whose numbers 18 to 33
// the lists skip.
const OutputsDesign& V90240OutputsDesign();
// Firmware 2.30: as 2.40 with the first 24 global events (no monitored power supply).
const OutputsDesign& V90230OutputsDesign();
// Firmware 2.10: the 2.30 tables under the list handlers of 2.80 (the day groups' own words).
const OutputsDesign& V90210OutputsDesign();
// Firmware 2.00: the 24 events of 2.10 under the 2.00 handlers' fixed caption words.
const OutputsDesign& V90200OutputsDesign();
// Firmware 1.08, 1.06 and 1.05: as 2.00 without the five wireless events of location 425.
const OutputsDesign& V90108OutputsDesign();

}  // namespace corvane::plugin::pages::outputs
