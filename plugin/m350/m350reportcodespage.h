// The M350 report codes page, which the M355 shares with its differences as data: the custom
// report code of each zone's violation (two characters) and of 23 global events (one or two
// characters at fixed locations); "0"/"00" means not reported. Moving in either tree stores the
// zone and the event shown and loads the new selection of both.
#pragma once

#include "plugin/m350/m35xpage.h"
#include "plugin/pages/mseries/keyfilter.h"

namespace corvane::plugin::m350 {

struct ReportCodesVariant {
    const char* objectName;
    pages::mseries::KeyCase codeCase;  // the M350 upper-cases typed letters, the M355 keeps them
    bool selectZoneOnShow;             // the M350 shows zone 1 when no zone is selected
};

extern const ReportCodesVariant kM350ReportCodesVariant;

class TfrmReportCodes : public M35xPage {
    Q_OBJECT
public:
    explicit TfrmReportCodes(const PageArguments& arguments,
                             const ReportCodesVariant& variant = kM350ReportCodesVariant);

    // Puts the global-event tree and then the zone tree on their first nodes, each move storing
    // the node it leaves (the communications page does this before it resets every code).
    void SelectFirstNodes();

protected:
    void Store() override;
    void Load() override;
    void showEvent(QShowEvent* event) override;

private:
    void LoadZone(int32_t zone);
    void LoadEvent(int32_t event);

    ReportCodesVariant variant_;
};

}  // namespace corvane::plugin::m350
