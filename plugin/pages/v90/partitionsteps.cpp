#include "plugin/pages/v90/partitionsteps.h"

#include <QGroupBox>
#include <QSpinBox>

#include "plugin/pages/kit/formbuilder.h"
#include "plugin/pages/v90/partitionbindings.h"

namespace corvane::plugin::pages {

using pagekit::Mode;
using pagekit::Scope;
using pagekit::Step;
using pagekit::View;

namespace {

// Byte transfers: a 256-byte buffer; bit text: 256 bytes of characters; digits: 16 values.
constexpr int32_t kPartitionBytes = 256;
constexpr int32_t kPartitionBitText = 256 * 8;
constexpr int32_t kPartitionDigits = 16;

constexpr int32_t kPartitionArmOptions = 211;
constexpr int32_t kPartitionExtendedOptions = 221;
constexpr int32_t kPartitionCodeLength = 24;
constexpr int32_t kPartitionNoMoveDays = 171;
constexpr int32_t kPartitionAutoArmDays = 181;
constexpr int32_t kPartitionAutoArmDelay = 190;

// The first location of the no-movement group Tags; the day groups carry Tag 0 too.
constexpr int32_t kPartitionNoMoveFirst = 165;
constexpr int32_t kPartitionDayGroupsOnNoMoveTab = 2;

struct PartitionCodeRun {
    const char* stem;  // the edits are stem1 .. stem8 (Tag 0 .. 7)
    int32_t first;
};
constexpr PartitionCodeRun kPartitionCodeRuns[] = {
    {"txtPrimaryAccCode", 61},
    {"txtSecondaryAccCode", 71},
};

struct PartitionDelayControls {
    int32_t location;
    const char* minutes;
    const char* seconds;
};
constexpr PartitionDelayControls kPartitionAutoArmDelayControls{
    kPartitionAutoArmDelay, "spnAutoArmDelayMin", "spnAutoArmDelaySec"};
constexpr PartitionDelayControls kPartitionEntryExitDelays[] = {
    {230, "spnExitDelayMin", "spnExitDelaySec"},
    {231, "spnPrimaryEntryDelayMin", "spnPrimaryEntryDelaySec"},
    {232, "spnSecondaryEntryDelayMin", "spnSecondaryEntryDelaySec"},
};

// Byte 2i and 2i + 1 of the partition i.
constexpr Position kPartitionFirstOfPair{0, 2, 0, 0};
constexpr Position kPartitionSecondOfPair{1, 2, 0, 0};

Step PartitionStep(Scope scope, pagekit::LocationRule location, View view, Mode mode,
                   int32_t need) {
    Step step;
    step.scope = scope;
    step.location = location;
    step.view = view;
    step.mode = mode;
    step.bufferSize = view == View::Bytes    ? kPartitionBytes
                      : view == View::Digits ? kPartitionDigits
                                             : kPartitionBitText;
    step.needBytes = need;
    return step;
}

class PartitionStepResolver {
public:
    PartitionStepResolver(const QWidget* page, const PartitionCodeLength& codeLength)
        : page_(page), codeLength_(codeLength) {}

    std::vector<PartitionSection> Resolve() const {
        return {Options(), AccountCodes(), NoMovement(), AutoArm(), EntryExit()};
    }

private:
    template <typename T>
    T* Named(const char* name) const {
        return page_->findChild<T*>(QLatin1String(name));
    }

    // A flag a box of the group, at the box's Tag, in creation order.
    void AddFlags(const char* groupName, Step& step) const {
        const auto* group = Named<QGroupBox>(groupName);
        if (group == nullptr) {
            return;
        }
        for (QCheckBox* box : group->findChildren<QCheckBox*>()) {
            const int32_t tag = TagOf(box);
            if (tag != kNoTag && tag >= 0) {
                step.bindings.push_back(Bind<FlagBinding>(box, At(tag)));
            }
        }
    }

    void AddSpinPair(const PartitionDelayControls& delay, Step& step) const {
        step.bindings.push_back(
            Bind<SpinByteBinding>(Named<QSpinBox>(delay.minutes), kPartitionFirstOfPair));
        step.bindings.push_back(
            Bind<SpinByteBinding>(Named<QSpinBox>(delay.seconds), kPartitionSecondOfPair));
    }

    Step Time(const PartitionTimeControls& controls, PartitionTimeSwitch onSwitch) const {
        Step step = PartitionStep(Scope::Item, {controls.location, 0}, View::Bytes,
                                  Mode::ReadModifyWrite, 2 * kPartitionsShown);
        step.bindings.push_back(Bind<PartitionTimeBinding>(Named<QCheckBox>(controls.enable),
                                                           Named<QTimeEdit>(controls.time),
                                                           kPartitionFirstOfPair, onSwitch));
        return step;
    }

    Step Days(int32_t first, const char* arm, const char* disarm) const {
        Step step = PartitionStep(Scope::Item, {first, 1}, View::BitText, Mode::ReadModifyWrite, 2);
        AddFlags(arm, step);
        AddFlags(disarm, step);
        return step;
    }

