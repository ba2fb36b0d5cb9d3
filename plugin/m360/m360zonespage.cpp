/*
 * Shows and stores the settings of one zone at a time, together with the timers and counters
 * shared by the zones. The zone selected in the tree decides which type byte, serial and flag bits
 * Load reads and Store writes. Home profile and chime settings are bits in byte pairs that several
 * zones share, so they are changed by reading the pair, setting one flag and putting it back. The
 * zone type controls whether those flags can be set at all: UpdateZoneTypeOptions applies that
 * rule both when the user picks a type and when Load shows a zone.
 */
#include "plugin/m360/m360zonespage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <array>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/core/pagekit/digitcodecs.h"
#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::m360 {

namespace {

using pages::ControlDecl;
using pages::ControlKind;

constexpr int32_t kM360ZoneCount = 8;
// Types 1 to 8 are at list positions 0 to 7, but position 8 stands for type 10, since the list has
// no entry for 9. Both Store and Load treat this item separately.
constexpr int32_t kFireZoneItem = 8;
constexpr int32_t kFireZoneType = 10;
// One digit per byte and eight bytes a zone: zone 1 has 260 to 267 and zone 8 has 316 to 323.
constexpr int32_t kZoneSerialBase = 260;
constexpr int32_t kZoneSerialDigits = 8;
// First byte of the pair 180 and 181, which holds the chime flags of the zones in its low nibbles.
constexpr int32_t kChimeLocation = 180;
const std::string kNoZoneSerial(kZoneSerialDigits, '0');

// The stay and buzz byte pairs of each home profile.
struct HomeProfileBytes {
    int32_t stay;
    int32_t buzz;
};
// Each number is the first byte of a pair. Profile 1 has stay flags at 172 and 173 and buzz flags
// at 176 and 177; profile 2 has 174 and 175, then 178 and 179.
constexpr HomeProfileBytes kHomeProfiles[] = {{172, 176}, {174, 178}};

constexpr const char* kZoneNames[] = {"Zone 1", "Zone 2", "Zone 3", "Zone 4",
                                      "Zone 5", "Zone 6", "Zone 7", "Zone 8"};
// The position decides the stored type, as position plus one except for the last entry. Reordering
// the list would change what stored types mean.
constexpr const char* kZoneTypeItems[] = {"01 - Primary Entry/Exit Zone",
                                          "02 - Follower Zone",
                                          "03 - Audible Priority/Panic Zone",
                                          "04 - Audible Instant Zone",
                                          "05 - Arm/Disarm Zone",
                                          "06 - Silent Priority Zone",
                                          "07 - Silent Instant Zone",
                                          "08 - Secondary Entry/Exit Zone",
                                          "10 - Fire Zone"};
// The position is stored unchanged at location 141, so the order must stay as it is.
constexpr const char* kLoopResponseItems[] = {"00 - 100ms (Default)",
                                              "01 - 12ms",
                                              "02 - 24ms",
                                              "03 - 36ms",
                                              "04 - 48ms",
                                              "05 - 60ms",
                                              "06 - 72ms",
                                              "07 - 84ms",
                                              "08 - 96ms",
                                              "09 - 108ms",
                                              "10 - 120ms",
                                              "11 - 132ms",
                                              "12 - 144ms",
                                              "13 - 156ms",
                                              "14 - 168ms",
                                              "15 - 180ms"};
// Stored by position at location 143; position k means a delay of 10 * k seconds.
constexpr const char* kTripDelayItems[] = {
    "00 - 0s (Default)", "01 - 10s",         "02 - 20s",         "03 - 30s",
    "04 - 40 seconds",   "05 - 50 seconds",  "06 - 60 seconds",  "07 - 70 seconds",
    "08 - 80 seconds",   "09 - 90 seconds",  "10 - 100 seconds", "11 - 110 seconds",
    "12 - 120 seconds",  "13 - 130 seconds", "14 - 140 seconds", "15 - 150 seconds"};
// The position becomes the button id, which Store and Load compare with Stay, Buzz and NoProfile,
// so the order has to follow those values.
constexpr const char* kProfileChoices[] = {"Stay Zone", "Buzz Zone", "None"};

// The two home profile groups are empty here, and the constructor puts the radio buttons into
// them. The count spin boxes start at 1 because a count of 0 means switched off and is expressed
// by the check box beside them.
constexpr ControlDecl kZonesControls[] = {
    {ControlKind::PageControl, "pageZones", ""},
    {ControlKind::Tab, "tabZoneProperties", "pageZones", "Zone Properties"},
    {ControlKind::Heading, "pnlZoneProperties", "tabZoneProperties", "Zone Properties"},
    {ControlKind::CheckBox, "chkUpdateZonePropertiesTab", "pnlZoneProperties"},
    {ControlKind::Row, "rowZoneProperties", "tabZoneProperties"},
    {ControlKind::Column, "colZones", "rowZoneProperties"},
    {.kind = ControlKind::Tree, .name = "lvwZones", .parent = "colZones", .items = kZoneNames},
    {ControlKind::Row, "rowZoneButtons", "colZones"},
    {ControlKind::Button, "btnPreviousZone", "rowZoneButtons", "Previous Zone"},
    {ControlKind::Button, "btnNextZone", "rowZoneButtons", "Next Zone"},
    {ControlKind::Column, "colZoneOptions", "rowZoneProperties"},
    {ControlKind::Group, "grpZoneTypeGroupbox", "colZoneOptions", "Select Zone Type"},
    {ControlKind::CheckBox, "chkEnableZone", "grpZoneTypeGroupbox", "Enable Zone"},
    {ControlKind::Label, "lblZoneType", "grpZoneTypeGroupbox", "Select Zone Type:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxZoneType",
     .parent = "grpZoneTypeGroupbox",
     .items = kZoneTypeItems},
    {ControlKind::Row, "rowHomeProfiles", "colZoneOptions"},
    {ControlKind::Group, "grpHomeProfile1", "rowHomeProfiles", "172-178: Home Profile 1"},
    {ControlKind::Group, "grpHomeProfile2", "rowHomeProfiles", "172-178: Home Profile 2"},
    {ControlKind::Group, "grpChimeZones", "colZoneOptions", "180-181: Chime Zones"},
    {ControlKind::CheckBox, "chkChimeZone", "grpChimeZones", "Chime Zone"},
    {ControlKind::Group, "grpWirelessOptionsGroupbox", "colZoneOptions", "Wireless Options"},
    {ControlKind::CheckBox, "chkEnableWireless", "grpWirelessOptionsGroupbox", "Enable Wireless"},
    {ControlKind::Label, "lblSerialNumber", "grpWirelessOptionsGroupbox", "Serial Number:"},
    {.kind = ControlKind::Edit,
     .name = "txtSerialNumber",
     .parent = "grpWirelessOptionsGroupbox",
     .columns = kZoneSerialDigits},
    {ControlKind::Stretch, "", "colZoneOptions"},
    {ControlKind::Tab, "tabZoneTimersCounters", "pageZones", "Zone Timers and Counters"},
    {ControlKind::Heading, "pnlZoneTimers", "tabZoneTimersCounters",
     "Zone Timers and Counters - Applicable to All Zones"},
    {ControlKind::CheckBox, "chkUpdateZoneTimersTab", "pnlZoneTimers"},
    {ControlKind::Group, "grpZoneLoopResponseTime", "tabZoneTimersCounters",
     "141: Zone Loop Response Time"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxZoneLoopResponseTime",
     .parent = "grpZoneLoopResponseTime",
     .items = kLoopResponseItems},
    {ControlKind::Group, "grpZoneTripCount", "tabZoneTimersCounters", "142: Zone Trip Count"},
    {ControlKind::CheckBox, "chkEnableZoneTripCount", "grpZoneTripCount", "Enable Zone Trip Count"},
    {ControlKind::Label, "lblZoneTripCount", "grpZoneTripCount", "Range 1 - 15 Violations:"},
    {.kind = ControlKind::SpinBox,
     .name = "spnZoneTripCount",
     .parent = "grpZoneTripCount",
     .minimum = 1,
     .maximum = 15},
    {ControlKind::Group, "grpZoneTripCountDelay", "tabZoneTimersCounters",
     "143: Zone Trip Count Time Delay"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxZoneTripCountDelay",
     .parent = "grpZoneTripCountDelay",
     .items = kTripDelayItems},
    {ControlKind::Group, "grpSwingerShutdownCount", "tabZoneTimersCounters",
     "140: Swinger Shutdown Count Value"},
    {ControlKind::CheckBox, "chkEnableSwingerShutdownCount", "grpSwingerShutdownCount",
     "Enable Swinger Shutdown"},
    {ControlKind::Label, "lblSwingerShutdownCount", "grpSwingerShutdownCount",
     "Range 1 - 15 Violations:"},
    {.kind = ControlKind::SpinBox,
     .name = "spnSwingerShutdownCount",
     .parent = "grpSwingerShutdownCount",
     .minimum = 1,
     .maximum = 15},
    {ControlKind::Stretch, "", "tabZoneTimersCounters"},
};

// Needs at least two values, so callers pass the result of a two-byte Get. It gives the flag
// helpers the byte type they work on.
std::array<uint8_t, 2> PairBytes(const std::vector<int32_t>& values) {
    return {uint8_t(values[0]), uint8_t(values[1])};
}

// With 0xA3 read before and 0x05 in the changed pair, the byte put back is 0xA5: the high nibble
// comes from was, the low one from pair.
std::vector<int32_t> PairValues(const std::array<uint8_t, 2>& pair,
                                const std::vector<int32_t>& was) {
    // Only the low nibbles are the page's; the high ones go back as they were read.
    return {(was[0] & ~0x0F) | (pair[0] & 0x0F), (was[1] & ~0x0F) | (pair[1] & 0x0F)};
}

}  // namespace

