// The M360's system page: every value a byte, the bytes of bits keeping the bits without a box.
#include "plugin/pages/mseries/systemcodecs.h"
#include "plugin/pages/mseries/systemlists.h"
#include "plugin/pages/mseries/systempage.h"

namespace corvane::plugin::pages::mseries {

namespace {

using pagekit::Mode;
using Page = TfrmSystemConfiguration;

// Each text opens with its own position in the list, 00 to 15, so adding, dropping or moving an
// entry breaks the match between what the user reads and the item picked. The times do not grow
// evenly: item 05 is one minute and item 10 is ten, so a time cannot be worked out from the index.
// The "(Default)" mark sits on 06.
constexpr const char* kM360SirenTimeoutItems[] = {
    "00 - 0.25 Seconds", "01 - 10 Seconds", "02 - 20 Seconds ",         "03 - 30 Seconds",
    "04 - 45 Seconds",   "05 - 1 Minute",   "06 - 2 Minutes (Default)", "07 - 3 Minutes",
    "08 - 4 Minutes",    "09 - 5 Minutes",  "10 - 10 Minutes",          "11 - 15 Minutes",
    "12 - 18 Minutes",   "13 - 21 Minutes", "14 - 24 Minutes",          "15 - 27 Minutes"};
// The exit delay and the primary entry delay both take this list. Its times are those of
// kM360SirenTimeoutItems, position by position, but the default mark sits on 03 instead of 06,
// which is why the two lists cannot be merged into one.
constexpr const char* kM360DelayPeriodItems[] = {
    "00 - 0.25 Seconds", "01 - 10 Seconds", "02 - 20 Seconds ", "03 - 30 Seconds (Default)",
    "04 - 45 Seconds",   "05 - 1 Minute",   "06 - 2 Minutes ",  "07 - 3 Minutes",
    "08 - 4 Minutes",    "09 - 5 Minutes",  "10 - 10 Minutes",  "11 - 15 Minutes",
    "12 - 18 Minutes",   "13 - 21 Minutes", "14 - 24 Minutes",  "15 - 27 Minutes"};
// The number in each text is the stored code, not the position: the third item has index 2 but
// stands for code 6. kM360AutoTestDelayCodes holds the same codes in the same order, so a new item
// needs a new code at the same index there. No check ties the two lengths together.
constexpr const char* kM360AutoTestDelayItems[] = {"0   - Every 24 Hours", "1   - Every 48 Hours",
                                                   "6   - Every 7 Days"};

// Joins this model's own rows with row lists taken from systemlists.h, in display order. Controls
// refer to their parent by name, and in the rows written here a parent stands before its children;
// the grid group is therefore declared before the first spliced list. The number in front of a
// caption matches the location of the step that handles it, as with "17:" and ByteStep(17), except
// for the two times: 801 is stored from 600 and 802 from 538. Bindings and gates look controls up
// by these same names, so a rename has to reach them too.
constexpr auto kM360SystemControls = JoinControls(
    {
        {ControlKind::PageControl, "pageSystemConfiguration", ""},
        // Global options.
        {ControlKind::Tab, "tabGlobalOptions", "pageSystemConfiguration", "Global Options"},
        {ControlKind::Heading, "pnlGlobalSystemOptions", "tabGlobalOptions",
         "Global System Options"},
        {ControlKind::CheckBox, "chkUpdateGlobalSystemOptionsTab", "pnlGlobalSystemOptions"},
        {.kind = ControlKind::Group,
         .name = "grpGlobalOptionsGrid",
         .parent = "tabGlobalOptions",
         .columns = 3},
    },
    kEntryExitArmingRows, kSirenTootRows,
    {
        {ControlKind::Group, "grpSecondaryEntryDelay", "grpGlobalOptionsGrid",
         "10: Secondary Entry Delay"},
        {.kind = ControlKind::ComboBox,
         .name = "cbxSecondaryEntryDelay",
         .parent = "grpSecondaryEntryDelay",
         .items = kSecondaryEntryItems},
        {ControlKind::Group, "grpSirenTimeoutPeriod", "grpGlobalOptionsGrid",
         "17: Siren Timeout Period"},
        {.kind = ControlKind::ComboBox,
         .name = "cbxSirenTimeoutPeriod",
         .parent = "grpSirenTimeoutPeriod",
         .items = kM360SirenTimeoutItems},
        {ControlKind::Group, "grpExitDelayPeriod", "grpGlobalOptionsGrid", "18: Exit Delay Period"},
        {.kind = ControlKind::ComboBox,
         .name = "cbxExitDelayPeriod",
         .parent = "grpExitDelayPeriod",
         .items = kM360DelayPeriodItems},
        {ControlKind::Group, "grpACFailRestoreTime", "grpGlobalOptionsGrid",
         "19: AC Fail && Restore Time"},
        {.kind = ControlKind::ComboBox,
         .name = "cbxACFailRestoreTime",
         .parent = "grpACFailRestoreTime",
         .items = kACFailItems},
        {ControlKind::Group, "grpPrimaryEntryDelay", "grpGlobalOptionsGrid",
         "20: Primary Entry Delay"},
        {.kind = ControlKind::ComboBox,
         .name = "cbxPrimaryEntryDelay",
         .parent = "grpPrimaryEntryDelay",
         .items = kM360DelayPeriodItems},
    },
    kZoneSilentResetRows,
    {
        {ControlKind::Group, "grpSirenTamper", "grpGlobalOptionsGrid",
         "150: Enable Siren Tamper/TLM"},
        {ControlKind::CheckBox, "chkSirenTamperMonitoring", "grpSirenTamper",
         "Siren Tamper Monitoring"},
        {ControlKind::CheckBox, "chkBoxTamperMonitoring", "grpSirenTamper",
         "Box Tamper Monitoring"},
        {ControlKind::Group, "grpStayArmOptions", "tabGlobalOptions", "13: Stay Arm Options"},
        {.kind = ControlKind::SpinBox,
         .name = "spnStayArmOptions",
         .parent = "grpStayArmOptions",
         .minimum = 0,
         .maximum = 2},
    },
    kStayArmOptionRows,
    {
        {ControlKind::Stretch, "", "tabGlobalOptions"},
        // Trouble display.
        {ControlKind::Tab, "tabTroubleDisplayOptions", "pageSystemConfiguration",
         "Trouble Display Options"},
        {ControlKind::Heading, "pnlTroubleDisplay", "tabTroubleDisplayOptions",
         "Trouble Conditions to be Displayed on Keypads"},
        {ControlKind::CheckBox, "chkUpdateTroubleDisplayTab", "pnlTroubleDisplay"},
        {ControlKind::Group, "grpTroubleDisplay1", "tabTroubleDisplayOptions",
         "144: Programmable Trouble Display "},
        {ControlKind::CheckBox, "chkDisplaySirenTamper", "grpTroubleDisplay1",
         "Display of Siren Tamper"},
        {ControlKind::Group, "grpTroubleDisplay2", "tabTroubleDisplayOptions",
         "145: Programmable Trouble Display 2"},
        {ControlKind::CheckBox, "chkDisplayKeypadTamper", "grpTroubleDisplay2",
         "Display of Keypad Tamper"},
        {ControlKind::Group, "grpKeypadBuzzerOptions", "tabTroubleDisplayOptions",
         "149: Keypad Buzzer Options"},
        {.kind = ControlKind::ComboBox,
         .name = "cbxKeypadBuzzerOptions",
         .parent = "grpKeypadBuzzerOptions",
         .items = std::span(kBuzzerItems).first<2>()},
        {ControlKind::Stretch, "", "tabTroubleDisplayOptions"},
        // Timers.
        {ControlKind::Tab, "tabGlobalTimersCounters", "pageSystemConfiguration",
         "Global Timers and Counters"},
        {ControlKind::Heading, "pnlSystemTimers", "tabGlobalTimersCounters", "System Timers"},
        {ControlKind::CheckBox, "chkUpdateSystemTimersTab", "pnlSystemTimers"},
        {ControlKind::Group, "grpKeypadSleepDelay", "tabGlobalTimersCounters",
         "146: Keypad Sleep Delay"},
        {ControlKind::CheckBox, "chkEnableKeypadSleepDelay", "grpKeypadSleepDelay",
         "Enable Keypad Sleep Delay"},
        {.kind = ControlKind::ComboBox,
         .name = "cbxKeypadSleepDelay",
         .parent = "grpKeypadSleepDelay",
         .items = kKeypadSleepItems},
        {ControlKind::Group, "grpAutoTestDelay", "tabGlobalTimersCounters", "147: Auto Test Delay"},
        {.kind = ControlKind::ComboBox,
         .name = "cbxAutoTestDelay",
         .parent = "grpAutoTestDelay",
         .items = kM360AutoTestDelayItems},
        {ControlKind::Group, "grpAutoTestTime", "tabGlobalTimersCounters", "801: Auto Test Time"},
        {ControlKind::Label, "lblAutoTestTime", "grpAutoTestTime",
         "Send Auto Test Report at Time:"},
        {ControlKind::TimeEdit, "timeAutoTestTime", "grpAutoTestTime"},
        {ControlKind::Group, "grpAutoArmTime", "tabGlobalTimersCounters", "802: Auto Arm Time"},
        {ControlKind::CheckBox, "chkEnableAutoArm", "grpAutoArmTime", "Enable Auto Arm"},
        {ControlKind::Label, "lblAutoArmTime", "grpAutoArmTime", "Auto Arm Time:"},
        {ControlKind::TimeEdit, "timeAutoArmTime", "grpAutoArmTime"},
        {ControlKind::Stretch, "", "tabGlobalTimersCounters"},
    });

// The auto-test delay list holds three of the codes; any other shows as the last item.
constexpr int32_t kM360AutoTestDelayCodes[] = {0, 1, 6};

// Each gate ties a check box to the controls that depend on it, by name. A gate has room for two
// names per list: the keypad sleep box drives a lone combo and leaves the second name empty, while
// the auto-arm box drives both the time and its label. The `changed` and `loaded` lists are equal
// in both gates, so a control added to one belongs in the other as well, or it would be treated
// differently after a load than after a click.
constexpr SystemGate kM360SystemGates[] = {
    {.box = "chkEnableKeypadSleepDelay",
     .changed = {"cbxKeypadSleepDelay", ""},
     .loaded = {"cbxKeypadSleepDelay", ""},
     .toggled = true},
    {.box = "chkEnableAutoArm",
     .changed = {"timeAutoArmTime", "lblAutoArmTime"},
     .loaded = {"timeAutoArmTime", "lblAutoArmTime"},
     .toggled = true},
};

// Passed to every bit row and shared binding template of this page, so that all of them read a
// location in the same form. It goes together with DigitForm::ByteValue in M360SystemDesign;
// changing one without the other would leave the bindings and the form in disagreement.
constexpr ByteDigit kM360Digit = ByteDigit::Value;

// The bits of location 12. The second argument is the bit's number, so the three boxes take bits
// 0, 1 and 2, and the higher bits have no box and must survive a store.
constexpr BindingDecl kM360Arming[] = {BitRow("chkQuickArm", 0, kM360Digit),
                                       BitRow("chkEntryExitDelayArmZone", 1, kM360Digit),
                                       BitRow("chkForcedArming", 2, kM360Digit)};
// The bits of location 150. Numbering starts at 1 here: bit 0 has no box on this page, so it is
// among the bits the step has to keep.
constexpr BindingDecl kM360TamperMonitoring[] = {BitRow("chkSirenTamperMonitoring", 1, kM360Digit),
                                                 BitRow("chkBoxTamperMonitoring", 2, kM360Digit)};
// Location 144 has a single box, on bit 1. Clearing the box must change that bit alone.
constexpr BindingDecl kM360TroubleDisplay1[] = {BitRow("chkDisplaySirenTamper", 1, kM360Digit)};
// Location 145, laid out like 144 with its one box on bit 1. The two arrays stay apart because
// each step binds its own location.
constexpr BindingDecl kM360TroubleDisplay2[] = {BitRow("chkDisplayKeypadTamper", 1, kM360Digit)};

// The bytes of bits keep the bits without a box.
const StepDecl kM360SystemSteps[] = {
    ByteStep(9, {}, Rule(&Page::EntryExitValueRule)),
    ByteStep(11, kTamperPerZone<kM360Digit>),
    ByteStep(12, kM360Arming),
    ByteStep(14, kSilentPanic<kM360Digit>),
    ByteStep(15, kSilentAlarm<kM360Digit>),
    ByteStep(16, kSirenToot<kM360Digit>),
    ByteStep(17, kSirenTimeout<kM360Digit>),
    ByteStep(18, kExitDelay<kM360Digit>),
    ByteStep(19, kACFail<kM360Digit>),
    ByteStep(10, kSecondaryEntry<kM360Digit>),
    ByteStep(20, kPrimaryEntry<kM360Digit>),
    ByteStep(21, {}, Rule(&Page::ResetRule)),
    ByteStep(150, kM360TamperMonitoring),
    ByteStep(13, kStayArm<kM360Digit>),
    ByteStep(144, kM360TroubleDisplay1),
    ByteStep(145, kM360TroubleDisplay2),
    ByteStep(148, {}, Rule(&Page::ClearedRule)),
    ByteStep(149, {}, Rule(&Page::BuzzerRule)),
    ByteStep(146, kKeypadSleep<kM360Digit>, Rule(&Page::GatesRule)),
    ByteStep(147, {}, Rule(&Page::AutoTestDelayRule)),
    ByteStep(600, kAutoTestTime<kM360Digit>, nullptr, Mode::ReadModifyWrite, 4),
    ByteStep(538, kAutoArmTime<kM360Digit>, Rule(&Page::AutoArmRule), Mode::ReadModifyWrite, 4),
};

}  // namespace

// Returns the one design of this model, built on the first call and shared by every later one, so
// callers get a reference that stays valid until the program ends. The tables behind it are at
// namespace scope and live as long, which lets the design refer to them without owning them.
const SystemDesign& M360SystemDesign() {
    // The rules named in the steps are members of the page class and not of this model, so
    // whatever differs for the M360 has to reach them through these fields.
    // kM360AutoTestDelayCodes, for one, gives the codes 0, 1 and 6 behind the three items of
    // cbxAutoTestDelay. A new step that relies on such a rule needs its field set here too.
    static const SystemDesign design{.form = pagekit::DigitForm::ByteValue,
                                     .controls = kM360SystemControls,
                                     .steps = kM360SystemSteps,
                                     .gates = kM360SystemGates,
                                     .resetOn = 15,
                                     .resetOff = 10,
                                     .autoArmOff = 9,
                                     .entryExitDelayRule = true,
                                     .autoTestDelayCodes = kM360AutoTestDelayCodes};
    return design;
}

}  // namespace corvane::plugin::pages::mseries
