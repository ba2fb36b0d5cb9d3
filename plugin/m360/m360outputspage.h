// The M360 programmable outputs page: for each of 20 global events and the alarm of each of the
// 8 zones, one byte: 0 for no output, else action x 5 + output (outputs 1-5; actions Pulsed,
// Port High, Port Low). Each tab edits the event its tree selects.
#pragma once

#include "plugin/m360/m360page.h"

namespace corvane::plugin::m360 {

struct M360OutputEvent {
    const char* name;
    int32_t location;
};
std::span<const M360OutputEvent> M360GlobalOutputEvents();

// The controls of one tab, by objectName.
struct OutputEventControls {
    const char* tree;
    const char* enable;
    const char* output;
    const char* action;
};

class TfrmProgrammableOutputs : public M360Page {
    Q_OBJECT
public:
    explicit TfrmProgrammableOutputs(const PageArguments& arguments);

protected:
    void Store() override;
    void Load() override;

private:
    void StoreEvent(const OutputEventControls& controls, int32_t location);
    void LoadEvent(const OutputEventControls& controls, int32_t location);
};

}  // namespace corvane::plugin::m360
