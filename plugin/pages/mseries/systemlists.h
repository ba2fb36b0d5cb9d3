// What the M-series system pages share: list items, shorthands for their rows, and the bindings
// of the bytes every model holds alike (in its own digit coding).
#pragma once

#include <span>

#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/kit/steptable.h"

namespace corvane::plugin::pages::mseries {

// Items must stay in code order with no gaps: a list bound through ValueRow with `first` 0 stores
// the item's index, so item 5, "05 - 1 Minute", is byte value 5. Moving an item would change the
// meaning of values already stored.
inline constexpr const char* kSecondaryEntryItems[] = {
    "00 - 0.25 Seconds", "01 - 10 Seconds",         "02 - 20 Seconds ", "03 - 30 Seconds",
    "04 - 45 Seconds",   "05 - 1 Minute (Default)", "06 - 2 Minutes",   "07 - 3 Minutes",
    "08 - 4 Minutes",    "09 - 5 Minutes",          "10 - 10 Minutes",  "11 - 15 Minutes",
    "12 - 18 Minutes",   "13 - 21 Minutes",         "14 - 24 Minutes",  "15 - 27 Minutes"};
// The label is one minute more than the code: code 1 reads as 2 minutes and code 15 as 16 minutes.
inline constexpr const char* kACFailItems[] = {
    "00 - 1 Minute",   "01 - 2 Minutes (Default)", "02 - 3 Minutes",  "03 - 4 Minutes",
    "04 - 5 Minutes",  "05 - 6 Minutes",           "06 - 7 Minutes",  "07 - 8 Minutes",
    "08 - 9 Minutes",  "09 - 10 Minutes",          "10 - 11 Minutes", "11 - 12 Minutes",
    "12 - 13 Minutes", "13 - 14 Minutes",          "14 - 15 Minutes", "15 - 16 Minutes"};
// There is no item for 0, so index and code differ by one, which is why kKeypadSleep binds its
// list with `first` 1. Each code counts 16 seconds: item 7 is code 8, and 8 x 16 = 128 seconds.
inline constexpr const char* kKeypadSleepItems[] = {
    "01 - 16 Seconds",  "02 - 32 Seconds ", "03 - 48 Seconds",  "04 - 64 Seconds",
    "05 - 80 Seconds",  "06 - 96 Seconds",  "07 - 112 Seconds", "08 - 128 Seconds (Default)",
    "09 - 144 Seconds", "10 - 160 Seconds", "11 - 176 Seconds", "12 - 192 Seconds",
    "13 - 208 Seconds", "14 - 224 Seconds", "15 - 240 Seconds"};
// The codes combine two flags, 1 for trouble and 2 for communication, so 3 is both. An index
// stored as the value relies on this order.
inline constexpr const char* kBuzzerItems[] = {"0 - No Beep", "1 - Beep on Trouble",
                                               "2 - Beep on Communication",
                                               "3 - Beep on Trouble, beep on Communication"};

// Rows of the global options grid and its stay-arm group that every model lays out alike.
inline constexpr ControlDecl kEntryExitArmingRows[] = {
    {ControlKind::Group, "grpEntryExitOptions", "grpGlobalOptionsGrid", "9: Entry/Exit Options"},
    {ControlKind::CheckBox, "chkEntryExitDelayEnabled", "grpEntryExitOptions",
     "Entry/Exit Delay Enabled"},
    {ControlKind::CheckBox, "chkEntryExitZoneClear", "grpEntryExitOptions",
     "Entry/Exit Zones must be clear"},
    {ControlKind::CheckBox, "chkFollowerZoneClear", "grpEntryExitOptions",
     "Follower Zones must be clear"},
    {ControlKind::Group, "grpArmingOptions", "grpGlobalOptionsGrid", "12: Arming Options"},
    {ControlKind::CheckBox, "chkQuickArm", "grpArmingOptions", "Quick Arm"},
    {ControlKind::CheckBox, "chkEntryExitDelayArmZone", "grpArmingOptions",
     "Entry/Exit Delay with Arm Zone"},
    {ControlKind::CheckBox, "chkForcedArming", "grpArmingOptions", "Forced Arming"},
};
// Qt takes a single ampersand in a group title as a shortcut marker, so the caption doubles it to
// show one. The check box names must match those in kSirenToot, which binds them by string.
inline constexpr ControlDecl kSirenTootRows[] = {
    {ControlKind::Group, "grpSirenToot", "grpGlobalOptionsGrid", "16: Siren Toot on Arm && Disarm"},
    {ControlKind::CheckBox, "chkSirenTootOnArm", "grpSirenToot", "Siren Toot on Arm"},
    {ControlKind::CheckBox, "chkSirenTootOnDisarm", "grpSirenToot", "Siren Toot on Disarm"},
};
// The first three boxes are bound by kTamperPerZone, kSilentPanic and kSilentAlarm. The reset box
// has no such row here, as its on and off bytes come from the design and ResetRule converts them.
inline constexpr ControlDecl kZoneSilentResetRows[] = {
    {ControlKind::Group, "grpTamperPerZone", "grpGlobalOptionsGrid", "11: Tamper Per Zone"},
    {ControlKind::CheckBox, "chkTamperPerZone", "grpTamperPerZone", "Enable Tamper Per Zone"},
    {ControlKind::Group, "grpSilentPanic", "grpGlobalOptionsGrid",
     "14: Silent Keypad Panic Options"},
    {ControlKind::CheckBox, "chkEnableSilentPanic", "grpSilentPanic", "Enable Silent Panic"},
    {ControlKind::Group, "grpSilentAlarm", "grpGlobalOptionsGrid", "15: Silent Alarm Options"},
    {ControlKind::CheckBox, "chkEnableSilentAlarm", "grpSilentAlarm", "Enable Silent Alarm"},
    {ControlKind::Group, "grpHardwareReset", "grpGlobalOptionsGrid", "21: Hardware Reset Switch"},
    {ControlKind::CheckBox, "chkEnableHardwareReset", "grpHardwareReset",
     "Enable Hardware Reset Switch"},
};
// The system page turns on word wrap for labels whose names begin with "lblStayArm". A new long
// text needs that prefix too, or it stays on one line.
inline constexpr ControlDecl kStayArmOptionRows[] = {
    {ControlKind::Label, "lblStayArmValueOptions", "grpStayArmOptions", "Value Options:"},
    {ControlKind::Label, "lblStayArmOption0", "grpStayArmOptions",
     "0: The Alarm Panel will automatically arm in the stay mode if the user arms and does not "
     "use the Entry/Exit zone (i.e violation of an Entry/Exit zone)."},
    {ControlKind::Label, "lblStayArmOption1", "grpStayArmOptions",
     "1: The Alarm Panel will arm in the away mode even if no violation of an Entry/Exit zone "
     "occurs. The stay mode quick arm key (holding down [5]) is also disabled."},
    {ControlKind::Label, "lblStayArmOption2", "grpStayArmOptions",
     "2: The Alarm Panel will arm in the away mode even if no violation of an Entry/Exit zone "
     "occurs, however the stay mode quick arm key remains active."},
};

// A byte's value through a spin box, list (item i standing for `first` + i, gated by the check box
// `gate`) or check box, and a bit of it through a check box.
constexpr BindingDecl ValueRow(const char* control, ByteDigit digit, int32_t first = 0,
                               const char* gate = "") {
    // `count` carries the value of the first item here, not a number of bytes: with `first` 1,
    // item 7 stands for value 8. An empty `gate` means that no check box governs the control.
    return {.kind = BindingKind::ValueByte,
            .control = control,
            .count = first,
            .partner = gate,
            .digit = digit};
}
constexpr BindingDecl BitRow(const char* control, int32_t bit, ByteDigit digit) {
    // Here `count` is the bit's number, not its mask: 0 is the bit worth 1, and 1 is the bit worth
    // 2.
    return {.kind = BindingKind::BitFlag, .control = control, .count = bit, .digit = digit};
}
constexpr BindingDecl TimeRow(const char* control, ByteDigit digit) {
    return {.kind = BindingKind::TimeDigits, .control = control, .digit = digit};
}

// A step of `bytes` bytes of the page from `location`.
inline StepDecl ByteStep(int32_t location, std::span<const BindingDecl> bindings,
                         KitRule rule = nullptr,
                         pagekit::Mode mode = pagekit::Mode::ReadModifyWrite, int32_t bytes = 1,
                         StepWhen when = {}) {
    // One size serves as both the bytes needed and the buffer's size, so a step for a four-digit
    // time must pass 4 for `bytes`; the default of 1 is too small for AutoArmRule, which works on
    // four digits. Read-modify-write is the default because some rules leave the buffer untouched
    // when they have nothing to store, and the byte read is then what goes back. The span does not
    // own its rows, so pass arrays with static storage, such as those below.
    return {.scope = pagekit::Scope::Page,
            .location = {location, 0},
            .view = pagekit::View::Bytes,
            .mode = mode,
            .needBytes = bytes,
            .bindings = bindings,
            .bufferSize = bytes,
            .when = when,
            .rule = rule};
}

// From here on each binding is a template over the digit coding, so a model's step table picks its
// coding at compile time and the control names are written once. Each instantiation is a separate
// constant array that a step can refer to by span.
template <ByteDigit Digit>
inline constexpr BindingDecl kTamperPerZone[] = {ValueRow("chkTamperPerZone", Digit)};
template <ByteDigit Digit>
inline constexpr BindingDecl kSilentPanic[] = {ValueRow("chkEnableSilentPanic", Digit)};
template <ByteDigit Digit>
inline constexpr BindingDecl kSilentAlarm[] = {ValueRow("chkEnableSilentAlarm", Digit)};
// Both boxes share one location: arm adds 1 and disarm adds 2, so both ticked make 3.
template <ByteDigit Digit>
inline constexpr BindingDecl kSirenToot[] = {BitRow("chkSirenTootOnArm", 0, Digit),
                                             BitRow("chkSirenTootOnDisarm", 1, Digit)};
template <ByteDigit Digit>
inline constexpr BindingDecl kSirenTimeout[] = {ValueRow("cbxSirenTimeoutPeriod", Digit)};
// The lists bound with the default `first` of 0 need one item for each value, starting at 0.
template <ByteDigit Digit>
inline constexpr BindingDecl kExitDelay[] = {ValueRow("cbxExitDelayPeriod", Digit)};
template <ByteDigit Digit>
inline constexpr BindingDecl kACFail[] = {ValueRow("cbxACFailRestoreTime", Digit)};
template <ByteDigit Digit>
inline constexpr BindingDecl kSecondaryEntry[] = {ValueRow("cbxSecondaryEntryDelay", Digit)};
template <ByteDigit Digit>
inline constexpr BindingDecl kPrimaryEntry[] = {ValueRow("cbxPrimaryEntryDelay", Digit)};
template <ByteDigit Digit>
inline constexpr BindingDecl kStayArm[] = {ValueRow("spnStayArmOptions", Digit)};
// `first` 1 matches kKeypadSleepItems, which begins at "01": value 8 selects item 7. The check box
// is named as the gate because the list itself has no item for 0.
template <ByteDigit Digit>
inline constexpr BindingDecl kKeypadSleep[] = {
    ValueRow("cbxKeypadSleepDelay", Digit, 1, "chkEnableKeypadSleepDelay")};
template <ByteDigit Digit>
inline constexpr BindingDecl kAutoTestTime[] = {TimeRow("timeAutoTestTime", Digit)};
// Binds the time alone. Whether auto-arm is on has no row here: AutoArmRule derives it from the
// same four digits.
template <ByteDigit Digit>
inline constexpr BindingDecl kAutoArmTime[] = {TimeRow("timeAutoArmTime", Digit)};

}  // namespace corvane::plugin::pages::mseries
