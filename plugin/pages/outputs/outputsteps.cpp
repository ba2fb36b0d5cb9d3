/*
 * Turns the number tables of the outputs page into step rows that tie panel locations to the
 * controls showing them. Constant binding arrays come first; the row functions wrap them into
 * static tables, built on the first call, and return the slice for one group, one event, the zone
 * item or the switch area. Those slices stay valid until the process ends, while the slices of
 * GlobalEventRows live in that object. Group and event numbers index the tables unchecked, so
 * callers must keep them in range. LoadStepsWhenRead works on finished steps and drops short
 * reads.
 */
#include "plugin/pages/outputs/outputsteps.h"

#include <algorithm>
#include <array>

#include "plugin/pages/outputs/outputrules.h"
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

// One pair of lists serves whichever global event or zone is shown, while the eight partitions
// below have a pair each, all filled from one location.
constexpr OutputListNames kGlobalListNames{"cbxGlobalOutputEvent", "cbxGlobalOutputAction"};
constexpr OutputListNames kZoneListNames{"cbxZoneOutput", "cbxZoneAction"};
// Indexed by p from 0, so entry 0 names the lists of partition 1.
constexpr OutputListNames kPartitionListNames[kPartitionCount] = {
    {"cbxPart1Output", "cbxPart1Action"}, {"cbxPart2Output", "cbxPart2Action"},
    {"cbxPart3Output", "cbxPart3Action"}, {"cbxPart4Output", "cbxPart4Action"},
    {"cbxPart5Output", "cbxPart5Action"}, {"cbxPart6Output", "cbxPart6Action"},
    {"cbxPart7Output", "cbxPart7Action"}, {"cbxPart8Output", "cbxPart8Action"},
};

constexpr const char* kDisarmGroupName = "grpOutputDisarmClear";
constexpr const char* kPulseGroupName = "grpOutputPulseTime";
constexpr const char* kOnTimeGroupName = "grpOutputONTime";
constexpr const char* kOffTimeGroupName = "grpOutputOFFTime";
constexpr const char* kOnDaysGroupName = "grpOutputONDays";
constexpr const char* kOffDaysGroupName = "grpOutputOFFDays";

// The meaning of `count` depends on the kind: a Tag for the disarm, pulse and time rows, an on/off
// choice for kOwnActionEnabled. `partner` names a second control for the kinds that need one.
constexpr BindingDecl Own(OutputOwn own, const char* control, Position position = {},
                          int32_t count = 0, const char* partner = "") {
    BindingDecl row{BindingKind::Own, control, position};
    row.own = own;
    row.count = count;
    row.partner = partner;
    return row;
}

// The controls of a group Tagged 0 .. N - 1, row r at byte `bytesPerRow`·r.
template <size_t N>
constexpr std::array<BindingDecl, N> TaggedRows(OutputOwn own, const char* group,
                                                int32_t bytesPerRow) {
    // With 2 bytes a row, row 3 gets position 6 and Tag 3; with 1 byte a row, position and Tag are
    // equal.
    std::array<BindingDecl, N> rows{};
    for (int32_t r = 0; r < int32_t(N); ++r) {
        rows[size_t(r)] = Own(own, group, At(bytesPerRow * r), r);
    }
    return rows;
}
// A form has at most 16 clear-on-disarm boxes.
constexpr auto kDisarmBindings = TaggedRows<16>(kOwnDisarmFlag, kDisarmGroupName, 1);
// Two spins an output, so eight outputs need 16 rows of one byte.
constexpr auto kPulseBindings = TaggedRows<2 * kMaxOutputs>(kOwnPulseSpin, kPulseGroupName, 1);
constexpr auto kOnTimeBindings = TaggedRows<kMaxOutputs>(kOwnScheduleTime, kOnTimeGroupName, 2);
constexpr auto kOffTimeBindings = TaggedRows<kMaxOutputs>(kOwnScheduleTime, kOffTimeGroupName, 2);
// One binding is enough for the days because its step is repeated once an output; the times need a
// row each, since they share a single location.
constexpr BindingDecl kOnDaysBindings[] = {
    Own(kOwnScheduleDays, "txtOutput%1ONDays", {}, 0, kOnDaysGroupName)};
constexpr BindingDecl kOffDaysBindings[] = {
    Own(kOwnScheduleDays, "txtOutput%1OFFDays", {}, 0, kOffDaysGroupName)};

