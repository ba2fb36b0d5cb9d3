/*
 * Converts between the bytes a panel stores and what list and time controls show. A CodeMap is
 * built once from runs, ranges or another map and then searched both ways: by value for the item,
 * by position for the code. The time functions likewise form a decode/encode pair, while the
 * seconds helpers supply the lower bound for a spin box.
 */
#include "plugin/core/pagekit/valuecodecs.h"

#include <algorithm>

namespace corvane::plugin::pagekit {

CodeMap CodeMap::FromRuns(std::initializer_list<std::pair<int32_t, int32_t>> runs) {
    std::vector<int32_t> codes;
    for (const auto& [first, last] : runs) {
        for (int32_t code = first; code <= last; ++code) {
            codes.push_back(code);
        }
    }
    return CodeMap(std::move(codes));
}

// A count of 0 gives the run {0, -1}, which adds nothing, so the map is empty.
CodeMap CodeMap::Identity(int32_t count) {
    return FromRuns({{0, count - 1}});
}

// Searches from the front, so a code listed twice answers its first item.
std::optional<int32_t> CodeMap::ItemOf(int32_t code) const {
    const auto found = std::find(codes_.begin(), codes_.end(), code);
    if (found == codes_.end()) {
        return std::nullopt;
    }
    return int32_t(found - codes_.begin());
}

std::optional<int32_t> CodeMap::CodeOf(int32_t item) const {
    if (item < 0 || item >= Count()) {
        return std::nullopt;
    }
    return codes_[size_t(item)];
}

// Later items move up: codes {0, 1, 2, 3} without items 1 to 2 leave {0, 3}, and code 3 becomes
// item 1.
CodeMap CodeMap::Without(int32_t firstItem, int32_t lastItem) const {
    std::vector<int32_t> codes;
    for (int32_t item = 0; item < Count(); ++item) {
        if (item < firstItem || item > lastItem) {
            codes.push_back(codes_[size_t(item)]);
        }
    }
    return CodeMap(std::move(codes));
}

CodeMap OutputNumberMap(std::initializer_list<OutputNumberRange> ranges) {
    std::vector<int32_t> codes;
    for (const OutputNumberRange& range : ranges) {
        for (int32_t number = range.first; number <= range.last; ++number) {
            codes.push_back(number);
        }
    }
    return CodeMap(std::move(codes));
}

PanelTime DecodePanelTime(uint8_t hour, uint8_t minute) {
    if (hour == kTimeOffHour && minute == 0) {
        return {};
    }
    // 24:30 also lands here, because only 24:00 is the off marker.
    if (hour > 23 || minute > 59) {
        return {true, 0, 0};
    }
    return {true, hour, minute};
}

void EncodePanelTime(const PanelTime& time, uint8_t& hour, uint8_t& minute) {
    if (!time.on) {
        hour = kTimeOffHour;
        minute = 0;
        return;
    }
    // Clamping comes before the narrowing cast, which would turn 300 into 44.
    hour = uint8_t(std::clamp(time.hour, 0, 23));
    minute = uint8_t(std::clamp(time.minute, 0, 59));
}

int32_t LeastSeconds(int32_t minutes) {
    return minutes == 0 ? 1 : 0;
}

int32_t FloorSeconds(int32_t minutes, int32_t seconds) {
    return std::max(seconds, LeastSeconds(minutes));
}

}  // namespace corvane::plugin::pagekit
