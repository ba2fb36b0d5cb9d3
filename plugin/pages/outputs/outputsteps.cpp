#include "plugin/pages/outputs/outputsteps.h"

#include <QGroupBox>
#include <algorithm>
#include <map>

#include "plugin/core/forms/controllookup.h"
#include "plugin/pages/outputs/outputbindings.h"
#include "plugin/pages/outputs/outputtables.h"

namespace corvane::plugin::pages::outputs {

using pagekit::Mode;
using pagekit::Scope;
using pagekit::Step;
using pagekit::View;

namespace {

// Every work buffer of the page: 256 bytes or characters.
constexpr int32_t kOutputsBuffer = 256;

struct OutputListNames {
    const char* output;
    const char* action;
};

constexpr OutputListNames kGlobalListNames{"cbxGlobalOutputEvent", "cbxGlobalOutputAction"};
constexpr OutputListNames kZoneListNames{"cbxZoneOutput", "cbxZoneAction"};
constexpr OutputListNames kPartitionListNames[kPartitionCount] = {
    {"cbxPart1Output", "cbxPart1Action"}, {"cbxPart2Output", "cbxPart2Action"},
    {"cbxPart3Output", "cbxPart3Action"}, {"cbxPart4Output", "cbxPart4Action"},
    {"cbxPart5Output", "cbxPart5Action"}, {"cbxPart6Output", "cbxPart6Action"},
    {"cbxPart7Output", "cbxPart7Action"}, {"cbxPart8Output", "cbxPart8Action"},
};

constexpr const char* kDisarmGroupName = "grpOutputDisarmClear";
constexpr const char* kPulseGroupName = "grpOutputPulseTime";
// The schedule's time groups, then its day groups, in the order they are stored and loaded.
constexpr const char* kOnTimeGroupName = "grpOutputONTime";
constexpr const char* kOffTimeGroupName = "grpOutputOFFTime";
constexpr const char* kOnDaysGroupName = "grpOutputONDays";
constexpr const char* kOffDaysGroupName = "grpOutputOFFDays";

Step OutputStep(int32_t location, View view, int32_t need) {
    Step step;
    step.scope = Scope::Page;
    step.location = {location, 0};
    step.view = view;
    step.mode = Mode::ReadModifyWrite;
    step.bufferSize = kOutputsBuffer;
    step.needBytes = need;
    return step;
}

OutputStepLists OutputListsOf(std::vector<Step> steps) {
    return {steps, steps};
}

class OutputStepResolver {
public:
    OutputStepResolver(const QWidget* page, const OutputsDesign& design)
        : page_(page), design_(design) {}

    OutputSteps Resolve() const {
        OutputSteps steps;
        steps.properties.resize(size_t(kGroupCount));
        steps.schedule.resize(size_t(kGroupCount));
        for (const int32_t g : design_.groups) {
            steps.properties[size_t(g)] = Properties(g);
            steps.schedule[size_t(g)] = Schedule(g);
        }
        for (const OutputEventEntry& event : design_.events) {
            steps.global.push_back(Global(event));
        }
        for (int32_t e = 0; e < int32_t(design_.partitionEvents.size()); ++e) {
            steps.partition.push_back(Partition(e));
        }
        steps.zone = Zone();
        return steps;
    }

private:
    OutputStepLists Properties(int32_t group) const {
        const int32_t count = OutputGroups()[size_t(group)].count;
        int32_t flagBytes = 0;
        for (int32_t o = 1; o <= count; ++o) {
            if (const auto bit = FlagBit(group, o)) {
                flagBytes = std::max(flagBytes, *bit / 8 + 1);
            }
        }
        Step flags = OutputStep(FlagLocation(group), View::BitText, flagBytes);
        if (const auto* box = forms::FindControl<QGroupBox>(page_, kDisarmGroupName)) {
            for (auto* flag : box->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly)) {
                flags.bindings.push_back(
                    Bind<DisarmFlagBinding>(flag, FlagBit(group, TagOf(flag) + 1)));
            }
        }
        Step pulses = OutputStep(PulseLocation(group), View::Bytes, 2 * count);
        if (const auto* box = forms::FindControl<QGroupBox>(page_, kPulseGroupName)) {
            for (auto* spin : box->findChildren<QSpinBox*>(Qt::FindDirectChildrenOnly)) {
                pulses.bindings.push_back(Bind<PulseSpinBinding>(spin));
            }
        }
        return OutputListsOf({flags, pulses});
    }

    OutputStepLists Global(const OutputEventEntry& event) const {
        Step step = OutputStep(event.location, View::Bytes,
                               std::max(event.outputByte, event.actionByte) + 1);
        auto* action = forms::FindControl<QComboBox>(page_, kGlobalListNames.action);
        step.bindings.push_back(Bind<OutputListBinding>(
            forms::FindControl<QComboBox>(page_, kGlobalListNames.output), At(event.outputByte)));
        if (event.actionByte >= 0) {
            step.bindings.push_back(Bind<ActionListBinding>(action, At(event.actionByte)));
        } else {
            step.bindings.push_back(Bind<NoActionBinding>(action));
        }
        return OutputListsOf({step});
    }

