// The panel models whose stored images the converter converts, by the `Name` of their Panels row,
// and the image family each model's firmware versions belong to.
#pragma once

#include <string_view>

namespace corvane::converter {

// "V90" for the models that run V90 images, "M355" for the M355; empty for a model the converter
// does not convert (its versions may share numbers with another family's).
std::string_view ImageFamilyOfModel(std::string_view panelName);

}  // namespace corvane::converter
