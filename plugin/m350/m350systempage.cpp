/*
 * Builds the system configuration form and translates between its boxes, lists and pickers and the
 * numbered locations of the panel's image. A declaration table names the controls, and Store and
 * Load find them again by those names, so a renamed control must be renamed in both places. Small
 * helpers handle one kind of value each: a flag, a set of bits, a list position or a time. Store
 * and Load must mirror each other, because what one writes the other has to show again. Values the
 * form cannot show are mostly kept by leaving a list unselected, or by remembering the reset
 * switch's character in unshownReset_, so that Store skips them.
 */
#include "plugin/m350/m350systempage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimeEdit>

#include "plugin/m350/m35xcodecs.h"
#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::m350 {

namespace {

using pages::ControlDecl;
using pages::ControlKind;

// Locations that need their own encoding or are used in several places have names; the plain
// flags, bit sets and lists give their numbers directly in Store, Load and kM35xListLocations.
constexpr int32_t kM35xEntryExitLocation = 9;
constexpr int32_t kM35xResetLocation = 21;
constexpr int32_t kM35xRingsLocation = 148;
// A ring count, not a location: 15 rings in location 148 is also how fax defeat is stored. The
// tick box has no location of its own, so the spin box and the box must always agree on this
// number.
constexpr int32_t kM35xFaxDefeatRings = 15;
constexpr int32_t kM35xSleepLocation = 146;
// First of four consecutive locations holding the encoded time, here 188 to 191; the auto arm time
// that follows takes 192 to 195.
constexpr int32_t kM35xAutoTestTime = 188;
constexpr int32_t kM35xAutoArmTime = 192;

// The siren timeout and the exit and primary entry delays end in "14 - 21 Minutes" and
// "15 - 21 Minutes", as the panel's own texts do.
constexpr const char* kM35xSirenTimeoutItems[] = {
    "00 - 0.25 Seconds", "01 - 10 Seconds", "02 - 20 Seconds ",         "03 - 30 Seconds",
    "04 - 45 Seconds",   "05 - 1 Minute",   "06 - 2 Minutes (Default)", "07 - 3 Minutes",
    "08 - 4 Minutes",    "09 - 5 Minutes",  "10 - 10 Minutes",          "11 - 15 Minutes",
    "12 - 18 Minutes",   "13 - 21 Minutes", "14 - 21 Minutes",          "15 - 21 Minutes"};
// Shared by the exit delay and the primary entry delay, so a changed text shows in both lists. The
// position in the array is the value stored: item 3, "03 - 30 Seconds (Default)", is written as 3.
// Entries must therefore not be sorted, removed or inserted in the middle.
constexpr const char* kM35xDelayPeriodItems[] = {
    "00 - 0.25 Seconds", "01 - 10 Seconds", "02 - 20 Seconds ", "03 - 30 Seconds (Default)",
    "04 - 45 Seconds",   "05 - 1 Minute",   "06 - 2 Minutes ",  "07 - 3 Minutes",
    "08 - 4 Minutes",    "09 - 5 Minutes",  "10 - 10 Minutes",  "11 - 15 Minutes",
    "12 - 18 Minutes",   "13 - 21 Minutes", "14 - 21 Minutes",  "15 - 21 Minutes"};
// Kept apart from the other delay list because the default mark sits on item 5 and the last two
// entries run to 24 and 27 minutes.
constexpr const char* kM35xSecondaryEntryItems[] = {
    "00 - 0.25 Seconds", "01 - 10 Seconds",         "02 - 20 Seconds ", "03 - 30 Seconds",
    "04 - 45 Seconds",   "05 - 1 Minute (Default)", "06 - 2 Minutes",   "07 - 3 Minutes",
    "08 - 4 Minutes",    "09 - 5 Minutes",          "10 - 10 Minutes",  "11 - 15 Minutes",
    "12 - 18 Minutes",   "13 - 21 Minutes",         "14 - 24 Minutes",  "15 - 27 Minutes"};
// Each text is one minute more than its value, so position 1 reads "01 - 2 Minutes" and position
// 15 reads "15 - 16 Minutes".
constexpr const char* kM35xACFailItems[] = {
    "00 - 1 Minute",   "01 - 2 Minutes (Default)", "02 - 3 Minutes",  "03 - 4 Minutes",
    "04 - 5 Minutes",  "05 - 6 Minutes",           "06 - 7 Minutes",  "07 - 8 Minutes",
    "08 - 9 Minutes",  "09 - 10 Minutes",          "10 - 11 Minutes", "11 - 12 Minutes",
    "12 - 13 Minutes", "13 - 14 Minutes",          "14 - 15 Minutes", "15 - 16 Minutes"};
// The value works as two bits: 1 is trouble, 2 is communication, and 3 is both together. It is
// still loaded and stored as a plain list position.
constexpr const char* kM35xBuzzerItems[] = {"0 - No Beep", "1 - Beep on Trouble",
                                            "2 - Beep on Communication",
                                            "3 - Beep on Trouble, beep on Communication"};
// This list starts at 1 instead of 0, because 0 in the location means that sleep is off and is
// shown by the tick box. Store adds one to the position and Load takes one off. Each step is 16
// seconds: value 8 gives 8 x 16 = 128 seconds and sits at position 7.
constexpr const char* kM35xKeypadSleepItems[] = {
    "01 - 16 Seconds",  "02 - 32 Seconds ", "03 - 48 Seconds",  "04 - 64 Seconds",
    "05 - 80 Seconds",  "06 - 96 Seconds",  "07 - 112 Seconds", "08 - 128 Seconds (Default)",
    "09 - 144 Seconds", "10 - 160 Seconds", "11 - 176 Seconds", "12 - 192 Seconds",
    "13 - 208 Seconds", "14 - 224 Seconds", "15 - 240 Seconds"};
// The number of days is the value plus one, so 6 stands for every 7 days. The position is the
// stored value, as in the delay lists.
constexpr const char* kM35xAutoTestDelayItems[] = {
    "0   - Every 24 Hours", "1   - Every 48 Hours", "2   - Every 3 Days", "3   - Every 4 Days",
    "4   - Every 5 Days",   "5   - Every 6 Days",   "6   - Every 7 Days", "7   - Every 8 Days",
    "8   - Every 9 Days",   "9   - Every 10 Days",  "10 - Every 11 Days", "11 - Every 12 Days",
    "12 - Every 13 Days",   "13 - Every 14 Days",   "14 - Every 15 Days", "15 - Every 16 Days"};

// Each row names its parent, and a parent stands above its children in the table. Rows with items,
// ranges or columns use named fields so that the fields between can be left out. The control names
// are plain strings that the compiler cannot check against the lookups below, and a lookup that
// finds no control gives null. A doubled "&&" in a caption shows as one "&", since Qt takes a
// single one as a shortcut mark.
constexpr ControlDecl kM35xSystemControls[] = {
    {ControlKind::PageControl, "SystemConfigurationPgr", ""},
    // Global options.
    {ControlKind::Tab, "tabSysConfigGlobal", "SystemConfigurationPgr", "Global Options"},
    {ControlKind::Heading, "pnlGlobalSystemOptions", "tabSysConfigGlobal", "Global System Options"},
    {ControlKind::CheckBox, "chkUpdateGlobalSystemOptionsTab", "pnlGlobalSystemOptions"},
    {.kind = ControlKind::Group,
     .name = "grpGlobalOptionsGrid",
     .parent = "tabSysConfigGlobal",
     .columns = 3},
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
     .items = kM35xSecondaryEntryItems},
    {ControlKind::Group, "grpSirenTimeoutPeriod", "grpGlobalOptionsGrid",
     "17: Siren Timeout Period"},
    {ControlKind::Label, "lblSirenTimeoutPeriod", "grpSirenTimeoutPeriod", "Timeout:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxSirenTimeoutPeriod",
     .parent = "grpSirenTimeoutPeriod",
     .items = kM35xSirenTimeoutItems},
    {ControlKind::Group, "grpExitDelayPeriod", "grpGlobalOptionsGrid", "18: Exit Delay Period"},
    {ControlKind::Label, "lblExitDelayPeriod", "grpExitDelayPeriod", "Delay:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxExitDelayPeriod",
     .parent = "grpExitDelayPeriod",
     .items = kM35xDelayPeriodItems},
    {ControlKind::Group, "grpACFailRestoreTime", "grpGlobalOptionsGrid",
     "19: AC Fail && Restore Time"},
    {ControlKind::Label, "lblACFailRestoreTime", "grpACFailRestoreTime", "Time:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxACFailRestoreTime",
     .parent = "grpACFailRestoreTime",
     .items = kM35xACFailItems},
    {ControlKind::Group, "grpPrimaryEntryDelay", "grpGlobalOptionsGrid", "20: Primary Entry Delay"},
    {ControlKind::Label, "lblPrimaryEntryDelay", "grpPrimaryEntryDelay", "Delay:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxPrimaryEntryDelay",
     .parent = "grpPrimaryEntryDelay",
     .items = kM35xDelayPeriodItems},
    {ControlKind::Group, "grpSirenToot", "grpGlobalOptionsGrid", "16: Siren Toot on Arm && Disarm"},
    {ControlKind::CheckBox, "chkSirenTootOnArm", "grpSirenToot", "Siren Toot on Arm"},
    {ControlKind::CheckBox, "chkSirenTootOnDisarm", "grpSirenToot", "Siren Toot on Disarm"},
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
    {ControlKind::Group, "grpStayArmOptions", "tabSysConfigGlobal", "13: Stay Arm Options"},
    {ControlKind::Row, "rowStayArmValue", "grpStayArmOptions"},
    {ControlKind::Label, "lblStayArmValue", "rowStayArmValue", "Value:"},
    {.kind = ControlKind::SpinBox,
     .name = "spnStayArmOptions",
     .parent = "rowStayArmValue",
     .minimum = 0,
     .maximum = 2},
    {ControlKind::Stretch, "", "rowStayArmValue"},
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
    {ControlKind::CheckBox, "chkDisplayCommsFail", "grpTroubleDisplay2", "Display of Comms. Fail"},
    {ControlKind::CheckBox, "chkDisplayKeypadTamper", "grpTroubleDisplay2",
     "Display of Keypad Tamper"},
    {ControlKind::CheckBox, "chkDisplayEngReset", "grpTroubleDisplay2", "Display of Eng. Reset"},
    {ControlKind::Group, "grpKeypadBuzzerOptions", "tabSysConfigTroubleDisplay",
     "149: Keypad Buzzer Options"},
    {ControlKind::Label, "lblKeypadBuzzerOptions", "grpKeypadBuzzerOptions", "Value:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxKeypadBuzzerOptions",
     .parent = "grpKeypadBuzzerOptions",
     .items = kM35xBuzzerItems},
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
     .items = kM35xKeypadSleepItems},
    {ControlKind::Group, "grpAutoTestDelay", "tabSysConfigGlobalTimers", "147: Auto Test Delay"},
    {ControlKind::Label, "lblAutoTestDelay", "grpAutoTestDelay", "Delay:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxAutoTestDelay",
     .parent = "grpAutoTestDelay",
     .items = kM35xAutoTestDelayItems},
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
    {ControlKind::Label, "lblAutoTestTime", "grpAutoTestTime", "Send Auto Test Report at Time:"},
    {ControlKind::TimeEdit, "timeAutoTestTime", "grpAutoTestTime"},
    {ControlKind::Group, "grpAutoArmTime", "tabSysConfigGlobalTimers", "802: Auto Arm Time"},
    {ControlKind::CheckBox, "chkEnableAutoArm", "grpAutoArmTime", "Enable Auto Arm"},
    {ControlKind::Label, "lblAutoArmTime", "grpAutoArmTime", "Auto Arm Time:"},
    {ControlKind::TimeEdit, "timeAutoArmTime", "grpAutoArmTime"},
    {ControlKind::Stretch, "", "tabSysConfigGlobalTimers"},
};

