#include "plugin/pages/v90/partitionsteps.h"

#include <QGroupBox>
#include <QSpinBox>
#include <array>
#include <span>

#include "plugin/core/forms/controllookup.h"
#include "plugin/pages/kit/pageforms.h"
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

// Byte i, and bytes 2i and 2i + 1, of the partition i.
constexpr Position kPartitionByteOfItem{0, 1, 0, 0};
constexpr Position kPartitionFirstOfPair{0, 2, 0, 0};
constexpr Position kPartitionSecondOfPair{1, 2, 0, 0};

enum class PartitionBindingKind {
    Flags,        // every box of the group `control` with a Tag of 0 or more, at its Tag
    SpinByte,     // the spin box `control`
    PickerTime,   // enable box `control`, picker `second`; set while the picker is enabled
    BoxTime,      // enable box `control`, picker `second`; set while the box is ticked
    DelayHours,   // enable box `control`, whole-hour spin box `second`; 0 is off
    CodeLength,   // byte 0: the account-code length
    AccountCode,  // the code edit `control`
};

struct PartitionBindingRow {
    PartitionBindingKind kind;
    const char* control;
    const char* second = "";
    Position position = {};
};

// Which of the two lists a step row belongs to.
enum class PartitionStepUse { Both, StoreOnly, LoadOnly };

struct PartitionStepRow {
    Scope scope;
    pagekit::LocationRule location;
    View view;
    Mode mode;
    int32_t need;
    std::span<const PartitionBindingRow> bindings;
    PartitionStepUse use = PartitionStepUse::Both;
    // Left out when the control of its first binding is absent.
    bool needsControl = false;
};

struct PartitionSectionRow {
    const char* tab;
    const char* tree;
    std::span<const PartitionStepRow> steps;
};

using PartBind = PartitionBindingKind;

constexpr PartitionBindingRow kPartitionArmFlags[] = {{PartBind::Flags, "grpPartitionArmOptions"}};
constexpr PartitionBindingRow kPartitionExtendedFlags[] = {
    {PartBind::Flags, "grpExtendedPartitionOptions"}};
// The extended options' buffer is not cleared after the arm options: it carries them too.
constexpr PartitionBindingRow kPartitionExtendedStore[] = {
    {PartBind::Flags, "grpPartitionArmOptions"}, {PartBind::Flags, "grpExtendedPartitionOptions"}};
constexpr PartitionBindingRow kPartitionLengthByte[] = {{PartBind::CodeLength, ""}};
constexpr PartitionBindingRow kPartitionCodeEdits[] = {
    {PartBind::AccountCode, "txtPrimaryAccCode1"},
    {PartBind::AccountCode, "txtPrimaryAccCode2"},
    {PartBind::AccountCode, "txtPrimaryAccCode3"},
    {PartBind::AccountCode, "txtPrimaryAccCode4"},
    {PartBind::AccountCode, "txtPrimaryAccCode5"},
    {PartBind::AccountCode, "txtPrimaryAccCode6"},
    {PartBind::AccountCode, "txtPrimaryAccCode7"},
    {PartBind::AccountCode, "txtPrimaryAccCode8"},
    {PartBind::AccountCode, "txtSecondaryAccCode1"},
    {PartBind::AccountCode, "txtSecondaryAccCode2"},
    {PartBind::AccountCode, "txtSecondaryAccCode3"},
    {PartBind::AccountCode, "txtSecondaryAccCode4"},
    {PartBind::AccountCode, "txtSecondaryAccCode5"},
    {PartBind::AccountCode, "txtSecondaryAccCode6"},
    {PartBind::AccountCode, "txtSecondaryAccCode7"},
    {PartBind::AccountCode, "txtSecondaryAccCode8"},
};

template <size_t N>
constexpr auto PartitionEnableBindings(const PartitionEnableControls (&groups)[N],
                                       PartitionBindingKind kind, Position position) {
    std::array<PartitionBindingRow, N> rows{};
    for (size_t i = 0; i < N; ++i) {
        rows[i] = {kind, groups[i].enable, groups[i].value, position};
    }
    return rows;
}
constexpr auto kPartitionNoMoveBindings =
    PartitionEnableBindings(kPartitionNoMoveTimes, PartBind::PickerTime, kPartitionFirstOfPair);
constexpr auto kPartitionAutoArmBindings =
    PartitionEnableBindings(kPartitionAutoArmTimes, PartBind::BoxTime, kPartitionFirstOfPair);
constexpr auto kPartitionNoMoveDelayBindings =
    PartitionEnableBindings(kPartitionNoMoveDelays, PartBind::DelayHours, kPartitionByteOfItem);
