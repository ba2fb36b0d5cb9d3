/*
 * Shows one zone's settings at a time and moves them between the form and the panel image through
 * lists of steps. The constructor builds and trims the form and caches controls a variant may
 * lack; BuildSteps then makes one list for Store and another for Load, in different orders. Rules
 * attached to the steps handle the wireless record: CheckSerial decides during a store whether the
 * record goes out empty, and the rules after it act on that through emptyRecord_ and duplicate_.
 * keptRecord_ lives from a load to the next store and protects an unprogrammed record the user has
 * not edited.
 */
#include "plugin/pages/v90/zonespage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <algorithm>
#include <stdexcept>

#include "common/gui/messageboxsingleton.h"
#include "plugin/core/pagekit/bitcodecs.h"
#include "plugin/core/pagekit/textcodecs.h"
#include "plugin/pages/kit/bindings.h"
#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/kit/steptable.h"
#include "plugin/pages/v90/zonerules.h"
#include "plugin/pages/v90/zonesform.h"

namespace corvane::plugin::pages {

using pagekit::ItemStep;
using pagekit::LocationBuffer;
using pagekit::Mode;
using pagekit::Scope;
using pagekit::Step;
using pagekit::StepContext;
using pagekit::View;

namespace {

// Every buffer of the page: 1024 bytes, digits or characters.
constexpr int32_t kBuffer = pagekit::kStepBuffer;

// The type location advances every 8 zones and the name location with each zone, so zone 63 uses 8
// and 864. The options, partition, flag, record and Skyra 2 steps keep the same location for every
// zone and find the zone's place inside its buffer.
constexpr int32_t kTypeLocation = 1;
constexpr int32_t kOptionsLocation = 101;
constexpr int32_t kFirstPartitionLocation = 201;
constexpr int32_t kPartitionCount = 8;
constexpr int32_t kFirstNameLocation = 801;
constexpr int32_t kWirelessFlagsLocation = 260;
constexpr int32_t kRecordsLocation = 2602;
constexpr int32_t kSupervisionLocation = 2604;
constexpr int32_t kSkyra2Location = 2605;
constexpr int32_t kGroupLength = pagekit::kZoneGroupLength;
constexpr int32_t kLastBuzzGroup = 12;
constexpr int32_t kBypassableGroup = 13;
constexpr int32_t kPgmAlwaysGroup = 14;
// Bit starts inside the flags location: wireless bits begin at 0, LED bits at 64 and pulse bits at
// 128, which leaves room for 64 zones in each.
constexpr int32_t kLedStart = 64;
constexpr int32_t kPulsesStart = 128;

const QString kDuplicateCaption = QStringLiteral("Serial Number Already Exists");
const QString kDuplicateText = QStringLiteral(
    "The serial number entered for the wireless device already exists. This serial number will be "
    "saved as '000000'.");
const QString kSkyra2DuplicateText = QStringLiteral(
    "The serial number entered for the Skyra 2 wireless device already exists and twice, this "
    "serial number will be saved as '000000'.");

// Bytes a zone bit group needs so that its zones 0 .. zones - 1 lie inside.
int32_t GroupNeed(int32_t start, int32_t zones, int32_t run) {
    int32_t last = 0;
    for (int32_t zone = 0; zone < zones; ++zone) {
        // Zones lie in reverse order within a run, so the last zone is not always the highest bit.
        // With 8 zones and a run of 16, zone 0 maps to 15 and zone 7 to 8, which needs 15 / 8 + 1
        // = 2 bytes although only 8 bits are used. The XOR mirrors a run only if its length is a
        // power of two.
        last = std::max(last, start + (zone ^ (run - 1)));
    }
    return last / 8 + 1;
}

pagekit::CodeMap ZonePageTypeCodes() {
    return ZoneTypeCodes();
}

// Zone z's type is byte z mod 8 of location 1 + z / 8; its name is location 801 + z.
constexpr BindingDecl kZoneTypeBindings[] = {
    {BindingKind::ListByte, "cbxZoneType", Position{0, 1, 8, 0}, ZonePageTypeCodes}};
// Eight zones share a location, so the step reads it first and changes one byte; written from a
// cleared buffer, the other seven types would be lost. Zone 10 uses byte 2 of location 2.
constexpr StepDecl kZoneTypeStep{
    Scope::Item, {kTypeLocation, 8}, View::Bytes, Mode::ReadModifyWrite, 8, kZoneTypeBindings};

pagekit::CodeMap ZonePageTypeCodesWithoutInstantFire() {
    return ZoneTypeCodesWithoutInstantFire();
}
constexpr BindingDecl kZoneTypeWithoutInstantFireBindings[] = {
    {BindingKind::ListByte, "cbxZoneType", Position{0, 1, 8, 0},
     ZonePageTypeCodesWithoutInstantFire}};
constexpr StepDecl kZoneTypeWithoutInstantFireStep{
    Scope::Item, {kTypeLocation, 8},
    View::Bytes, Mode::ReadModifyWrite,
    8,           kZoneTypeWithoutInstantFireBindings};
constexpr BindingDecl kZoneNameBindings[] = {
    {BindingKind::Name, "txtZoneName", {}, nullptr, 0, "Zone %1"}};
// A name has its location to itself, so writing it from a cleared buffer touches no other zone.
constexpr StepDecl kZoneNameStep{Scope::Item,          {kFirstNameLocation, 1},
                                 View::Bytes,          Mode::WriteFromCleared,
                                 pagekit::kNameLength, kZoneNameBindings};

pagekit::CodeMap ZoneSupervisionCodes() {
    return pagekit::CodeMap::Identity(2);
}

// The zone timers and counters, each written from a cleared buffer.
constexpr auto kZoneShutdownBindings = SpinAtFirstByte("spnZoneShutdownCount");
constexpr auto kZoneLoopBindings = SpinAtFirstByte("spnZoneLoopResponseTime");
constexpr auto kZoneCrossDelayBindings =
    MinutesSeconds("spnCrossZoneDelayMin", "spnCrossZoneDelaySec");
constexpr auto kZoneCrossCountBindings = SpinAtFirstByte("spnCrossZoneCount");
constexpr auto kZoneVerifyTimeBindings =
    MinutesSeconds("spnZoneStatusVerifyTimeMins", "spnZoneStatusVerifyTimeSecs");
constexpr auto kZoneVerifyCountBindings = SpinAtFirstByte("spnZoneStatusVerifyCount");
constexpr BindingDecl kZoneSupervisionBindings[] = {
    {BindingKind::ListByte, "cbxWirelessZoneSupervisionTime", At(0), ZoneSupervisionCodes}};

// These values are the same whichever zone is shown. BuildSteps looks only at the first binding's
// control to decide whether a form has a timer, so the minutes and seconds boxes of a pair must be
// present or absent together.
constexpr StepDecl kZoneTimerSteps[] = {
    {Scope::Page, {10, 0}, View::Bytes, Mode::WriteFromCleared, 1, kZoneShutdownBindings},
    {Scope::Page, {11, 0}, View::Bytes, Mode::WriteFromCleared, 1, kZoneLoopBindings},
    {Scope::Page, {12, 0}, View::Bytes, Mode::WriteFromCleared, 2, kZoneCrossDelayBindings},
    {Scope::Page, {13, 0}, View::Bytes, Mode::WriteFromCleared, 1, kZoneCrossCountBindings},
    {Scope::Page, {36, 0}, View::Bytes, Mode::WriteFromCleared, 2, kZoneVerifyTimeBindings},
    {Scope::Page, {37, 0}, View::Bytes, Mode::WriteFromCleared, 1, kZoneVerifyCountBindings},
    {Scope::Page,
     {kSupervisionLocation, 0},
     View::Bytes,
     Mode::WriteFromCleared,
     1,
     kZoneSupervisionBindings},
};

}  // namespace

// The recipe is kept by reference and must outlive the page; the recipe functions return statics,
// which do. The variant is applied before the controls are looked up, and BuildSteps and
// ConnectRules read the cached pointers, so those must be set first.
ZonesPage::ZonesPage(const PageArguments& arguments, const ZonesRecipe& recipe)
    : KitPage(arguments),
      recipe_(recipe),
      v20Operations_(recipe.operations == ZonesOperations::V20) {
    setObjectName(QLatin1String(recipe.formName));
    BuildForm(this, ZonesControls());
    ApplyVariant(this, *recipe.form);
    zones_ = Control<QTreeWidget>("lstZones");
    wireless_ = Control<QCheckBox>("chkEnableWireless");
    skyra2_ = Control<QCheckBox>("chkSkyra2WirelessDev");
    led_ = Control<QCheckBox>("chkEnableLED");
    pulses_ = Control<QCheckBox>("chkPulses");
    serial_ = Control<QLineEdit>("txtSerialNumber");
    signal_ = Control<QLabel>("lblSignalPower");
    if (skyra2_ != nullptr) {
        skyra2_->setFocusPolicy(Qt::NoFocus);
    }
    BuildSteps();
    ConnectRules();
    if (auto* tabs = findChild<QTabWidget*>()) {
        tabs->setCurrentWidget(Control<QWidget>("tbsZoneAlloc"));
    }
    if (zones_ != nullptr) {
        BindItemTree(zones_);
        BindItemButtons(zones_, Control<QAbstractButton>("btnZonePrevious"),
                        Control<QAbstractButton>("btnZoneNext"));
    }
}

void ZonesPage::BuildSteps() {
    const int32_t zones = recipe_.zoneCount;
    const bool v90 = !v20Operations_;

    const Step type = Resolve(recipe_.typeList == ZoneTypeList::WithInstantFire
                                  ? kZoneTypeStep
                                  : kZoneTypeWithoutInstantFireStep);

    // A form without the zone-output box (its image has no such row) needs the rows up to 13,
    // one without the bypassable box too the rows up to 12.
    const int32_t lastOptionsGroup =
        Control<QCheckBox>("chkEnableZonePGMAlwaysTriggers") != nullptr ? kPgmAlwaysGroup
        : Control<QCheckBox>("chkEnableZoneBypassable") != nullptr      ? kBypassableGroup
                                                                        : kLastBuzzGroup;
    // The options of all zones share this one location, one bit per zone in each group, hence the
    // read before the write.
    Step options = ItemStep({kOptionsLocation, 0}, View::BitText, Mode::ReadModifyWrite,
                            GroupNeed(kGroupLength * lastOptionsGroup, zones, 16));
    for (const char* group : {"grpZoneProperties", "grpStayZones", "grpBuzzZones"}) {
        if (auto* box = Control<QGroupBox>(group)) {
            // A box's tag is its option group number; -1 and kNoTag mark boxes to leave out. Tag 3
            // puts the zone's bit in the group that starts at 3 * kGroupLength.
            for (QCheckBox* option : box->findChildren<QCheckBox*>()) {
                const int32_t tag = TagOf(option);
                if (tag != -1 && tag != kNoTag) {
                    options.bindings.push_back(
                        Bind<FlagBinding>(option, ZoneBit(kGroupLength * tag)));
                }
            }
        }
    }
    options.bindings.push_back(Bind<FlagBinding>(Control<QCheckBox>("chkEnableZoneBypassable"),
                                                 ZoneBit(kGroupLength * kBypassableGroup)));
    options.bindings.push_back(
        Bind<FlagBinding>(Control<QCheckBox>("chkEnableZonePGMAlwaysTriggers"),
                          ZoneBit(kGroupLength * kPgmAlwaysGroup)));

    // Each partition has its own location with one bit per zone, so showing a zone reads all
    // eight: chkPartition3 is the zone's bit in location 203.
    std::vector<Step> partitions;
    for (int32_t k = 0; k < kPartitionCount; ++k) {
        Step partition = ItemStep({kFirstPartitionLocation + k, 0}, View::BitText,
                                  Mode::ReadModifyWrite, GroupNeed(0, zones, 16));
        const QByteArray name = "chkPartition" + QByteArray::number(k + 1);
        partition.bindings.push_back(
            Bind<FlagBinding>(Control<QCheckBox>(name.constData()), ZoneBit(0)));
        partitions.push_back(partition);
    }

    const Step name = Resolve(kZoneNameStep);

    const int32_t recordNeed =
        v90 ? kWirelessRecordBytes * kWirelessRecordCount : kWirelessRecordBytes * zones;
    const pagekit::LocationRule records{kRecordsLocation, 0};
    // Two steps use the same location in a store: this one reads it as digits to look for
    // duplicates and writes nothing, the next handles it as bytes and writes the record.
    const Step serialCheck = pagekit::WithRule(
        ItemStep(records, View::Digits, Mode::ReadOnly, recordNeed), this, &ZonesPage::CheckSerial);
    const Step record =
        pagekit::WithRule(ItemStep(records, View::Bytes, Mode::ReadModifyWrite, recordNeed), this,
                          &ZonesPage::WriteRecord);
    const Step serialLoad = pagekit::WithRule(
        ItemStep(records, View::Digits, Mode::ReadOnly, recordNeed), this, &ZonesPage::LoadSerial);
    const Step signal = pagekit::WithRule(
        ItemStep(records, View::Bytes, Mode::ReadOnly, recordNeed), this, &ZonesPage::LoadSignal);

    // With the V90 operations the pulse bits decide the size: 16 zones reach bit 143 and need 18
    // bytes. With the V20 operations only the wireless bits count, and 8 zones need 2.
    Step flags = ItemStep({kWirelessFlagsLocation, 0}, View::BitText, Mode::ReadModifyWrite,
                          v90 ? GroupNeed(kPulsesStart, zones, 8) : GroupNeed(0, zones, 16));
    flags.bindings.push_back(Bind<FlagBinding>(wireless_.data(), ZoneBit(0)));
    if (v90) {
        flags.bindings.push_back(Bind<FlagBinding>(led_.data(), ZoneByteBit(kLedStart)));
        flags.bindings.push_back(Bind<FlagBinding>(pulses_.data(), ZoneByteBit(kPulsesStart)));
    }
    flags = pagekit::WithRule(flags, this, &ZonesPage::ClearFlagsOfEmptyRecord);

    // This step goes into the store list alone; on a load the box gets its tick from the serial
    // number through SerialRule.
    Step skyra2 = ItemStep({kSkyra2Location, 0}, View::BitText, Mode::WriteWithoutReading,
                           GroupNeed(0, zones, 16));
    skyra2.bindings.push_back(Bind<FlagBinding>(skyra2_.data(), ZoneBit(0)));
    skyra2 = pagekit::WithRule(skyra2, this, &ZonesPage::ClearSkyra2OfEmptyRecord);

    // A form without a timer's controls leaves its location alone.
    std::vector<Step> timers;
    for (const StepDecl& timer : kZoneTimerSteps) {
        if (Control<QWidget>(timer.bindings.front().control) != nullptr) {
            timers.push_back(Resolve(timer));
        }
    }

    // A form without wireless never touches locations 260 and 2602.
    const bool wireless = wireless_ != nullptr;
    // The order matters from serialCheck on: it sets duplicate_ and emptyRecord_, the record step
    // writes by them, and flags must follow because under the V20 operations its rule reads the
    // new record back from the image.
    storeSteps_ = {type, options};
    storeSteps_.insert(storeSteps_.end(), partitions.begin(), partitions.end());
    storeSteps_.push_back(name);
    if (wireless) {
        storeSteps_.insert(storeSteps_.end(), {serialCheck, record, flags});
    }
    if (v90) {
        storeSteps_.push_back(skyra2);
    }
    storeSteps_.insert(storeSteps_.end(), timers.begin(), timers.end());

    // Here the flags come before the serial, so that LoadSerial can still untick the wireless box
    // of a zone without a serial and, under the V90 operations, correct the LED and pulse boxes.
    // The signal follows because its text depends on the Skyra 2 box, which serialLoad settles.
    loadSteps_ = {type, options};
    if (wireless) {
        loadSteps_.insert(loadSteps_.end(), {flags, serialLoad, signal});
    }
    loadSteps_.insert(loadSteps_.end(), partitions.begin(), partitions.end());
    loadSteps_.push_back(name);
    loadSteps_.insert(loadSteps_.end(), timers.begin(), timers.end());
    UseLocations(storeSteps_, zones);
    UseLocations(loadSteps_, zones);
}

void ZonesPage::ConnectRules() {
    if (wireless_ != nullptr) {
        // toggled also fires when code changes the box, so the serial controls follow a load too;
        // the clicked handlers below leave a load alone.
        connect(wireless_, &QCheckBox::toggled, this, [this] { WirelessEnabling(); });
        if (v20Operations_) {
            // A click either way starts the serial number over.
            connect(wireless_, &QCheckBox::clicked, this, [this] {
                if (serial_ != nullptr) {
                    serial_->setText(QString::fromStdString(kNoSerial));
                }
                WirelessEnabling();
            });
        }
    }
    if (recipe_.keepsUnprogrammedRecord) {
        // The user's edit of the wireless box or the serial replaces an unprogrammed record.
        if (wireless_ != nullptr) {
            // setChecked and setText emit neither clicked nor textEdited, so filling the form does
            // not drop the mark LoadSerial sets. Store catches changes made by code.
            connect(wireless_, &QCheckBox::clicked, this, [this] { keptRecord_ = false; });
        }
        if (serial_ != nullptr) {
            connect(serial_, &QLineEdit::textEdited, this, [this] { keptRecord_ = false; });
        }
    }
    if (serial_ != nullptr) {
        // A shorter entry is accepted here and padded by CheckSerial. The validator limits typing
        // but not setText, which is why Store tests the digits again.
        serial_->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,8}")), serial_));
        if (!v20Operations_) {
            connect(serial_, &QLineEdit::textChanged, this, [this] { SerialRule(); });
        }
    }
    // Ticking a stay profile clears the buzz profile of the same number and the other way round;
    // only a user's click does, so a load shows both as stored.
    for (int n = 1; n <= 4; ++n) {
        auto* stay =
            Control<QCheckBox>(QByteArray("chkStayProfile" + QByteArray::number(n)).constData());
        auto* buzz =
            Control<QCheckBox>(QByteArray("chkBuzzProfile" + QByteArray::number(n)).constData());
        if (stay == nullptr || buzz == nullptr) {
            continue;
        }
        // The other box is the context object, so the connection ends when either of the two is
        // destroyed. setChecked emits no clicked, so the two handlers cannot set each other off.
        connect(stay, &QCheckBox::clicked, buzz, [buzz](bool ticked) {
            if (ticked) {
                buzz->setChecked(false);
            }
        });
        connect(buzz, &QCheckBox::clicked, stay, [stay](bool ticked) {
            if (ticked) {
                stay->setChecked(false);
            }
        });
    }
    if (auto* name = Control<QLineEdit>("txtZoneName")) {
        name->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[A-Za-z0-9 !'_-]{0,12}")), name));
        if (auto* preview = Control<QLineEdit>("txtZoneNamePreview")) {
            connect(name, &QLineEdit::textChanged, preview, &QLineEdit::setText);
        }
    }
    if (auto* loop = Control<QSpinBox>("spnZoneLoopResponseTime")) {
        connect(loop, &QSpinBox::valueChanged, this, [this] { LoopResponseLabel(); });
    }
    for (const char* minutes : {"spnCrossZoneDelayMin", "spnZoneStatusVerifyTimeMins"}) {
        if (auto* spin = Control<QSpinBox>(minutes)) {
            connect(spin, &QSpinBox::valueChanged, this, [this] { SecondsFloors(); });
        }
    }
}

std::vector<pagekit::SectionDecl> ZonesPage::Sections() const {
    return SectionsOf(recipe_);
}

std::vector<pagekit::SectionDecl> ZonesPage::SectionsOf(const ZonesRecipe& recipe) {
    // The V20 operations write no Skyra 2 options, so their page carries no location 2605.
    const int32_t lastOptions = recipe.operations == ZonesOperations::V20 ? 2604 : kSkyra2Location;
    // The ranges do not shrink with the zone count: 801 to 864 covers 64 names even for a recipe
    // of 16 zones, whose own name steps end at 816.
    return {
        {"ZoneProperties",
         "tbsZoneAlloc",
         {{0, 8},
          {101, 101},
          {201, 208},
          {801, 864},
          {261, 275},
          {2602, 2602},
          {2604, lastOptions}},
         4},
        {"ZoneTimers", "tbsZoneTimersCounters", {{10, 13}, {36, 37}, {260, 260}}, 5},
        {"ZoneProperties", "tbsZoneAlloc", {{260, 260}, {2601, 2602}, {2604, 2604}}, 31},
        {"ZoneTimers", "tbsZoneTimersCounters", {{2604, 2604}}, 32},
    };
}

void ZonesPage::Store() {
    // Reset here because CheckSerial does not run on a form without wireless and returns early for
    // a kept record; a value left from the previous store would then clear this zone's bits.
    emptyRecord_ = false;
    duplicate_ = false;
    // Wireless ticked or a serial set, by code as a user would, replaces the record too.
    if (keptRecord_ && ((wireless_ != nullptr && wireless_->isChecked()) ||
                        (serial_ != nullptr && serial_->text().toStdString() != kNoSerial))) {
        keptRecord_ = false;
    }
    // A serial that is not all digits cannot be packed: refused before any step writes, so the
    // zone is left whole rather than half stored. (The V90 operations start the serial of a zone
    // without wireless over, so only a wireless zone's counts there.)
    const bool packed = v20Operations_ || (wireless_ != nullptr && wireless_->isChecked());
    // An empty serial passes, since all_of is true for no characters, and is padded later by
    // CheckSerial.
    if (Zone() >= 0 && serial_ != nullptr && packed) {
        const QString serial = serial_->text();
        if (!std::all_of(serial.begin(), serial.end(),
                         [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            throw std::invalid_argument("'" + serial.toStdString() +
                                        "' is not a valid integer value");
        }
    }
    pagekit::StoreSteps(storeSteps_, Access(), Zone());
}

void ZonesPage::Load() {
    keptRecord_ = false;
    const int32_t zone = Zone();
    if (zone >= 0) {
        SetCaptions(zone);
        // setText emits nothing if the text is already kNoSerial, so SerialRule is called directly
        // to reset the boxes before the steps fill them.
        if (!v20Operations_ && serial_ != nullptr) {
            serial_->setText(QString::fromStdString(kNoSerial));
            SerialRule();
        }
    }
    pagekit::LoadSteps(loadSteps_, Access(), zone);
    // Called directly because the signals that otherwise trigger these stay silent when a loaded
    // value equals the one already shown.
    WirelessEnabling();
    SecondsFloors();
    LoopResponseLabel();
}

QString ZonesPage::Word(const char* label, const char* fallback) const {
    if (auto* hidden = Control<QLabel>(label)) {
        return hidden->text();
    }
    return QString::fromUtf8(fallback);
}

void ZonesPage::SetCaptions(int32_t zone) {
    const auto caption = [this](const char* control, const QString& text) {
        if (auto* widget = Control<QWidget>(control)) {
            SetCaption(widget, text);
        }
    };
    // Zone 10 gives "111: " for the options, "2: " for the type and "Zone 11" in the name caption.
    // The options number is for display: the step uses location 101 for every zone.
    const QString options = QString::number(kOptionsLocation + zone) + QStringLiteral(": ");
    caption("grpZoneType", QString::number(zone / 8 + 1) + QStringLiteral(": ") +
                               Word("lblZonesZoneTypeText", kZoneTypeText));
    caption("grpZoneProperties",
            options + Word("lblZonesSelZonePropsText", kSelectZonePropertiesText));
    caption("grpStayZones", options + Word("lblZonesAllocZoneToStayText", kAllocateStayText));
    caption("grpBuzzZones", options + Word("lblZonesAllocZoneToBuzzText", kAllocateBuzzText));
    caption("grpZoneName", Word("lblZonesZoneText", kZoneText) + QLatin1Char(' ') +
                               QString::number(zone + 1) + QLatin1Char(' ') +
                               Word("lblZonesNameText", kNameText));
    const QTreeWidgetItem* item = zones_ != nullptr ? zones_->topLevelItem(zone) : nullptr;
    caption("pnlZonePropertiesMain", Word("lblZonesZoneAllocProps", kZoneAllocationText) +
                                         QStringLiteral(" - ") +
                                         (item != nullptr ? item->text(0) : QString()));
}

// Sets the wireless boxes from the kind of serial in the edit. It changes boxes but never the
// text, so the textChanged connection cannot make it call itself. The wireless box is only ever
// unticked here, never ticked.
void ZonesPage::SerialRule() {
    if (serial_ == nullptr) {
        return;
    }
    const auto optionBoxes = [this](bool enabled) {
        for (QCheckBox* box : {led_.data(), pulses_.data()}) {
            if (box != nullptr) {
                box->setEnabled(enabled);
                box->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
            }
        }
    };
    const auto tick = [](QCheckBox* box, bool ticked) {
        if (box != nullptr) {
            box->setChecked(ticked);
        }
    };
    switch (ClassifySerial(serial_->text().toStdString())) {
        case SerialKind::None:
            tick(wireless_, false);
            tick(skyra2_, false);
            optionBoxes(false);
            break;
        // A serial still being typed changes nothing, so the boxes keep the state of the last kind
        // recognised.
        case SerialKind::Short:
            break;
        case SerialKind::Standard:
            tick(skyra2_, false);
            tick(led_, false);
            tick(pulses_, false);
            optionBoxes(false);
            break;
        case SerialKind::Skyra2:
            tick(skyra2_, true);
            optionBoxes(true);
            break;
    }
}

void ZonesPage::WirelessEnabling() {
    const bool on = wireless_ != nullptr && wireless_->isChecked();
    for (const char* name :
         {"txtSerialNumber", "lblSerialNumber", "lblSignalPowerLabel", "lblSignalPower"}) {
        if (auto* control = Control<QWidget>(name)) {
            control->setEnabled(on);
        }
    }
}

void ZonesPage::LoopResponseLabel() {
    auto* loop = Control<QSpinBox>("spnZoneLoopResponseTime");
    auto* total = Control<QLabel>("lblTimeTotal");
    if (loop != nullptr && total != nullptr) {
        total->setText(QString::fromStdString(LoopResponseText(loop->value())));
    }
}

void ZonesPage::SecondsFloors() {
    const std::pair<const char*, const char*> pairs[] = {
        {"spnCrossZoneDelayMin", "spnCrossZoneDelaySec"},
        {"spnZoneStatusVerifyTimeMins", "spnZoneStatusVerifyTimeSecs"}};
    for (const auto& [minutesName, secondsName] : pairs) {
        auto* minutes = Control<QSpinBox>(minutesName);
        auto* seconds = Control<QSpinBox>(secondsName);
        if (minutes != nullptr && seconds != nullptr) {
            // setMinimum raises the seconds if they lie below the new floor, so a change of the
            // minutes can change the seconds as well.
            seconds->setMinimum(pagekit::LeastSeconds(minutes->value()));
        }
    }
}

void ZonesPage::CheckSerial(LocationBuffer& digits, const StepContext& context) {
    // A kept record shows as no serial; checking that text would set emptyRecord_ for a record
    // that has to stay as stored.
    if (context.direction != pagekit::Direction::Store || serial_ == nullptr || keptRecord_) {
        return;
    }
    if (!v20Operations_ && (wireless_ == nullptr || !wireless_->isChecked())) {
        serial_->setText(QString::fromStdString(kNoSerial));
    }
    serial_->setText(QString::fromStdString(PadSerial(serial_->text().toStdString())));
    // Read back after padding. Under the V90 operations a changed text has also run SerialRule by
    // now, so the Skyra 2 box tested below matches the padded serial.
    const std::string serial = serial_->text().toStdString();
    const int32_t matches = CountSerialMatches(digits.digits, Zone(), serial);
    auto& boxes = gui::MessageBoxSingleton::Instance();
    if (v20Operations_) {
        for (int32_t match = 0; match < matches; ++match) {
            boxes.Show(kDuplicateText, kDuplicateCaption, MB_OK);
        }
        duplicate_ = matches >= 1;
    } else if (skyra2_ != nullptr && skyra2_->isChecked()) {
        // A Skyra 2 serial may match one record and still be stored; the second match makes it a
        // duplicate. Other serials are refused at the first.
        duplicate_ = matches >= 2;
        if (duplicate_) {
            boxes.Show(kSkyra2DuplicateText, kDuplicateCaption, MB_OK);
        }
    } else {
        duplicate_ = matches >= 1;
        if (duplicate_) {
            boxes.Show(kDuplicateText, kDuplicateCaption, MB_OK);
        }
    }
    // A duplicate is written as an empty record, so the zone loses its wireless flags with it.
    emptyRecord_ = duplicate_ || serial == kNoSerial;
}

void ZonesPage::WriteRecord(LocationBuffer& bytes, const StepContext& context) {
    const int32_t zone = context.item;
    const size_t first = size_t(zone) * kWirelessRecordBytes;
    // In these cases the buffer stays as read, so the step writes the record back unchanged. The
    // size test keeps the copy below inside the buffer.
    if (first + kWirelessRecordBytes > bytes.bytes.size() || serial_ == nullptr || keptRecord_) {
        return;
    }
    // PackBcd puts two digits in each byte; a duplicate gets four zero bytes instead. The edit
    // still shows the typed number until the zone is loaded again.
    const std::vector<uint8_t> packed =
        duplicate_ ? std::vector<uint8_t>(4, 0)
                   : pagekit::PackBcd(serial_->text().toStdString(), kSerialDigits / 2);
    std::copy(packed.begin(), packed.end(), bytes.bytes.begin() + first);
    // LoadSignal shows byte 4 as the signal power, so storing a new record also resets that
    // reading.
    bytes.bytes[first + 4] = 0;
    bytes.bytes[first + 5] = 0;
}

void ZonesPage::ClearFlagsOfEmptyRecord(LocationBuffer& bits, const StepContext& context) {
    // The flags step is in both lists, so its rule must do nothing on a load. The Skyra 2 step is
    // only stored, and its rule needs no such test.
    if (context.direction != pagekit::Direction::Store) {
        return;
    }
    const int32_t zone = context.item;
    if (keptRecord_) {
        // The flag stays as stored, with the record.
        LocationBuffer stored = LocationBuffer::Cleared(View::BitText, kBuffer);
        Access().Read(kWirelessFlagsLocation, stored);
        const int32_t character = ZoneBit(0).For(zone);
        // LoadSerial leaves the wireless box of a kept record unticked, and taking the flag from
        // the box would switch off a stored one. The stored bit is put back instead.
        pagekit::SetFlag(bits.bits, character, pagekit::FlagAt(stored.bits, character));
        return;
    }
    bool empty = emptyRecord_;
    if (v20Operations_) {
        // The V20 takes the flag from the record as it now stands in the image.
        LocationBuffer digits = LocationBuffer::Cleared(View::Digits, kBuffer);
        // This relies on the record step having written already: run earlier, it would judge the
        // zone's old record, and a duplicate just replaced by zeros would keep its flag.
        Access().Read(kRecordsLocation, digits);
        empty = SerialFromDigits(digits.digits, zone) == kNoSerial;
    }
    if (empty) {
        pagekit::SetFlag(bits.bits, ZoneBit(0).For(zone), false);
    }
}

void ZonesPage::ClearSkyra2OfEmptyRecord(LocationBuffer& bits, const StepContext& context) {
    if (emptyRecord_) {
        pagekit::SetFlag(bits.bits, ZoneBit(0).For(context.item), false);
    }
}

void ZonesPage::LoadSerial(LocationBuffer& digits, const StepContext& context) {
    const int32_t zone = context.item;
    if (serial_ == nullptr) {
        return;
    }
    const std::string stored = SerialFromDigits(digits.digits, zone);
    // Once the edit shows kNoSerial, an unprogrammed record looks the same as an empty one;
    // keptRecord_ is what tells Store the difference.
    keptRecord_ = recipe_.keepsUnprogrammedRecord && IsUnprogrammedSerial(stored);
    serial_->setText(QString::fromStdString(keptRecord_ ? kNoSerial : stored));
    if (v20Operations_) {
        if (serial_->text().toStdString() == kNoSerial && wireless_ != nullptr) {
            wireless_->setChecked(false);
        }
    } else {
        // Needed even if setText changed nothing: with kNoSerial already shown no signal comes,
        // yet the flags step may have ticked the wireless box.
        SerialRule();
    }
}

void ZonesPage::LoadSignal(LocationBuffer& bytes, const StepContext& context) {
    const int32_t zone = context.item;
    const size_t byte4 = size_t(zone) * kWirelessRecordBytes + 4;
    if (signal_ == nullptr || byte4 >= bytes.bytes.size()) {
        return;
    }
    // A ticked Skyra 2 box under the V90 operations is the one case shown unscaled.
    const bool scaled = v20Operations_ || skyra2_ == nullptr || !skyra2_->isChecked();
    signal_->setText(QString::fromStdString(SignalText(bytes.bytes[byte4], scaled)));
}

}  // namespace corvane::plugin::pages
