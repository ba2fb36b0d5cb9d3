// The M360 report codes page: whether the panel reports the violation of each zone (a byte each
// at 86, 88 ... 100) and each of 21 global events (one byte each, from the event table); any byte
// but 0 reports, and a store writes 1.
#pragma once

#include "plugin/m360/m360page.h"

namespace corvane::plugin::m360 {

struct M360ReportEvent {
    const char* name;
    int32_t location;
};

// The global events in tree order.
std::span<const M360ReportEvent> M360ReportEvents();

class TfrmReportCodes : public M360Page {
    Q_OBJECT
public:
    explicit TfrmReportCodes(const PageArguments& arguments);

protected:
    void Store() override;
    void Load() override;
};

}  // namespace corvane::plugin::m360
