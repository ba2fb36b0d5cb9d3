/*
 * Judges a firmware text by its leading characters: "2.5" is refused, while "2.6", "2" and ""
 * pass.
 */
#include "plugin/core/buildrules.h"

namespace corvane::plugin {

bool ShowsDoorLogControls(std::string_view firmwareText) {
    if (firmwareText.starts_with('1')) {
        return false;
    }
    return !(firmwareText.starts_with('2') && firmwareText.size() >= 3 && firmwareText[2] >= '0' &&
             firmwareText[2] <= '5');
}

}  // namespace corvane::plugin