    // The options are written whole, not read first; the extended options' buffer still holds
    // the arm options under its own flags.
    PartitionSection Options() const {
        Step arm = PartitionStep(Scope::Item, {kPartitionArmOptions, 1}, View::BitText,
                                 Mode::WriteFromCleared, 2);
        AddFlags("grpPartitionArmOptions", arm);
        Step extendedLoad = PartitionStep(Scope::Item, {kPartitionExtendedOptions, 1},
                                          View::BitText, Mode::WriteFromCleared, 1);
        AddFlags("grpExtendedPartitionOptions", extendedLoad);
        Step extendedStore = extendedLoad;
        extendedStore.bindings = arm.bindings;
        extendedStore.bindings.insert(extendedStore.bindings.end(), extendedLoad.bindings.begin(),
                                      extendedLoad.bindings.end());
        return {"tabPartitionOptions",
                "lstPartitionOptions",
                {arm, extendedStore},
                {arm, extendedLoad}};
    }

    PartitionSection AccountCodes() const {
        Step length = PartitionStep(Scope::Page, {kPartitionCodeLength, 0}, View::Bytes,
                                    Mode::WriteFromCleared, 1);
        length.bindings.push_back(Bind<CodeLengthBinding>(codeLength_.shown, codeLength_.show));
        std::vector<Step> steps = {length};
        for (const PartitionCodeRun& run : kPartitionCodeRuns) {
            for (int32_t tag = 0; tag < kPartitionsShown; ++tag) {
                const QByteArray name = run.stem + QByteArray::number(tag + 1);
                auto* edit = Named<QLineEdit>(name.constData());
                if (edit == nullptr) {
                    continue;
                }
                Step code = PartitionStep(Scope::Page, {run.first + tag, 0}, View::Digits,
                                          Mode::ReadModifyWrite, 3);
                code.bindings.push_back(Bind<AccountCodeBinding>(edit, codeLength_.shown));
                steps.push_back(code);
            }
        }
        return {"tabAccountTabs", "", steps, steps};
    }

    PartitionSection NoMovement() const {
        std::vector<Step> steps;
        for (const PartitionTimeControls& controls : kPartitionNoMoveTimes) {
            steps.push_back(Time(controls, PartitionTimeSwitch::PickerEnabled));
        }
        // The two day groups on the tab carry Tag 0 and no picker: their location passes through
        // unchanged.
        for (int32_t g = 0; g < kPartitionDayGroupsOnNoMoveTab; ++g) {
            steps.push_back(PartitionStep(Scope::Item, {kPartitionNoMoveFirst, 0}, View::Bytes,
                                          Mode::ReadModifyWrite, 2 * kPartitionsShown));
        }
        steps.push_back(
            Days(kPartitionNoMoveDays, "grpNoMovementArmDays", "grpNoMovementDisarmDays"));
        return {"tabNoMovementSetup", "lstPartitionNoMove", steps, steps};
    }

    PartitionSection AutoArm() const {
        Step delay = PartitionStep(Scope::Item, {kPartitionAutoArmDelay, 0}, View::Bytes,
                                   Mode::ReadModifyWrite, 2 * kPartitionsShown);
        AddSpinPair(kPartitionAutoArmDelayControls, delay);
        std::vector<Step> steps = {delay};
        for (const PartitionTimeControls& controls : kPartitionAutoArmTimes) {
            steps.push_back(Time(controls, PartitionTimeSwitch::BoxTicked));
        }
        steps.push_back(Days(kPartitionAutoArmDays, "grpAutoArmDays", "grpAutoDisarmDays"));
        return {"tabAutoArmSetup", "lstPartitionAutoArm", steps, steps};
    }

    PartitionSection EntryExit() const {
        std::vector<Step> steps;
        for (const PartitionDelayControls& delay : kPartitionEntryExitDelays) {
            Step step = PartitionStep(Scope::Item, {delay.location, 0}, View::Bytes,
                                      Mode::ReadModifyWrite, 2 * kPartitionsShown);
            AddSpinPair(delay, step);
            steps.push_back(step);
        }
        return {"tabEntryExitDelay", "lstPartitionEntryExit", steps, steps};
    }

    const QWidget* page_;
    const PartitionCodeLength& codeLength_;
};

}  // namespace

std::vector<PartitionSection> ResolvePartitionSteps(const QWidget* page,
                                                    const PartitionCodeLength& codeLength) {
    return PartitionStepResolver(page, codeLength).Resolve();
}

std::set<pagekit::LocationUse> PartitionLocations(const std::vector<PartitionSection>& sections) {
    std::set<pagekit::LocationUse> uses;
    for (const PartitionSection& section : sections) {
        for (const auto* steps : {&section.store, &section.load}) {
            const auto used = pagekit::UsedLocations(*steps, kPartitionsShown);
            uses.insert(used.begin(), used.end());
        }
    }
    return uses;
}

}  // namespace corvane::plugin::pages
