// The firmware versions the converter knows, their image sizes, and the two step tables that the
// conversion chain walks: one row per version that can be left in that direction.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "converter/imageconverter.h"

namespace corvane::converter {

// Both work buffers of a conversion hold this many bytes; every image fits.
inline constexpr int32_t kWorkBufferSize = 10000;

// The image size of a version (compared within 0.0001, so 2.8 and 2.80 agree), 0 for a version
// the converter does not know.
int32_t ImageSizeForVersion(float version);

// The image family of a version ("V90" or "M355", as the models of converter/panelmodels.h
// name it); empty for a version the converter does not know.
std::string_view ImageFamilyOfVersion(float version);

// The version as the tables hold it, when `version` lies within 0.0001 of one of them.
std::optional<float> KnownVersion(float version);

// One row of a step table.
struct ConversionStep {
    float version;          // the version this row converts from
    float nextVersionUp;    // where the row leads when the target lies above (0: nowhere)
    float nextVersionDown;  // where the row leads when the target lies at or below (0: nowhere)
    ImageConverter converter;
};

std::span<const ConversionStep> UpgradeTable();
std::span<const ConversionStep> DowngradeTable();

}  // namespace corvane::converter
