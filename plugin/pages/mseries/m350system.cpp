// The M350's system page (the M355's with its form variant): every value a hexadecimal
// character, the digits of bits written whole from their boxes.
#include "plugin/pages/mseries/systemcodecs.h"
#include "plugin/pages/mseries/systemlists.h"
#include "plugin/pages/mseries/systempage.h"

namespace corvane::plugin::pages::mseries {

namespace {

using pagekit::Mode;
using Page = TfrmSystemConfiguration;

// The siren timeout and the exit and primary entry delays end in "14 - 21 Minutes" and
// "15 - 21 Minutes", as the panel's own texts do.
constexpr const char* kM350SirenTimeoutItems[] = {
    "00 - 0.25 Seconds", "01 - 10 Seconds", "02 - 20 Seconds ",         "03 - 30 Seconds",
    "04 - 45 Seconds",   "05 - 1 Minute",   "06 - 2 Minutes (Default)", "07 - 3 Minutes",
    "08 - 4 Minutes",    "09 - 5 Minutes",  "10 - 10 Minutes",          "11 - 15 Minutes",
    "12 - 18 Minutes",   "13 - 21 Minutes", "14 - 21 Minutes",          "15 - 21 Minutes"};
// Shared by the exit delay and the primary entry delay, so a changed text shows in both boxes.
// Item order matters: an item's index is the number its text begins with, and the sixteen items 0
// to 15 fill the range of one hexadecimal character. The siren timeout has nearly the same texts
// but marks item 6 as the default where this list marks item 3, so one list can't stand in for the
// other.
constexpr const char* kM350DelayPeriodItems[] = {
    "00 - 0.25 Seconds", "01 - 10 Seconds", "02 - 20 Seconds ", "03 - 30 Seconds (Default)",
    "04 - 45 Seconds",   "05 - 1 Minute",   "06 - 2 Minutes ",  "07 - 3 Minutes",
    "08 - 4 Minutes",    "09 - 5 Minutes",  "10 - 10 Minutes",  "11 - 15 Minutes",
    "12 - 18 Minutes",   "13 - 21 Minutes", "14 - 21 Minutes",  "15 - 21 Minutes"};
// The number in front of a text is the item's index, and the period is one day longer than that
// number: item 0 is 24 hours, item 6 is 7 days and item 15 is 16 days. Inserting or reordering
// items would break that relation.
constexpr const char* kM350AutoTestDelayItems[] = {
    "0   - Every 24 Hours", "1   - Every 48 Hours", "2   - Every 3 Days", "3   - Every 4 Days",
    "4   - Every 5 Days",   "5   - Every 6 Days",   "6   - Every 7 Days", "7   - Every 8 Days",
    "8   - Every 9 Days",   "9   - Every 10 Days",  "10 - Every 11 Days", "11 - Every 12 Days",
    "12 - Every 13 Days",   "13 - Every 14 Days",   "14 - Every 15 Days", "15 - Every 16 Days"};

// Rows hang together by name: a row gives its parent's name, and the gates and bindings below use
// the same strings, so a control must be renamed in all of these tables together. The shared row
// lists are joined in at the place where their controls belong; chkEngineerReset sits in
// grpArmingOptions, which no row written out here declares. The number in a group title is mostly
// the location its step uses, such as 150 for the tamper options, but the titles 801 and 802
// belong to the steps at 188 and 192. "&&" shows as a single ampersand in a Qt title.
constexpr auto kM350SystemControls = JoinControls(
    {
        {ControlKind::PageControl, "SystemConfigurationPgr", ""},
        // Global options.
        {ControlKind::Tab, "tabSysConfigGlobal", "SystemConfigurationPgr", "Global Options"},
        {ControlKind::Heading, "pnlGlobalSystemOptions", "tabSysConfigGlobal",
         "Global System Options"},
        {ControlKind::CheckBox, "chkUpdateGlobalSystemOptionsTab", "pnlGlobalSystemOptions"},
        {.kind = ControlKind::Group,
         .name = "grpGlobalOptionsGrid",
         .parent = "tabSysConfigGlobal",
         .columns = 3},
    },
    kEntryExitArmingRows,
    {
        {ControlKind::CheckBox, "chkEngineerReset", "grpArmingOptions", "Engineer Reset"},
        {ControlKind::Group, "grpTamperMonitoring", "grpGlobalOptionsGrid",
         "150: Enable Siren Tamper/TLM"},
        {ControlKind::CheckBox, "chkTelLineMonitoring", "grpTamperMonitoring",
         "Telephone Line Monitoring"},
        {ControlKind::CheckBox, "chkSirenTamperMonitoring", "grpTamperMonitoring",
         "Siren Tamper Monitoring"},
        {ControlKind::CheckBox, "chkBoxTamperMonitoring", "grpTamperMonitoring",
         "Box Tamper Monitoring"},
        {ControlKind::Group, "grpSecondaryEntryDelay", "grpGlobalOptionsGrid",
         "10: Secondary Entry Delay"},
        {ControlKind::Label, "lblSecondaryEntryDelay", "grpSecondaryEntryDelay", "Delay:"},
        {.kind = ControlKind::ComboBox,
         .name = "cbxSecondaryEntryDelay",
         .parent = "grpSecondaryEntryDelay",
         .items = kSecondaryEntryItems},
        {ControlKind::Group, "grpSirenTimeoutPeriod", "grpGlobalOptionsGrid",
         "17: Siren Timeout Period"},
        {ControlKind::Label, "lblSirenTimeoutPeriod", "grpSirenTimeoutPeriod", "Timeout:"},
        {.kind = ControlKind::ComboBox,
         .name = "cbxSirenTimeoutPeriod",
         .parent = "grpSirenTimeoutPeriod",
         .items = kM350SirenTimeoutItems},
        {ControlKind::Group, "grpExitDelayPeriod", "grpGlobalOptionsGrid", "18: Exit Delay Period"},
        {ControlKind::Label, "lblExitDelayPeriod", "grpExitDelayPeriod", "Delay:"},
        {.kind = ControlKind::ComboBox,
         .name = "cbxExitDelayPeriod",
         .parent = "grpExitDelayPeriod",
         .items = kM350DelayPeriodItems},
        {ControlKind::Group, "grpACFailRestoreTime", "grpGlobalOptionsGrid",
         "19: AC Fail && Restore Time"},
        {ControlKind::Label, "lblACFailRestoreTime", "grpACFailRestoreTime", "Time:"},
        {.kind = ControlKind::ComboBox,
         .name = "cbxACFailRestoreTime",
         .parent = "grpACFailRestoreTime",
         .items = kACFailItems},
        {ControlKind::Group, "grpPrimaryEntryDelay", "grpGlobalOptionsGrid",
         "20: Primary Entry Delay"},
        {ControlKind::Label, "lblPrimaryEntryDelay", "grpPrimaryEntryDelay", "Delay:"},
        {.kind = ControlKind::ComboBox,
         .name = "cbxPrimaryEntryDelay",
         .parent = "grpPrimaryEntryDelay",
         .items = kM350DelayPeriodItems},
    },
    kSirenTootRows, kZoneSilentResetRows,
    {
        {ControlKind::Group, "grpStayArmOptions", "tabSysConfigGlobal", "13: Stay Arm Options"},
        {ControlKind::Row, "rowStayArmValue", "grpStayArmOptions"},
        {ControlKind::Label, "lblStayArmValue", "rowStayArmValue", "Value:"},
        {.kind = ControlKind::SpinBox,
         .name = "spnStayArmOptions",
         .parent = "rowStayArmValue",
         .minimum = 0,
         .maximum = 2},
        {ControlKind::Stretch, "", "rowStayArmValue"},
    },
    kStayArmOptionRows,
    {
        {ControlKind::Stretch, "", "tabSysConfigGlobal"},
        // Trouble display.
        {ControlKind::Tab, "tabSysConfigTroubleDisplay", "SystemConfigurationPgr",
         "Trouble Display Options"},
        {ControlKind::Heading, "pnlTroubleConditions", "tabSysConfigTroubleDisplay",
         "Trouble Conditions to be Displayed on Keypads"},
        {ControlKind::CheckBox, "chkUpdateTroubleDisplayTab", "pnlTroubleConditions"},
        {ControlKind::Group, "grpTroubleDisplay1", "tabSysConfigTroubleDisplay",
         "144: Programmable Trouble Display "},
        {ControlKind::CheckBox, "chkDisplayTLMFail", "grpTroubleDisplay1", "Display of TLM Fail"},
        {ControlKind::CheckBox, "chkDisplaySirenTamper", "grpTroubleDisplay1",
         "Display of Siren Tamper"},
        {ControlKind::Group, "grpTroubleDisplay2", "tabSysConfigTroubleDisplay",
         "145: Programmable Trouble Display 2"},
        {ControlKind::CheckBox, "chkDisplayCommsFail", "grpTroubleDisplay2",
         "Display of Comms. Fail"},
        {ControlKind::CheckBox, "chkDisplayKeypadTamper", "grpTroubleDisplay2",
         "Display of Keypad Tamper"},
        {ControlKind::CheckBox, "chkDisplayEngReset", "grpTroubleDisplay2",
         "Display of Eng. Reset"},
        {ControlKind::Group, "grpKeypadBuzzerOptions", "tabSysConfigTroubleDisplay",
         "149: Keypad Buzzer Options"},
        {ControlKind::Label, "lblKeypadBuzzerOptions", "grpKeypadBuzzerOptions", "Value:"},
        {.kind = ControlKind::ComboBox,
         .name = "cbxKeypadBuzzerOptions",
         .parent = "grpKeypadBuzzerOptions",
         .items = kBuzzerItems},
        {ControlKind::Stretch, "", "tabSysConfigTroubleDisplay"},
        // Timers.
        {ControlKind::Tab, "tabSysConfigGlobalTimers", "SystemConfigurationPgr",
         "Global Timers and Counters"},
        {ControlKind::Heading, "pnlSystemTimers", "tabSysConfigGlobalTimers", "System Timers"},
        {ControlKind::CheckBox, "chkUpdateSystemTimersTab", "pnlSystemTimers"},
        {ControlKind::Group, "grpKeypadSleepDelay", "tabSysConfigGlobalTimers",
         "146: Keypad Sleep Delay"},
        {ControlKind::CheckBox, "chkEnableKeypadSleepDelay", "grpKeypadSleepDelay",
         "Enable Keypad Sleep Delay"},
        {ControlKind::Label, "lblKeypadSleepDelay", "grpKeypadSleepDelay", "Delay:"},
        {.kind = ControlKind::ComboBox,
         .name = "cbxKeypadSleepDelay",
         .parent = "grpKeypadSleepDelay",
         .items = kKeypadSleepItems},
        {ControlKind::Group, "grpAutoTestDelay", "tabSysConfigGlobalTimers",
         "147: Auto Test Delay"},
        {ControlKind::Label, "lblAutoTestDelay", "grpAutoTestDelay", "Delay:"},
        {.kind = ControlKind::ComboBox,
         .name = "cbxAutoTestDelay",
         .parent = "grpAutoTestDelay",
         .items = kM350AutoTestDelayItems},
        {ControlKind::Group, "grpRingsBeforeAnswer", "tabSysConfigGlobalTimers",
         "148: Rings Before Answer"},
        {ControlKind::Label, "lblRingsBeforeAns", "grpRingsBeforeAnswer", "Range 0-15 Rings:"},
        {.kind = ControlKind::SpinBox,
         .name = "spnRingsBeforeAns",
         .parent = "grpRingsBeforeAnswer",
         .minimum = 0,
         .maximum = 15},
        {ControlKind::CheckBox, "chkEnableFaxDefeat", "grpRingsBeforeAnswer", "Enable Fax Defeat"},
        {ControlKind::Group, "grpAutoTestTime", "tabSysConfigGlobalTimers", "801: Auto Test Time"},
        {ControlKind::Label, "lblAutoTestTime", "grpAutoTestTime",
         "Send Auto Test Report at Time:"},
        {ControlKind::TimeEdit, "timeAutoTestTime", "grpAutoTestTime"},
        {ControlKind::Group, "grpAutoArmTime", "tabSysConfigGlobalTimers", "802: Auto Arm Time"},
        {ControlKind::CheckBox, "chkEnableAutoArm", "grpAutoArmTime", "Enable Auto Arm"},
        {ControlKind::Label, "lblAutoArmTime", "grpAutoArmTime", "Auto Arm Time:"},
        {ControlKind::TimeEdit, "timeAutoArmTime", "grpAutoArmTime"},
        {ControlKind::Stretch, "", "tabSysConfigGlobalTimers"},
    });

// The two rows differ in what follows the box. For the keypad sleep delay, `changed` names just
// the list and leaves its second place empty, while `loaded` names the label as well; for auto arm
// both lists hold the time edit and its label. The names must match the control table. GatesRule
// runs with the step at 146 and AutoArmRule with the one at 192, the steps that hold the values of
// these two boxes' controls.
constexpr SystemGate kM350SystemGates[] = {
    {.box = "chkEnableKeypadSleepDelay",
     .changed = {"cbxKeypadSleepDelay", ""},
     .loaded = {"cbxKeypadSleepDelay", "lblKeypadSleepDelay"}},
    {.box = "chkEnableAutoArm",
     .changed = {"timeAutoArmTime", "lblAutoArmTime"},
     .loaded = {"timeAutoArmTime", "lblAutoArmTime"}},
};

// The digit form given to every binding of this page, both the rows below and the shared templates
// in the step table, so that a value of 10 to 15 is stored as a lower-case letter. The design at
// the end of the file states the same form again in its `digit` member; the two have to be changed
// together, or bindings and rules could write different letters for the same value.
constexpr ByteDigit kM350Digit = ByteDigit::LowerHex;

// The digit at location 12. All four bits have a box, so writing it from cleared loses nothing:
// Quick Arm and Forced Arming together give 1 + 4 = 5, and all four boxes give 15, the letter 'f'.
constexpr BindingDecl kM350Arming[] = {
    BitRow("chkQuickArm", 0, kM350Digit), BitRow("chkEntryExitDelayArmZone", 1, kM350Digit),
    BitRow("chkForcedArming", 2, kM350Digit), BitRow("chkEngineerReset", 3, kM350Digit)};
// The digit at location 150, with values 0 to 7. Bit 3 has no box, so a stored 15 loads with all
// three boxes checked and is written back as 7.
constexpr BindingDecl kM350TamperMonitoring[] = {BitRow("chkTelLineMonitoring", 0, kM350Digit),
                                                 BitRow("chkSirenTamperMonitoring", 1, kM350Digit),
                                                 BitRow("chkBoxTamperMonitoring", 2, kM350Digit)};
// The digit at location 144, with values 0 to 3. Bits 2 and 3 have no box: a stored 13 (8 + 4 + 1)
// loads with just TLM Fail checked, and storing it again unchanged writes 1. A new trouble box
// needs its bit added here as well as a row in the control table.
constexpr BindingDecl kM350TroubleDisplay1[] = {BitRow("chkDisplayTLMFail", 0, kM350Digit),
                                                BitRow("chkDisplaySirenTamper", 1, kM350Digit)};
// The digit at location 145. Comms. Fail and Eng. Reset without Keypad Tamper give 1 + 4 = 5; the
// highest value is 7, as bit 3 has no box.
constexpr BindingDecl kM350TroubleDisplay2[] = {BitRow("chkDisplayCommsFail", 0, kM350Digit),
                                                BitRow("chkDisplayKeypadTamper", 1, kM350Digit),
                                                BitRow("chkDisplayEngReset", 2, kM350Digit)};
// The list supplies the whole digit at location 149 instead of one bit of it. The location stands
// apart from 144 and 145, though all three are shown on the trouble display tab.
constexpr BindingDecl kM350Buzzer[] = {ValueRow("cbxKeypadBuzzerOptions", kM350Digit)};
// The digit at location 147. The list's sixteen items use up the range of a hexadecimal character,
// so there is no room for a further period.
constexpr BindingDecl kM350AutoTestDelay[] = {ValueRow("cbxAutoTestDelay", kM350Digit)};
// The digit at location 148, which this row doesn't handle alone: the step also runs FaxDefeatRule
// and names the spin box a second time in its own list. The spin box's range of 0 to 15 is just
// what one hexadecimal character can hold, so a wider range would not fit, and a change to the row
// has to be checked against that rule.
constexpr BindingDecl kM350Rings[] = {ValueRow("spnRingsBeforeAns", kM350Digit)};

// The digits of bits are written whole from their boxes (a bit without one is written 0).
const StepDecl kM350SystemSteps[] = {
    ByteStep(9, {}, Rule(&Page::EntryExitLetterRule)),
    ByteStep(11, kTamperPerZone<kM350Digit>),
    ByteStep(12, kM350Arming, nullptr, Mode::WriteFromCleared),
    ByteStep(14, kSilentPanic<kM350Digit>),
    ByteStep(15, kSilentAlarm<kM350Digit>),
    ByteStep(16, kSirenToot<kM350Digit>, nullptr, Mode::WriteFromCleared),
    ByteStep(17, kSirenTimeout<kM350Digit>),
    ByteStep(18, kExitDelay<kM350Digit>),
    ByteStep(19, kACFail<kM350Digit>),
    ByteStep(10, kSecondaryEntry<kM350Digit>),
    ByteStep(20, kPrimaryEntry<kM350Digit>),
    ByteStep(149, kM350Buzzer),
    ByteStep(147, kM350AutoTestDelay),
    ByteStep(21, {}, Rule(&Page::ResetRule)),
    ByteStep(150, kM350TamperMonitoring, nullptr, Mode::WriteFromCleared),
    ByteStep(13, kStayArm<kM350Digit>),
    ByteStep(144, kM350TroubleDisplay1, nullptr, Mode::WriteFromCleared),
    ByteStep(145, kM350TroubleDisplay2, nullptr, Mode::WriteFromCleared),
    ByteStep(148, kM350Rings, Rule(&Page::FaxDefeatRule), Mode::ReadModifyWrite, 1,
             {"spnRingsBeforeAns"}),
    ByteStep(146, kKeypadSleep<kM350Digit>, Rule(&Page::GatesRule)),
    ByteStep(188, kAutoTestTime<kM350Digit>, nullptr, Mode::ReadModifyWrite, 4),
    ByteStep(192, kAutoArmTime<kM350Digit>, Rule(&Page::AutoArmRule), Mode::ReadModifyWrite, 4),
};

}  // namespace

// Returns the same object on every call. The tables it is built from have static storage, so a
// page may keep the reference for as long as it lives.
const SystemDesign& M350SystemDesign() {
    // Built once, on the first call. Designated initializers have to stand in the order in which
    // the struct declares its members, so a new setting can't simply be added at the end. The
    // steps and the gates belong together, since the rules named in the steps work for the boxes
    // listed in the gates.
    static const SystemDesign design{.form = pagekit::DigitForm::HexCharacter,
                                     .controls = kM350SystemControls,
                                     .steps = kM350SystemSteps,
                                     .gates = kM350SystemGates,
                                     .resetOn = kHardwareResetOn,
                                     .resetOff = kHardwareResetOff,
                                     .keepUnknownReset = true,
                                     .digit = ByteDigit::LowerHex,
                                     .autoArmOff = 9,
                                     .midnightIsOff = true};
    return design;
}

}  // namespace corvane::plugin::pages::mseries
