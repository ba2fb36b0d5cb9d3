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
};

// The V90 page: every group, every output, 64 zones, the switch tab.
const OutputsDesign& V90OutputsDesign();
// The V90 page of firmware 2.70: as V90OutputsDesign without the switch tab, whose area lies
// beyond the 2.70 image.
const OutputsDesign& V90270OutputsDesign();

}  // namespace corvane::plugin::pages::outputs
