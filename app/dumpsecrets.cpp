#include "app/dumpsecrets.h"

#include <algorithm>
#include <limits>
#include <span>

namespace corvane::app {
namespace {

struct ModelSecrets {
    std::string_view model;
    // Layout locations whose rows hold a secret.
    std::span<const int32_t> locations;
    // Image bytes that hold a secret, for models addressed byte by byte.
    std::span<const common::ByteRange> bytes;
};

// Installer, download and maintenance codes, then the user codes.
constexpr int32_t kLayoutCodeLocations[] = {197, 198, 199, 701};
// Installer code, user codes, download code.
constexpr common::ByteRange kM360CodeBytes[] = {{136, 4}, {196, 60}, {604, 4}};
constexpr common::ByteRange kM350CodeBytes[] = {{136, 4}, {196, 60}, {256, 4}};

constexpr ModelSecrets kModels[] = {
    {"V90", kLayoutCodeLocations, {}},  {"V40", kLayoutCodeLocations, {}},
    {"V20s", kLayoutCodeLocations, {}}, {"M360", {}, kM360CodeBytes},
    {"M350", {}, kM350CodeBytes},       {"M355", {}, kM350CodeBytes},
};

std::vector<common::ByteRange> Everything() {
    return {common::ByteRange{0, std::numeric_limits<int32_t>::max()}};
}

}  // namespace

std::vector<common::ByteRange> DumpSecretRanges(std::string_view panelName,
                                                const std::vector<PanelConfig>& layout) {
    const auto model =
        std::find_if(std::begin(kModels), std::end(kModels),
                     [panelName](const ModelSecrets& m) { return m.model == panelName; });
    if (model == std::end(kModels)) {
        return Everything();
    }
    std::vector<common::ByteRange> ranges(model->bytes.begin(), model->bytes.end());
    for (const int32_t location : model->locations) {
        bool found = false;
        for (const PanelConfig& row : layout) {
            if (row.Number == location) {
                ranges.push_back({row.EEPROM_Address, std::max(1, (row.EEPROM_BitCount + 7) / 8)});
                found = true;
            }
        }
        if (!found) {
            return Everything();
        }
    }
    return ranges;
}

}  // namespace corvane::app