TfrmZones::TfrmZones(const PageArguments& arguments)
    : M360Page(arguments, PageKind::Zones, kZonesControls) {
    setObjectName(QStringLiteral("frmZones"));
    for (int32_t profile = 0; profile < 2; ++profile) {
        auto* group = Control<QGroupBox>(profile == 0 ? "grpHomeProfile1" : "grpHomeProfile2");
        // Each profile has its own button group, so a choice in one does not clear the other. The
        // group box is the parent and owns both the button group and the radio buttons.
        profiles_[profile] = new QButtonGroup(group);
        for (int32_t choice = 0; choice < 3; ++choice) {
            auto* radio = new QRadioButton(QString::fromLatin1(kProfileChoices[choice]), group);
            radio->setObjectName(
                QStringLiteral("rdoHomeProfile%1_%2").arg(profile + 1).arg(choice));
            group->layout()->addWidget(radio);
            // The explicit id lets checkedId and button work with the choice values directly.
            profiles_[profile]->addButton(radio, choice);
        }
    }
    auto* serial = Control<QLineEdit>("txtSerialNumber");
    // Up to eight digits are accepted, including none; StoreWireless pads a shorter serial. The
    // edit owns the validator.
    serial->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), serial));
    BindTree("lvwZones", "btnPreviousZone", "btnNextZone");

    // activated fires when the user picks an item, not when code sets the index. Load therefore
    // has to call UpdateZoneTypeOptions itself.
    connect(Control<QComboBox>("cbxZoneType"), &QComboBox::activated, this,
            [this] { UpdateZoneTypeOptions(); });
    // The controls in each entry follow their check box. The connections use toggled, so they also
    // react when Load changes the box.
    const std::pair<const char*, std::array<const char*, 2>> gates[] = {
        {"chkEnableZone", {"lblZoneType", "cbxZoneType"}},
        {"chkEnableWireless", {"lblSerialNumber", "txtSerialNumber"}},
    };
    for (const auto& [box, controls] : gates) {
        for (const char* control : controls) {
            connect(Control<QCheckBox>(box), &QCheckBox::toggled, Control<QWidget>(control),
                    &QWidget::setEnabled);
        }
    }
    const std::array<const char*, 3> counts[] = {
        {"chkEnableZoneTripCount", "spnZoneTripCount", "lblZoneTripCount"},
        {"chkEnableSwingerShutdownCount", "spnSwingerShutdownCount", "lblSwingerShutdownCount"},
    };
    for (const auto& names : counts) {
        auto* spin = Control<QSpinBox>(names[1]);
        auto* label = Control<QWidget>(names[2]);
        // clicked, unlike toggled, is not emitted by setChecked, so LoadCount sets the enabled
        // state on its own. The two pointers are captured by value because the locals end with
        // each pass of the loop.
        connect(Control<QCheckBox>(names[0]), &QCheckBox::clicked, this, [spin, label](bool on) {
            if (on && spin->value() == 0) {
                spin->setValue(1);
            }
            spin->setEnabled(on);
            label->setEnabled(on);
        });
    }
}

