/*
 * Translates between list positions and the stored output codes and zone types. Output codes go
 * through the rule shared with the M-series pages, while zone types are mapped here by two
 * functions that must stay each other's inverse.
 */
#include "plugin/m350/m35xcodecs.h"

#include "plugin/pages/mseries/outputsdesigns.h"

namespace corvane::plugin::m350 {

namespace {

constexpr int32_t kM35xPushToArmType = 12;
constexpr int32_t kM35xFireType = 10;
// Also the number of types that map straight across: types 1-8 are items 0-7, so the first special
// item is 8.
constexpr int32_t kM35xFireItem = 8;
constexpr int32_t kM35xPushToArmItem = 9;

}  // namespace

std::optional<int32_t> EncodeOutputCode(int32_t outputIndex, int32_t actionIndex) {
    return pages::OutputCode(pages::mseries::kM35xOutputCodeRule, outputIndex, actionIndex);
}

std::optional<OutputAssignment> DecodeOutputCode(int32_t code) {
    return pages::OutputOfCode(pages::mseries::kM35xOutputCodeRule, code);
}

int32_t ZoneTypeItem(int32_t type) {
    if (type >= 1 && type <= kM35xFireItem) {
        return type - 1;
    }
    if (type == kM35xFireType) {
        return kM35xFireItem;
    }
    return type == kM35xPushToArmType ? kM35xPushToArmItem : -1;
}

int32_t ZoneTypeOfItem(int32_t item) {
    if (item >= 0 && item < kM35xFireItem) {
        return item + 1;
    }
    if (item == kM35xFireItem) {
        return kM35xFireType;
    }
    return item == kM35xPushToArmItem ? kM35xPushToArmType : -1;
}

}  // namespace corvane::plugin::m350
