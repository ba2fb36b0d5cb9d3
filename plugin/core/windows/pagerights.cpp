/*
 * Places visible buttons from the top down: three of height 49 with the second hidden get tops 13,
 * -1 and 68.
 */
#include "plugin/core/windows/pagerights.h"

namespace corvane::plugin {

std::vector<int> StackButtons(const std::vector<int>& heights, const std::vector<bool>& visible) {
    std::vector<int> tops(heights.size(), -1);
    int next = kFirstButtonTop;
    for (std::size_t i = 0; i < heights.size() && i < visible.size(); ++i) {
        if (visible[i]) {
            tops[i] = next;
            next += heights[i] + kButtonGap;
        }
    }
    return tops;
}

}  // namespace corvane::plugin