// Zones count from 1 here, hence the minus one: zone 3 is read from 276 to 283. The swap undoes
// the pair order that StoreWireless applied.
std::string TfrmZones::WirelessSerialText(int32_t zone) {
    const std::vector<int32_t> record =
        Get(kZoneSerialBase + kZoneSerialDigits * (zone - 1), kZoneSerialDigits);
    return pagekit::DecimalCodeText(pagekit::SwapPairs(record));
}

// Returns whether the selected type allows chime and home profile settings, and updates the
// controls to match. No selection, index -1, counts as allowed.
bool TfrmZones::UpdateZoneTypeOptions() {
    const int32_t type = Control<QComboBox>("cbxZoneType")->currentIndex();
    // These are list positions, not stored types: 2 is "03 - Audible Priority/Panic Zone" and 4 is
    // "05 - Arm/Disarm Zone".
    const bool enabled = type != 2 && type != 4;
    for (const char* name :
         {"chkChimeZone", "grpChimeZones", "grpHomeProfile1", "grpHomeProfile2"}) {
        Control<QWidget>(name)->setEnabled(enabled);
    }
    // Disabling is not enough, because Store reads the controls whether or not they are enabled.
    // Resetting them makes the next Store clear the zone's chime, stay and buzz flags.
    if (!enabled) {
        Control<QCheckBox>("chkChimeZone")->setChecked(false);
        for (QButtonGroup* group : profiles_) {
            group->button(NoProfile)->setChecked(true);
        }
    }
    return enabled;
}

