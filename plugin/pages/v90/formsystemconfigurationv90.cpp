/*
 * Runs a page whose fixed table of steps ties locations to controls, and defines the recipes that
 * fit one form to different builds. The constructor builds the form, applies the recipe's variant,
 * resolves StepTable, connects the rules and sets the floors. Store and Load run the resolved
 * steps; two locations have no bindings and go through rule methods that serve both directions.
 * After a load the daylight pairs and the floors are worked out again from the loaded values. A
 * test time no clock can show is held in unsetTime_ and stored back unchanged until the user sets
 * another.
 */
#include "plugin/pages/v90/formsystemconfigurationv90.h"

#include <QComboBox>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

#include "plugin/core/pagekit/valuecodecs.h"
#include "plugin/pages/kit/bindings.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/kit/steptable.h"
#include "plugin/pages/v90/settingsrules.h"
#include "plugin/pages/v90/systemconfigurationform.h"

namespace corvane::plugin::pages {

using pagekit::LocationBuffer;
using pagekit::Mode;
using pagekit::Scope;
using pagekit::Step;
using pagekit::StepContext;
using pagekit::View;

namespace {

// Given to each step as its buffer size; the steps of this page need one or two bytes of it.
constexpr int32_t kBuffer = 256;
constexpr int32_t kHardwareDefaultLocation = 35;
constexpr int32_t kTestTimeLocation = 33;

// Shown by the time picker when the loaded bytes are not a valid time of day.
const QString kNotSetText = QStringLiteral("--:--");

// Hours and minutes of the AC fail delay: the same two bytes as a minutes and seconds pair.
constexpr auto kSysConfigAcFailBindings = MinutesSeconds("spnACFailDelayHrs", "spnACFailDelayMin");
constexpr auto kSysConfigSirenOnBindings = MinutesSeconds("spnSirenOnMin", "spnSirenOnSec");
constexpr auto kSysConfigSirenDelayBindings =
    MinutesSeconds("spnSirenDelayMin", "spnSirenDelaySec");
constexpr auto kSysConfigOffsetBindings = SpinAtFirstByte("spnDaylightOffset");

// The option boxes directly in a group, at the bits their Tags name.
constexpr BindingDecl OptionGroup(const char* group) {
    BindingDecl row{BindingKind::FlagGroup, group};
    // Sixteen option bits fill the two bytes that the steps of 14, 19, 16 and 9 ask for.
    row.count = 16;
    row.directChildren = true;
    return row;
}
// The steps refer to these rows through spans, so the rows need static storage to outlast them.
constexpr BindingDecl kSysConfigGlobalOptions[] = {OptionGroup("grpGlobalOptions")};
constexpr BindingDecl kSysConfigExtraOptions[] = {OptionGroup("grpExtraGlobalOptions")};
constexpr BindingDecl kSysConfigTroubleOptions[] = {OptionGroup("grpTroubleDisplayOptions")};
constexpr BindingDecl kSysConfigMoreTroubleOptions[] = {
    OptionGroup("grpMoreTroubleDisplayOptions")};
constexpr BindingDecl kSysConfigInterval[] = {{BindingKind::ListIndex, "cbxAutoTestInterval"}};
constexpr BindingDecl kSysConfigStartMonth[] = {{BindingKind::ListIndex, "cbxDaylightStartMonth"}};
constexpr BindingDecl kSysConfigStartDay[] = {{BindingKind::ListIndex, "cbxDaylightStartDay"}};
constexpr BindingDecl kSysConfigStartWeek[] = {{BindingKind::ListIndex, "cbxDaylightStartWeek"}};
constexpr BindingDecl kSysConfigEndMonth[] = {{BindingKind::ListIndex, "cbxDaylightEndMonth"}};
constexpr BindingDecl kSysConfigEndDay[] = {{BindingKind::ListIndex, "cbxDaylightEndDay"}};
constexpr BindingDecl kSysConfigEndWeek[] = {{BindingKind::ListIndex, "cbxDaylightEndWeek"}};
constexpr BindingDecl kSysConfigLanguage[] = {{BindingKind::ListIndex, "cbxPanelLanguage"}};

// A location of the page, written from a cleared buffer.
constexpr StepDecl SysConfigStep(int32_t location, View view, int32_t need,
                                 std::span<const BindingDecl> bindings, StepWhen when = {},
                                 KitRule rule = nullptr) {
    // With the defaults a step has no condition and no rule, and its bindings do all the work.
    return {Scope::Page, {location, 0}, view, Mode::WriteFromCleared, need, bindings, kBuffer,
            {},          when,          rule};
}

}  // namespace

// Store and load run the same order. A form without the group of location 19 or 9 or the list
// of 931 leaves the location alone.
std::span<const StepDecl> SystemConfigurationPage::StepTable() {
    // Static because the caller gets a span of the table, not a copy. The steps of 35 and 33 have
    // a rule in place of bindings. The daylight start lists at 25 to 27 come before the end lists
    // at 28 to 30, and Load relies on pairing them again after the last step.
    static const StepDecl kSteps[] = {
        SysConfigStep(14, View::BitText, 2, kSysConfigGlobalOptions),
        SysConfigStep(19, View::BitText, 2, kSysConfigExtraOptions, {"grpExtraGlobalOptions"}),
        SysConfigStep(kHardwareDefaultLocation, View::Bytes, 1, {}, {},
                      Rule(&SystemConfigurationPage::HardwareDefaultRule)),
        SysConfigStep(16, View::BitText, 2, kSysConfigTroubleOptions),
        SysConfigStep(9, View::BitText, 2, kSysConfigMoreTroubleOptions,
                      {"grpMoreTroubleDisplayOptions"}),
        SysConfigStep(15, View::Bytes, 2, kSysConfigAcFailBindings),
        SysConfigStep(17, View::Bytes, 2, kSysConfigSirenOnBindings),
        SysConfigStep(18, View::Bytes, 2, kSysConfigSirenDelayBindings),
        SysConfigStep(32, View::Bytes, 1, kSysConfigInterval),
        SysConfigStep(kTestTimeLocation, View::Bytes, 2, {}, {},
                      Rule(&SystemConfigurationPage::TestTimeRule)),
        SysConfigStep(25, View::Bytes, 1, kSysConfigStartMonth),
        SysConfigStep(26, View::Bytes, 1, kSysConfigStartDay),
        SysConfigStep(27, View::Bytes, 1, kSysConfigStartWeek),
        SysConfigStep(28, View::Bytes, 1, kSysConfigEndMonth),
        SysConfigStep(29, View::Bytes, 1, kSysConfigEndDay),
        SysConfigStep(30, View::Bytes, 1, kSysConfigEndWeek),
        SysConfigStep(31, View::Bytes, 1, kSysConfigOffsetBindings),
        SysConfigStep(931, View::Bytes, 1, kSysConfigLanguage, {"cbxPanelLanguage"}),
    };
    return kSteps;
}

// The recipe holds the address of its form, so the form has to be static as well. The same goes
// for the recipe functions that follow.
const SystemConfigurationRecipe& SystemConfigurationV90Recipe() {
    static const FormVariant form;
    static const SystemConfigurationRecipe recipe{&form, SystemConfigurationOperations::V90,
                                                  "frmSystemConfigurationV90"};
    return recipe;
}

const SystemConfigurationRecipe& SystemConfigurationV90260Recipe() {
    static const FormVariant form{.absent = {"sCheckBox7"}};
    static const SystemConfigurationRecipe recipe{&form, SystemConfigurationOperations::V90,
                                                  "frmSystemConfigurationV90"};
    return recipe;
}

const SystemConfigurationRecipe& SystemConfigurationV90250Recipe() {
    static const FormVariant form{
        .absent = {"sCheckBox4", "sCheckBox5", "sCheckBox6", "sCheckBox7"}};
    static const SystemConfigurationRecipe recipe{&form, SystemConfigurationOperations::V90,
                                                  "frmSystemConfigurationV90"};
    return recipe;
}

namespace {

// The 2.40 form: of location 19 only the first option, and the AC fail delay's one-minute floor.
FormVariant SystemConfigurationV90240Form() {
    return FormVariant{
        .absent = {"sCheckBox1", "sCheckBox2", "sCheckBox4", "sCheckBox5", "sCheckBox6",
                   "sCheckBox7", "sCheckBox3"},
        .captions = {{"lblACFailRange", "Range 00h01m - 18h00m:"}},
        .ranges = {{"spnACFailDelayMin", {1, 59}}},
    };
}

}  // namespace

const SystemConfigurationRecipe& SystemConfigurationV90240Recipe() {
    static const FormVariant form = SystemConfigurationV90240Form();
    // V90WithV20Hours is what makes AcFailFloor act; with V90 that method returns at once.
    static const SystemConfigurationRecipe recipe{
        &form, SystemConfigurationOperations::V90WithV20Hours, "frmSystemConfigurationV90"};
    return recipe;
}

const SystemConfigurationRecipe& SystemConfigurationV90230Recipe() {
    // The form is static, so the lambda runs once, on the first call, and changes only its own
    // copy of the 2.40 form.
    static const FormVariant form = [] {
        FormVariant withoutLocation9 = SystemConfigurationV90240Form();
        withoutLocation9.absent.insert("colTroubleRight");
        return withoutLocation9;
    }();
    static const SystemConfigurationRecipe recipe{
        &form, SystemConfigurationOperations::V90WithV20Hours, "frmSystemConfigurationV90"};
    return recipe;
}

namespace {

// The form of 2.10 and older: the 2.40 form without locations 19, 9 and 931.
FormVariant SystemConfigurationV90210Form() {
    FormVariant form = SystemConfigurationV90240Form();
    // Without these groups the conditions of the steps for 19, 9 and 931 fail, so those locations
    // are left alone by both store and load.
    form.absent.insert(
        {"grpExtraGlobalOptions", "grpMoreTroubleDisplayOptions", "grpPanelLanguage"});
    return form;
}

// The 2.00 and 1.08 form: options 15 and 16 of 14, 13 to 16 of 16 gone; the 1.0x firmware shows
// option 12 of 16 as the EEPROM trouble.
FormVariant SystemConfigurationV90200Form(bool eepromTrouble) {
    FormVariant form = SystemConfigurationV90210Form();
    form.absent.insert(
        {"chkEnableDedicatedPanicBypassed", "chkEnableAllowKeyfobRemotesToCancelPanicAlarms",
         "chkEnableWirelessDetectorSupervisionTroubleDisplay",
         "chkEnableWirelessReceiverJamTroubleDisplay",
         "chkEnableWirelessDetectorRSSITroubleDisplay", "chkEnableZoneTamperTroubleDisplay"});
    // The box is not replaced, only given another caption and object name. Its bit comes from its
    // Tag and stays the same.
    if (eepromTrouble) {
        form.captions["chkEnableWirelessDetectorBatteryTroubleDisplay"] =
            "12: Enable EEPROM Trouble Display";
        form.renames["chkEnableWirelessDetectorBatteryTroubleDisplay"] =
            "chkEnableEEPROMTroubleDisplay";
    }
    return form;
}

// The automatic test intervals of the older firmware: every hour, (every 12 hours,) every day,
// then every n days up to `count` items.
std::vector<std::string> SystemConfigurationIntervals(int32_t count, bool twelveHours) {
    std::vector<std::string> items = {"0   - Every Hour"};
    if (twelveHours) {
        items.push_back("1   - Every 12 Hours");
    }
    // The count of items so far is the position this one takes: 1 without the 12-hour item, 2 with
    // it.
    items.push_back(std::to_string(items.size()) + "   - Every Day");
    // The 12-hour item moves the day counts one place on, and the shift takes that off again.
    // Index 3 then reads Every 2 Days, while without the item index 2 does.
    const int32_t shift = twelveHours ? 1 : 0;
    for (int32_t index = int32_t(items.size()); index < count; ++index) {
        items.push_back(std::to_string(index) + (index < 10 ? "   - Every " : " - Every ") +
                        std::to_string(index - shift) + " Days");
    }
    return items;
}

}  // namespace

const SystemConfigurationRecipe& SystemConfigurationV90210Recipe() {
    static const FormVariant form = SystemConfigurationV90210Form();
    // The -1 leaves the test interval empty until a load. The names after it are the order the
    // constructor puts the tabs in, from the left.
    static const SystemConfigurationRecipe recipe{
        &form,
        SystemConfigurationOperations::V90WithV20Hours,
        "frmSystemConfigurationV90",
        -1,
        {"tabSysConfigGlobal", "tabSysConfigGlobalTimers", "tabSysConfigTroubleDisplay"}};
    return recipe;
}

const SystemConfigurationRecipe& SystemConfigurationV90200Recipe() {
    static const FormVariant form = [] {
        FormVariant variant = SystemConfigurationV90200Form(false);
        variant.items["cbxAutoTestInterval"] = SystemConfigurationIntervals(17, true);
        return variant;
    }();
    static const SystemConfigurationRecipe recipe{
        &form, SystemConfigurationOperations::V90WithV20Hours, "frmSystemConfigurationV90"};
    return recipe;
}

const SystemConfigurationRecipe& SystemConfigurationV90108Recipe() {
    static const FormVariant form = [] {
        FormVariant variant = SystemConfigurationV90200Form(true);
        variant.items["cbxAutoTestInterval"] = SystemConfigurationIntervals(17, true);
        return variant;
    }();
    static const SystemConfigurationRecipe recipe{
        &form, SystemConfigurationOperations::V90WithV20Hours, "frmSystemConfigurationV90"};
    return recipe;
}

const SystemConfigurationRecipe& SystemConfigurationV90106Recipe() {
    static const FormVariant form = [] {
        FormVariant variant = SystemConfigurationV90200Form(true);
        variant.absent.insert("chkUserCodeRequiredToBypassZones");
        // Without the 12-hour item sixteen entries are enough to reach Every 15 Days, at index 15.
        variant.items["cbxAutoTestInterval"] = SystemConfigurationIntervals(16, false);
        return variant;
    }();
    // The last value is the interval the list starts on: index 15, the final one of its sixteen
    // items.
    static const SystemConfigurationRecipe recipe{
        &form, SystemConfigurationOperations::V90WithV20Hours, "frmSystemConfigurationV90", 15};
    return recipe;
}

SystemConfigurationPage::SystemConfigurationPage(const PageArguments& arguments,
                                                 const SystemConfigurationRecipe& recipe)
    : KitPage(arguments), recipe_(recipe) {
    setObjectName(QLatin1String(recipe.formName));
    BuildForm(this, SystemConfigurationControls());
    // The variant goes first because it removes and renames controls. The lookups below and the
    // conditions in StepTable have to see the finished form.
    ApplyVariant(this, *recipe.form);
    hardwareDefault_ = Control<QCheckBox>("chkEnableHardwareDefault");
    testTime_ = Control<QTimeEdit>("tpkAutoTestSchedTime");
    for (const char* empty : {"cbxPanelLanguage", "cbxAutoTestInterval"}) {
        // Qt selects the first item when an empty list is filled. Index -1 takes that back, so the
        // list shows no value that was never loaded.
        if (auto* list = Control<QComboBox>(empty)) {
            list->setCurrentIndex(-1);
        }
    }
    if (auto* interval = Control<QComboBox>("cbxAutoTestInterval")) {
        interval->setCurrentIndex(recipe.initialTestInterval);
    }
    if (auto* month = Control<QComboBox>("cbxDaylightStartMonth")) {
        // Set before ConnectRules, so this change does not run DaylightPairing; the end lists are
        // first paired by a change of a start list or by a load.
        month->setCurrentIndex(12);
    }
    steps_ = ResolveTable(StepTable());
    ConnectRules();
    if (auto* tabs = findChild<QTabWidget*>()) {
        // Positions are filled from the left, so a later move takes its tab from further right and
        // leaves the placed ones where they are. A name that is not on the form gives index -1 and
        // is passed over.
        for (int32_t position = 0; position < int32_t(recipe.tabOrder.size()); ++position) {
            auto* tab = findChild<QWidget*>(QString::fromStdString(recipe.tabOrder[position]));
            if (const int from = tabs->indexOf(tab); from >= 0) {
                tabs->tabBar()->moveTab(from, position);
            }
        }
        // The variant may have renamed the tab, so its present name comes from TabName.
        tabs->setCurrentWidget(
            findChild<QWidget*>(QString::fromStdString(TabName("tabSysConfigGlobal"))));
    }
    // The floors otherwise follow valueChanged, which does not come for values the form already
    // had, so they are set once by hand.
    SirenFloors();
    AcFailFloor();
}

namespace {

// A free function, so that the static SectionsOf can map a tab name from a recipe without a page.
// A name the form does not rename comes back as it is.
std::string SystemConfigurationTabName(const SystemConfigurationRecipe& recipe, const char* name) {
    const auto renamed = recipe.form->renames.find(name);
    return renamed != recipe.form->renames.end() ? renamed->second : std::string(name);
}

}  // namespace

std::string SystemConfigurationPage::TabName(const char* name) const {
    return SystemConfigurationTabName(recipe_, name);
}

// Location 35 has no bindings, so this rule alone moves its byte between the buffer and the box,
// in the direction the context gives.
void SystemConfigurationPage::HardwareDefaultRule(LocationBuffer& buffer,
                                                  const StepContext& context) {
    if (hardwareDefault_ == nullptr) {
        return;
    }
    if (context.direction == pagekit::Direction::Store) {
        buffer.bytes[0] = HardwareDefaultByte(hardwareDefault_->isChecked());
    } else {
        // The cleared buffer of a failed read would say "enabled"; nothing was read, so it is not.
        hardwareDefault_->setChecked(context.readResult > 0 &&
                                     HardwareDefaultEnabled(buffer.bytes[0]));
    }
}

// Location 33 holds the hour in byte 0 and the minute in byte 1, and this rule passes them on in
// either direction.
void SystemConfigurationPage::TestTimeRule(LocationBuffer& buffer, const StepContext& context) {
    if (context.direction == pagekit::Direction::Store) {
        StoreTime(buffer);
    } else {
        LoadTime(buffer);
    }
}

void SystemConfigurationPage::ConnectRules() {
    // Only the start lists are watched. DaylightPairing changes the end list, so it cannot set
    // itself off again.
    const std::pair<const char*, const char*> pairs[] = {
        {"cbxDaylightStartMonth", "cbxDaylightEndMonth"},
        {"cbxDaylightStartDay", "cbxDaylightEndDay"},
        {"cbxDaylightStartWeek", "cbxDaylightEndWeek"}};
    for (const auto& [start, end] : pairs) {
        if (auto* list = Control<QComboBox>(start)) {
            // The captures copy the name pointers. They point at string literals, which outlive
            // the local array of pairs.
            connect(list, &QComboBox::currentIndexChanged, this,
                    [this, start = start, end = end] { DaylightPairing(start, end); });
        }
    }
    for (const char* minutes : {"spnSirenOnMin", "spnSirenDelayMin"}) {
        if (auto* spin = Control<QSpinBox>(minutes)) {
            // One handler serves both minutes boxes, because SirenFloors works out both pairs each
            // time.
            connect(spin, &QSpinBox::valueChanged, this, [this] { SirenFloors(); });
        }
    }
    if (auto* hours = Control<QSpinBox>("spnACFailDelayHrs"); hours != nullptr) {
        connect(hours, &QSpinBox::valueChanged, this, [this] { AcFailFloor(); });
    }
    if (testTime_ != nullptr) {
        // A time the user sets replaces one the page could not show.
        unsetTime_.ForgetOn(testTime_.data(), &QTimeEdit::timeChanged);
        connect(testTime_, &QTimeEdit::timeChanged, this,
                [this] { testTime_->setSpecialValueText(QString()); });
    }
}

void SystemConfigurationPage::DaylightPairing(const char* start, const char* end) {
    auto* startList = Control<QComboBox>(start);
    auto* endList = Control<QComboBox>(end);
    if (startList == nullptr || endList == nullptr) {
        return;
    }
    // The result depends on both indexes: it says which item the end list shows and whether the
    // user can change it.
    const DaylightEnd paired = PairDaylightEnd(startList->currentIndex(), endList->currentIndex());
    endList->setCurrentIndex(paired.index);
    endList->setEnabled(paired.enabled);
}

void SystemConfigurationPage::SirenFloors() {
    const std::pair<const char*, const char*> pairs[] = {{"spnSirenOnMin", "spnSirenOnSec"},
                                                         {"spnSirenDelayMin", "spnSirenDelaySec"}};
    for (const auto& [minutesName, secondsName] : pairs) {
        auto* minutes = Control<QSpinBox>(minutesName);
        auto* seconds = Control<QSpinBox>(secondsName);
        if (minutes != nullptr && seconds != nullptr) {
            // Qt raises a value below a new minimum to that minimum, so a change of the minutes
            // can change the seconds as well.
            seconds->setMinimum(pagekit::LeastSeconds(minutes->value()));
        }
    }
}

void SystemConfigurationPage::AcFailFloor() {
    // The V90 operations keep the minutes range the form was built with, whatever the hours are.
    if (recipe_.operations == SystemConfigurationOperations::V90) {
        return;
    }
    auto* hours = Control<QSpinBox>("spnACFailDelayHrs");
    auto* minutes = Control<QSpinBox>("spnACFailDelayMin");
    if (hours != nullptr && minutes != nullptr) {
        // Raising the floor raises a minutes value of 0 to 1.
        minutes->setMinimum(hours->value() == 0 ? 1 : 0);
    }
}

void SystemConfigurationPage::StoreTime(LocationBuffer& buffer) const {
    // Held bytes go before the picker, which shows only a placeholder for them. A loaded 24 and 0
    // is therefore stored as 24 and 0 again.
    if (const auto& kept = unsetTime_.Held()) {
        buffer.bytes[0] = kept->first;
        buffer.bytes[1] = kept->second;
    } else if (testTime_ != nullptr) {
        buffer.bytes[0] = uint8_t(testTime_->time().hour());
        buffer.bytes[1] = uint8_t(testTime_->time().minute());
    }
}

void SystemConfigurationPage::LoadTime(const LocationBuffer& buffer) {
    if (testTime_ == nullptr) {
        return;
    }
    const uint8_t hour = buffer.bytes[0];
    const uint8_t minute = buffer.bytes[1];
    // Without the blocker setTime would emit timeChanged, and the handlers from ConnectRules would
    // take the load for a time set by the user.
    const QSignalBlocker blocker(testTime_);
    // Bytes 7 and 30 pass and show 07:30; 24 and 0 do not and take the path below. The special
    // text is cleared here because Qt would show it in place of the picker's lowest time, which
    // can be a real one.
    if (hour <= 23 && minute <= 59) {
        unsetTime_.Forget();
        testTime_->setSpecialValueText(QString());
        testTime_->setTime(QTime(hour, minute));
        return;
    }
    // No clock shows it: "not set" on the picker's lowest time, and the bytes kept.
    testTime_->setTime(testTime_->minimumTime());
    // Qt shows the special text only while the picker stands on its minimum, so the time above has
    // to be set to it.
    testTime_->setSpecialValueText(kNotSetText);
    unsetTime_.Keep({hour, minute});
}

void SystemConfigurationPage::Store() {
    // The page has no item tree, so -1 is passed as the item.
    pagekit::StoreSteps(steps_.store, Access(), -1);
}

void SystemConfigurationPage::Load() {
    pagekit::LoadSteps(steps_.load, Access(), -1);
    // The steps load the end lists after the start lists and so can overwrite what a pairing made
    // during the load. A list whose index did not change sends no signal either, so the pairs and
    // floors are worked out here whatever the load changed.
    DaylightPairing("cbxDaylightStartMonth", "cbxDaylightEndMonth");
    DaylightPairing("cbxDaylightStartDay", "cbxDaylightEndDay");
    DaylightPairing("cbxDaylightStartWeek", "cbxDaylightEndWeek");
    SirenFloors();
    AcFailFloor();
}

std::vector<pagekit::SectionDecl> SystemConfigurationPage::Sections() const {
    return SectionsOf(recipe_);
}

std::vector<pagekit::SectionDecl> SystemConfigurationPage::SectionsOf(
    const SystemConfigurationRecipe& recipe) {
    const auto tab = [&recipe](const char* name) {
        return SystemConfigurationTabName(recipe, name);
    };
    // Together the ranges take in each location of StepTable, and a location added there has to be
    // added here to stay covered. They are the same for each recipe; only the tab names follow its
    // renames.
    return {
        {"GlobalSystemOptions",
         tab("tabSysConfigGlobal"),
         {{14, 14}, {19, 19}, {35, 35}, {931, 931}},
         1},
        {"TroubleDisplay", tab("tabSysConfigTroubleDisplay"), {{16, 16}, {9, 9}}, 2},
        {"SystemTimers", tab("tabSysConfigGlobalTimers"), {{15, 15}, {17, 18}, {25, 33}}, 3},
    };
}

TfrmSystemConfigurationV90::TfrmSystemConfigurationV90(const PageArguments& arguments,
                                                       const SystemConfigurationRecipe& recipe)
    : SystemConfigurationPage(arguments, recipe) {}

}  // namespace corvane::plugin::pages
