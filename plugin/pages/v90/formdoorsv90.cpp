/*
 * Shows and edits one access-control door at a time, the one selected in the tree. The name moves
 * directly between its edit and the access-control block, while everything else goes through one
 * step per door that covers the door's 12-byte record. Construction first finishes the form, then
 * fills the zone list and then builds the steps, since each stage uses controls the earlier one
 * set up. A load also runs two read-only steps, for the linked zone's name and for the zones of
 * the door's partition. Their locations are set just before each run, and their results come back
 * through the step rules.
 */
#include "plugin/pages/v90/formdoorsv90.h"

#include <QDoubleValidator>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cstring>

#include "abi/doorrecord.h"
#include "plugin/pages/kit/bindings.h"
#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/v90/accessformextras.h"
#include "plugin/pages/v90/doorbindings.h"
#include "plugin/pages/v90/doorsform.h"

namespace corvane::plugin::pages {

using pagekit::LocationBuffer;
using pagekit::Mode;
using pagekit::Scope;
using pagekit::Step;
using pagekit::StepContext;
using pagekit::View;

namespace {

constexpr int32_t kDoorPartitionByte = 10;
constexpr int32_t kDoorZoneByte = 11;

// The page's own bindings of the door record, at the record's byte `position`.
enum DoorOwn : int32_t {
    kOwnStrikeTime,       // edit, quarter seconds
    kOwnOptionBit,        // check box, bit `count` of the byte
    kOwnPartitionRadios,  // the radio buttons of group `control`, the checked id or the first
    kOwnZoneIndex,        // list, the item index
};

// The bit number travels in the row's `count` field, which OwnBinding hands on for option rows;
// the other kinds leave it at 0.
constexpr BindingDecl DoorField(DoorOwn own, const char* control, int32_t byte, int32_t bit = 0) {
    BindingDecl row{BindingKind::Own, control, At(byte)};
    row.own = own;
    row.count = bit;
    return row;
}
// An option at the byte and bit the shared record gives it.
constexpr BindingDecl OptionField(const char* control, doorrecord::Option option) {
    // The table is indexed by the enumerator, so its order has to follow the Option enum.
    const doorrecord::OptionBit at = doorrecord::kOptionBits[option];
    return DoorField(kOwnOptionBit, control, at.byte, at.bit);
}

// Bytes 0, 2 to 5, 8 and 9 have no row here because WriteFixedBytes gives them constant values on
// each store.
constexpr BindingDecl kDoorRecordFields[] = {
    DoorField(kOwnStrikeTime, "txtStrikeTime", 1),
    OptionField("chkDoorSwitch", doorrecord::kDoorSwitch),
    OptionField("chkDisableBeeper", doorrecord::kSilenceReader),
    OptionField("chkDenyWhenArmed", doorrecord::kDenyWhenArmed),
    OptionField("chkArmReader", doorrecord::kArmingReader),
    OptionField("chkAccessReader", doorrecord::kAccessReader),
    OptionField("chkFireDoor", doorrecord::kFireDoor),
    OptionField("chkOfflineAccess", doorrecord::kOfflineAccess),
    OptionField("chkLeftOpenBeep", doorrecord::kLeftOpenBeep),
    OptionField("chkForcedOpenAlarm", doorrecord::kForcedOpenAlarm),
    DoorField(kOwnPartitionRadios, "grpDoorPartition", kDoorPartitionByte),
    DoorField(kOwnZoneIndex, "cbxDoorZone", kDoorZoneByte),
};

// The option bits of one byte of the record: the store clears the byte's other bits.
constexpr uint8_t DoorOptionMask(int32_t byte) {
    // Options at bits 0 and 3 of a byte, for example, give 0x09. A byte without options gives 0,
    // which clears it completely when used as a mask.
    uint8_t mask = 0;
    for (const doorrecord::OptionBit& at : doorrecord::kOptionBits) {
        if (at.byte == byte) {
            mask = uint8_t(mask | 1u << at.bit);
        }
    }
    return mask;
}
constexpr int32_t kDoorZoneNameBuffer = 200;
constexpr int32_t kDoorPartitionZonesBuffer = 512;

}  // namespace

// A door count of zero or less means the full kDoorCount, and a larger one is capped to it.
// FinishForm has to come before FillZoneList, which uses zone_, and before BuildSteps, because the
// partition binding looks up the button group created there.
TfrmDoorsV90::TfrmDoorsV90(const PageArguments& arguments)
    : KitPage(arguments),
      block_(arguments.dorvoBlock),
      doorCount_(arguments.doorCount > 0 ? std::min(arguments.doorCount, doors::kDoorCount)
                                         : doors::kDoorCount) {
    setObjectName(QStringLiteral("frmDoorsV90"));
    BuildForm(this, DoorsControls());
    layout()->setContentsMargins(0, 0, 0, 0);
    FinishForm();
    FillZoneList();
    BuildSteps();
    BindItemTree(doors_);
    BindItemButtons(doors_, Control<QPushButton>("btnKeypadOptionsPrevious"),
                    Control<QPushButton>("btnKeypadOptionsNext"));
    auto* tabs = Control<QTabWidget>("pageDoors");
    SelectFirstOnTabChange(tabs, tabs->widget(0), doors_);
}

void TfrmDoorsV90::FinishForm() {
    doors_ = Control<QTreeWidget>("lstDoorOptions");
    name_ = Control<QLineEdit>("txtDoorName");
    strike_ = Control<QLineEdit>("txtStrikeTime");
    zone_ = Control<QComboBox>("cbxDoorZone");
    warning_ = Control<QLabel>("lblZonePartWarning");
    zoneName_ = Control<QLineEdit>("txtZoneName");

    // Deleting a tree item also takes it out of the tree, so the count falls on each pass.
    // Trimming from the end keeps each remaining row's index equal to its door number.
    while (doors_->topLevelItemCount() > doorCount_) {
        delete doors_->topLevelItem(doors_->topLevelItemCount() - 1);
    }
    doors_->setMaximumWidth(160);
    SetBoxStretch(Control<QWidget>("colDoorProperties"), 1);
    SetBoxStretch(zone_, 1);

    // The byte holds 0..255 quarter seconds: the edit takes nothing beyond.
    auto* validator = new QDoubleValidator(0.0, doors::kMaxStrikeSeconds, 2, strike_);
    // Standard notation refuses exponents such as 1e1, and the C locale keeps the point as decimal
    // separator whatever the system's language. Two decimals are enough for quarter seconds, as in
    // 63.75 for 255.
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    strike_->setValidator(validator);

    auto* partitionGroup = Control<QWidget>("grpDoorPartition");
    // The group is a child of the partition widget so that OwnBinding can find it there with
    // findChild.
    partitions_ = new QButtonGroup(partitionGroup);
    // The ids count from 0 in declaration order. The same number is the record's partition byte
    // and the offset of the partition's zone list, so reordering the radios would change what is
    // stored.
    int id = 0;
    for (const DoorPartitionRadio& decl : DoorPartitionRadios()) {
        auto* radio = new QRadioButton(QLatin1String(decl.text), partitionGroup);
        radio->setObjectName(QLatin1String(decl.name));
        radio->setProperty("Tag", id);
        partitions_->addButton(radio, id++);
        partitionGroup->layout()->addWidget(radio);
    }
    // idClicked fires for user clicks only, not when a load checks a radio; Load therefore runs
    // the check itself.
    connect(partitions_, &QButtonGroup::idClicked, this,
            [this](int partition) { CheckZonePartition(partition, zone_->currentIndex()); });

    QFont italic = warning_->font();
    italic.setItalic(true);
    warning_->setFont(italic);
    warning_->setStyleSheet(QStringLiteral("color: red"));
    warning_->hide();
    // This signal also fires on changes made by code, including while FillZoneList adds the first
    // entry. The steps do not exist yet at that point, but index 0 makes ShowZoneName return
    // before it needs one.
    connect(zone_, &QComboBox::currentIndexChanged, this, [this] { ShowZoneName(); });

    // The cards tab stays out of the tab bar.
    auto* tabs = Control<QTabWidget>("pageDoors");
    auto* cardsTab = Control<QWidget>("tabKeypadAlloc");
    // removeTab does not delete the page, so the tab's controls continue to exist.
    tabs->removeTab(tabs->indexOf(cardsTab));
    cardsTab->hide();
    tabs->setCurrentIndex(0);
}

// The "no zone" entry takes index 0, so that an item's index equals its zone number: index 5 is
// Zone 5. The record's zone byte, the zone name lookup and the partition check all rely on this.
void TfrmDoorsV90::FillZoneList() {
    zone_->clear();
    zone_->addItem(QStringLiteral("-- No Zone -- "));
    for (int32_t z = 1; z <= doors::kZoneCount; ++z) {
        zone_->addItem(QStringLiteral("Zone %1").arg(z));
    }
}

// RecordRule is private, so the table that names it has to sit inside a member function. Repeat
// and stride lay the records end to end: door 2 starts 2 x 12 = 24 locations after door 0.
void TfrmDoorsV90::BuildSteps() {
    // A door's record, the records one after another.
    static const StepDecl kRecords[] = {{.scope = Scope::Item,
                                         .location = {doors::kFirstRecordLocation},
                                         .view = View::Bytes,
                                         .mode = Mode::ReadModifyWrite,
                                         .needBytes = doors::kRecordSize,
                                         .bindings = kDoorRecordFields,
                                         .bufferSize = doors::kRecordSize,
                                         .rule = Rule(&TfrmDoorsV90::RecordRule),
                                         .repeat = doors::kDoorCount,
                                         .stride = doors::kRecordSize}};
    // The build's doors only: their locations are the page's.
    const StepLists records = ResolveStepTable(this, kRecords);
    for (int32_t door = 0; door < doorCount_; ++door) {
        // Each door gets a list of its own, at the index equal to its number. Store and Load both
        // run this same list, taken from the store side.
        recordSteps_.push_back({records.store[size_t(door)]});
        UseLocations(recordSteps_.back(), 1);
    }
    // Reads of a location the controls pick (a zone name, a partition's zones), not the door's.
    zoneNameStep_ =
        pagekit::WithRule(pagekit::PageStep(0, View::Bytes, Mode::ReadOnly, 1, kDoorZoneNameBuffer),
                          this, &TfrmDoorsV90::ZoneNameRule);
    // Location 0 is only a placeholder here; CheckZonePartition sets the real one before each run.
    partitionZonesStep_ = pagekit::WithRule(
        pagekit::PageStep(0, View::BitText, Mode::ReadOnly, 1, kDoorPartitionZonesBuffer), this,
        &TfrmDoorsV90::PartitionZonesRule);
}

void TfrmDoorsV90::RecordRule(LocationBuffer& buffer, const StepContext& context) {
    // The rule serves both directions: a store fills in the constant bytes, a load keeps the two
    // bytes that the partition check needs.
    if (context.direction == pagekit::Direction::Store) {
        WriteFixedBytes(buffer, context.item);
    } else if (buffer.bytes.size() >= size_t(doors::kRecordSize)) {
        // The check takes the bytes as read, also those the controls cannot show.
        loadedPartition_ = buffer.bytes[kDoorPartitionByte];
        // Read as signed, so a byte of 0xFF becomes -1 and counts as no zone in WarnZoneOutside.
        loadedZone_ = int8_t(buffer.bytes[kDoorZoneByte]);
    }
}

void TfrmDoorsV90::ZoneNameRule(LocationBuffer& buffer, const StepContext& context) {
    // Undoes the addition made in ShowZoneName to get the zone number back: first location + 5
    // gives zone 5.
    ShowZoneNameFrom(buffer, context.location - doors::kFirstZoneNameLocation);
}

void TfrmDoorsV90::PartitionZonesRule(LocationBuffer& buffer, const StepContext&) {
    WarnZoneOutside(buffer);
}

std::shared_ptr<const pagekit::IBinding> TfrmDoorsV90::OwnBinding(const BindingDecl& row) {
    // The position is the byte within the door's record; which door it belongs to is settled by
    // the step's location.
    const int32_t byte = row.position.base;
    switch (row.own) {
        case kOwnStrikeTime:
            return Bind<StrikeTimeBinding>(Control<QLineEdit>(row.control), byte);
        case kOwnOptionBit:
            return Bind<ByteBitBinding>(Control<QCheckBox>(row.control), byte, row.count);
        case kOwnPartitionRadios: {
            auto* group = Control<QWidget>(row.control);
            return Bind<RadioIdOrFirstBinding>(
                group != nullptr ? group->findChild<QButtonGroup*>() : nullptr, byte);
        }
        case kOwnZoneIndex:
            return Bind<ItemIndexBinding>(Control<QComboBox>(row.control), byte);
        default:
            return KitPage::OwnBinding(row);
    }
}

std::vector<pagekit::SectionDecl> TfrmDoorsV90::Sections() const {
    return SectionsOf();
}

std::vector<pagekit::SectionDecl> TfrmDoorsV90::SectionsOf() {
    // The range covers 96 locations, which is eight records of 12 bytes.
    return {{"DoorOptions", "tabDoorOptions", {{6238, 6333}}, 29}};
}

void TfrmDoorsV90::Store() {
    const int32_t door = Door();
    if (door < 0 || door >= doorCount_) {
        return;
    }
    // Checked before anything is written, so a refused time leaves the whole door as it was.
    StrikeQuartersOrThrow(strike_->text());
    if (block_ != nullptr) {
        doors::WriteName(block_, door, name_->text());
    }
    pagekit::StoreSteps(recordSteps_[size_t(door)], Access(), door);
}

void TfrmDoorsV90::Load() {
    const int32_t door = Door();
    if (door < 0 || door >= doorCount_) {
        return;
    }
    // The record has to be loaded first, because RecordRule sets the partition and zone used by
    // the check at the end.
    pagekit::LoadSteps(recordSteps_[size_t(door)], Access(), door);
    name_->setText(block_ != nullptr ? doors::ReadName(block_, door) : QString());
    // Called explicitly because two doors linked to the same zone leave the list's index
    // unchanged, and then no signal refreshes the name.
    ShowZoneName();
    CheckZonePartition(loadedPartition_, loadedZone_);
}

// Bytes 1, 10 and 11 are left alone, as they belong to the strike time, partition and zone
// controls. A buffer shorter than a record is not touched, which keeps the writes within its
// bounds.
void TfrmDoorsV90::WriteFixedBytes(LocationBuffer& record, int32_t door) const {
    if (record.bytes.size() < size_t(doors::kRecordSize)) {
        return;
    }
    uint8_t* bytes = record.bytes.data();
    // Differs per door: door 0 gets 14, door 3 gets 17.
    bytes[0] = uint8_t(14 + door);
    bytes[2] = 120;
    bytes[3] = 0;
    bytes[4] = 128;
    bytes[5] = 90;
    // Bytes 6 and 7 are masked instead of assigned, so their option bits survive while the rest
    // become 0.
    bytes[6] &= DoorOptionMask(6);
    bytes[7] &= DoorOptionMask(7);
    bytes[8] = 0;
    bytes[9] = 40;
}

void TfrmDoorsV90::ShowZoneName() {
    const int32_t zone = zone_->currentIndex();
    // Covers both the "no zone" entry at 0 and the -1 of an empty list.
    if (zone < 1) {
        zoneName_->clear();
        return;
    }
    zoneNameStep_.location = {doors::kFirstZoneNameLocation + zone, 0};
    pagekit::LoadSteps({zoneNameStep_}, Access(), -1);
}

void TfrmDoorsV90::ShowZoneNameFrom(const LocationBuffer& name, int32_t zone) {
    const char* text = reinterpret_cast<const char*>(name.bytes.data());
    // Stops at the first zero byte or at the end of the buffer, so a name without a terminator is
    // not read past its end.
    const QByteArray bytes(text, qsizetype(strnlen(text, name.bytes.size())));
    // Exactly twelve 0xFF bytes stand for a zone without a name, and the default "Zone 5" style
    // text is shown instead.
    if (bytes == QByteArray(12, char(0xFF))) {
        zoneName_->setText(QStringLiteral("Zone %1").arg(zone));
    } else {
        zoneName_->setText(QString::fromLocal8Bit(bytes));
    }
}

void TfrmDoorsV90::CheckZonePartition(int32_t partition, int32_t zone) {
    // Set before the step runs, since WarnZoneOutside reads it and the step's location tells only
    // the partition.
    checkedZone_ = zone;
    partitionZonesStep_.location = {doors::kFirstPartitionZonesLocation + partition, 0};
    pagekit::LoadSteps({partitionZonesStep_}, Access(), -1);
}

void TfrmDoorsV90::WarnZoneOutside(const LocationBuffer& zones) {
    if (checkedZone_ < 1) {
        return;
    }
    const int32_t index = doors::ZoneBitIndex(checkedZone_);
    // The bits arrive as text, one '1' or '0' character each. An index beyond the end of that text
    // counts as outside the partition and raises the warning.
    if (index < int32_t(zones.bits.size()) && zones.bits[size_t(index)] == '1') {
        warning_->clear();
        warning_->hide();
    } else {
        warning_->setText(QStringLiteral("Zone is invalid in selected partition."));
        warning_->show();
    }
}

}  // namespace corvane::plugin::pages
