#include "converter/panelmodels.h"

#include <array>
#include <utility>

namespace corvane::converter {
namespace {

// The V40 builds forward to the V90 builds and the V20 builds run the V90 images of their
// version, so both convert along the V90 chain with their own layout rows.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kConvertedPanelModels = {{
    {"V90", "V90"},
    {"V40", "V90"},
    {"V20s", "V90"},
    {"M355", "M355"},
}};

}  // namespace

std::string_view ImageFamilyOfModel(std::string_view panelName) {
    for (const auto& [model, family] : kConvertedPanelModels) {
        if (model == panelName) {
            return family;
        }
    }
    return {};
}

}  // namespace corvane::converter
