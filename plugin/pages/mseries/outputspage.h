// The M-series programmable outputs page over its model's design: for each global event and the
// alarm of each of the 8 zones one digit, 0 for no output, else output + 5 x action. Each tab
// edits the event its tree selects. GUI thread only.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "plugin/pages/kit/mseriespage.h"

namespace corvane::plugin::pages::mseries {

class OutputsPage;

struct OutputsDesign {
    std::span<const ControlDecl> controls;
    pagekit::DigitForm form;
    // The global events' locations in the order of their tree, and the steps of the event shown,
    // whose item is the event's location less the steps' first location.
    std::span<const int32_t> globalEvents;
    std::span<const StepDecl> globalSteps;
    // The steps of the zone shown.
    std::span<const StepDecl> zoneSteps;
    // Labels enabled exactly when their lists are: label, list.
    std::span<const std::pair<const char*, const char*>> followingLabels;
    // A load with no event selected hides the event's group and prompts in the title panel.
    bool promptWithoutSelection;
};

class OutputsPage : public MSeriesPage {
    Q_OBJECT
public:
    OutputsPage(const PageArguments& arguments, const OutputsDesign& design,
                std::vector<pagekit::SectionDecl> sections);

    // Rules of the tables: the captions of the event shown.
    void ShowGlobalEvent(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void ShowZoneEvent(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);

protected:
    void Store() override;
    void Load() override;

private:
    struct Side {
        const char* tree;
        const char* group;
        const char* panel;
        const char* prompt;
        StepLists steps;
    };
    // The item of the side's steps for the event its tree shows, -1 for none.
    int32_t StepItem(const Side& side) const;
    void ShowEvent(const char* tree, const char* group, const char* panel, const QString& caption,
                   int32_t item);

    const OutputsDesign& design_;
    std::vector<Side> sides_;
};

}  // namespace corvane::plugin::pages::mseries
