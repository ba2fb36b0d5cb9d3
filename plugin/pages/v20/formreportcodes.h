// The report codes page of the V20 builds: the shared report codes design over 8 zones with its
// firmware generation's global events.
#pragma once

#include "plugin/pages/reportcodes/reportcodespage.h"
#include "plugin/pages/v20/v20eventtables.h"

namespace corvane::plugin::pages {

class TfrmReportCodes : public ReportCodesPage {
    Q_OBJECT
public:
    TfrmReportCodes(const PageArguments& arguments, V20EventGeneration generation);
};

PageConstructor ReportCodesV20PageConstructor(V20EventGeneration generation);

}  // namespace corvane::plugin::pages