    OutputStepLists Partition(int32_t event) const {
        const bool withAction = event < kFirstPartitionEventWithoutAction;
        Step step = OutputStep(kFirstPartitionEventLocation + event, View::Bytes,
                               withAction ? 2 * kPartitionCount : kPartitionCount);
        for (int32_t p = 0; p < kPartitionCount; ++p) {
            auto* output = forms::FindControl<QComboBox>(page_, kPartitionListNames[p].output);
            auto* action = forms::FindControl<QComboBox>(page_, kPartitionListNames[p].action);
            if (withAction) {
                step.bindings.push_back(
                    Bind<OutputListBinding>(output, At(2 * p), design_.emptyItemNumber));
                step.bindings.push_back(Bind<ActionListBinding>(action, At(2 * p + 1)));
            } else {
                step.bindings.push_back(
                    Bind<OutputListBinding>(output, At(p), design_.emptyItemNumber));
                step.bindings.push_back(Bind<NoActionBinding>(action));
            }
            step.bindings.push_back(Bind<EnableOnLoad>(action, withAction));
        }
        return OutputListsOf({step});
    }

    OutputStepLists Zone() const {
        Step step = OutputStep(kFirstZoneEventLocation, View::Bytes, 16);
        step.scope = Scope::Item;
        step.location.itemDivisor = 8;
        step.bindings = {
            Bind<OutputListBinding>(forms::FindControl<QComboBox>(page_, kZoneListNames.output),
                                    Position{0, 2, 8, 0}, design_.emptyItemNumber),
            Bind<ActionListBinding>(forms::FindControl<QComboBox>(page_, kZoneListNames.action),
                                    Position{1, 2, 8, 0}),
        };
        return OutputListsOf({step});
    }

    Step Times(int32_t location, int32_t rows, const char* groupName) const {
        Step step = OutputStep(location, View::Bytes, 2 * rows);
        const auto* group = forms::FindControl<QGroupBox>(page_, groupName);
        for (int32_t r = 0; r < rows; ++r) {
            step.bindings.push_back(Bind<ScheduleTimeBinding>(
                RowControl<QCheckBox>(group, r), RowControl<QTimeEdit>(group, r), At(2 * r)));
        }
        return step;
    }

    // A day row's step; a row without an edit is stored unchanged and not read on load.
    void Days(int32_t first, int32_t rows, const char* groupName, OutputStepLists& lists) const {
        const auto* group = forms::FindControl<QGroupBox>(page_, groupName);
        const int32_t byte = group != nullptr ? TagOf(group) : kNoTag;
        for (int32_t r = 0; r < rows; ++r) {
            Step step = OutputStep(first + r, View::BitText, 2);
            auto* edit = RowControl<QLineEdit>(group, r);
            step.bindings.push_back(Bind<ScheduleDaysBinding>(edit, byte));
            lists.store.push_back(step);
            if (edit != nullptr && byte >= 0) {
                lists.load.push_back(step);
            }
        }
    }

    OutputStepLists Schedule(int32_t group) const {
        const OutputScheduleEntry& s = OutputSchedules()[size_t(group)];
        const int32_t rows = OutputGroups()[size_t(group)].count;
        OutputStepLists lists = OutputListsOf({Times(s.onTimeLocation, rows, kOnTimeGroupName),
                                               Times(s.offTimeLocation, rows, kOffTimeGroupName)});
        Days(s.onDaysFirst, rows, kOnDaysGroupName, lists);
        Days(s.offDaysFirst, rows, kOffDaysGroupName, lists);
        return lists;
    }

    const QWidget* page_;
    const OutputsDesign& design_;
};

}  // namespace

OutputSteps ResolveOutputSteps(const QWidget* page, const OutputsDesign& design) {
    return OutputStepResolver(page, design).Resolve();
}

void LoadStepsWhenRead(const std::vector<Step>& steps, pagekit::ILocationStore& access,
                       int32_t leastBytes) {
    for (const Step& step : steps) {
        if (step.mode == Mode::WriteWithoutReading) {
            continue;
        }
        pagekit::StepContext context;
        context.location = step.location.For(0);
        context.direction = pagekit::Direction::Load;
        pagekit::LocationBuffer buffer =
            pagekit::LocationBuffer::Cleared(step.view, step.bufferSize);
        if (access.Read(context.location, buffer) < leastBytes) {
            continue;
        }
        for (const auto& binding : step.bindings) {
            binding->Load(buffer, context);
        }
    }
}

std::set<std::string> OutputStepControls() {
    std::set<std::string> names = {kDisarmGroupName,  kPulseGroupName,  kOnTimeGroupName,
                                   kOffTimeGroupName, kOnDaysGroupName, kOffDaysGroupName};
    for (const OutputListNames& lists : kPartitionListNames) {
        names.insert({lists.output, lists.action});
    }
    for (const OutputListNames& lists : {kGlobalListNames, kZoneListNames}) {
        names.insert({lists.output, lists.action});
    }
    return names;
}

std::set<pagekit::LocationUse> OutputLocations(const OutputSteps& steps, int32_t zoneCount) {
    std::set<pagekit::LocationUse> uses;
    const auto add = [&uses](const OutputStepLists& lists, int32_t items) {
        for (const auto* list : {&lists.store, &lists.load}) {
            const auto used = pagekit::UsedLocations(*list, items);
            uses.insert(used.begin(), used.end());
        }
    };
    for (const auto* section :
         {&steps.properties, &steps.schedule, &steps.global, &steps.partition}) {
        for (const OutputStepLists& lists : *section) {
            add(lists, 1);
        }
    }
    add(steps.zone, zoneCount);
    // Only the largest need of a location counts.
    std::map<std::pair<int32_t, View>, pagekit::LocationUse> largest;
    for (const auto& use : uses) {
        auto& kept = largest[{use.location, use.view}];
        if (use.needBytes >= kept.needBytes) {
            kept = use;
        }
    }
    std::set<pagekit::LocationUse> result;
    for (const auto& [key, use] : largest) {
        result.insert(use);
    }
    return result;
}

}  // namespace corvane::plugin::pages::outputs
