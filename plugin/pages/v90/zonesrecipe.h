// How a build makes its zones page: which form (variant of the one design), which operations
// (store, load and the wireless handlers of the V90 or of the V20 page) and how many zones. A
// build's zones page is one of these, as data.
#pragma once

#include <cstdint>

#include "plugin/pages/kit/controltable.h"

namespace corvane::plugin::pages {

enum class ZonesOperations {
    // Skyra 2 devices, LED and pulses; one duplicate box a store, the serial-number rule.
    V90,
    // One wireless option; a box for every duplicate, the wireless bit taken from the record.
    V20,
};

struct ZonesRecipe {
    const FormVariant* form;
    ZonesOperations operations;
    int32_t zoneCount;
    const char* formName;  // the page's objectName
};

const ZonesRecipe& ZonesV90Recipe();
const ZonesRecipe& ZonesV40Recipe();
const ZonesRecipe& ZonesV20Recipe();
// The V90 form without the newer wireless options, with the V20 operations.
const ZonesRecipe& ZonesV90WithV20OperationsRecipe();
// The 2.40 page (run again by 2.30): the V20 operations on the V90 form without the newer
// wireless options and the zone-output row, whose bits a store keeps.
const ZonesRecipe& ZonesV90240Recipe();

}  // namespace corvane::plugin::pages