constexpr auto kPartitionNoMoveSettingTimeBindings = PartitionEnableBindings(
    kPartitionNoMoveSettingTimes, PartBind::PickerTime, kPartitionFirstOfPair);

constexpr PartitionBindingRow kPartitionNoMoveDayFlags[] = {
    {PartBind::Flags, "grpNoMovementArmDays"}, {PartBind::Flags, "grpNoMovementDisarmDays"}};
constexpr PartitionBindingRow kPartitionAutoArmDayFlags[] = {
    {PartBind::Flags, "grpAutoArmDays"}, {PartBind::Flags, "grpAutoDisarmDays"}};

constexpr PartitionBindingRow kPartitionAutoArmDelaySpins[] = {
    {PartBind::SpinByte, "spnAutoArmDelayMin", "", kPartitionFirstOfPair},
    {PartBind::SpinByte, "spnAutoArmDelaySec", "", kPartitionSecondOfPair}};
constexpr PartitionBindingRow kPartitionExitDelaySpins[] = {
    {PartBind::SpinByte, "spnExitDelayMin", "", kPartitionFirstOfPair},
    {PartBind::SpinByte, "spnExitDelaySec", "", kPartitionSecondOfPair}};
constexpr PartitionBindingRow kPartitionPrimaryEntrySpins[] = {
    {PartBind::SpinByte, "spnPrimaryEntryDelayMin", "", kPartitionFirstOfPair},
    {PartBind::SpinByte, "spnPrimaryEntryDelaySec", "", kPartitionSecondOfPair}};
constexpr PartitionBindingRow kPartitionSecondaryEntrySpins[] = {
    {PartBind::SpinByte, "spnSecondaryEntryDelayMin", "", kPartitionFirstOfPair},
    {PartBind::SpinByte, "spnSecondaryEntryDelaySec", "", kPartitionSecondOfPair}};

constexpr int32_t kPartitionPairs = 2 * kPartitionsShown;

// The options are written whole, not read first.
constexpr PartitionStepRow kPartitionOptionSteps[] = {
    {Scope::Item, {211, 1}, View::BitText, Mode::WriteFromCleared, 2, kPartitionArmFlags},
    {Scope::Item,
     {221, 1},
     View::BitText,
     Mode::WriteFromCleared,
     1,
     kPartitionExtendedStore,
     PartitionStepUse::StoreOnly},
    {Scope::Item,
     {221, 1},
     View::BitText,
     Mode::WriteFromCleared,
     1,
     kPartitionExtendedFlags,
     PartitionStepUse::LoadOnly},
};

// The 2.00 page starts the extended options' text over: the arm options never reach it.
constexpr PartitionStepRow kPartition200OptionSteps[] = {
    {Scope::Item, {211, 1}, View::BitText, Mode::WriteFromCleared, 2, kPartitionArmFlags},
    {Scope::Item, {221, 1}, View::BitText, Mode::WriteFromCleared, 1, kPartitionExtendedFlags},
};

constexpr auto kPartitionCodeSteps = [] {
    std::array<PartitionStepRow, 1 + std::size(kPartitionCodeEdits)> rows{};
    rows[0] = {Scope::Page, {24, 0}, View::Bytes, Mode::WriteFromCleared, 1, kPartitionLengthByte};
    for (size_t i = 0; i < std::size(kPartitionCodeEdits); ++i) {
        const int32_t first = i < kPartitionsShown ? 61 : 71 - kPartitionsShown;
        rows[i + 1] = {Scope::Page,
                       {first + int32_t(i), 0},
                       View::Digits,
                       Mode::ReadModifyWrite,
                       3,
                       std::span(kPartitionCodeEdits).subspan(i, 1),
                       PartitionStepUse::Both,
                       true};
    }
    return rows;
}();

// The six times; then the two day groups on the tab, whose Tag 0 names 165 and which hold no
// picker, pass 165 through unchanged; then the days.
constexpr PartitionStepRow kPartitionNoMoveSteps[] = {
    {Scope::Item,
     {165, 0},
     View::Bytes,
     Mode::ReadModifyWrite,
     kPartitionPairs,
     std::span(kPartitionNoMoveBindings).subspan(0, 1)},
    {Scope::Item,
     {166, 0},
     View::Bytes,
     Mode::ReadModifyWrite,
     kPartitionPairs,
     std::span(kPartitionNoMoveBindings).subspan(1, 1)},
    {Scope::Item,
     {167, 0},
     View::Bytes,
     Mode::ReadModifyWrite,
     kPartitionPairs,
     std::span(kPartitionNoMoveBindings).subspan(2, 1)},
    {Scope::Item,
     {168, 0},
     View::Bytes,
     Mode::ReadModifyWrite,
     kPartitionPairs,
     std::span(kPartitionNoMoveBindings).subspan(3, 1)},
    {Scope::Item,
     {169, 0},
     View::Bytes,
     Mode::ReadModifyWrite,
     kPartitionPairs,
     std::span(kPartitionNoMoveBindings).subspan(4, 1)},
    {Scope::Item,
     {170, 0},
     View::Bytes,
     Mode::ReadModifyWrite,
     kPartitionPairs,
     std::span(kPartitionNoMoveBindings).subspan(5, 1)},
    {Scope::Item, {165, 0}, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs, {}},
    {Scope::Item, {165, 0}, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs, {}},
    {Scope::Item, {171, 1}, View::BitText, Mode::ReadModifyWrite, 2, kPartitionNoMoveDayFlags},
};

