// The programmable outputs page of the M350 and the M355: for each of 25 global events and the
// alarm of each of the 8 zones one digit, 0 for no output, else output + 5 x action. Each tab
// edits the event its list selects.
#pragma once

#include <span>

#include "plugin/m350/m35xpage.h"

namespace corvane::plugin::m350 {

// What a model's outputs page does its own way.
struct OutputsDesign {
    // A load with no event selected hides the event's group and prompts in the title panel.
    bool promptWithoutSelection = false;
};
inline constexpr OutputsDesign kM350OutputsDesign{};

struct M35xOutputEvent {
    const char* name;
    int32_t location;
};
std::span<const M35xOutputEvent> M35xGlobalOutputEvents();
inline constexpr int32_t kM35xZoneOutputBase = 158;

class TfrmProgrammableOutputs : public M35xPage {
    Q_OBJECT
public:
    explicit TfrmProgrammableOutputs(const PageArguments& arguments,
                                     const OutputsDesign& design = kM350OutputsDesign);

    // The controls of one tab, by objectName.
    struct EventControls {
        const char* tree;
        const char* group;
        const char* panel;
        const char* prompt;
        const char* enable;
        const char* output;
        const char* action;
        // The lists' labels, enabled exactly when their lists are.
        const char* outputLabel;
        const char* actionLabel;
    };

protected:
    void Store() override;
    void Load() override;

private:
    void StoreEvent(const EventControls& controls, int32_t location);
    void LoadEvent(const EventControls& controls, int32_t location);

    OutputsDesign design_;
};

}  // namespace corvane::plugin::m350