// Partition p's output and action at bytes 2p and 2p + 1, or its output alone at byte p.
constexpr std::array<BindingDecl, 3 * kPartitionCount> PartitionBindings(bool withAction) {
    // Three rows a partition: output, action, then the row that enables or greys the action list.
    // Partition index 2 has its output at byte 4 and its action at byte 5, or its output at byte 2
    // when the event has no action.
    std::array<BindingDecl, 3 * kPartitionCount> rows{};
    for (int32_t p = 0; p < kPartitionCount; ++p) {
        const OutputListNames& names = kPartitionListNames[p];
        rows[size_t(3 * p)] = Own(kOwnOutputList, names.output, At(withAction ? 2 * p : p));
        rows[size_t(3 * p + 1)] =
            Own(withAction ? kOwnActionList : kOwnNoAction, names.action, At(2 * p + 1));
        // This row is present in both variants because the same lists serve all partition events:
        // a list greyed by an event without action must be enabled again by the next event that
        // has one.
        rows[size_t(3 * p + 2)] = Own(kOwnActionEnabled, names.action, {}, withAction ? 1 : 0);
    }
    return rows;
}
constexpr auto kPartitionWithAction = PartitionBindings(true);
constexpr auto kPartitionWithoutAction = PartitionBindings(false);

// Read-modify-write matters here: groups share flag locations and rows share day locations, so
// bytes that a row does not own must survive its store.
StepDecl OutputRow(Scope scope, int32_t location, View view, int32_t need,
                   std::span<const BindingDecl> bindings) {
    return {scope, {location}, view, Mode::ReadModifyWrite, need, bindings, kOutputsBuffer};
}

// Bytes of the flag location whose bits hold the group's outputs.
int32_t FlagBytes(int32_t group) {
    // The highest flag bit decides the length. Keypad output 8 is bit 40, so group 0 needs 40 / 8
    // + 1 = 6 bytes; the onboard outputs end at bit 4 and need one.
    int32_t bytes = 0;
    for (int32_t o = 1; o <= OutputGroups()[size_t(group)].count; ++o) {
        // An output without a flag bit adds nothing to the length.
        if (const auto bit = FlagBit(group, o)) {
            bytes = std::max(bytes, *bit / 8 + 1);
        }
    }
    return bytes;
}

}  // namespace

// Item rows: the clear-on-disarm bits are those of the shown group.
std::span<const StepDecl> PropertyRows(int32_t group) {
    static const auto rows = [] {
        std::array<std::array<StepDecl, 2>, kGroupCount> all{};
        for (int32_t g = 0; g < kGroupCount; ++g) {
            const int32_t count = OutputGroups()[size_t(g)].count;
            // The flag row comes first, the pulse row second. A hub with 4 outputs needs 8 pulse
            // bytes, although the pulse bindings cover the largest group.
            all[size_t(g)] = {
                OutputRow(Scope::Item, FlagLocation(g), View::BitText, FlagBytes(g),
                          kDisarmBindings),
                OutputRow(Scope::Item, PulseLocation(g), View::Bytes, 2 * count, kPulseBindings),
            };
        }
        return all;
    }();
    return rows[size_t(group)];
}

// The ON and OFF times, then the ON days row by row before the OFF days of the same locations.
std::span<const StepDecl> ScheduleRows(int32_t group) {
    static const auto rows = [] {
        std::array<std::array<StepDecl, 4>, kGroupCount> all{};
        for (int32_t g = 0; g < kGroupCount; ++g) {
            const OutputScheduleEntry& s = OutputSchedules()[size_t(g)];
            const int32_t count = OutputGroups()[size_t(g)].count;
            // The time bindings are cut to the group's outputs, so a group of two outputs touches
            // rows 0 and 1 and asks for 4 bytes.
            const auto onTimes = std::span(kOnTimeBindings).first(size_t(count));
            const auto offTimes = std::span(kOffTimeBindings).first(size_t(count));
            all[size_t(g)] = {
                OutputRow(Scope::Page, s.onTimeLocation, View::Bytes, 2 * count, onTimes),
                OutputRow(Scope::Page, s.offTimeLocation, View::Bytes, 2 * count, offTimes),
                OutputRow(Scope::Page, s.onDaysFirst, View::BitText, 2, kOnDaysBindings),
                OutputRow(Scope::Page, s.offDaysFirst, View::BitText, 2, kOffDaysBindings),
            };
            // Rows 2 and 3 are the ON and OFF days. Each output has a day location of its own, so
            // the step runs `count` times: the five onboard outputs take 458 to 462.
            all[size_t(g)][2].repeat = count;
            all[size_t(g)][3].repeat = count;
        }
        return all;
    }();
    return rows[size_t(group)];
}

// Events lie one a location from 390. Event 20 is the last with actions, at 410 with 16 bytes;
// event 21, at 411, has 8 bytes, one output a partition.
std::span<const StepDecl> PartitionRows(int32_t event) {
    static const auto rows = [] {
        std::array<StepDecl, kPartitionEventCount> all{};
        for (int32_t e = 0; e < kPartitionEventCount; ++e) {
            const bool withAction = e < kFirstPartitionEventWithoutAction;
            all[size_t(e)] = OutputRow(
                Scope::Page, kFirstPartitionEventLocation + e, View::Bytes,
                withAction ? 2 * kPartitionCount : kPartitionCount,
                withAction ? std::span(kPartitionWithAction) : std::span(kPartitionWithoutAction));
        }
        return all;
    }();
    return std::span(rows).subspan(size_t(event), 1);
}

