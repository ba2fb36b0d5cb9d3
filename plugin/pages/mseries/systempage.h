// The system configuration page of the M-series: the global options, the trouble display with the
// keypad buzzer, and the global timers with the auto-test and auto-arm times. Every store writes
// and every load reads the whole page. What a model does its own way is its design. GUI thread
// only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "plugin/pages/kit/mseriespage.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/kit/steptable.h"

namespace corvane::plugin::pages::mseries {

// A check box and the controls it enables: those its change enables at once, and those that
// follow it after a load.
struct SystemGate {
    const char* box;
    std::array<const char*, 2> changed;
    std::array<const char*, 2> loaded;
    // The box's every toggle enables them, not only a click.
    bool toggled = false;
};

struct SystemDesign {
    pagekit::DigitForm form;
    std::span<const ControlDecl> controls;
    // Its rules are members of TfrmSystemConfiguration.
    std::span<const StepDecl> steps;
    std::span<const SystemGate> gates;
    // The bytes of the hardware reset switch; one neither names is kept until the box changes
    // where `keepUnknownReset`, and leaves the box as it was.
    uint8_t resetOn = 0;
    uint8_t resetOff = 0;
    bool keepUnknownReset = false;
    // How a byte holds the times and the rings, the value of each auto-arm byte when it is off,
    // and whether 00:00 reads as off.
    ByteDigit digit = ByteDigit::Value;
    int32_t autoArmOff = 9;
    bool midnightIsOff = false;
    // Without the entry/exit delay, both clear options are ticked and disabled.
    bool entryExitDelayRule = false;
    // The auto-test delay list's codes, for models whose list does not hold every value.
    std::span<const int32_t> autoTestDelayCodes = {};
};

// The M350's (which the M355 uses with its own form variant) and the M360's designs.
const SystemDesign& M350SystemDesign();
const SystemDesign& M360SystemDesign();

class TfrmSystemConfiguration : public MSeriesPage {
    Q_OBJECT
public:
    // `variant` changes the design's form for another model; a box or spin box it removes leaves
    // its location alone (a removed bit is written 0 where the design writes whole digits).
    TfrmSystemConfiguration(const PageArguments& arguments, const SystemDesign& design,
                            std::vector<pagekit::SectionDecl> sections,
                            const FormVariant& variant = {});

    // Rules of the step tables, each for one location.
    void EntryExitLetterRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void EntryExitValueRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void ResetRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void FaxDefeatRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void ClearedRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void BuzzerRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void AutoTestDelayRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void GatesRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);
    void AutoArmRule(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context);

protected:
    void Store() override;
    void Load() override;

private:
    bool Ticked(const char* box) const;
    void EntryExitDelayRule();

    const SystemDesign& design_;
    StepLists steps_;
    // The reset switch's byte when it held neither value: kept until the box changes.
    std::optional<uint8_t> unshownReset_;
};

}  // namespace corvane::plugin::pages::mseries
