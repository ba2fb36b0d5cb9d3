// How a build makes its zones page: which form (variant of the one design), which operations
// (store, load and the wireless handlers of the V90 or of the V20 page) and how many zones. A
// build's zones page is one of these, as data.
#pragma once

#include <cstdint>

#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::pages {

enum class ZonesOperations {
    // Skyra 2 devices, LED and pulses; one duplicate box a store, the serial-number rule.
    V90,
    // One wireless option; a box for every duplicate, the wireless bit taken from the record.
    V20,
};

// The zone-type list: with "09 - Instant Fire Zone" (2.10 and newer) or without it (2.00, 1.0x).
enum class ZoneTypeList { WithInstantFire, WithoutInstantFire };

struct ZonesRecipe {
    const FormVariant* form;
    ZonesOperations operations;
    int32_t zoneCount;
    const char* formName;  // the page's objectName
    ZoneTypeList typeList = ZoneTypeList::WithInstantFire;
    // An unprogrammed wireless record (a nibble above 9) loads as no serial with wireless off, and
    // a store leaves the record and the zone's wireless flag until the user edits either.
    bool keepsUnprogrammedRecord = false;
};

const ZonesRecipe& ZonesV90Recipe();
const ZonesRecipe& ZonesV40Recipe();
const ZonesRecipe& ZonesV20Recipe();
// The V90 form without the newer wireless options, with the V20 operations.
const ZonesRecipe& ZonesV90WithV20OperationsRecipe();
// The 2.40 page (run again by 2.30): the V20 operations on the V90 form without the newer
// wireless options and the zone-output row, whose bits a store keeps.
const ZonesRecipe& ZonesV90240Recipe();
// The 2.10 page: the 2.40 page on a form whose page control has the older name.
const ZonesRecipe& ZonesV90210Recipe();
// The 2.00 page: the V20 operations without location 36, 37, 2604, the bypassable and zone-output
// rows and the instant fire type; unprogrammed wireless records kept.
const ZonesRecipe& ZonesV90200Recipe();
// The 1.08 page (run again by 1.06 and 1.05): the 2.00 page without wireless (260 and 2602).
const ZonesRecipe& ZonesV90108Recipe();

}  // namespace corvane::plugin::pages
