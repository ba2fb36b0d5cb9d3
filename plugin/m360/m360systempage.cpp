/*
 * Lays out the system configuration page in three tabs and translates between its controls and the
 * image bytes. Store and Load are mirror images that use the same locations, bit numbers and list
 * orders, so a change in one needs its counterpart in the other. Flags, shared bits and list rows
 * go through small helpers, while bytes with codes of their own are handled in place. The
 * constructor wires the boxes that enable other controls, and Load sets those enabled states again
 * from the bytes it reads.
 */
#include "plugin/m360/m360systempage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimeEdit>

#include "plugin/core/pagekit/digitcodecs.h"

namespace corvane::plugin::m360 {

namespace {

using pages::ControlDecl;
using pages::ControlKind;

// Location 9 codes three check boxes in one byte: 0 is delay off, and delay on is 8, plus 1 for
// clear entry/exit zones and plus 2 for clear follower zones. Store therefore writes 0 or 8 to 11.
constexpr int32_t kEntryExitLocation = 9;
constexpr int32_t kEntryExitDelayOn = 8;
// The hardware reset switch is stored as one of two codes, 15 for on and 10 for off, so a plain
// test for nonzero would read both as on.
constexpr int32_t kHardwareResetOn = 15;
constexpr int32_t kHardwareResetOff = 10;
// The two times are captioned 801 and 802 on the page, but their digits lie in the image from 600
// and from 538.
constexpr int32_t kAutoTestTimeLocation = 600;
constexpr int32_t kAutoArmTimeLocation = 538;
constexpr int32_t kTimeDigitCount = 4;
// Four nines are no time of day and stand for auto arm switched off. Load tells the state of the
// box from whether the digits decode to a time.
const std::vector<int32_t> kAutoArmOff = {9, 9, 9, 9};
// The bytes behind the rows of kAutoTestDelayItems, in the same order: row 2, every 7 days, is
// stored as 6. A new row needs its code here at the same position.
constexpr int32_t kAutoTestDelayCodes[] = {0, 1, 6};

// The row number is the stored byte, and the number that opens the caption repeats it: row 6 is 2
// minutes and is stored as 6. Inserting or moving a row would change the meaning of bytes already
// stored.
constexpr const char* kSirenTimeoutItems[] = {
    "00 - 0.25 Seconds", "01 - 10 Seconds", "02 - 20 Seconds ",         "03 - 30 Seconds",
    "04 - 45 Seconds",   "05 - 1 Minute",   "06 - 2 Minutes (Default)", "07 - 3 Minutes",
    "08 - 4 Minutes",    "09 - 5 Minutes",  "10 - 10 Minutes",          "11 - 15 Minutes",
    "12 - 18 Minutes",   "13 - 21 Minutes", "14 - 24 Minutes",          "15 - 27 Minutes"};
// Serves both the exit delay at 18 and the primary entry delay at 20. The durations are those of
// the siren list; the default mark differs, which is why the lists are separate.
constexpr const char* kDelayPeriodItems[] = {
    "00 - 0.25 Seconds", "01 - 10 Seconds", "02 - 20 Seconds ", "03 - 30 Seconds (Default)",
    "04 - 45 Seconds",   "05 - 1 Minute",   "06 - 2 Minutes ",  "07 - 3 Minutes",
    "08 - 4 Minutes",    "09 - 5 Minutes",  "10 - 10 Minutes",  "11 - 15 Minutes",
    "12 - 18 Minutes",   "13 - 21 Minutes", "14 - 24 Minutes",  "15 - 27 Minutes"};
// The same durations once more, with the default at row 5.
constexpr const char* kSecondaryEntryItems[] = {
    "00 - 0.25 Seconds", "01 - 10 Seconds",         "02 - 20 Seconds ", "03 - 30 Seconds",
    "04 - 45 Seconds",   "05 - 1 Minute (Default)", "06 - 2 Minutes",   "07 - 3 Minutes",
    "08 - 4 Minutes",    "09 - 5 Minutes",          "10 - 10 Minutes",  "11 - 15 Minutes",
    "12 - 18 Minutes",   "13 - 21 Minutes",         "14 - 24 Minutes",  "15 - 27 Minutes"};
// The stored row is one less than the minutes: 5 minutes is row 4 and goes into the image as 4.
constexpr const char* kACFailItems[] = {
    "00 - 1 Minute",   "01 - 2 Minutes (Default)", "02 - 3 Minutes",  "03 - 4 Minutes",
    "04 - 5 Minutes",  "05 - 6 Minutes",           "06 - 7 Minutes",  "07 - 8 Minutes",
    "08 - 9 Minutes",  "09 - 10 Minutes",          "10 - 11 Minutes", "11 - 12 Minutes",
    "12 - 13 Minutes", "13 - 14 Minutes",          "14 - 15 Minutes", "15 - 16 Minutes"};
// Starts at 01 because a byte of 0 means no sleep delay and has its own check box. The stored byte
// is thus the row plus one, in steps of 16 seconds: row 7 is stored as 8, which is 128 seconds.
constexpr const char* kKeypadSleepItems[] = {
    "01 - 16 Seconds",  "02 - 32 Seconds ", "03 - 48 Seconds",  "04 - 64 Seconds",
    "05 - 80 Seconds",  "06 - 96 Seconds",  "07 - 112 Seconds", "08 - 128 Seconds (Default)",
    "09 - 144 Seconds", "10 - 160 Seconds", "11 - 176 Seconds", "12 - 192 Seconds",
    "13 - 208 Seconds", "14 - 224 Seconds", "15 - 240 Seconds"};
// Here the row is not the stored byte; kAutoTestDelayCodes translates it.
constexpr const char* kAutoTestDelayItems[] = {"0   - Every 24 Hours", "1   - Every 48 Hours",
                                               "6   - Every 7 Days"};
constexpr const char* kBuzzerItems[] = {"0 - No Beep", "1 - Beep on Trouble"};

// Parents stand above their children, and the names are what the constructor, Store and Load look
// controls up by. The number that opens a group caption is the image location, apart from 801 and
// 802. A doubled && in a caption shows as one ampersand, since Qt takes a single one as a shortcut
// mark.
constexpr ControlDecl kSystemControls[] = {
    {ControlKind::PageControl, "pageSystemConfiguration", ""},
    // Global options.
    {ControlKind::Tab, "tabGlobalOptions", "pageSystemConfiguration", "Global Options"},
    {ControlKind::Heading, "pnlGlobalSystemOptions", "tabGlobalOptions", "Global System Options"},
    {ControlKind::CheckBox, "chkUpdateGlobalSystemOptionsTab", "pnlGlobalSystemOptions"},
    {.kind = ControlKind::Group,
     .name = "grpGlobalOptionsGrid",
     .parent = "tabGlobalOptions",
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
    {ControlKind::Group, "grpSirenToot", "grpGlobalOptionsGrid", "16: Siren Toot on Arm && Disarm"},
    {ControlKind::CheckBox, "chkSirenTootOnArm", "grpSirenToot", "Siren Toot on Arm"},
    {ControlKind::CheckBox, "chkSirenTootOnDisarm", "grpSirenToot", "Siren Toot on Disarm"},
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
     .items = kSirenTimeoutItems},
    {ControlKind::Group, "grpExitDelayPeriod", "grpGlobalOptionsGrid", "18: Exit Delay Period"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxExitDelayPeriod",
     .parent = "grpExitDelayPeriod",
     .items = kDelayPeriodItems},
    {ControlKind::Group, "grpACFailRestoreTime", "grpGlobalOptionsGrid",
     "19: AC Fail && Restore Time"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxACFailRestoreTime",
     .parent = "grpACFailRestoreTime",
     .items = kACFailItems},
    {ControlKind::Group, "grpPrimaryEntryDelay", "grpGlobalOptionsGrid", "20: Primary Entry Delay"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxPrimaryEntryDelay",
     .parent = "grpPrimaryEntryDelay",
     .items = kDelayPeriodItems},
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
    {ControlKind::Group, "grpSirenTamper", "grpGlobalOptionsGrid", "150: Enable Siren Tamper/TLM"},
    {ControlKind::CheckBox, "chkSirenTamperMonitoring", "grpSirenTamper",
     "Siren Tamper Monitoring"},
    {ControlKind::CheckBox, "chkBoxTamperMonitoring", "grpSirenTamper", "Box Tamper Monitoring"},
    {ControlKind::Group, "grpStayArmOptions", "tabGlobalOptions", "13: Stay Arm Options"},
    {.kind = ControlKind::SpinBox,
     .name = "spnStayArmOptions",
     .parent = "grpStayArmOptions",
     .minimum = 0,
     .maximum = 2},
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
     .items = kBuzzerItems},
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
     .items = kAutoTestDelayItems},
    {ControlKind::Group, "grpAutoTestTime", "tabGlobalTimersCounters", "801: Auto Test Time"},
    {ControlKind::Label, "lblAutoTestTime", "grpAutoTestTime", "Send Auto Test Report at Time:"},
    {ControlKind::TimeEdit, "timeAutoTestTime", "grpAutoTestTime"},
    {ControlKind::Group, "grpAutoArmTime", "tabGlobalTimersCounters", "802: Auto Arm Time"},
    {ControlKind::CheckBox, "chkEnableAutoArm", "grpAutoArmTime", "Enable Auto Arm"},
    {ControlKind::Label, "lblAutoArmTime", "grpAutoArmTime", "Auto Arm Time:"},
    {ControlKind::TimeEdit, "timeAutoArmTime", "grpAutoArmTime"},
    {ControlKind::Stretch, "", "tabGlobalTimersCounters"},
};

