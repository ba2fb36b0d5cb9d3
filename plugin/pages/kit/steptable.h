// Steps as constant tables: each row names its controls by objectName with the binding kind, the
// position in the buffer and the codec; the page base resolves the rows once into steps. A named
// control the built form lacks is a fault of the table and throws, unless the page's form variant
// removed it (then its positions stay as they were read). GUI thread only.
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
};

struct BindingDecl {
    BindingKind kind;
    const char* control;  // objectName
    Position position = {};
    pagekit::CodeMap (*codes)() = nullptr;  // ListByte
    int32_t count = 0;                      // DigitRun
    const char* text = "";                  // Name
    const char* partner = "";               // TimeOrOff
    bool silentLoad = false;                // load with the control's signals blocked
};

struct StepDecl {
    pagekit::Scope scope;
    pagekit::LocationRule location;
    pagekit::View view;
    pagekit::Mode mode;
    int32_t needBytes;
    std::span<const BindingDecl> bindings = {};
    int32_t bufferSize = pagekit::kStepBuffer;
};

// Shared fragments of step tables.
// A minutes spin box at byte 0 and a seconds spin box at byte 1 of the step's location.
constexpr std::array<BindingDecl, 2> MinutesSeconds(const char* minutes, const char* seconds) {
    return {{{BindingKind::SpinByte, minutes, At(0)}, {BindingKind::SpinByte, seconds, At(1)}}};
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

}  // namespace corvane::plugin::pages
