/*
 * Holds, as constant tables, which panel locations the partitions page stores and loads and which
 * controls take part, for both page designs. A section row ties a tab, and its tree if it has one,
 * to a list of steps; a step joins a location, a view of its data and a mode to the bindings that
 * move the values. ResolvePartitionSteps turns these rows into store and load lists for a live
 * page, and PartitionOwnBinding makes the binding objects for the page's own kinds.
 * PartitionStepControls walks the same tables for control names alone, so it needs no page.
 */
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
// 2048 characters, eight for each byte.
constexpr int32_t kPartitionBitText = 256 * 8;
constexpr int32_t kPartitionDigits = 16;

// Byte i, and bytes 2i and 2i + 1, of the partition i.
constexpr Position kPartitionByteOfItem{0, 1, 0, 0};
// For item 3 the pair is bytes 6 and 7. PartitionTimeBinding takes this first position and adds
// one for the minute itself, so the time rows never name the second.
constexpr Position kPartitionFirstOfPair{0, 2, 0, 0};
constexpr Position kPartitionSecondOfPair{1, 2, 0, 0};

// The steps are a view, so the table behind them must have static storage. A tab without a tree
// has an empty string here, not null, because PartitionStepControls reads its first character.
struct PartitionSectionRow {
    const char* tab;
    const char* tree;
    std::span<const StepDecl> steps;
};

// Unused names default to an empty string because Named and PartitionStepControls look at the
// first character. The kind travels as a plain number in own, and PartitionOwnBinding casts it
// back, so a new kind needs a case there too.
constexpr BindingDecl Own(PartitionOwnKind kind, const char* control = "", const char* partner = "",
                          Position position = {}) {
    BindingDecl row{BindingKind::Own, control, position};
    row.partner = partner;
    row.own = int32_t(kind);
    return row;
}
constexpr BindingDecl Flags(const char* group) {
    return {BindingKind::FlagGroup, group};
}
constexpr BindingDecl Spin(const char* spin, Position position) {
    return {BindingKind::SpinByte, spin, position};
}

// Whatever is neither Bytes nor Digits gets the bit-text size, so a view with another size would
// need its own branch.
constexpr int32_t PartitionBuffer(View view) {
    return view == View::Bytes    ? kPartitionBytes
           : view == View::Digits ? kPartitionDigits
                                  : kPartitionBitText;
}
// The buffer size is taken from the view, so a row cannot pair a view with the wrong size. In the
// location, divisor 1 gives each partition its own: the no-movement days at 171 belong to item 0
// and those of item 2 are at 173. Divisor 0 means one location shared by the partitions, where the
// position of each binding picks the partition's bytes.
constexpr StepDecl PartitionStep(Scope scope, int32_t location, int32_t divisor, View view,
                                 Mode mode, int32_t need, std::span<const BindingDecl> bindings,
                                 StepOrder order = {}, StepWhen when = {}) {
    return {scope,    {location, divisor},   view,  mode, need,
            bindings, PartitionBuffer(view), order, when};
}
// A step of the shown partition.
constexpr StepDecl ItemRow(int32_t location, int32_t divisor, View view, Mode mode, int32_t need,
                           std::span<const BindingDecl> bindings, StepOrder order = {}) {
    return PartitionStep(Scope::Item, location, divisor, view, mode, need, bindings, order);
}

constexpr BindingDecl kPartitionArmFlags[] = {Flags("grpPartitionArmOptions")};
// Loading 221 uses this list in both designs. Loading with the combined list below would let the
// text at 221 overwrite the arm options already shown from 211.
constexpr BindingDecl kPartitionExtendedFlags[] = {Flags("grpExtendedPartitionOptions")};
// The extended options' buffer is not cleared after the arm options: it carries them too.
constexpr BindingDecl kPartitionExtendedStore[] = {Flags("grpPartitionArmOptions"),
                                                   Flags("grpExtendedPartitionOptions")};