// Bits of a byte owned by check boxes.
using SystemBits = std::initializer_list<std::pair<int32_t, const char*>>;
// These locations hold bits owned by check boxes, numbered from 0 at the low end. StoreBits and
// LoadBits have to be given the same pairs of bit and box for a location.
constexpr int32_t kArmingLocation = 12;
constexpr int32_t kSirenTootLocation = 16;
constexpr int32_t kTamperMonitoringLocation = 150;
constexpr int32_t kTroubleDisplay1Location = 144;
constexpr int32_t kTroubleDisplay2Location = 145;

}  // namespace

TfrmSystemConfiguration::TfrmSystemConfiguration(const PageArguments& arguments)
    : M360Page(arguments, PageKind::SystemConfiguration, kSystemControls) {
    setObjectName(QStringLiteral("frmSystemConfiguration"));
    // The labels are found by the start of their object names, so a further lblStayArm label is
    // wrapped without a change here. The option texts are whole sentences and would otherwise
    // force the page wide.
    for (auto* label : findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lblStayArm")))) {
        label->setWordWrap(true);
    }
    // Uses clicked, which Qt emits for the user's action but not for setChecked. The rule thus
    // does not run while Load has filled only some of the three boxes; Load calls it once they are
    // set.
    connect(Control<QCheckBox>("chkEntryExitDelayEnabled"), &QCheckBox::clicked, this,
            [this] { EntryExitDelayRule(); });
    auto* sleep = Control<QCheckBox>("chkEnableKeypadSleepDelay");
    // Unlike clicked, toggled also fires when code changes the box, so the list follows a Load as
    // well as the user.
    connect(sleep, &QCheckBox::toggled, Control<QWidget>("cbxKeypadSleepDelay"),
            &QWidget::setEnabled);
    auto* autoArm = Control<QCheckBox>("chkEnableAutoArm");
    connect(autoArm, &QCheckBox::toggled, Control<QWidget>("timeAutoArmTime"),
            &QWidget::setEnabled);
    // The label is greyed together with the time field it describes.
    connect(autoArm, &QCheckBox::toggled, Control<QWidget>("lblAutoArmTime"), &QWidget::setEnabled);
}