// The value of a bit location's digit as the boxes show it: a character that is no digit shows
// no bit set.
int32_t M35xBitsOf(int32_t value) {
    // A negative number has its upper bits set, so without this step -1 would tick every box that
    // LoadBits tests.
    return value < 0 ? 0 : value;
}

// A picker has to show some time, so a missing one becomes midnight. The caller must keep apart
// "no time" and a real 00:00 if it matters, as Load does with the auto arm box.
QTime M35xTimeOf(const std::optional<pagekit::ClockTime>& time) {
    return time ? QTime(time->hour, time->minute) : QTime(0, 0);
}

}  // namespace

// The connections made here cover only what the user does on the form. Most listen to clicked,
// which Qt does not send for setChecked, so Load has to set the dependent controls itself.
TfrmSystemConfiguration::TfrmSystemConfiguration(const PageArguments& arguments,
                                                 const pages::FormVariant& variant)
    : M35xPage(arguments, PageKind::SystemConfiguration, kM35xSystemControls) {
    setObjectName(QStringLiteral("frmSystemConfiguration"));
    // The variant is applied before the controls are looked up, so that the pointers and
    // connections below belong to the form as it finally stands. A control that it takes away is
    // then found as null.
    pages::ApplyVariant(this, variant);
    // Matches by the start of the name, so the long explanations of the stay arm values wrap
    // instead of widening the page. A new label beginning with lblStayArm gets the same treatment.
    for (auto* label : findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lblStayArm")))) {
        label->setWordWrap(true);
    }
    // The list follows the box while the user clicks; the item chosen stays in the list when it is
    // disabled, and Store then ignores it.
    connect(Control<QCheckBox>("chkEnableKeypadSleepDelay"), &QCheckBox::clicked,
            Control<QWidget>("cbxKeypadSleepDelay"), &QWidget::setEnabled);
    auto* autoArm = Control<QCheckBox>("chkEnableAutoArm");
    // Both the picker and its caption are greyed out when auto arm is off.
    for (const char* gated : {"timeAutoArmTime", "lblAutoArmTime"}) {
        connect(autoArm, &QCheckBox::clicked, Control<QWidget>(gated), &QWidget::setEnabled);
    }
    // Uses toggled, not clicked, so any real change of the box drops the remembered character and
    // lets Store write the box's state. Load relies on this not firing when it leaves the box
    // alone.
    connect(Control<QCheckBox>("chkEnableHardwareReset"), &QCheckBox::toggled, this,
            [this] { unshownReset_.reset(); });
    auto* rings = Control<QSpinBox>("spnRingsBeforeAns");
    auto* faxDefeat = Control<QCheckBox>("chkEnableFaxDefeat");
    // A variant can leave out either control, and the pair is linked only when both exist.
    if (rings != nullptr && faxDefeat != nullptr) {
        // Unticking needs a count that no longer means fax defeat, and 14 is the nearest one below
        // 15. The earlier count is not remembered: going from 5 rings to ticked and back to
        // unticked ends at 14.
        connect(faxDefeat, &QCheckBox::clicked, rings,
                [rings](bool on) { rings->setValue(on ? kM35xFaxDefeatRings : 14); });
        // Keeps the box right when the count is typed: 15 ticks it and 14 clears it. This cannot
        // loop back into the connection above, because setChecked does not send clicked.
        connect(rings, &QSpinBox::valueChanged, faxDefeat,
                [faxDefeat](int value) { faxDefeat->setChecked(value == kM35xFaxDefeatRings); });
    }
}

