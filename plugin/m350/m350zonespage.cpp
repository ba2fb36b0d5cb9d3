/*
 * Shows and stores the settings of eight zones, one zone at a time, together with the counts and
 * delays that apply to all of them. The controls are built from a table and found again by name.
 * Load fills them from the stored digits and Store writes them back, the shown zone first and the
 * common settings after it. A zone's type has its own location, but its home-profile and chime
 * choices are single bits in digits shared by four zones, so these are read, changed by one bit
 * and written back.
 */
#include "plugin/m350/m350zonespage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <array>

#include "plugin/m350/kestonibble.h"
#include "plugin/m350/m35xcodecs.h"
#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::m350 {

namespace {

using pages::ControlDecl;
using pages::ControlKind;

constexpr int32_t kM35xZoneCount = 8;
// Location of the chime digit of zones 1-4; zones 5-8 have theirs at 181.
constexpr int32_t kM35xChimeDigit = 180;

// The stay and buzz digits of zones 1-4 in each home profile; zones 5-8 use the next location.
struct M35xProfileDigits {
    int32_t stay;
    int32_t buzz;
};
// Indexed by profile, in the order of profiles_. Home profile 1 has its stay digits at 176 and 177
// and its buzz digits at 178 and 179; home profile 2 has them at 172 and 173, and at 174 and 175.
constexpr M35xProfileDigits kM35xHomeProfiles[] = {{176, 178}, {172, 174}};

constexpr const char* kM35xZoneNames[] = {"Zone 1", "Zone 2", "Zone 3", "Zone 4",
                                          "Zone 5", "Zone 6", "Zone 7", "Zone 8"};
// The order is tied to ZoneTypeItem and ZoneTypeOfItem, not to the numbers in the texts: item 8 is
// type 10 and item 9 is type 12. An entry added or moved here needs the same change in both
// functions.
constexpr const char* kM35xZoneTypeItems[] = {"01 - Primary Entry/Exit Zone",
                                              "02 - Follower Zone",
                                              "03 - Audible Priority/Panic Zone",
                                              "04 - Audible Instant Zone",
                                              "05 - Arm/Disarm Zone",
                                              "06 - Silent Priority Zone",
                                              "07 - Silent Instant Zone",
                                              "08 - Secondary Entry/Exit Zone",
                                              "10 - Fire Zone",
                                              "12 - Push To Arm Zone"};
// The item's index is the digit stored at location 141, so the sixteen entries must stay in this
// order.
constexpr const char* kM35xLoopResponseItems[] = {"00 - 100ms (Default)",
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
// As with the loop response, the index itself is stored, here at location 143: item 3, 30 seconds,
// is stored as 3.
constexpr const char* kM35xTripDelayItems[] = {
    "00 - 0s (Default)", "01 - 10s",         "02 - 20s",         "03 - 30s",
    "04 - 40 seconds",   "05 - 50 seconds",  "06 - 60 seconds",  "07 - 70 seconds",
    "08 - 80 seconds",   "09 - 90 seconds",  "10 - 100 seconds", "11 - 110 seconds",
    "12 - 120 seconds",  "13 - 130 seconds", "14 - 140 seconds", "15 - 150 seconds"};

// The names are the keys that the Control lookups below use, so renaming an entry means changing
// those strings too. The radio buttons carry their ProfileChoice value, by which StoreZone and
// LoadZone tell them apart.
constexpr ControlDecl kM35xZonesControls[] = {
    {ControlKind::PageControl, "pgrZonesPageMgr", ""},
    {ControlKind::Tab, "tabZoneProperties", "pgrZonesPageMgr", "Zone Properties"},
    {ControlKind::Heading, "pnlZoneProperties", "tabZoneProperties", "Zone Properties"},
    {ControlKind::CheckBox, "chkUpdateZonePropertiesTab", "pnlZoneProperties"},
    {ControlKind::Row, "rowZoneProperties", "tabZoneProperties"},
    {ControlKind::Column, "colZones", "rowZoneProperties"},
    {ControlKind::Heading, "pnlConfigZones", "colZones", "Configure Zones"},
    {.kind = ControlKind::Tree, .name = "lvwZones", .parent = "colZones", .items = kM35xZoneNames},
    {ControlKind::Row, "rowZoneButtons", "colZones"},
    {ControlKind::Button, "btnPreviousZone", "rowZoneButtons", "Previous Zone"},
    {ControlKind::Button, "btnNextZone", "rowZoneButtons", "Next Zone"},
    {ControlKind::Column, "colZoneOptions", "rowZoneProperties"},
    {ControlKind::Group, "grpZoneTypeGroupbox", "colZoneOptions", "Select Zone Type"},
    {ControlKind::CheckBox, "chkEnableZone", "grpZoneTypeGroupbox", "Enable Zone"},
    {.kind = ControlKind::Label,
     .name = "lblZoneTypeLabel",
     .parent = "grpZoneTypeGroupbox",
     .text = "Select Zone Type:",
     .disabled = true},
    {.kind = ControlKind::ComboBox,
     .name = "cbxZoneType",
     .parent = "grpZoneTypeGroupbox",
     .items = kM35xZoneTypeItems,
     .disabled = true},
    {ControlKind::Group, "grpChimeZones", "colZoneOptions", "180-183: Chime Zones"},
    {ControlKind::CheckBox, "chkChimeZone", "grpChimeZones", "Chime Zone"},
    {ControlKind::Row, "rowHomeProfiles", "colZoneOptions"},
    {ControlKind::Group, "grpHomeProfile1", "rowHomeProfiles", "176-179: Home Profile 1"},
    {ControlKind::RadioButton, "rdoHomeProfile1Stay", "grpHomeProfile1", "Stay Zone",
     TfrmZones::Stay},
    {ControlKind::RadioButton, "rdoHomeProfile1Buzz", "grpHomeProfile1", "Buzz Zone",
     TfrmZones::Buzz},
    {ControlKind::RadioButton, "rdoHomeProfile1None", "grpHomeProfile1", "None",
     TfrmZones::NoProfile},
    {ControlKind::Group, "grpHomeProfile2", "rowHomeProfiles", "172-175: Home Profile 2"},
    {ControlKind::RadioButton, "rdoHomeProfile2Stay", "grpHomeProfile2", "Stay Zone",
     TfrmZones::Stay},
    {ControlKind::RadioButton, "rdoHomeProfile2Buzz", "grpHomeProfile2", "Buzz Zone",
     TfrmZones::Buzz},
    {ControlKind::RadioButton, "rdoHomeProfile2None", "grpHomeProfile2", "None",
     TfrmZones::NoProfile},
    {ControlKind::Stretch, "", "colZoneOptions"},
    {ControlKind::Tab, "tbsZoneTimersCounters", "pgrZonesPageMgr", "Zone Timers and Counters"},
    {ControlKind::Heading, "pnlZoneTimersAndCounters", "tbsZoneTimersCounters",
     "Zone Timers and Counters - Applicable to All Zones"},
    {ControlKind::CheckBox, "chkUpdateZoneTimersTab", "pnlZoneTimersAndCounters"},
    {ControlKind::Group, "grpZoneLoopResponseTime", "tbsZoneTimersCounters",
     "141: Zone Loop Response Time"},
    {ControlKind::Label, "lblZoneLoopResponseTime", "grpZoneLoopResponseTime",
     "Select Response Time:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxZoneLoopResponseTime",
     .parent = "grpZoneLoopResponseTime",
     .items = kM35xLoopResponseItems},
    {ControlKind::Group, "grpZoneTripCount", "tbsZoneTimersCounters", "142: Zone Trip Count"},
    {ControlKind::CheckBox, "chkEnableZoneTripCount", "grpZoneTripCount", "Enable Zone Trip Count"},
    {ControlKind::Label, "lblZoneTripCountLabel", "grpZoneTripCount", "Range 1 - 15 Violations:"},
    {.kind = ControlKind::SpinBox,
     .name = "spnZoneTripCount",
     .parent = "grpZoneTripCount",
     .minimum = 1,
     .maximum = 15},
    {ControlKind::Group, "grpZoneTripCountDelay", "tbsZoneTimersCounters",
     "143: Zone Trip Count Time Delay"},
    {ControlKind::Label, "lblZoneTripCountDelay", "grpZoneTripCountDelay", "Trip Count Delay:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxZoneTripCountDelay",
     .parent = "grpZoneTripCountDelay",
     .items = kM35xTripDelayItems},
    {ControlKind::Group, "grpSwingerShutdownCount", "tbsZoneTimersCounters",
     "140: Swinger Shutdown Count Value"},
    {ControlKind::CheckBox, "chkEnableSwingerShutdownCount", "grpSwingerShutdownCount",
     "Enable Swinger Shutdown"},
    {ControlKind::Label, "lblSwingerShutdownLabel", "grpSwingerShutdownCount",
     "Range 1 - 15 Violations:"},
    {.kind = ControlKind::SpinBox,
     .name = "spnSwingerShutdownCount",
     .parent = "grpSwingerShutdownCount",
     .minimum = 1,
     .maximum = 15},
    {ControlKind::Stretch, "", "tbsZoneTimersCounters"},
};

// Location of zone `zone`'s digit among the pair starting at `first`.
int32_t M35xZoneDigitLocation(int32_t first, int32_t zone) {
    // Zone 4 with first 176 stays at 176, and zone 5 moves on to 177.
    return first + (zone > 4 ? 1 : 0);
}

}  // namespace

// The last character of the bit text belongs to zone 1 or 5 and the first to zone 4 or 8. Zone 6
// gives 3 - 5 % 4 = 2, the third character. Zones count from 1; a zone of 0 would index past the
// four characters.
bool ZoneBitOf(int32_t value, int32_t zone) {
    return Kestonibble(value).Bits()[size_t(3 - (zone - 1) % 4)] == '1';
}

// Only the zone's own character changes, so the other three zones of the digit keep their
// settings. Setting zone 6 in the bit text 0001 gives 0011.
int32_t WithZoneBit(int32_t value, int32_t zone, bool set) {
    std::array<char, 4> bits = Kestonibble(value).Bits();
    bits[size_t(3 - (zone - 1) % 4)] = set ? '1' : '0';
    return Kestonibble(bits.data()).BitTextToNibble();
}

TfrmZones::TfrmZones(const PageArguments& arguments, const ZonesDesign& design)
    : M35xPage(arguments, PageKind::Zones, kM35xZonesControls), design_(design) {
    setObjectName(QStringLiteral("frmZones"));
    // The groups are kept in the order of kM35xHomeProfiles, since one index serves both arrays
    // when a zone is stored or loaded.
    profiles_[0] = pages::RadioButtonsOf(Control<QWidget>("grpHomeProfile1"));
    profiles_[1] = pages::RadioButtonsOf(Control<QWidget>("grpHomeProfile2"));
    // The toggled signal also fires when LoadZone changes the tick, so the type list follows the
    // box whether the user or the code sets it.
    for (const char* gated : {"lblZoneTypeLabel", "cbxZoneType"}) {
        connect(Control<QCheckBox>("chkEnableZone"), &QCheckBox::toggled, Control<QWidget>(gated),
                &QWidget::setEnabled);
    }
    // Each row holds the check box, the spin box and the label, in the order in which the loop
    // below reads them.
    const std::array<const char*, 3> counts[] = {
        {"chkEnableZoneTripCount", "spnZoneTripCount", "lblZoneTripCountLabel"},
        {"chkEnableSwingerShutdownCount", "spnSwingerShutdownCount", "lblSwingerShutdownLabel"},
    };
    for (const auto& names : counts) {
        auto* spin = Control<QSpinBox>(names[1]);
        auto* label = Control<QWidget>(names[2]);
        // The clicked signal comes from the user's clicks and not from setChecked, so loading a
        // count does not run this; LoadCount sets the enabled states itself.
        connect(Control<QCheckBox>(names[0]), &QCheckBox::clicked, this, [spin, label](bool on) {
            if (on && spin->value() == 0) {
                spin->setValue(1);
            }
            spin->setEnabled(on);
            label->setEnabled(on);
        });
    }
    BindTree("lvwZones", "btnPreviousZone", "btnNextZone");
}

void TfrmZones::Store() {
    // The list counts from 0 and the zones from 1. When the result is not a zone from 1 to 8, the
    // zone part is skipped and the settings common to all zones are still stored.
    const int32_t zone = Shown(Control<QTreeWidget>("lvwZones")) + 1;
    if (zone >= 1 && zone <= kM35xZoneCount) {
        StoreZone(zone);
    }
    // A list without a selection keeps its stored digit.
    if (const int32_t item = Control<QComboBox>("cbxZoneLoopResponseTime")->currentIndex();
        item >= 0) {
        PutByte(141, item);
    }
    // The digits 142 and 140 use 0 for a count that is switched off, which is why their spin boxes
    // start at 1.
    StoreCount(142, "chkEnableZoneTripCount", "spnZoneTripCount");
    if (const int32_t item = Control<QComboBox>("cbxZoneTripCountDelay")->currentIndex();
        item >= 0) {
        PutByte(143, item);
    }
    StoreCount(140, "chkEnableSwingerShutdownCount", "spnSwingerShutdownCount");
}

void TfrmZones::StoreZone(int32_t zone) {
    const int32_t item = Control<QComboBox>("cbxZoneType")->currentIndex();
    // Ticked without a type is stored as not in use, as the zone then loads.
    const bool enabled = Control<QCheckBox>("chkEnableZone")->isChecked() && item >= 0;
    // The zone number is also the location of its type: zone 3 set to item 8, the fire zone, puts
    // 10 at location 3. A zone not in use gets 0.
    PutByte(zone, enabled ? ZoneTypeOfItem(item) : 0);
    for (int32_t profile = 0; profile < 2; ++profile) {
        const int32_t choice = profiles_[profile]->checkedId();
        // With no button of the group checked there is no choice to store, so both digits of this
        // profile stay as they are.
        if (choice < 0) {
            continue;
        }
        // Both digits are written for every choice, so that the old one is cleared. Changing zone
        // 2 from Stay to Buzz clears its bit at 176 and sets it at 178; None clears both.
        for (const auto& [first, set] :
             {std::pair{kM35xHomeProfiles[profile].stay, choice == Stay},
              std::pair{kM35xHomeProfiles[profile].buzz, choice == Buzz}}) {
            const int32_t location = M35xZoneDigitLocation(first, zone);
            // The digit is read again just before the change, because three other zones keep their
            // bits in it.
            const int32_t value = WithZoneBit(GetByte(location), zone, set);
            // The case can matter only for values from 10 to 15, which are written as letters.
            if (design_.upperCaseProfiles) {
                PutUpperHexDigit(location, value);
            } else {
                PutByte(location, value);
            }
        }
    }
    // The chime digit is shared in the same way, but is written by PutByte whatever the design
    // says about the profiles.
    const int32_t chime = M35xZoneDigitLocation(kM35xChimeDigit, zone);
    PutByte(chime,
            WithZoneBit(GetByte(chime), zone, Control<QCheckBox>("chkChimeZone")->isChecked()));
}

// An unticked box stores 0 and drops the number in the spin box; there is no separate digit for on
// and off.
void TfrmZones::StoreCount(int32_t location, const char* box, const char* spin) {
    PutByte(location, Control<QCheckBox>(box)->isChecked() ? SpinByte(Control<QSpinBox>(spin)) : 0);
}

void TfrmZones::Load() {
    const int32_t zone = Shown(Control<QTreeWidget>("lvwZones")) + 1;
    if (zone >= 1 && zone <= kM35xZoneCount) {
        LoadZone(zone);
    }
    for (const auto& [location, name] :
         {std::pair{141, "cbxZoneLoopResponseTime"}, std::pair{143, "cbxZoneTripCountDelay"}}) {
        auto* list = Control<QComboBox>(name);
        const int32_t value = GetByte(location);
        // A value past the end of the list shows no selection, and Store then leaves that digit
        // alone until the user picks an item.
        list->setCurrentIndex(value < list->count() ? value : -1);
    }
    LoadCount(142, "chkEnableZoneTripCount", "spnZoneTripCount", "lblZoneTripCountLabel");
    LoadCount(140, "chkEnableSwingerShutdownCount", "spnSwingerShutdownCount",
              "lblSwingerShutdownLabel");
}

// The zone must be from 1 to 8, which Load checks first, as it indexes the name table directly.
void TfrmZones::LoadZone(int32_t zone) {
    const QString name = QString::fromLatin1(kM35xZoneNames[zone - 1]);
    auto* panel = Control<QWidget>("pnlZoneProperties");
    pages::SetCaption(panel, pages::CaptionAfterDash(pages::Caption(panel), name));
    pages::SetCaption(Control<QWidget>("grpZoneTypeGroupbox"),
                      QStringLiteral("%1: Zone Characteristics - %2").arg(zone).arg(name));
    auto* enable = Control<QCheckBox>("chkEnableZone");
    const int32_t type = GetByte(zone);
    enable->setChecked(type != 0);
    // Set here as well as through the toggled signal, which is not sent when the tick already had
    // the wanted state.
    Control<QWidget>("cbxZoneType")->setEnabled(type != 0);
    Control<QWidget>("lblZoneTypeLabel")->setEnabled(type != 0);
    // A type the list does not hold leaves the list as the last zone had it.
    if (const int32_t item = ZoneTypeItem(type); item >= 0) {
        Control<QComboBox>("cbxZoneType")->setCurrentIndex(item);
    }
    for (int32_t profile = 0; profile < 2; ++profile) {
        const int32_t stay = GetByte(M35xZoneDigitLocation(kM35xHomeProfiles[profile].stay, zone));
        const int32_t buzz = GetByte(M35xZoneDigitLocation(kM35xHomeProfiles[profile].buzz, zone));
        // Stay wins when both bits are set. The next store then clears the buzz bit, because
        // StoreZone writes both digits from the one choice.
        const int32_t choice = ZoneBitOf(stay, zone)   ? Stay
                               : ZoneBitOf(buzz, zone) ? Buzz
                                                       : NoProfile;
        // The ProfileChoice value serves as the button's id in the group, so the enum and the
        // control table must agree.
        profiles_[profile]->button(choice)->setChecked(true);
    }
    Control<QCheckBox>("chkChimeZone")
        ->setChecked(ZoneBitOf(GetByte(M35xZoneDigitLocation(kM35xChimeDigit, zone)), zone));
}

// A stored 5 ticks the box and shows 5. A stored 0 unticks it, disables the spin box and label,
// and leaves the old number showing in grey.
void TfrmZones::LoadCount(int32_t location, const char* box, const char* spin, const char* label) {
    const int32_t value = GetByte(location);
    Control<QCheckBox>(box)->setChecked(value != 0);
    if (value != 0) {
        ShowInSpin(Control<QSpinBox>(spin), value);
    }
    Control<QWidget>(spin)->setEnabled(value != 0);
    Control<QWidget>(label)->setEnabled(value != 0);
}

}  // namespace corvane::plugin::m350