// Names no control: the length is read and shown through the two functions of PartitionCodeLength.
constexpr BindingDecl kPartitionLengthByte[] = {Own(PartitionOwnKind::CodeLength)};
// The order is part of the data: kPartitionCodeSteps works out each location from the index here,
// so swapping two names would swap where their codes are stored.
constexpr BindingDecl kPartitionCodeEdits[] = {
    Own(PartitionOwnKind::AccountCode, "txtPrimaryAccCode1"),
    Own(PartitionOwnKind::AccountCode, "txtPrimaryAccCode2"),
    Own(PartitionOwnKind::AccountCode, "txtPrimaryAccCode3"),
    Own(PartitionOwnKind::AccountCode, "txtPrimaryAccCode4"),
    Own(PartitionOwnKind::AccountCode, "txtPrimaryAccCode5"),
    Own(PartitionOwnKind::AccountCode, "txtPrimaryAccCode6"),
    Own(PartitionOwnKind::AccountCode, "txtPrimaryAccCode7"),
    Own(PartitionOwnKind::AccountCode, "txtPrimaryAccCode8"),
    Own(PartitionOwnKind::AccountCode, "txtSecondaryAccCode1"),
    Own(PartitionOwnKind::AccountCode, "txtSecondaryAccCode2"),
    Own(PartitionOwnKind::AccountCode, "txtSecondaryAccCode3"),
    Own(PartitionOwnKind::AccountCode, "txtSecondaryAccCode4"),
    Own(PartitionOwnKind::AccountCode, "txtSecondaryAccCode5"),
    Own(PartitionOwnKind::AccountCode, "txtSecondaryAccCode6"),
    Own(PartitionOwnKind::AccountCode, "txtSecondaryAccCode7"),
    Own(PartitionOwnKind::AccountCode, "txtSecondaryAccCode8"),
};

// Makes one row for each control group, with the enable box as control and the value control as
// partner. N is deduced from the table, so the lists grow with it. Row order follows the table
// too, and the steps pick rows by index: reordering the groups would send a time to another
// group's location.
template <size_t N>
constexpr auto PartitionEnableBindings(const PartitionEnableControls (&groups)[N],
                                       PartitionOwnKind kind, Position position) {
    // A std::array, because a function cannot return a built-in array.
    std::array<BindingDecl, N> rows{};
    for (size_t i = 0; i < N; ++i) {
        rows[i] = Own(kind, groups[i].enable, groups[i].value, position);
    }
    return rows;
}
// These times count as set while the picker is enabled.
constexpr auto kPartitionNoMoveBindings = PartitionEnableBindings(
    kPartitionNoMoveTimes, PartitionOwnKind::PickerTime, kPartitionFirstOfPair);
// Here the tick in the enable box decides instead, so a disabled picker beside a ticked box still
// stores its time.
constexpr auto kPartitionAutoArmBindings = PartitionEnableBindings(
    kPartitionAutoArmTimes, PartitionOwnKind::BoxTime, kPartitionFirstOfPair);
// One byte a partition: the hours of item 3 are byte 3, not bytes 6 and 7 as in the paired lists.
constexpr auto kPartitionNoMoveDelayBindings = PartitionEnableBindings(
    kPartitionNoMoveDelays, PartitionOwnKind::DelayHours, kPartitionByteOfItem);
constexpr auto kPartitionNoMoveSettingTimeBindings = PartitionEnableBindings(
    kPartitionNoMoveSettingTimes, PartitionOwnKind::PickerTime, kPartitionFirstOfPair);

// Both groups sit in one step because the arm and disarm days of a partition share a location and
// travel in the same transfer.
constexpr BindingDecl kPartitionNoMoveDayFlags[] = {Flags("grpNoMovementArmDays"),
                                                    Flags("grpNoMovementDisarmDays")};
constexpr BindingDecl kPartitionAutoArmDayFlags[] = {Flags("grpAutoArmDays"),
                                                     Flags("grpAutoDisarmDays")};