// The 2.00 settings at 171 + Tag of their group, in the order the groups stand on the tab: the
// delays one byte a partition, the times two.
constexpr PartitionStepRow kPartition200NoMoveSteps[] = {
    {Scope::Item,
     {171, 0},
     View::Bytes,
     Mode::ReadModifyWrite,
     kPartitionsShown,
     std::span(kPartitionNoMoveDelayBindings).subspan(0, 1)},
    {Scope::Item,
     {173, 0},
     View::Bytes,
     Mode::ReadModifyWrite,
     kPartitionPairs,
     std::span(kPartitionNoMoveSettingTimeBindings).subspan(0, 1)},
    {Scope::Item,
     {174, 0},
     View::Bytes,
     Mode::ReadModifyWrite,
     kPartitionsShown,
     std::span(kPartitionNoMoveDelayBindings).subspan(1, 1)},
    {Scope::Item,
     {175, 0},
     View::Bytes,
     Mode::ReadModifyWrite,
     kPartitionPairs,
     std::span(kPartitionNoMoveSettingTimeBindings).subspan(1, 1)},
    {Scope::Item,
     {176, 0},
     View::Bytes,
     Mode::ReadModifyWrite,
     kPartitionPairs,
     std::span(kPartitionNoMoveSettingTimeBindings).subspan(2, 1)},
    {Scope::Item,
     {172, 0},
     View::Bytes,
     Mode::ReadModifyWrite,
     kPartitionPairs,
     std::span(kPartitionNoMoveSettingTimeBindings).subspan(3, 1)},
};

constexpr PartitionStepRow kPartitionAutoArmSteps[] = {
    {Scope::Item,
     {190, 0},
     View::Bytes,
     Mode::ReadModifyWrite,
     kPartitionPairs,
     kPartitionAutoArmDelaySpins},
    {Scope::Item,
     {180, 0},
     View::Bytes,
     Mode::ReadModifyWrite,
     kPartitionPairs,
     std::span(kPartitionAutoArmBindings).subspan(0, 1)},
    {Scope::Item,
     {189, 0},
     View::Bytes,
     Mode::ReadModifyWrite,
     kPartitionPairs,
     std::span(kPartitionAutoArmBindings).subspan(1, 1)},
    {Scope::Item, {181, 1}, View::BitText, Mode::ReadModifyWrite, 2, kPartitionAutoArmDayFlags},
};

constexpr PartitionStepRow kPartitionDelaySteps[] = {
    {Scope::Item,
     {230, 0},
     View::Bytes,
     Mode::ReadModifyWrite,
     kPartitionPairs,
     kPartitionExitDelaySpins},
    {Scope::Item,
     {231, 0},
     View::Bytes,
     Mode::ReadModifyWrite,
     kPartitionPairs,
     kPartitionPrimaryEntrySpins},
    {Scope::Item,
     {232, 0},
     View::Bytes,
     Mode::ReadModifyWrite,
     kPartitionPairs,
     kPartitionSecondaryEntrySpins},
};

// The tabs in the order store and load run them.
constexpr PartitionSectionRow kPartitionSectionRows[] = {
    {"tabPartitionOptions", "lstPartitionOptions", kPartitionOptionSteps},
    {"tabAccountTabs", "", kPartitionCodeSteps},
    {"tabNoMovementSetup", "lstPartitionNoMove", kPartitionNoMoveSteps},
    {"tabAutoArmSetup", "lstPartitionAutoArm", kPartitionAutoArmSteps},
    {"tabEntryExitDelay", "lstPartitionEntryExit", kPartitionDelaySteps},
};
constexpr PartitionSectionRow kPartition200SectionRows[] = {
    {"tabPartitionOptions", "lstPartitionOptions", kPartition200OptionSteps},
    {"tabAccountTabs", "", kPartitionCodeSteps},
    {"tabNoMovementSetup", "lstPartitionNoMove", kPartition200NoMoveSteps},
    {"tabAutoArmSetup", "lstPartitionAutoArm", kPartitionAutoArmSteps},
    {"tabEntryExitDelay", "lstPartitionEntryExit", kPartitionDelaySteps},
};

