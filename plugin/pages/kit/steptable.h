// Steps as constant tables: each row names its controls by objectName with the binding kind, the
// position in the buffer and the codec; the page base resolves the rows once into steps. A named
// control the built form lacks is a fault of the table and throws, unless the page's form variant
// removed it (then its positions stay as they were read). One table holds a page's store and load
// orders as two columns, the rows that stand only for some operations or forms, the page's rule
// for a row and rows repeated over consecutive locations, so no page builds its steps in code.
// GUI thread only.
#pragma once

#include <QWidget>
#include <array>
#include <span>
#include <stdexcept>
#include <vector>

#include "plugin/core/forms/controllookup.h"
#include "plugin/core/pagekit/steps.h"
#include "plugin/core/pagekit/valuecodecs.h"
#include "plugin/pages/kit/bindings.h"
#include "plugin/pages/kit/mseriesbindings.h"

namespace corvane::plugin::pages {

enum class BindingKind {
    Flag,       // check box, one bit-text character
    ListByte,   // drop-down list, one byte through `codes`
    SpinByte,   // spin box, one byte
    Name,       // edit, an 8-bit name; `text` is the default with %1 for the item number
    HexCode,    // edit, one byte as two hexadecimal digits
    Phone,      // edit, a telephone number
    DigitRun,   // edit, `count` digits
    TimeOrOff,  // check box `control` with time edit `partner`, hour and minute bytes
    DayText,    // edit, a day set as comma text
    RadioByte,  // the radio buttons of container `control`, one byte holding the checked id
    // Every check box of the group `control` (its direct children when `directChildren`) whose Tag
    // is 0 or more, and below `count` when `count` is set: the box of Tag t at `position` moved
    // t * `tagStride` characters (by default the character of its Tag). A group the form lacks
    // binds nothing.
    FlagGroup,
    ListIndex,   // drop-down list, one byte holding `count` + the item's index, over its items
    ListFlag,    // two-item pair list, one bit-text character
    CodeDigits,  // report-code edit, one byte of a digits buffer (two digits)
    Own,         // made by the page (KitPage::OwnBinding), `own` telling which of its kinds
    // The M-series kinds, on a Bytes view of an image addressed by byte, each byte through the
    // row's `digit` coding (a hexadecimal coding reads either case and writes its own).
    NibbleFlag,     // check box, the shown zone's flag in the low nibbles of a byte pair
    NibbleChoice,   // the radio buttons of container `control` over `count` such pairs
    ValueByte,      // spin box, list (item i is `count` + i) or check box, gated by box `partner`
    BitFlag,        // check box, bit `count` of a byte's value
    TimeDigits,     // time edit, four bytes
    SwappedSerial,  // edit, `count` decimal digits with each pair swapped
    // An M-series event's output: check box `control`, output list `partner` and action list
    // `third`, one digit (OutputAssignmentBinding with `count` and `noActionClears`).
    OutputAssignment,
};

struct BindingDecl {
    BindingKind kind;
    const char* control = nullptr;  // objectName
    Position position = {};
    pagekit::CodeMap (*codes)() = nullptr;  // ListByte
    int32_t count = 0;                      // DigitRun
    const char* text = "";                  // Name
    const char* partner = "";               // TimeOrOff
    bool silentLoad = false;                // load with the control's signals blocked
    bool directChildren = false;            // FlagGroup
    int32_t own = 0;                        // Own
    // CodeDigits: a refused character stores 0 and a digit no character stands for shows '?'.
    bool zeroDigits = false;
    int32_t tagStride = 1;               // FlagGroup
    ByteDigit digit = ByteDigit::Value;  // the M-series kinds
    const char* third = "";              // OutputAssignment: the action list
    bool noActionClears = false;         // OutputAssignment
};

class KitPage;
// A page's rule, run after a row's bindings: a member of the page (see Rule). The cast to the
// base's member is not a constant expression for every compiler, so tables that name a rule are
// plain const.
using KitRule = void (KitPage::*)(pagekit::LocationBuffer& buffer,
                                  const pagekit::StepContext& context);
template <typename Page>
KitRule Rule(void (Page::*rule)(pagekit::LocationBuffer&, const pagekit::StepContext&)) {
    return static_cast<KitRule>(rule);
}

// A row's place in the store and in the load order: the row's own place in the table, a number
// (rows sort by it, keeping the table's order among equals), or never.
inline constexpr int16_t kListed = -1;
inline constexpr int16_t kNever = 0;
struct StepOrder {
    int16_t store = kListed;
    int16_t load = kListed;
};
inline constexpr StepOrder kStoreOnly{kListed, kNever};
inline constexpr StepOrder kLoadOnly{kNever, kListed};

// When a row stands: on forms that have `control`, and for the page operations in `operations`
// (bits of OperationBit; 0 for all).
struct StepWhen {
    const char* control = "";
    uint32_t operations = 0;
};
template <typename Operation>
constexpr uint32_t OperationBit(Operation operation) {
    return uint32_t(1) << uint32_t(operation);
}
template <typename... Operation>
constexpr StepWhen ForOperations(Operation... operations) {
    return {"", (OperationBit(operations) | ...)};
}

// A row's need computed from its form: the byte after the last one the positions of its bound
// controls reach for every item the step serves (one-unit bindings only: flags, bytes, lists).
inline constexpr int32_t kNeedOfBindings = -1;

struct StepDecl {
    pagekit::Scope scope;
    pagekit::LocationRule location;
    pagekit::View view;
    pagekit::Mode mode;
    int32_t needBytes;  // or kNeedOfBindings
    std::span<const BindingDecl> bindings = {};
    int32_t bufferSize = pagekit::kStepBuffer;
    StepOrder order = {};
    StepWhen when = {};
    KitRule rule = nullptr;
    // More than 1: that many steps at the locations base + stride·k, each binding's %1 in its
    // control's and partner's names replaced by k + 1.
    int32_t repeat = 0;
    int32_t stride = 1;
    // Bytes needed for every item of the page, on top of `needBytes`.
    int32_t itemBytes = 0;
};

// A page's store and load orders.
struct StepLists {
    std::vector<pagekit::Step> store;
    std::vector<pagekit::Step> load;
};

// Shared fragments of step tables.
// A minutes spin box at byte 0 and a seconds spin box at byte 1 of the step's location.
constexpr std::array<BindingDecl, 2> MinutesSeconds(const char* minutes, const char* seconds) {
    return {{{BindingKind::SpinByte, minutes, At(0)}, {BindingKind::SpinByte, seconds, At(1)}}};
}
// The tagged boxes of group `group`, the box of Tag t at `first` moved t * `tagStride`.
constexpr BindingDecl TaggedFlags(const char* group, Position first, int32_t tagStride) {
    return {.kind = BindingKind::FlagGroup,
            .control = group,
            .position = first,
            .tagStride = tagStride};
}
// One spin box at byte 0.
constexpr std::array<BindingDecl, 1> SpinAtFirstByte(const char* spin) {
    return {{{BindingKind::SpinByte, spin, At(0)}}};
}

// Also what a step table throws when it names a control the form does not have (and no variant
// removed).
using forms::UnknownControlError;

// The names ApplyVariant removed from `page`, with their children.
bool RemovedByVariant(const QWidget* page, const char* name);

std::shared_ptr<const pagekit::IBinding> ResolveBinding(QWidget* page, const BindingDecl& row);
pagekit::Step ResolveStep(QWidget* page, const StepDecl& row);
std::vector<pagekit::Step> ResolveSteps(QWidget* page, std::span<const StepDecl> rows);
// The store and load orders of a page's table: rows whose `when` fails are left out; `operation`
// is the page's operation bit; rules and own bindings are the page's; `items` is how many items
// the page's item steps serve (for the needs that depend on it).
StepLists ResolveStepTable(KitPage* page, std::span<const StepDecl> rows, uint32_t operation = 0,
                           int32_t items = 1);

}  // namespace corvane::plugin::pages