// Zone z's output and action at bytes 2(z mod 8) and 2(z mod 8) + 1 of location 415 + z / 8.
std::span<const StepDecl> ZoneRows() {
    static const BindingDecl bindings[] = {
        Own(kOwnOutputList, kZoneListNames.output, Position{0, 2, 8, 0}),
        Own(kOwnActionList, kZoneListNames.action, Position{1, 2, 8, 0}),
    };
    // Eight zones of two bytes fill the 16 bytes of a location. Zone position 10 is in location
    // 416, at bytes 4 and 5.
    static const StepDecl rows[] = {{Scope::Item,
                                     {kFirstZoneEventLocation, 8},
                                     View::Bytes,
                                     Mode::ReadModifyWrite,
                                     16,
                                     bindings,
                                     kOutputsBuffer}};
    return rows;
}

// A byte a switch from kSwitchBytesAddress, then a name field a switch from kSwitchNamesAddress.
std::span<const StepDecl> SwitchRows() {
    static const BindingDecl switchBytes[] = {
        Own(kOwnSwitch, "cbxMappingSwitch%1", {}, 0, "cbxFunctionSwitch%1")};
    static const BindingDecl switchNames[] = {Own(kOwnSwitchName, "txtNameSwitch%1")};
    // Here `location` is an address in the image. Each buffer is exactly one field long, so a
    // switch's write cannot reach into its neighbour's field.
    static const StepDecl rows[] = {
        {.scope = Scope::Page,
         .location = {kSwitchBytesAddress},
         .view = View::Bytes,
         .mode = Mode::ReadModifyWrite,
         .needBytes = 1,
         .bindings = switchBytes,
         .bufferSize = 1,
         .repeat = kSwitchCount},
        {.scope = Scope::Page,
         .location = {kSwitchNamesAddress},
         .view = View::Bytes,
         .mode = Mode::ReadModifyWrite,
         .needBytes = kSwitchNameLength,
         .bindings = switchNames,
         .bufferSize = kSwitchNameLength,
         .repeat = kSwitchCount,
         .stride = kSwitchNameLength},
    };
    return rows;
}

// An event's output at its output byte; its action at its action byte, or no action.
GlobalEventRows::GlobalEventRows(std::span<const OutputEventEntry> events) {
    // Each row keeps a view of its element in `bindings_`. Without the reserve, a later push_back
    // could move the elements and leave the earlier rows pointing at freed memory.
    bindings_.reserve(events.size());
    for (const OutputEventEntry& event : events) {
        bindings_.push_back(
            {Own(kOwnEventOutputList, kGlobalListNames.output, At(event.outputByte)),
             event.actionByte >= 0
                 ? Own(kOwnActionList, kGlobalListNames.action, At(event.actionByte))
                 : Own(kOwnNoAction, kGlobalListNames.action)});
        // The higher of the two bytes sets the length: bytes 14 and 15 need 16, while output byte
        // 4 with action -1 needs 5.
        rows_.push_back(OutputRow(Scope::Page, event.location, View::Bytes,
                                  std::max(event.outputByte, event.actionByte) + 1,
                                  bindings_.back()));
    }
}

// `event` is the position in the event table given to the constructor; the slice holds that
// event's single row.
std::span<const StepDecl> GlobalEventRows::Of(int32_t event) const {
    return std::span(rows_).subspan(size_t(event), 1);
}

// Takes finished steps rather than row tables. Each step is judged by its own read, so one short
// location does not stop the steps after it.
void LoadStepsWhenRead(const std::vector<Step>& steps, pagekit::ILocationStore& access,
                       int32_t leastBytes) {
    for (const Step& step : steps) {
        if (step.mode == Mode::WriteWithoutReading) {
            continue;
        }
        pagekit::StepContext context;
        // The location is taken for item 0 and a step's repeat is not followed, so this suits
        // steps with one fixed location.
        context.location = step.location.For(0);
        context.direction = pagekit::Direction::Load;
        // A fresh cleared buffer for each step keeps bytes of an earlier location out of the next
        // one.
        pagekit::LocationBuffer buffer =
            pagekit::LocationBuffer::Cleared(step.view, step.bufferSize);
        // The check comes before any binding runs, so a location is loaded whole or not at all:
        // with a least of 16, a read of 8 changes no control.
        if (access.Read(context.location, buffer) < leastBytes) {
            continue;
        }
        for (const auto& binding : step.bindings) {
            binding->Load(buffer, context);
        }
    }
}

// Six groups, sixteen partition lists and four global and zone lists make 26 names. The day edits
// are represented by their groups.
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

}  // namespace corvane::plugin::pages::outputs