// With the delay off, both zone-clear boxes are checked and greyed; with it on they can be edited
// and keep the state they have. Switching the delay off and on again therefore leaves both
// checked, whatever was chosen before.
void TfrmSystemConfiguration::EntryExitDelayRule() {
    const bool on = Control<QCheckBox>("chkEntryExitDelayEnabled")->isChecked();
    for (const char* name : {"chkEntryExitZoneClear", "chkFollowerZoneClear"}) {
        auto* box = Control<QCheckBox>(name);
        if (!on) {
            box->setChecked(true);
        }
        box->setEnabled(on);
    }
}

// Writes the whole byte, so it suits locations owned by a single box; where a byte is shared,
// StoreBits is the one to use.
void TfrmSystemConfiguration::StoreFlag(int32_t location, const char* box) {
    PutByte(location, Control<QCheckBox>(box)->isChecked() ? 1 : 0);
}

// Reads the byte, changes the listed bits and writes it back, so bits without a box survive. With
// 9 stored at location 12 and Quick Arm and Forced Arming checked, bit 0 stays, bit 1 stays clear
// and bit 2 is set: 9 becomes 13, with bit 3 kept.
void TfrmSystemConfiguration::StoreBits(int32_t location, SystemBits bits) {
    int32_t value = GetByte(location);
    for (const auto& [bit, box] : bits) {
        value = Control<QCheckBox>(box)->isChecked() ? value | (1 << bit) : value & ~(1 << bit);
    }
    PutByte(location, value);
}