// The zone number is the row plus one and is itself the location of the zone's type byte. A
// negative row gives a number below 1, so the zone part is skipped and only the shared timers are
// stored.
void TfrmZones::Store() {
    const int32_t zone = Shown(Control<QTreeWidget>("lvwZones")) + 1;
    if (zone >= 1 && zone <= kM360ZoneCount) {
        const int32_t item = Control<QComboBox>("cbxZoneType")->currentIndex();
        if (!Control<QCheckBox>("chkEnableZone")->isChecked()) {
            PutByte(zone, 0);
        } else if (item >= 0) {
            // A ticked zone without a type keeps its stored type.
            PutByte(zone, item == kFireZoneItem ? kFireZoneType : item + 1);
        }
        for (int32_t profile = 0; profile < 2; ++profile) {
            const int32_t choice = profiles_[profile]->checkedId();
            // checkedId is -1 when no button is checked; the profile's stored flags then stay as
            // they are.
            if (choice < 0) {
                continue;
            }
            // Both pairs are written for every choice. Changing from Stay to Buzz thus clears the
            // stay flag as well as setting the buzz flag, and None clears both.
            for (const auto& [location, set] :
                 {std::pair{kHomeProfiles[profile].stay, choice == Stay},
                  std::pair{kHomeProfiles[profile].buzz, choice == Buzz}}) {
                // The pair also carries the flags of other zones, so it is read just before the
                // change and only this zone's flag is altered.
                const std::vector<int32_t> was = Get(location, 2);
                std::array<uint8_t, 2> pair = PairBytes(was);
                pagekit::SetNibbleFlag(pair, zone, set);
                Put(location, PairValues(pair, was));
            }
        }
        // Same read, change and write as for the profiles, since the chime pair is shared between
        // zones too.
        const std::vector<int32_t> was = Get(kChimeLocation, 2);
        std::array<uint8_t, 2> chime = PairBytes(was);
        pagekit::SetNibbleFlag(chime, zone, Control<QCheckBox>("chkChimeZone")->isChecked());
        Put(kChimeLocation, PairValues(chime, was));
        StoreWireless(zone);
    }
    // A list without a selection means the stored value was outside the list, or nothing was
    // picked, so the byte is left alone.
    if (const int32_t item = Control<QComboBox>("cbxZoneLoopResponseTime")->currentIndex();
        item >= 0) {
        PutByte(141, item);
    }
    StoreCount(142, "chkEnableZoneTripCount", "spnZoneTripCount");
    if (const int32_t item = Control<QComboBox>("cbxZoneTripCountDelay")->currentIndex();
        item >= 0) {
        PutByte(143, item);
    }
    StoreCount(140, "chkEnableSwingerShutdownCount", "spnSwingerShutdownCount");
}