// A box that is not on the form counts as unticked, so callers can pass names that a variant has
// removed.
bool TfrmSystemConfiguration::Ticked(const char* box) const {
    const auto* control = Control<QCheckBox>(box);
    return control != nullptr && control->isChecked();
}

void TfrmSystemConfiguration::StoreFlag(int32_t location, const char* box) {
    PutByte(location, Ticked(box) ? 1 : 0);
}

// Any value above 0 ticks the box, while 0 and a negative result from a character that is no digit
// clear it. A stored 2 shows as ticked and becomes 1 at the next StoreFlag.
void TfrmSystemConfiguration::LoadFlag(int32_t location, const char* box) {
    Control<QCheckBox>(box)->setChecked(GetByte(location) > 0);
}

// Builds the value from nothing instead of changing the stored one. With bits 0 and 2 ticked the
// result is 1 | 4 = 5. The list must match the one that Load uses for the same location.
void TfrmSystemConfiguration::StoreBits(
    int32_t location, std::initializer_list<std::pair<int32_t, const char*>> bits) {
    // Bits without a box are written 0.
    int32_t value = 0;
    for (const auto& [bit, box] : bits) {
        value |= Ticked(box) ? 1 << bit : 0;
    }
    PutByte(location, value);
}

// Reverses StoreBits: a stored 5 ticks the boxes of bits 0 and 2 and clears that of bit 1. Bits
// that have no box in the list are ignored, and boxes missing from the form are passed over.
void TfrmSystemConfiguration::LoadBits(
    int32_t location, std::initializer_list<std::pair<int32_t, const char*>> bits) {
    const int32_t value = M35xBitsOf(GetByte(location));
    for (const auto& [bit, box] : bits) {
        if (auto* control = Control<QCheckBox>(box)) {
            control->setChecked(((value >> bit) & 1) != 0);
        }
    }
}

