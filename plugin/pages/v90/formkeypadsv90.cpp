/*
 * Edits the options, allocation and timers of the keypads, with step tables saying which location
 * feeds which control. The option tree and the property tree each keep their own shown keypad,
 * while the timers belong to the whole page. When a selection moves, TreeMoved stores the
 * controls, changes that tree's index and loads again, in that order. Store and Load run the same
 * three step lists, resolved once in the constructor. The recipe sets the zone count, the absent
 * controls and how the zone lists start.
 */
#include "plugin/pages/v90/formkeypadsv90.h"

#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

#include "plugin/core/pagekit/valuecodecs.h"
#include "plugin/pages/kit/bindings.h"
#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/kit/steptable.h"
#include "plugin/pages/v90/keypadsform.h"

namespace corvane::plugin::pages {

using pagekit::ItemStep;
using pagekit::LocationBuffer;
using pagekit::Mode;
using pagekit::Scope;
using pagekit::Step;
using pagekit::StepContext;
using pagekit::View;

namespace {

// The page's work buffer: 256 bytes, or 256 characters of bit text.
constexpr int32_t kBuffer = 256;

// Options take one location per keypad, 251 to 258, while each of the next three constants is a
// single location with one byte per keypad.
constexpr int32_t kFirstOptionsLocation = 251;
constexpr int32_t kPartitionLocation = 240;
constexpr int32_t kStartZoneLocation = 241;
constexpr int32_t kZoneInputLocation = 242;

// Byte k of a per-keypad table.
constexpr Position kKeypadByte{0, 1, 0, 0};

// The options of each keypad: the boxes directly in the group, Tags 0 to 7.
constexpr BindingDecl kKeypadOptionBindings[] = {[] {
    BindingDecl row{BindingKind::FlagGroup, "grpKeypadOption"};
    row.count = 8;
    row.directChildren = true;
    return row;
}()};
// The partition of each keypad, one byte a keypad; its display start zone, zones from 1.
constexpr BindingDecl kKeypadPartitionBindings[] = {
    {BindingKind::RadioByte, "grpKeypadPartition", kKeypadByte}};
// The last value is the zone of the first row, so row 4, "05 - Zone 5", is stored as 5.
constexpr BindingDecl kKeypadStartZoneBindings[] = {
    {BindingKind::ListIndex, "cbxKeypadDisplayStartZone", kKeypadByte, nullptr, 1}};

// The lockout and sleep timers of all keypads.
constexpr auto kKeypadCountBindings = SpinAtFirstByte("spnKeypadLockoutCount");
constexpr auto kKeypadLockoutBindings =
    MinutesSeconds("spnKeypadLockoutPeriodMin", "spnKeypadLockoutPeriodSec");
constexpr auto kKeypadSleepBindings =
    MinutesSeconds("spnKeypadSleepDelayMin", "spnKeypadSleepDelaySec");
// A location read, changed and written back in the page's buffer.
constexpr StepDecl KeypadStep(Scope scope, pagekit::LocationRule location, View view, int32_t need,
                              std::span<const BindingDecl> bindings, KitRule rule = nullptr) {
    // The location is read before it is written, so parts that no binding covers survive. In a
    // table of one byte per keypad, this keeps the other keypads' bytes when one is stored.
    return {scope, location, view, Mode::ReadModifyWrite, need, bindings, kBuffer, {}, {}, rule};
}

// Page scope means the values do not depend on the selected keypad, so Store and Load pass -1 as
// the item. Lockout and sleep need two bytes, for minutes and seconds.
constexpr StepDecl kKeypadTimerSteps[] = {
    KeypadStep(Scope::Page, {20, 0}, View::Bytes, 1, kKeypadCountBindings),
    KeypadStep(Scope::Page, {21, 0}, View::Bytes, 2, kKeypadLockoutBindings),
    KeypadStep(Scope::Page, {22, 0}, View::Bytes, 2, kKeypadSleepBindings),
};
// The second number is the distance between keypads, so item 2 uses location 251 + 2 = 253.
constexpr StepDecl kKeypadOptionSteps[] = {
    KeypadStep(Scope::Item, {kFirstOptionsLocation, 1}, View::BitText, 1, kKeypadOptionBindings),
};

// Zone 5 gives "05 - Zone 5" and zone 12 gives "12 - Zone 12": the first number is padded, the
// second is not.
QString TwoDigitZone(int32_t zone) {
    return QStringLiteral("%1 - Zone %2").arg(zone, 2, 10, QLatin1Char('0')).arg(zone);
}

}  // namespace

// The recipe points at the form, so both are function statics and the pointer stays valid while
// pages use it.
const KeypadsRecipe& KeypadsV90Recipe() {
    static const FormVariant form;
    static const KeypadsRecipe recipe{&form, kKeypadZoneCount, KeypadsOperations::V90,
                                      "frmKeypadsV90"};
    return recipe;
}

// The absent sets grow: two boxes here, one more in the 210 recipe and a further two in the 200
// recipe. Zone count, operations and form name stay the same.
const KeypadsRecipe& KeypadsV90260Recipe() {
    static const FormVariant form{
        .absent = {"chkBuzzerFollowsSiren", "chkGlobalKeypadChimesForAllKeypads"}};
    static const KeypadsRecipe recipe{&form, kKeypadZoneCount, KeypadsOperations::V90,
                                      "frmKeypadsV90"};
    return recipe;
}

const KeypadsRecipe& KeypadsV90210Recipe() {
    static const FormVariant form{.absent = {"chkEnableGlobalKeypadQuickStayArmKey",
                                             "chkBuzzerFollowsSiren",
                                             "chkGlobalKeypadChimesForAllKeypads"}};
    static const KeypadsRecipe recipe{&form, kKeypadZoneCount, KeypadsOperations::V90,
                                      "frmKeypadsV90"};
    return recipe;
}

const KeypadsRecipe& KeypadsV90200Recipe() {
    static const FormVariant form{
        .absent = {"chkEnableGlobalKeypadShowsAllZones", "chkEnableGlobalKeypadQuickArmKeys",
                   "chkEnableGlobalKeypadQuickStayArmKey", "chkBuzzerFollowsSiren",
                   "chkGlobalKeypadChimesForAllKeypads"}};
    static const KeypadsRecipe recipe{&form, kKeypadZoneCount, KeypadsOperations::V90,
                                      "frmKeypadsV90"};
    return recipe;
}

// The variant is applied before the controls are looked up, so the kept pointers match the form as
// it will be used. The last two calls bring the zone list and the seconds limits in line with the
// controls before a load has run.
KeypadsPage::KeypadsPage(const PageArguments& arguments, const KeypadsRecipe& recipe)
    : KitPage(arguments), recipe_(recipe) {
    setObjectName(QLatin1String(recipe.formName));
    BuildForm(this, KeypadsControls());
    ApplyVariant(this, *recipe.form);
    options_ = Control<QTreeWidget>("lstKeypadOptions");
    properties_ = Control<QTreeWidget>("lstKeypadProperties");
    zoneInputEnabled_ = Control<QCheckBox>("chkEnableKeypadZoneInput");
    zoneInput_ = Control<QComboBox>("cbxKeypadZoneInput");
    FillZoneLists();
    optionSteps_ = ResolveTable(kKeypadOptionSteps, 0, kKeypadCount).store;
    propertySteps_ = ResolveTable(PropertyTable(), 0, kKeypadCount).store;
    timerSteps_ = ResolveTable(kKeypadTimerSteps, 0, kKeypadCount).store;
    ConnectRules();
    if (auto* tabs = Control<QTabWidget>("pageKeypads")) {
        tabs->setCurrentWidget(Control<QWidget>("tabKeypadOptions"));
        SelectFirstOnTabChange(tabs, Control<QWidget>("tabKeypadOptions"), options_);
        SelectFirstOnTabChange(tabs, Control<QWidget>("tabKeypadAlloc"), properties_);
    }
    ZoneInputEnabling();
    SecondsFloors();
}

// The input list begins with a "Disabled" row, so its row number equals the zone number; in the
// start-zone list zone 1 is row 0. With the V20 operations both start with no row selected.
void KeypadsPage::FillZoneLists() {
    const bool listsStartEmpty = recipe_.operations == KeypadsOperations::V20;
    if (auto* start = Control<QComboBox>("cbxKeypadDisplayStartZone")) {
        for (int32_t zone = 1; zone <= recipe_.zoneCount; ++zone) {
            start->addItem(TwoDigitZone(zone));
        }
        start->setCurrentIndex(listsStartEmpty ? -1 : 0);
    }
    if (zoneInput_ != nullptr) {
        zoneInput_->addItem(QStringLiteral("00 - Disabled"));
        for (int32_t zone = 1; zone <= recipe_.zoneCount; ++zone) {
            zoneInput_->addItem(TwoDigitZone(zone));
        }
        zoneInput_->setCurrentIndex(listsStartEmpty ? -1 : 0);
    }
}

std::span<const StepDecl> KeypadsPage::PropertyTable() {
    // A stride of 0 keeps all keypads on one location, so each step asks for kKeypadCount bytes
    // and the selected keypad picks its own among them.
    static const StepDecl kSteps[] = {
        KeypadStep(Scope::Item, {kPartitionLocation, 0}, View::Bytes, kKeypadCount,
                   kKeypadPartitionBindings),
        KeypadStep(Scope::Item, {kStartZoneLocation, 0}, View::Bytes, kKeypadCount,
                   kKeypadStartZoneBindings),
        KeypadStep(Scope::Item, {kZoneInputLocation, 0}, View::Bytes, kKeypadCount, {},
                   Rule(&KeypadsPage::ZoneInputRule)),
    };
    return kSteps;
}

// Zone input: the list's zone while the box is ticked, else 0; a zone the list lacks is kept.
void KeypadsPage::ZoneInputRule(LocationBuffer& buffer, const StepContext& context) {
    // The item is -1 while no keypad is shown; then there is no byte to read or change.
    if (zoneInputEnabled_ == nullptr || zoneInput_ == nullptr || context.item < 0 ||
        context.item >= int32_t(buffer.bytes.size())) {
        return;
    }
    uint8_t& byte = buffer.bytes[size_t(context.item)];
    if (context.direction == pagekit::Direction::Store) {
        if (!zoneInputEnabled_->isChecked()) {
            byte = 0;
        } else if (zoneInput_->currentIndex() >= 0) {
            // With no row selected the byte is left alone. In a list of 17 rows a loaded 20 shows
            // as index -1, and a store with the box still ticked keeps the 20.
            byte = uint8_t(zoneInput_->currentIndex());
        }
        return;
    }
    // The toggled handler would move the list to row 1 or 0, which is meant for clicks. As it also
    // sets the list's enabling, ZoneInputEnabling is called here directly.
    const QSignalBlocker blocker(zoneInputEnabled_);
    zoneInputEnabled_->setChecked(byte != 0);
    zoneInput_->setCurrentIndex(byte < zoneInput_->count() ? byte : -1);
    ZoneInputEnabling();
}

void KeypadsPage::ConnectRules() {
    if (options_ != nullptr) {
        // The index is passed by reference, so one function serves both trees while each keeps its
        // own shown keypad.
        connect(options_, &QTreeWidget::currentItemChanged, this,
                [this](QTreeWidgetItem* current) { TreeMoved(options_, optionsShown_, current); });
        BindItemButtons(options_, Control<QAbstractButton>("btnKeypadOptionsPrevious"),
                        Control<QAbstractButton>("btnKeypadOptionsNext"));
    }
    if (properties_ != nullptr) {
        connect(properties_, &QTreeWidget::currentItemChanged, this,
                [this](QTreeWidgetItem* current) {
                    TreeMoved(properties_, propertiesShown_, current);
                });
        BindItemButtons(properties_, Control<QAbstractButton>("btnKeypadPropertiesPrevious"),
                        Control<QAbstractButton>("btnKeypadPropertiesNext"));
    }
    if (zoneInputEnabled_ != nullptr) {
        // A click (not a load) starts the list at its first zone or back at "Disabled".
        connect(zoneInputEnabled_, &QCheckBox::toggled, this, [this](bool ticked) {
            if (zoneInput_ != nullptr) {
                zoneInput_->setCurrentIndex(ticked ? 1 : 0);
            }
            ZoneInputEnabling();
        });
    }
    for (const char* minutes : {"spnKeypadLockoutPeriodMin", "spnKeypadSleepDelayMin"}) {
        if (auto* spin = Control<QSpinBox>(minutes)) {
            connect(spin, &QSpinBox::valueChanged, this, [this] { SecondsFloors(); });
        }
    }
}

// During the store, shown must still name the old keypad, or its edits would go to the new one.
// The closing load refreshes the other tree's keypad and the timers too, so their edits have to be
// stored first as well.
void KeypadsPage::TreeMoved(QTreeWidget* tree, int32_t& shown, QTreeWidgetItem* current) {
    const int32_t next = current != nullptr ? tree->indexOfTopLevelItem(current) : -1;
    if (next == shown) {
        return;
    }
    // The keypads both tabs show are stored before either moves.
    StoreToImage();
    shown = next;
    if (tree == options_) {
        SetOptionsCaptions(next);
    } else {
        SetPropertiesCaption(next);
    }
    LoadFromImage();
}

// Keypad index 2 gives "253: Keypad 3 Options": the location is 251 + 2, and keypads are numbered
// from 1 for the user.
void KeypadsPage::SetOptionsCaptions(int32_t keypad) {
    if (keypad < 0) {
        return;
    }
    // A form without the hidden caption labels composes its captions from the fixed words.
    const auto word = [this](const char* label, const char* fixed) {
        auto* hidden = Control<QLabel>(label);
        return hidden != nullptr ? hidden->text() : QLatin1String(fixed);
    };
    const QString keypadWord = word("lblKeypadsKeypadText", "Keypad");
    const QString optionsWord = word("lblKeypadsOptionsText", "Options");
    if (auto* group = Control<QWidget>("grpKeypadOption")) {
        SetCaption(group, QStringLiteral("%1: %2 %3 %4")
                              .arg(kFirstOptionsLocation + keypad)
                              .arg(keypadWord)
                              .arg(keypad + 1)
                              .arg(optionsWord));
    }
    if (auto* panel = Control<QWidget>("pnlKeypadOptionsMain")) {
        SetCaption(panel, keypadWord + QLatin1Char(' ') + optionsWord + QStringLiteral(" - ") +
                              options_->topLevelItem(keypad)->text(0));
    }
}

void KeypadsPage::SetPropertiesCaption(int32_t keypad) {
    if (keypad < 0) {
        return;
    }
    if (auto* panel = Control<QWidget>("pnlKeypadPropertiesMain")) {
        SetCaption(panel, QStringLiteral("Keypad Allocation and Properties - ") +
                              properties_->topLevelItem(keypad)->text(0));
    }
}

// An unticked box is stored as 0 whatever the list shows, so the list is disabled to match.
void KeypadsPage::ZoneInputEnabling() {
    if (zoneInput_ != nullptr && zoneInputEnabled_ != nullptr) {
        zoneInput_->setEnabled(zoneInputEnabled_->isChecked());
    }
}

// The lowest seconds value depends on the minutes. Raising a spin box's minimum above its value
// raises the value too, so a change of minutes can change the seconds.
void KeypadsPage::SecondsFloors() {
    const std::pair<const char*, const char*> pairs[] = {
        {"spnKeypadLockoutPeriodMin", "spnKeypadLockoutPeriodSec"},
        {"spnKeypadSleepDelayMin", "spnKeypadSleepDelaySec"}};
    for (const auto& [minutesName, secondsName] : pairs) {
        auto* minutes = Control<QSpinBox>(minutesName);
        auto* seconds = Control<QSpinBox>(secondsName);
        if (minutes != nullptr && seconds != nullptr) {
            seconds->setMinimum(pagekit::LeastSeconds(minutes->value()));
        }
    }
}

// Writes all three groups, not just the visible tab, each tree's steps with that tree's own
// keypad.
void KeypadsPage::Store() {
    pagekit::StoreSteps(optionSteps_, Access(), optionsShown_);
    pagekit::StoreSteps(propertySteps_, Access(), propertiesShown_);
    pagekit::StoreSteps(timerSteps_, Access(), -1);
}

void KeypadsPage::Load() {
    pagekit::LoadSteps(optionSteps_, Access(), optionsShown_);
    pagekit::LoadSteps(propertySteps_, Access(), propertiesShown_);
    pagekit::LoadSteps(timerSteps_, Access(), -1);
    // Needed after a load because minutes that come back unchanged emit no valueChanged.
    SecondsFloors();
}

std::vector<pagekit::SectionDecl> KeypadsPage::Sections() const {
    return SectionsOf(recipe_);
}

// The ranges must match the step tables: a step on another location needs its section's range
// extended. The recipe is not used, so all recipes report the same sections.
std::vector<pagekit::SectionDecl> KeypadsPage::SectionsOf(const KeypadsRecipe&) {
    return {
        {"KeypadOptions", "tabKeypadOptions", {{251, 258}}, 6},
        {"KeypadProperties", "tabKeypadAlloc", {{240, 242}}, 7},
        {"KeypadTimers", "tabKeypadTimers", {{20, 22}}, 8},
    };
}

TfrmKeypadsV90::TfrmKeypadsV90(const PageArguments& arguments, const KeypadsRecipe& recipe)
    : KeypadsPage(arguments, recipe) {}

}  // namespace corvane::plugin::pages