std::span<const PartitionSectionRow> PartitionSectionRowsOf(PartitionsGeneration generation) {
    return generation == PartitionsGeneration::V200 ? std::span(kPartition200SectionRows)
                                                    : std::span(kPartitionSectionRows);
}

class PartitionStepResolver {
public:
    PartitionStepResolver(const QWidget* page, const PartitionCodeLength& codeLength)
        : page_(page), codeLength_(codeLength) {}

    std::vector<PartitionSection> Resolve(std::span<const PartitionSectionRow> rows) const {
        std::vector<PartitionSection> sections;
        for (const PartitionSectionRow& row : rows) {
            PartitionSection section{row.tab, row.tree, {}, {}};
            for (const PartitionStepRow& stepRow : row.steps) {
                if (stepRow.needsControl && !stepRow.bindings.empty() &&
                    Named<QWidget>(stepRow.bindings.front().control) == nullptr) {
                    continue;
                }
                const Step step = StepOf(stepRow);
                if (stepRow.use != PartitionStepUse::LoadOnly) {
                    section.store.push_back(step);
                }
                if (stepRow.use != PartitionStepUse::StoreOnly) {
                    section.load.push_back(step);
                }
            }
            sections.push_back(std::move(section));
        }
        return sections;
    }

private:
    template <typename T>
    T* Named(const char* name) const {
        return *name != '\0' ? forms::FindControl<T>(page_, name) : nullptr;
    }

    Step StepOf(const PartitionStepRow& row) const {
        Step step;
        step.scope = row.scope;
        step.location = row.location;
        step.view = row.view;
        step.mode = row.mode;
        step.bufferSize = row.view == View::Bytes    ? kPartitionBytes
                          : row.view == View::Digits ? kPartitionDigits
                                                     : kPartitionBitText;
        step.needBytes = row.need;
        for (const PartitionBindingRow& binding : row.bindings) {
            AddBinding(binding, step);
        }
        return step;
    }

    void AddBinding(const PartitionBindingRow& row, Step& step) const {
        switch (row.kind) {
            case PartBind::Flags:
                if (const auto* group = Named<QGroupBox>(row.control)) {
                    for (QCheckBox* box : group->findChildren<QCheckBox*>()) {
                        const int32_t tag = TagOf(box);
                        if (tag != kNoTag && tag >= 0) {
                            step.bindings.push_back(Bind<FlagBinding>(box, At(tag)));
                        }
                    }
                }
                return;
            case PartBind::SpinByte:
                step.bindings.push_back(
                    Bind<SpinByteBinding>(Named<QSpinBox>(row.control), row.position));
                return;
            case PartBind::PickerTime:
            case PartBind::BoxTime:
                step.bindings.push_back(Bind<PartitionTimeBinding>(
                    Named<QCheckBox>(row.control), Named<QTimeEdit>(row.second), row.position,
                    row.kind == PartBind::PickerTime ? PartitionTimeSwitch::PickerEnabled
                                                     : PartitionTimeSwitch::BoxTicked));
                return;
            case PartBind::DelayHours:
                step.bindings.push_back(Bind<PartitionDelayBinding>(
                    Named<QCheckBox>(row.control), Named<QSpinBox>(row.second), row.position));
                return;
            case PartBind::CodeLength:
                step.bindings.push_back(
                    Bind<AccountCodeLengthBinding>(codeLength_.shown, codeLength_.show));
                return;
            case PartBind::AccountCode:
                step.bindings.push_back(
                    Bind<AccountCodeBinding>(Named<QLineEdit>(row.control), codeLength_.shown));
                return;
        }
    }

    const QWidget* page_;
    const PartitionCodeLength& codeLength_;
};

}  // namespace

std::vector<PartitionSection> ResolvePartitionSteps(const QWidget* page,
                                                    const PartitionCodeLength& codeLength,
                                                    PartitionsGeneration generation) {
    return PartitionStepResolver(page, codeLength).Resolve(PartitionSectionRowsOf(generation));
}

std::set<std::string> PartitionStepControls(PartitionsGeneration generation) {
    std::set<std::string> names;
    for (const PartitionSectionRow& section : PartitionSectionRowsOf(generation)) {
        names.insert(section.tab);
        if (*section.tree != '\0') {
            names.insert(section.tree);
        }
        for (const PartitionStepRow& step : section.steps) {
            for (const PartitionBindingRow& binding : step.bindings) {
                for (const char* name : {binding.control, binding.second}) {
                    if (*name != '\0') {
                        names.insert(name);
                    }
                }
            }
        }
    }
    return names;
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
