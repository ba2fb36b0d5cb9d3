/*
 * Supplies the fixed settings from which ZonesPage builds itself: form variant, operations, zone
 * count, form name, zone type list and whether an unprogrammed wireless record is kept. Each
 * recipe is a function-local static, built on the first call and then shared, so the reference a
 * page holds stays valid while the program runs.
 */
#include "plugin/pages/v90/zonesrecipe.h"

#include "plugin/pages/v90/zonesform.h"

namespace corvane::plugin::pages {

const ZonesRecipe& ZonesV90Recipe() {
    static const ZonesRecipe recipe{&ZonesV90Form(), ZonesOperations::V90, 64, "frmZonesV90"};
    return recipe;
}

// Differs from the V90 recipe in form and zone count only, so both run the same serial rules.
const ZonesRecipe& ZonesV40Recipe() {
    static const ZonesRecipe recipe{&ZonesV40Form(), ZonesOperations::V90, 16, "frmZonesV90"};
    return recipe;
}

const ZonesRecipe& ZonesV20Recipe() {
    static const ZonesRecipe recipe{&ZonesV20Form(), ZonesOperations::V20,          8,
                                    "frmZones",      ZoneTypeList::WithInstantFire, true};
    return recipe;
}

// The V20 operations on 64 zones: no Skyra 2 step, and LoadSerial can mark a record as kept.
const ZonesRecipe& ZonesV90WithV20OperationsRecipe() {
    static const ZonesRecipe recipe{&ZonesV90FormWithoutNewerWireless(),
                                    ZonesOperations::V20,
                                    64,
                                    "frmZonesV90",
                                    ZoneTypeList::WithInstantFire,
                                    true};
    return recipe;
}

const ZonesRecipe& ZonesV90240Recipe() {
    static const ZonesRecipe recipe{&ZonesV90240Form(), ZonesOperations::V20,          64,
                                    "frmZonesV90",      ZoneTypeList::WithInstantFire, true};
    return recipe;
}

const ZonesRecipe& ZonesV90210Recipe() {
    static const ZonesRecipe recipe{&ZonesV90210Form(), ZonesOperations::V20,          64,
                                    "frmZonesV90",      ZoneTypeList::WithInstantFire, true};
    return recipe;
}

// The type list must lack instant fire here, or BuildSteps would bind the wrong code map.
const ZonesRecipe& ZonesV90200Recipe() {
    static const ZonesRecipe recipe{&ZonesV90200Form(),
                                    ZonesOperations::V20,
                                    64,
                                    "frmZonesV90",
                                    ZoneTypeList::WithoutInstantFire,
                                    true};
    return recipe;
}

// Without a wireless box BuildSteps leaves out the record steps, so the final true has no effect.
const ZonesRecipe& ZonesV90108Recipe() {
    static const ZonesRecipe recipe{&ZonesV90108Form(),
                                    ZonesOperations::V20,
                                    64,
                                    "frmZonesV90",
                                    ZoneTypeList::WithoutInstantFire,
                                    true};
    return recipe;
}

}  // namespace corvane::plugin::pages