// Minutes come first: for item 2, a delay of 1 minute 30 seconds is 1 in byte 4 and 30 in byte 5.
constexpr BindingDecl kPartitionAutoArmDelaySpins[] = {
    Spin("spnAutoArmDelayMin", kPartitionFirstOfPair),
    Spin("spnAutoArmDelaySec", kPartitionSecondOfPair)};
constexpr BindingDecl kPartitionExitDelaySpins[] = {
    Spin("spnExitDelayMin", kPartitionFirstOfPair),
    Spin("spnExitDelaySec", kPartitionSecondOfPair)};
constexpr BindingDecl kPartitionPrimaryEntrySpins[] = {
    Spin("spnPrimaryEntryDelayMin", kPartitionFirstOfPair),
    Spin("spnPrimaryEntryDelaySec", kPartitionSecondOfPair)};
constexpr BindingDecl kPartitionSecondaryEntrySpins[] = {
    Spin("spnSecondaryEntryDelayMin", kPartitionFirstOfPair),
    Spin("spnSecondaryEntryDelaySec", kPartitionSecondOfPair)};

// The need of the steps whose location holds two bytes a partition; delays in whole hours use
// kPartitionsShown alone.
constexpr int32_t kPartitionPairs = 2 * kPartitionsShown;

// The options are written whole, not read first.
constexpr StepDecl kPartitionOptionSteps[] = {
    ItemRow(211, 1, View::BitText, Mode::WriteFromCleared, 2, kPartitionArmFlags),
    ItemRow(221, 1, View::BitText, Mode::WriteFromCleared, 1, kPartitionExtendedStore, kStoreOnly),
    ItemRow(221, 1, View::BitText, Mode::WriteFromCleared, 1, kPartitionExtendedFlags, kLoadOnly),
};

// The 2.00 page starts the extended options' text over: the arm options never reach it.
constexpr StepDecl kPartition200OptionSteps[] = {
    ItemRow(211, 1, View::BitText, Mode::WriteFromCleared, 2, kPartitionArmFlags),
    ItemRow(221, 1, View::BitText, Mode::WriteFromCleared, 1, kPartitionExtendedFlags),
};

// The length, then each code whose edit the form has.
constexpr auto kPartitionCodeSteps = [] {
    // One row for the length and one for each of the 16 edits, 17 in all.
    std::array<StepDecl, 1 + std::size(kPartitionCodeEdits)> rows{};
    // The length has to come before the codes: AccountCodeBinding asks for it on each load to
    // decide how many digits to show and how long the edit may be.
    rows[0] = PartitionStep(Scope::Page, 24, 0, View::Bytes, Mode::WriteFromCleared, 1,
                            kPartitionLengthByte);
    for (size_t i = 0; i < std::size(kPartitionCodeEdits); ++i) {
        // Primary codes start at 61, so index 0 goes to 61. For the secondary codes the
        // subtraction cancels the part of the index used up by the primary ones: index
        // kPartitionsShown gives 71, the next one 72.
        const int32_t first = i < kPartitionsShown ? 61 : 71 - kPartitionsShown;
        // Each code gets a step of its own with a single binding, and the last argument names its
        // edit as the condition, so a form without that edit drops just this code.
        rows[i + 1] = PartitionStep(
            Scope::Page, first + int32_t(i), 0, View::Digits, Mode::ReadModifyWrite, 3,
            std::span(kPartitionCodeEdits).subspan(i, 1), {}, {kPartitionCodeEdits[i].control});
    }
    return rows;
}();

// One binding of a list.
template <size_t N>
constexpr std::span<const BindingDecl> OneOf(const std::array<BindingDecl, N>& bindings,
                                             size_t index) {
    // The index must be below N, as subspan does not check it. The result points into the array
    // passed in, so that array has to outlive the step tables; a temporary would leave the span
    // dangling.
    return std::span(bindings).subspan(index, 1);
}