// Writes the position as the value, which holds only for lists whose first entry stands for 0.
void TfrmSystemConfiguration::StoreListIndex(int32_t location, const char* list) {
    // A list without a selection keeps the stored digit.
    if (const int32_t item = Control<QComboBox>(list)->currentIndex(); item >= 0) {
        PutByte(location, item);
    }
}

// A value beyond the end of the list clears the selection instead of showing a wrong entry. With
// the four buzzer entries, a stored 5 gives -1, and StoreListIndex then leaves the 5 in place. A
// negative value also selects nothing.
void TfrmSystemConfiguration::LoadListIndex(int32_t location, const char* list) {
    auto* box = Control<QComboBox>(list);
    const int32_t value = GetByte(location);
    box->setCurrentIndex(value < box->count() ? value : -1);
}

// The encoding holds hours and minutes only; seconds in the picker are dropped. The characters go
// to consecutive locations beginning at the given one.
void TfrmSystemConfiguration::StoreTime(int32_t location, const char* picker) {
    const QTime time = Control<QTimeEdit>(picker)->time();
    const auto characters = pagekit::EncodeHexTime({time.hour(), time.minute()});
    PutChars(location, std::string(characters.begin(), characters.end()));
}

namespace {

// Store and Load run through the same pairs, so the two cannot disagree on a location. Keypad
// sleep is not among them because its value is one more than its list position.
constexpr std::pair<int32_t, const char*> kM35xListLocations[] = {
    {17, "cbxSirenTimeoutPeriod"},  {18, "cbxExitDelayPeriod"},   {19, "cbxACFailRestoreTime"},
    {10, "cbxSecondaryEntryDelay"}, {20, "cbxPrimaryEntryDelay"}, {149, "cbxKeypadBuzzerOptions"},
    {147, "cbxAutoTestDelay"}};

}  // namespace

