// The global events of the M-series report codes pages in tree order, with where each keeps its
// code, and what a loaded code means. Widget-free.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace corvane::plugin::pages::mseries {

struct ReportEvent {
    const char* name;
    int32_t location;   // the first of its locations
    int32_t digits;     // 1 or 2
    const char* where;  // the location text of its group caption
};

// The M350's and the M355's 23 events (codes of one or two characters) and the M360's 21 (one
// reporting byte each).
std::span<const ReportEvent> M35xReportEvents();
std::span<const ReportEvent> M360ReportEvents();

// Whether a code as loaded means reporting off: "0"/"00", or no characters at all (zero bytes,
// which then load as off rather than as an empty code).
bool ReportCodeOff(const std::string& text);

}  // namespace corvane::plugin::pages::mseries
