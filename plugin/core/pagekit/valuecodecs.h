// Byte values the pages show through lists and spin boxes: code maps with gaps (a list item per
// stored code, codes without an item kept as they are), output numbers, panel times that can be
// switched off, and minute/second pairs with their lower bound.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace corvane::plugin::pagekit {

// The stored code of each list item, in item order. A code no item carries has no item: a page
// shows no selection for it and stores it back unchanged.
class CodeMap {
public:
    CodeMap() = default;
    explicit CodeMap(std::vector<int32_t> codes) : codes_(std::move(codes)) {}
    // Items for each inclusive run of codes, in order ({{0, 5}, {8, 15}}: codes 6 and 7 absent).
    static CodeMap FromRuns(std::initializer_list<std::pair<int32_t, int32_t>> runs);
    static CodeMap Identity(int32_t count);

    std::optional<int32_t> ItemOf(int32_t code) const;
    std::optional<int32_t> CodeOf(int32_t item) const;
    int32_t Count() const { return int32_t(codes_.size()); }
    // The map without the items [first, last] (a list cut short keeps the codes of the rest).
    CodeMap Without(int32_t firstItem, int32_t lastItem) const;

private:
    std::vector<int32_t> codes_;
};

// Output numbers: 0 none, 1-5 onboard, 6-17 the zone expanders (two each), 18-25 output expander
// 1, 26-33 output expander 2, 34-41 the keypads, 42-57 the hub I/O outputs (four a hub).
struct OutputNumberRange {
    int32_t first;
    int32_t last;
};
inline constexpr OutputNumberRange kNoOutput{0, 0};
inline constexpr OutputNumberRange kOnboardOutputs{1, 5};
inline constexpr OutputNumberRange kZoneExpanderOutputs{6, 17};
inline constexpr OutputNumberRange kOutputExpander1{18, 25};
inline constexpr OutputNumberRange kOutputExpander2{26, 33};
inline constexpr OutputNumberRange kKeypadOutputs{34, 41};
inline constexpr OutputNumberRange kHubOutputs{42, 57};
// The map of an output list made of these ranges, in order.
CodeMap OutputNumberMap(std::initializer_list<OutputNumberRange> ranges);

// Two bytes, hour then minute; hour 24 with minute 0 means "off".
struct PanelTime {
    bool on = false;
    int32_t hour = 0;
    int32_t minute = 0;
    bool operator==(const PanelTime&) const = default;
};
inline constexpr uint8_t kTimeOffHour = 24;
// A time no clock shows (hour above 23 other than the off marker, minute above 59) reads as on at
// 00:00, so the page never hands an impossible time to a time control.
PanelTime DecodePanelTime(uint8_t hour, uint8_t minute);
void EncodePanelTime(const PanelTime& time, uint8_t& hour, uint8_t& minute);

// Minute/second pairs that must not be 0m0s: with the minutes at 0 the seconds start at 1.
int32_t LeastSeconds(int32_t minutes);
int32_t FloorSeconds(int32_t minutes, int32_t seconds);

}  // namespace corvane::plugin::pagekit