// The reverse of StoreBits: 13 at location 12 checks the boxes of bits 0 and 2 and clears that of
// bit 1, and bit 3 is not shown.
void TfrmSystemConfiguration::LoadBits(int32_t location, SystemBits bits) {
    const int32_t value = GetByte(location);
    for (const auto& [bit, box] : bits) {
        Control<QCheckBox>(box)->setChecked((value >> bit) & 1);
    }
}

void TfrmSystemConfiguration::StoreListIndex(int32_t location, const char* list) {
    // A list without a selection keeps the stored byte.
    const int32_t item = Control<QComboBox>(list)->currentIndex();
    // The index is -1 without a selection. Load picks that state for a byte the list has no row
    // for, so such a byte outlives a load and store.
    if (item >= 0) {
        PutByte(location, item);
    }
}

// The statements write separate locations, so their order is free. Those locations all fall inside
// the ranges of the three system configuration sections; a location added here needs a place in
// one of them to take part in a partial transfer.
void TfrmSystemConfiguration::Store() {
    const auto checked = [this](const char* box) { return Control<QCheckBox>(box)->isChecked(); };
    // Delay on with the entry/exit box checked and the follower box clear gives 8 + 1 = 9. With
    // the delay off the byte is 0, although the two greyed boxes then show as checked.
    PutByte(kEntryExitLocation, checked("chkEntryExitDelayEnabled")
                                    ? kEntryExitDelayOn +
                                          (checked("chkEntryExitZoneClear") ? 1 : 0) +
                                          (checked("chkFollowerZoneClear") ? 2 : 0)
                                    : 0);
    StoreFlag(11, "chkTamperPerZone");
    StoreBits(kArmingLocation,
              {{0, "chkQuickArm"}, {1, "chkEntryExitDelayArmZone"}, {2, "chkForcedArming"}});
    StoreFlag(14, "chkEnableSilentPanic");
    StoreFlag(15, "chkEnableSilentAlarm");
    StoreBits(kSirenTootLocation, {{0, "chkSirenTootOnArm"}, {1, "chkSirenTootOnDisarm"}});
    StoreListIndex(17, "cbxSirenTimeoutPeriod");
    StoreListIndex(18, "cbxExitDelayPeriod");
    StoreListIndex(19, "cbxACFailRestoreTime");
    StoreListIndex(10, "cbxSecondaryEntryDelay");
    StoreListIndex(20, "cbxPrimaryEntryDelay");
    // Off is the code 10 and not 0, so StoreFlag does not fit here.
    PutByte(21, checked("chkEnableHardwareReset") ? kHardwareResetOn : kHardwareResetOff);
    // The boxes own bits 1 and 2; bit 0 and the bits above go back as they were read.
    StoreBits(kTamperMonitoringLocation,
              {{1, "chkSirenTamperMonitoring"}, {2, "chkBoxTamperMonitoring"}});
    PutByte(13, SpinByte(Control<QSpinBox>("spnStayArmOptions")));
    StoreBits(kTroubleDisplay1Location, {{1, "chkDisplaySirenTamper"}});
    StoreBits(kTroubleDisplay2Location, {{1, "chkDisplayKeypadTamper"}});
    // No control shows location 148; a store sets it to 0 whatever the image held.
    PutByte(148, 0);
    StoreListIndex(149, "cbxKeypadBuzzerOptions");
    // The check box outranks the list: when it is clear, 0 is written whatever row is selected.
    // When it is checked but no row is selected, the stored byte is kept.
    if (!checked("chkEnableKeypadSleepDelay")) {
        PutByte(146, 0);
    } else if (const int32_t item = Control<QComboBox>("cbxKeypadSleepDelay")->currentIndex();
               item >= 0) {
        PutByte(146, item + 1);
    }
    // The row is used as an index into the code table, so the test also keeps the -1 of an empty
    // selection out of it.
    if (const int32_t item = Control<QComboBox>("cbxAutoTestDelay")->currentIndex(); item >= 0) {
        PutByte(147, kAutoTestDelayCodes[item]);
    }
    const QTime test = Control<QTimeEdit>("timeAutoTestTime")->time();
    // Hour and minute are all that is stored; the digits fill 600 to 603.
    Put(kAutoTestTimeLocation, pagekit::EncodeTimeDigits({test.hour(), test.minute()}));
    const QTime arm = Control<QTimeEdit>("timeAutoArmTime")->time();
    // With auto arm off the nines replace the time, so the time on the page is not kept in the
    // image.
    Put(kAutoArmTimeLocation, checked("chkEnableAutoArm")
                                  ? pagekit::EncodeTimeDigits({arm.hour(), arm.minute()})
                                  : kAutoArmOff);
}