// Unticking the box overwrites the serial with eight zeros, the form that LoadWireless reads as no
// wireless device.
void TfrmZones::StoreWireless(int32_t zone) {
    const int32_t location = kZoneSerialBase + kZoneSerialDigits * (zone - 1);
    if (!Control<QCheckBox>("chkEnableWireless")->isChecked()) {
        Put(location, std::vector<int32_t>(kZoneSerialDigits, 0));
        return;
    }
    std::string serial = pagekit::PadWithZeros(
        Control<QLineEdit>("txtSerialNumber")->text().toStdString(), kZoneSerialDigits);
    // An empty or all-zero entry with the box ticked is ignored, and the earlier serial stays
    // stored.
    if (serial == kNoZoneSerial) {
        return;
    }
    // Compares with the stored serials of the other zones and skips its own, which would otherwise
    // match whenever the serial is unchanged. On a match the other zone keeps the serial and this
    // one is set to zeros.
    for (int32_t other = 1; other <= kM360ZoneCount; ++other) {
        if (other == zone) {
            continue;
        }
        const std::string text = WirelessSerialText(other);
        if (text != kNoZoneSerial && text == serial) {
            gui::MessageBoxSingleton::Instance().Show(
                QStringLiteral("The serial number entered for the wireless device already exists. "
                               "This serial number will be saved as '00000000'."),
                QStringLiteral("Serial Number Already Exists"), MB_OK);
            serial = kNoZoneSerial;
            break;
        }
    }
    if (const auto digits = pagekit::DecimalDigitsOf(serial, kZoneSerialDigits)) {
        // Digits are put in pair-swapped order, matching what WirelessSerialText expects.
        Put(location, pagekit::SwapPairs(*digits));
    }
}

// One byte holds both the switch and the count: 0 when the box is unticked, otherwise the value of
// the spin box.
void TfrmZones::StoreCount(int32_t location, const char* box, const char* spin) {
    PutByte(location, Control<QCheckBox>(box)->isChecked() ? SpinByte(Control<QSpinBox>(spin)) : 0);
}