// The six times; then the two day groups on the tab, whose Tag 0 names 165 and which hold no
// picker, pass 165 through unchanged; then the days.
constexpr StepDecl kPartitionNoMoveSteps[] = {
    ItemRow(165, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs,
            OneOf(kPartitionNoMoveBindings, 0)),
    ItemRow(166, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs,
            OneOf(kPartitionNoMoveBindings, 1)),
    ItemRow(167, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs,
            OneOf(kPartitionNoMoveBindings, 2)),
    ItemRow(168, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs,
            OneOf(kPartitionNoMoveBindings, 3)),
    ItemRow(169, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs,
            OneOf(kPartitionNoMoveBindings, 4)),
    ItemRow(170, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs,
            OneOf(kPartitionNoMoveBindings, 5)),
    ItemRow(165, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs, {}),
    ItemRow(165, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs, {}),
    ItemRow(171, 1, View::BitText, Mode::ReadModifyWrite, 2, kPartitionNoMoveDayFlags),
};

// The 2.00 settings at 171 + Tag of their group, in the order the groups stand on the tab: the
// delays one byte a partition, the times two.
constexpr StepDecl kPartition200NoMoveSteps[] = {
    ItemRow(171, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionsShown,
            OneOf(kPartitionNoMoveDelayBindings, 0)),
    ItemRow(173, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs,
            OneOf(kPartitionNoMoveSettingTimeBindings, 0)),
    ItemRow(174, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionsShown,
            OneOf(kPartitionNoMoveDelayBindings, 1)),
    ItemRow(175, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs,
            OneOf(kPartitionNoMoveSettingTimeBindings, 1)),
    ItemRow(176, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs,
            OneOf(kPartitionNoMoveSettingTimeBindings, 2)),
    ItemRow(172, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs,
            OneOf(kPartitionNoMoveSettingTimeBindings, 3)),
};

// The delay and the two times sit in locations shared by the partitions, while the days have
// divisor 1: item 2 uses 183. With eight partitions the days would fill 181 to 188, just below the
// second time at 189.
constexpr StepDecl kPartitionAutoArmSteps[] = {
    ItemRow(190, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs,
            kPartitionAutoArmDelaySpins),
    ItemRow(180, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs,
            OneOf(kPartitionAutoArmBindings, 0)),
    ItemRow(189, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs,
            OneOf(kPartitionAutoArmBindings, 1)),
    ItemRow(181, 1, View::BitText, Mode::ReadModifyWrite, 2, kPartitionAutoArmDayFlags),
};

// Each location holds the delays of all partitions, but a step fills the two bytes of one. Reading
// first keeps the other partitions' values; starting from a cleared buffer would wipe them.
constexpr StepDecl kPartitionDelaySteps[] = {
    ItemRow(230, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs, kPartitionExitDelaySpins),
    ItemRow(231, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs,
            kPartitionPrimaryEntrySpins),
    ItemRow(232, 0, View::Bytes, Mode::ReadModifyWrite, kPartitionPairs,
            kPartitionSecondaryEntrySpins),
};

// The tabs in the order store and load run them.
constexpr PartitionSectionRow kPartitionSectionRows[] = {
    {"tabPartitionOptions", "lstPartitionOptions", kPartitionOptionSteps},
    {"tabAccountTabs", "", kPartitionCodeSteps},
    {"tabNoMovementSetup", "lstPartitionNoMove", kPartitionNoMoveSteps},
    {"tabAutoArmSetup", "lstPartitionAutoArm", kPartitionAutoArmSteps},
    {"tabEntryExitDelay", "lstPartitionEntryExit", kPartitionDelaySteps},
};
// Differs from the rows above in the option and no-movement steps only. The other three tabs share
// their step tables, so a change to one of those reaches both designs.
constexpr PartitionSectionRow kPartition200SectionRows[] = {
    {"tabPartitionOptions", "lstPartitionOptions", kPartition200OptionSteps},
    {"tabAccountTabs", "", kPartitionCodeSteps},
    {"tabNoMovementSetup", "lstPartitionNoMove", kPartition200NoMoveSteps},
    {"tabAutoArmSetup", "lstPartitionAutoArm", kPartitionAutoArmSteps},
    {"tabEntryExitDelay", "lstPartitionEntryExit", kPartitionDelaySteps},
};