// Writes the form into the image one location at a time, in no required order except where a value
// depends on a tick box. The lists and time pickers are used without a null check, so a variant
// has to keep them on the form.
void TfrmSystemConfiguration::Store() {
    // The three answers are passed by position: delay, entry/exit zones clear, follower zones
    // clear. Load reads the same fields by name, so a reordered struct would mix them up without a
    // compile error.
    const uint8_t entryExit =
        EncodeEntryExit({Ticked("chkEntryExitDelayEnabled"), Ticked("chkEntryExitZoneClear"),
                         Ticked("chkFollowerZoneClear")});
    // The encoder already returns the byte to store, so it goes in as a character and not through
    // PutByte, which takes a number.
    PutChars(kM35xEntryExitLocation, std::string(1, char(entryExit)));
    StoreFlag(11, "chkTamperPerZone");
    StoreBits(12, {{0, "chkQuickArm"},
                   {1, "chkEntryExitDelayArmZone"},
                   {2, "chkForcedArming"},
                   {3, "chkEngineerReset"}});
    StoreFlag(14, "chkEnableSilentPanic");
    StoreFlag(15, "chkEnableSilentAlarm");
    StoreBits(16, {{0, "chkSirenTootOnArm"}, {1, "chkSirenTootOnDisarm"}});
    for (const auto& [location, list] : kM35xListLocations) {
        StoreListIndex(location, list);
    }
    // While a character the box cannot show is remembered, the location is skipped; writing the
    // box's state would replace it although the user changed nothing.
    if (!unshownReset_) {
        const uint8_t reset =
            Ticked("chkEnableHardwareReset") ? kHardwareResetOn : kHardwareResetOff;
        PutChars(kM35xResetLocation, std::string(1, char(reset)));
    }
    StoreBits(150, {{0, "chkTelLineMonitoring"},
                    {1, "chkSirenTamperMonitoring"},
                    {2, "chkBoxTamperMonitoring"}});
    PutByte(13, SpinByte(Control<QSpinBox>("spnStayArmOptions")));
    StoreBits(144, {{0, "chkDisplayTLMFail"}, {1, "chkDisplaySirenTamper"}});
    StoreBits(
        145,
        {{0, "chkDisplayCommsFail"}, {1, "chkDisplayKeypadTamper"}, {2, "chkDisplayEngReset"}});
    // Fax defeat needs no write of its own, since the ticked box has already put 15 in the spin
    // box. Without the spin box the stored count stays.
    if (const auto* rings = Control<QSpinBox>("spnRingsBeforeAns")) {
        PutByte(kM35xRingsLocation, SpinByte(rings));
    }
    // Off is stored as 0 whatever the list shows. When sleep is on, the first entry is written as
    // 1, so "08 - 128 Seconds" at position 7 becomes 8. Ticked with no entry selected writes
    // nothing and keeps the stored value.
    if (!Ticked("chkEnableKeypadSleepDelay")) {
        PutByte(kM35xSleepLocation, 0);
    } else if (const int32_t item = Control<QComboBox>("cbxKeypadSleepDelay")->currentIndex();
               item >= 0) {
        PutByte(kM35xSleepLocation, item + 1);
    }
    StoreTime(kM35xAutoTestTime, "timeAutoTestTime");
    // The off pattern replaces the time in the image, so an unticked box does not keep the old arm
    // time there for later.
    if (Ticked("chkEnableAutoArm")) {
        StoreTime(kM35xAutoArmTime, "timeAutoArmTime");
    } else {
        PutChars(kM35xAutoArmTime, std::string(kAutoArmOff.begin(), kAutoArmOff.end()));
    }
}