// Fills the page from the image. A byte that fits no row of a list leads to an empty selection or
// to a fallback row, depending on the control, and that choice decides whether the next Store
// keeps the byte or replaces it.
void TfrmSystemConfiguration::Load() {
    auto* delay = Control<QCheckBox>("chkEntryExitDelayEnabled");
    auto* zonesClear = Control<QCheckBox>("chkEntryExitZoneClear");
    auto* followersClear = Control<QCheckBox>("chkFollowerZoneClear");
    // Starts from all clear, so a byte below 8 leaves the delay off; the rule called further down
    // then checks and greys the other two boxes.
    delay->setChecked(false);
    zonesClear->setChecked(false);
    followersClear->setChecked(false);
    const int32_t entryExit = GetByte(kEntryExitLocation);
    if (entryExit >= kEntryExitDelayOn) {
        delay->setChecked(true);
        // Bit 2 is forced on so that bytes with and without it read the same: 9 and 13 both become
        // 13 and check the entry/exit box, 10 becomes 14 and checks the follower box, 11 becomes
        // 15 and checks both, and 8 becomes 12 and checks neither. A byte of 16 or more also shows
        // the delay alone.
        const int32_t withBit2 = entryExit | 4;
        zonesClear->setChecked(withBit2 == 13 || withBit2 == 15);
        followersClear->setChecked(withBit2 == 14 || withBit2 == 15);
    }
    // Has to come after the three boxes are set, since it reads the delay box and may overrule the
    // other two.
    EntryExitDelayRule();

    // These three read any nonzero byte as checked, and Store then writes it as 1.
    for (const auto& [location, box] :
         {std::pair{11, "chkTamperPerZone"}, std::pair{14, "chkEnableSilentPanic"},
          std::pair{15, "chkEnableSilentAlarm"}}) {
        Control<QCheckBox>(box)->setChecked(GetByte(location) != 0);
    }
    LoadBits(kArmingLocation,
             {{0, "chkQuickArm"}, {1, "chkEntryExitDelayArmZone"}, {2, "chkForcedArming"}});
    LoadBits(kSirenTootLocation, {{0, "chkSirenTootOnArm"}, {1, "chkSirenTootOnDisarm"}});
    LoadBits(kTamperMonitoringLocation,
             {{1, "chkSirenTamperMonitoring"}, {2, "chkBoxTamperMonitoring"}});
    LoadBits(kTroubleDisplay1Location, {{1, "chkDisplaySirenTamper"}});
    LoadBits(kTroubleDisplay2Location, {{1, "chkDisplayKeypadTamper"}});

    for (const auto& [location, list] :
         {std::pair{17, "cbxSirenTimeoutPeriod"}, std::pair{18, "cbxExitDelayPeriod"},
          std::pair{19, "cbxACFailRestoreTime"}, std::pair{10, "cbxSecondaryEntryDelay"},
          std::pair{20, "cbxPrimaryEntryDelay"}}) {
        auto* box = Control<QComboBox>(list);
        const int32_t value = GetByte(location);
        // The lists have rows 0 to 15, so a byte of 16 gives an empty selection and not the
        // nearest row.
        box->setCurrentIndex(value < box->count() ? value : -1);
    }
    const int32_t reset = GetByte(21);
    // Any byte other than the two codes leaves the box in the state it had before the load.
    if (reset == kHardwareResetOff || reset == kHardwareResetOn) {
        Control<QCheckBox>("chkEnableHardwareReset")->setChecked(reset == kHardwareResetOn);
    }
    ShowInSpin(Control<QSpinBox>("spnStayArmOptions"), GetByte(13));
    // Two rows for a whole byte: 0 is row 0, and any other value shows as row 1.
    Control<QComboBox>("cbxKeypadBuzzerOptions")->setCurrentIndex(GetByte(149) != 0 ? 1 : 0);

    const int32_t sleep = GetByte(146);
    auto* sleepList = Control<QComboBox>("cbxKeypadSleepDelay");
    // Undoes the offset of one: 8 selects row 7. For 0 and for values above 15 no row is selected;
    // in the second case the box is still checked, so Store keeps the byte.
    sleepList->setCurrentIndex(sleep != 0 && sleep <= sleepList->count() ? sleep - 1 : -1);
    Control<QCheckBox>("chkEnableKeypadSleepDelay")->setChecked(sleep != 0);
    // toggled fires only when the box changes. A first load of 0 into an unchecked box would send
    // nothing and leave the list enabled, so the state is set outright.
    sleepList->setEnabled(sleep != 0);

    const int32_t testDelay = GetByte(147);
    // 0 and 1 are their own rows. From 2 up the last row is shown, which is right for 6 and turns
    // other values into 6 at the next Store.
    Control<QComboBox>("cbxAutoTestDelay")->setCurrentIndex(testDelay <= 1 ? testDelay : 2);

    const auto test = pagekit::DecodeTimeDigits(Get(kAutoTestTimeLocation, kTimeDigitCount));
    // Digits that do not decode show as 00:00, and the next Store puts that in as the time.
    Control<QTimeEdit>("timeAutoTestTime")
        ->setTime(test ? QTime(test->hour, test->minute) : QTime(0, 0));
    const auto arm = pagekit::DecodeTimeDigits(Get(kAutoArmTimeLocation, kTimeDigitCount));
    // With auto arm off the field shows 00:00, so ticking the box starts from midnight.
    Control<QTimeEdit>("timeAutoArmTime")
        ->setTime(arm ? QTime(arm->hour, arm->minute) : QTime(0, 0));
    Control<QCheckBox>("chkEnableAutoArm")->setChecked(arm.has_value());
    // Set directly for the same reason as the sleep list: an unchanged box sends no signal.
    Control<QWidget>("timeAutoArmTime")->setEnabled(arm.has_value());
    Control<QWidget>("lblAutoArmTime")->setEnabled(arm.has_value());
}

}  // namespace corvane::plugin::m360