std::span<const PartitionSectionRow> PartitionSectionRowsOf(PartitionsGeneration generation) {
    // std::span of an array carries the row count in its type. Both tables have five rows, so the
    // two branches agree; adding a section to just one of them would stop this from compiling.
    return generation == PartitionsGeneration::V200 ? std::span(kPartition200SectionRows)
                                                    : std::span(kPartitionSectionRows);
}

// An empty name means the row has no such control and gives null without a lookup; other names go
// to FindControl.
template <typename T>
T* Named(const QWidget* page, const char* name) {
    return *name != '\0' ? forms::FindControl<T>(page, name) : nullptr;
}

}  // namespace

// Keeps the sections in table order. Store and load lists are separate because some rows serve one
// direction: in the V280 options, 221 has one row for storing, which carries the arm options as
// well, and another for loading.
std::vector<PartitionSection> ResolvePartitionSteps(KitPage* page,
                                                    PartitionsGeneration generation) {
    std::vector<PartitionSection> sections;
    for (const PartitionSectionRow& row : PartitionSectionRowsOf(generation)) {
        StepLists lists = ResolveStepTable(page, row.steps);
        sections.push_back({row.tab, row.tree, std::move(lists.store), std::move(lists.load)});
    }
    return sections;
}

// The length binding and the code bindings get the same codeLength functions, so a code is cut or
// filled to the very length that the length byte is stored with.
std::shared_ptr<const pagekit::IBinding> PartitionOwnBinding(
    const QWidget* page, const BindingDecl& row, const PartitionCodeLength& codeLength) {
    switch (PartitionOwnKind(row.own)) {
        case PartitionOwnKind::PickerTime:
        case PartitionOwnKind::BoxTime:
            // Both kinds use one class, so the kind is tested again here to choose what decides
            // that the time is set.
            return Bind<PartitionTimeBinding>(
                Named<QCheckBox>(page, row.control), Named<QTimeEdit>(page, row.partner),
                row.position,
                PartitionOwnKind(row.own) == PartitionOwnKind::PickerTime
                    ? PartitionTimeSwitch::PickerEnabled
                    : PartitionTimeSwitch::BoxTicked);
        // The row's control is the enable box and its partner the spin box, as
        // PartitionEnableBindings filled them.
        case PartitionOwnKind::DelayHours:
            return Bind<PartitionDelayBinding>(Named<QCheckBox>(page, row.control),
                                               Named<QSpinBox>(page, row.partner), row.position);
        case PartitionOwnKind::CodeLength:
            return Bind<AccountCodeLengthBinding>(codeLength.shown, codeLength.show);
        case PartitionOwnKind::AccountCode:
            return Bind<AccountCodeBinding>(Named<QLineEdit>(page, row.control), codeLength.shown);
    }
    // Reached when own matches none of the cases, for instance a row built without Own that is
    // passed here with some other number. The message carries that number to help find the row.
    throw UnknownControlError("a partitions step row names no binding of the page: " +
                              std::to_string(row.own));
}

// Collects the names of tabs, trees and bound controls of one design. The set merges repeats, such
// as grpPartitionArmOptions, which several option steps bind. Steps without bindings, like the two
// that pass 165 through, add nothing.
std::set<std::string> PartitionStepControls(PartitionsGeneration generation) {
    std::set<std::string> names;
    for (const PartitionSectionRow& section : PartitionSectionRowsOf(generation)) {
        names.insert(section.tab);
        if (*section.tree != '\0') {
            names.insert(section.tree);
        }
        for (const StepDecl& step : section.steps) {
            for (const BindingDecl& binding : step.bindings) {
                // Both names are dereferenced, so an unused one must be an empty string and not
                // null. The code-length row leaves both empty and adds no name.
                for (const char* name : {binding.control, binding.partner}) {
                    if (*name != '\0') {
                        names.insert(name);
                    }
                }
            }
        }
    }
    return names;
}

}  // namespace corvane::plugin::pages