// Shows the image on the form and also sets the enabled states, since setting a box from code does
// not run the clicked connections. No location is written here.
void TfrmSystemConfiguration::Load() {
    const EntryExitOptions entryExit =
        DecodeEntryExit(uint8_t(GetChars(kM35xEntryExitLocation, 1).front()));
    Control<QCheckBox>("chkEntryExitDelayEnabled")->setChecked(entryExit.delay);
    Control<QCheckBox>("chkEntryExitZoneClear")->setChecked(entryExit.entryExitZonesClear);
    Control<QCheckBox>("chkFollowerZoneClear")->setChecked(entryExit.followerZonesClear);

    LoadFlag(11, "chkTamperPerZone");
    LoadFlag(14, "chkEnableSilentPanic");
    LoadFlag(15, "chkEnableSilentAlarm");
    LoadBits(12, {{0, "chkQuickArm"},
                  {1, "chkEntryExitDelayArmZone"},
                  {2, "chkForcedArming"},
                  {3, "chkEngineerReset"}});
    LoadBits(16, {{0, "chkSirenTootOnArm"}, {1, "chkSirenTootOnDisarm"}});
    LoadBits(150, {{0, "chkTelLineMonitoring"},
                   {1, "chkSirenTamperMonitoring"},
                   {2, "chkBoxTamperMonitoring"}});
    LoadBits(144, {{0, "chkDisplayTLMFail"}, {1, "chkDisplaySirenTamper"}});
    LoadBits(
        145,
        {{0, "chkDisplayCommsFail"}, {1, "chkDisplayKeypadTamper"}, {2, "chkDisplayEngReset"}});
    for (const auto& [location, list] : kM35xListLocations) {
        LoadListIndex(location, list);
    }

    // Any other character leaves the box as it was and stays stored until the box changes.
    const uint8_t reset = uint8_t(GetChars(kM35xResetLocation, 1).front());
    // A known character sets the box and clears what was remembered. Clearing it here is still
    // needed, because toggled does not fire when the box already had that state.
    if (const auto on = DecodeHardwareReset(reset)) {
        Control<QCheckBox>("chkEnableHardwareReset")->setChecked(*on);
        unshownReset_.reset();
    } else {
        // Must come without touching the box, whose toggled signal would drop the character again.
        unshownReset_ = reset;
    }
    ShowInSpin(Control<QSpinBox>("spnStayArmOptions"), GetByte(13));
    if (auto* rings = Control<QSpinBox>("spnRingsBeforeAns")) {
        ShowInSpin(rings, GetByte(kM35xRingsLocation));
        if (auto* faxDefeat = Control<QCheckBox>("chkEnableFaxDefeat")) {
            // Set directly as well as through the spin box: valueChanged is sent only when the
            // number changes, so a box out of step with an unchanged count would stay wrong.
            faxDefeat->setChecked(GetByte(kM35xRingsLocation) == kM35xFaxDefeatRings);
        }
    }

    const int32_t sleep = GetByte(kM35xSleepLocation);
    auto* sleepList = Control<QComboBox>("cbxKeypadSleepDelay");
    // The reverse of the shift in Store: 8 selects position 7. A value of 0, above 15 or negative
    // selects nothing.
    sleepList->setCurrentIndex(sleep > 0 && sleep <= sleepList->count() ? sleep - 1 : -1);
    // Only 0 means off. A value that fits no entry therefore shows as on with an empty list, and
    // Store then keeps it instead of writing 0.
    Control<QCheckBox>("chkEnableKeypadSleepDelay")->setChecked(sleep != 0);
    sleepList->setEnabled(sleep != 0);
    Control<QWidget>("lblKeypadSleepDelay")->setEnabled(sleep != 0);

    // One buffer serves both times, so the auto test time must be decoded before the second read
    // overwrites it. The copy has no bound of its own and relies on GetChars returning no more
    // than the four characters requested.
    std::array<uint8_t, 4> characters{};
    const auto readTime = [this, &characters](int32_t location) {
        const std::string stored = GetChars(location, int32_t(characters.size()));
        std::copy(stored.begin(), stored.end(), characters.begin());
    };
    readTime(kM35xAutoTestTime);
    // A time the digits do not make shows as 00:00.
    Control<QTimeEdit>("timeAutoTestTime")->setTime(M35xTimeOf(pagekit::DecodeHexTime(characters)));
    readTime(kM35xAutoArmTime);
    // An empty result unticks the box and greys out the picker at 00:00. A stored time of 00:00
    // that decodes stays ticked, so midnight remains usable as an arm time.
    const auto arm = DecodeAutoArmTime(characters);
    Control<QTimeEdit>("timeAutoArmTime")->setTime(M35xTimeOf(arm));
    Control<QCheckBox>("chkEnableAutoArm")->setChecked(arm.has_value());
    Control<QWidget>("timeAutoArmTime")->setEnabled(arm.has_value());
    Control<QWidget>("lblAutoArmTime")->setEnabled(arm.has_value());
}

}  // namespace corvane::plugin::m350