// Fills the controls of the selected zone, if there is one, and then the shared timers. The type
// list has to be set before UpdateZoneTypeOptions runs, because that method reads the list's
// current index.
void TfrmZones::Load() {
    const int32_t zone = Shown(Control<QTreeWidget>("lvwZones")) + 1;
    if (zone >= 1 && zone <= kM360ZoneCount) {
        const QString name = QString::fromLatin1(kZoneNames[zone - 1]);
        auto* panel = Control<QWidget>("pnlZoneProperties");
        pages::SetCaption(panel, pages::CaptionAfterDash(pages::Caption(panel), name));
        pages::SetCaption(Control<QWidget>("grpZoneTypeGroupbox"),
                          QStringLiteral("%1: Zone Characteristics - %2").arg(zone).arg(name));
        pages::SetCaption(Control<QWidget>("grpWirelessOptionsGroupbox"),
                          QStringLiteral("%1: Wireless Options - %2")
                              .arg(kZoneSerialBase + kZoneSerialDigits * (zone - 1))
                              .arg(name));
        const int32_t type = GetByte(zone);
        auto* enable = Control<QCheckBox>("chkEnableZone");
        auto* types = Control<QComboBox>("cbxZoneType");
        // The list and label are also enabled directly, since an unchanged check box emits no
        // toggled signal.
        enable->setChecked(type != 0);
        types->setEnabled(type != 0);
        Control<QWidget>("lblZoneType")->setEnabled(type != 0);
        // Maps the stored type back to its position: 1 gives 0, 8 gives 7, and 10 gives 8 in the
        // branch below.
        if (type >= 1 && type <= kFireZoneItem) {
            types->setCurrentIndex(type - 1);
        } else if (type == kFireZoneType) {
            types->setCurrentIndex(kFireZoneItem);
        }
        // The flags are read only for types that allow them. For the other two types the call has
        // already set the profiles to None and unticked the chime box.
        if (UpdateZoneTypeOptions()) {
            for (int32_t profile = 0; profile < 2; ++profile) {
                const auto stay = PairBytes(Get(kHomeProfiles[profile].stay, 2));
                const auto buzz = PairBytes(Get(kHomeProfiles[profile].buzz, 2));
                // Stay is tested first, so a zone with both flags set is shown as Stay, and the
                // next Store then clears its buzz flag.
                const int32_t choice = pagekit::NibbleFlagSet(stay, zone)   ? Stay
                                       : pagekit::NibbleFlagSet(buzz, zone) ? Buzz
                                                                            : NoProfile;
                profiles_[profile]->button(choice)->setChecked(true);
            }
            Control<QCheckBox>("chkChimeZone")
                ->setChecked(pagekit::NibbleFlagSet(PairBytes(Get(kChimeLocation, 2)), zone));
        }
        LoadWireless(zone);
    }
    for (const auto& [location, name] :
         {std::pair{141, "cbxZoneLoopResponseTime"}, std::pair{143, "cbxZoneTripCountDelay"}}) {
        auto* list = Control<QComboBox>(name);
        const int32_t value = GetByte(location);
        // Both lists have 16 items, so a stored 16 or more shows no selection, and Store then
        // leaves that byte unchanged.
        list->setCurrentIndex(value < list->count() ? value : -1);
    }
    LoadCount(142, "chkEnableZoneTripCount", "spnZoneTripCount", "lblZoneTripCount");
    LoadCount(140, "chkEnableSwingerShutdownCount", "spnSwingerShutdownCount",
              "lblSwingerShutdownCount");
}

// The enabled states are set here as well as by the toggled connection, which stays silent when
// two zones in a row have the same state.
void TfrmZones::LoadWireless(int32_t zone) {
    const std::string serial = WirelessSerialText(zone);
    const bool present = serial != kNoZoneSerial;
    Control<QCheckBox>("chkEnableWireless")->setChecked(present);
    auto* edit = Control<QLineEdit>("txtSerialNumber");
    edit->setText(present ? QString::fromStdString(serial) : QString());
    edit->setEnabled(present);
    Control<QWidget>("lblSerialNumber")->setEnabled(present);
}

void TfrmZones::LoadCount(int32_t location, const char* box, const char* spin, const char* label) {
    const int32_t value = GetByte(location);
    Control<QCheckBox>(box)->setChecked(value != 0);
    // For a stored 0 the spin box keeps its previous number and is just disabled, as 0 lies below
    // its range of 1 to 15.
    if (value != 0) {
        ShowInSpin(Control<QSpinBox>(spin), value);
    }
    Control<QWidget>(spin)->setEnabled(value != 0);
    Control<QWidget>(label)->setEnabled(value != 0);
}

}  // namespace corvane::plugin::m360
