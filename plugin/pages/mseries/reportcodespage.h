// The M-series report codes page over its model's design: the report code of each zone's
// violation and of each global event (the M350 and M355: one or two characters, "0"/"00" not
// reported; the M360: a reporting byte, 1 or 0). Moving in a tree stores the zone and the event
// shown and loads the new selection. GUI thread only.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "plugin/pages/kit/mseriespage.h"
#include "plugin/pages/mseries/keyfilter.h"
#include "plugin/pages/mseries/reportevents.h"

namespace corvane::plugin::pages::mseries {

// The page's own bindings, named by its step tables.
enum ReportCodesBinding : int32_t {
    kZoneCodeBinding = 1,   // the shown zone's two characters
    kEventCodeBinding,      // the shown event's characters, at its own width
    kReportingByteBinding,  // check box `control`: 1 when checked, else 0
};

struct ReportCodesDesign {
    const char* objectName;
    std::span<const ControlDecl> controls;
    pagekit::DigitForm form;
    // The global events in tree order, and the steps of the one shown, whose item is the event's
    // location less the steps' first location.
    std::span<const ReportEvent> events;
    std::span<const StepDecl> eventSteps;
    // The steps of the zones: of the zone the zone tree shows, or of all of them.
    std::span<const StepDecl> zoneSteps;
    // The case typed letters of the code edits get.
    KeyCase codeCase;
    // Showing the page selects zone 1 when no zone is selected.
    bool selectZoneOnShow;
};

class ReportCodesPage : public MSeriesPage {
    Q_OBJECT
public:
    ReportCodesPage(const PageArguments& arguments, const ReportCodesDesign& design,
                    std::vector<pagekit::SectionDecl> sections);

    // Puts the global-event tree and then the zone tree on their first nodes, each move storing
    // the node it leaves (the communications page does this before it resets every code).
    void SelectFirstNodes();

    std::shared_ptr<const pagekit::IBinding> OwnBinding(const BindingDecl& row) override;

    // Rules of the tables: the captions of the zone and the event shown.
    void ShowZone(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void ShowEvent(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);

protected:
    void Store() override;
    void Load() override;
    void showEvent(QShowEvent* event) override;

private:
    int32_t ZoneItem() const;
    int32_t EventItem() const;
    const ReportEvent* ShownEvent() const;

    const ReportCodesDesign& design_;
    StepLists zoneSteps_;
    StepLists eventSteps_;
};

}  // namespace corvane::plugin::pages::mseries
