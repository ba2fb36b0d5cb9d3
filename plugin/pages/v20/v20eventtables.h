// The event tables of the V20 outputs and report codes pages, which differ between the two
// generations of V20 firmware: 2.60 and 2.50 add the monitored power-supply events and let the
// output expanders' outputs follow events; 2.40 and 2.30 have neither.
#pragma once

#include <span>

#include "plugin/pages/outputs/outputsdesign.h"
#include "plugin/pages/reportcodes/globalevents.h"

namespace corvane::plugin::pages {

enum class V20EventGeneration {
    Fw260,  // firmware 2.60 and 2.50
    Fw240,  // firmware 2.40 and 2.30
};

// Four output groups (keypads, onboard, the two output expanders), 25 partition events, 8 zones,
// no switch tab.
const outputs::OutputsDesign& V20OutputsDesign(V20EventGeneration generation);

// The global events of the report codes page, in list order.
std::span<const ReportCodeEventEntry> V20ReportCodeEvents(V20EventGeneration generation);

}  // namespace corvane::plugin::pages
