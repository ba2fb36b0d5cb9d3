#include "plugin/pages/v90/formdoorsv90.h"

#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>
#include <stdexcept>

#include "plugin/pages/kit/itemnavigation.h"

namespace corvane::plugin::pages {

namespace {

constexpr const char* kOptionNames[9] = {
    "chkDoorSwitch", "chkDisableBeeper", "chkDenyWhenArmed", "chkArmReader",      "chkAccessReader",
    "chkFireDoor",   "chkOfflineAccess", "chkLeftOpenBeep",  "chkForcedOpenAlarm"};
constexpr const char* kOptionCaptions[9] = {"1: Door Switch Used",
                                            "2: Silence Reader",
                                            "3: Deny If  Armed",
                                            "4: Enable As An Arming Reader",
                                            "5: Enable As An Access Reader",
                                            "6: Fire Door",
                                            "7: Offline Access",
                                            "8: Left Open Beep",
                                            "9: Forced Door Alarm"};

template <typename T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QGroupBox* Group(QWidget* parent, const char* name, const QString& caption) {
    return Named(new QGroupBox(caption, parent), name);
}

}  // namespace

TfrmDoorsV90::TfrmDoorsV90(const PageArguments& arguments)
    : KitPage(arguments),
      block_(arguments.dorvoBlock),
      doorCount_(arguments.doorCount > 0 ? std::min(arguments.doorCount, doors::kDoorCount)
                                         : doors::kDoorCount) {
    setObjectName(QStringLiteral("frmDoorsV90"));
    BuildForm();
    BindItemTree(doors_);
    BindItemButtons(doors_, findChild<QPushButton*>(QStringLiteral("btnKeypadOptionsPrevious")),
                    findChild<QPushButton*>(QStringLiteral("btnKeypadOptionsNext")));
    SelectFirstOnTabChange(tabs_, tabs_->widget(0), doors_);
}

void TfrmDoorsV90::BuildForm() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    tabs_ = Named(new QTabWidget(this), "pageDoors");
    outer->addWidget(tabs_);
    auto* tab = Named(new QWidget(tabs_), "tabDoorOptions");
    tabs_->addTab(tab, QStringLiteral("Doors"));
    auto* row = new QHBoxLayout(tab);

    auto* listSide = new QVBoxLayout;
    listSide->addWidget(Named(new QLabel(QStringLiteral("Select Options for Each Door"), tab),
                              "pnlKeypadOptionsList"));
    doors_ = Named(new QTreeWidget(tab), "lstDoorOptions");
    doors_->setHeaderHidden(true);
    doors_->setRootIsDecorated(false);
    for (int32_t d = 0; d < doorCount_; ++d) {
        doors_->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("Door %1").arg(d + 1)}));
    }
    doors_->setMaximumWidth(160);
    listSide->addWidget(doors_);
    row->addLayout(listSide);

    auto* main = new QVBoxLayout;
    auto* heading = Named(new QFrame(tab), "pnlDoorOptionsMain");
    auto* headingRow = new QHBoxLayout(heading);
    headingRow->addWidget(new QLabel(QStringLiteral("dOrvo Door Options - Which Door"), heading));
    headingRow->addStretch();
    headingRow->addWidget(Named(new QCheckBox(heading), "chkUpdateDoorOptionsTab"));
    main->addWidget(heading);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(
        Named(new QPushButton(QStringLiteral("Previous Keypad"), tab), "btnKeypadOptionsPrevious"));
    buttons->addWidget(
        Named(new QPushButton(QStringLiteral("Next Keypad"), tab), "btnKeypadOptionsNext"));
    buttons->addStretch();
    main->addLayout(buttons);

    auto* nameGroup = Group(tab, "grpZoneName", QStringLiteral("Door Name"));
    auto* nameGrid = new QGridLayout(nameGroup);
    nameGrid->addWidget(new QLabel(QStringLiteral("Range 0 - 12 Characters:"), nameGroup), 0, 0);
    name_ = Named(new QLineEdit(nameGroup), "txtDoorName");
    name_->setMaxLength(doors::kNameLength);
    nameGrid->addWidget(name_, 0, 1);
    nameGrid->addWidget(
        new QLabel(QStringLiteral("(Allowed Characters: a-z, A-Z, 0-9, ' , ! , - , _ )"),
                   nameGroup),
        1, 0, 1, 2);
    main->addWidget(nameGroup);

    auto* configGroup = Group(tab, "GroupBox1", QStringLiteral("Door Configuration"));
    auto* configRow = new QHBoxLayout(configGroup);
    configRow->addWidget(
        new QLabel(QStringLiteral("1: Strike Time  In Seconds (Def 2.5)"), configGroup));
    strike_ = Named(new QLineEdit(QStringLiteral("2.5"), configGroup), "txtStrikeTime");
    strike_->setMaxLength(6);
    strike_->setToolTip(
        QStringLiteral("This must be in mulitples of 0.25 with a max of 63.75 seconds"));
    // The byte holds 0..255 quarter seconds: the edit takes nothing beyond.
    auto* validator = new QDoubleValidator(0.0, doors::kMaxStrikeSeconds, 2, strike_);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    strike_->setValidator(validator);
    configRow->addWidget(strike_);
    configRow->addStretch();
    main->addWidget(configGroup);

    auto* middle = new QHBoxLayout;
    auto* optionGroup =
        Group(tab, "grpKeypadOption", QStringLiteral("Advanced Door Configuration"));
    auto* optionColumn = new QVBoxLayout(optionGroup);
    for (size_t k = 0; k < options_.size(); ++k) {
        options_[k] =
            Named(new QCheckBox(QLatin1String(kOptionCaptions[k]), optionGroup), kOptionNames[k]);
        optionColumn->addWidget(options_[k]);
    }
    middle->addWidget(optionGroup);
    auto* partitionGroup =
        Group(tab, "grpDoorPartition", QStringLiteral("Allocate Door to Partition"));
    auto* partitionColumn = new QVBoxLayout(partitionGroup);
    for (size_t p = 0; p < partitions_.size(); ++p) {
        auto* radio = new QRadioButton(QStringLiteral("Partition %1").arg(p + 1), partitionGroup);
        radio->setObjectName(QStringLiteral("KPPartition%1Radio").arg(p + 1));
        radio->setProperty("Tag", int(p));
        connect(radio, &QRadioButton::clicked, this,
                [this, p] { CheckZonePartition(int32_t(p), zone_->currentIndex()); });
        partitions_[p] = radio;
        partitionColumn->addWidget(radio);
    }
    middle->addWidget(partitionGroup);
    main->addLayout(middle);

    auto* zoneGroup = Group(tab, "sGroupBox2", QStringLiteral("Link Door input to Panel Zone"));
    auto* zoneGrid = new QGridLayout(zoneGroup);
    zoneGrid->addWidget(new QLabel(QStringLiteral("Select Zone:"), zoneGroup), 0, 0);
    zone_ = Named(new QComboBox(zoneGroup), "cbxDoorZone");
    zone_->addItem(QStringLiteral("-- No Zone -- "));
    for (int32_t z = 1; z <= doors::kZoneCount; ++z) {
        zone_->addItem(QStringLiteral("Zone %1").arg(z));
    }
    zoneGrid->addWidget(zone_, 0, 1);
    warning_ = Named(new QLabel(zoneGroup), "lblZonePartWarning");
    QFont italic = warning_->font();
    italic.setItalic(true);
    warning_->setFont(italic);
    warning_->setStyleSheet(QStringLiteral("color: red"));
    warning_->hide();
    zoneGrid->addWidget(warning_, 1, 0, 1, 2);
    zoneGrid->addWidget(new QLabel(QStringLiteral("Zone Label/Name"), zoneGroup), 2, 0);
    zoneName_ = Named(new QLineEdit(zoneGroup), "txtZoneName");
    zoneName_->setReadOnly(true);
    zoneGrid->addWidget(zoneName_, 2, 1);
    connect(zone_, &QComboBox::currentIndexChanged, this, [this] { ShowZoneName(); });
    main->addWidget(zoneGroup);
    main->addStretch();
    row->addLayout(main, 1);

    // Never shown and never filled; kept so the form's tab set stays whole.
    auto* cardsTab = Named(new QWidget(tabs_), "tabKeypadAlloc");
    cardsTab->hide();
}

std::vector<pagekit::SectionDecl> TfrmDoorsV90::Sections() const {
    return SectionsOf();
}

std::vector<pagekit::SectionDecl> TfrmDoorsV90::SectionsOf() {
    return {{"DoorOptions", "tabDoorOptions", {{6238, 6333}}, 29}};
}

std::set<pagekit::LocationUse> TfrmDoorsV90::Locations() const {
    std::set<pagekit::LocationUse> uses;
    for (int32_t d = 0; d < doorCount_; ++d) {
        uses.insert({doors::RecordLocation(d), pagekit::View::Bytes, doors::kRecordSize,
                     doors::kRecordSize});
    }
    return uses;
}

void TfrmDoorsV90::Store() {
    const int32_t door = Door();
    if (door < 0 || door >= doorCount_) {
        return;
    }
    // Checked before anything is written, so a refused time leaves the whole door as it was.
    const std::optional<uint8_t> quarters = doors::ParseStrikeTime(strike_->text());
    if (!quarters) {
        throw std::runtime_error("'" + strike_->text().toStdString() +
                                 "' is not a strike time of 0 to 63.75 seconds");
    }
    if (block_ != nullptr) {
        doors::WriteName(block_, door, name_->text());
    }
    auto buffer = pagekit::LocationBuffer::Cleared(pagekit::View::Bytes, doors::kRecordSize);
    Access().Read(doors::RecordLocation(door), buffer);
    doors::Record record{};
    std::memcpy(record.data(), buffer.bytes.data(), record.size());
    doors::Door fields;
    fields.strikeQuarters = *quarters;
    for (size_t k = 0; k < options_.size(); ++k) {
        fields.options[k] = options_[k]->isChecked();
    }
    fields.partition = uint8_t(CheckedPartition());
    fields.zone = uint8_t(std::max(0, zone_->currentIndex()));
    doors::EncodeDoor(record, door, fields);
    std::memcpy(buffer.bytes.data(), record.data(), record.size());
    Access().Write(doors::RecordLocation(door), buffer);
}

void TfrmDoorsV90::Load() {
    const int32_t door = Door();
    if (door < 0 || door >= doorCount_) {
        return;
    }
    auto buffer = pagekit::LocationBuffer::Cleared(pagekit::View::Bytes, doors::kRecordSize);
    Access().Read(doors::RecordLocation(door), buffer);
    doors::Record record{};
    std::memcpy(record.data(), buffer.bytes.data(), record.size());
    const doors::Door fields = doors::DecodeDoor(record);
    name_->setText(block_ != nullptr ? doors::ReadName(block_, door) : QString());
    strike_->setText(doors::StrikeTimeText(fields.strikeQuarters));
    for (size_t k = 0; k < options_.size(); ++k) {
        options_[k]->setChecked(fields.options[k]);
    }
    SetPartition(fields.partition);
    zone_->setCurrentIndex(fields.zone <= doors::kZoneCount ? fields.zone : -1);
    ShowZoneName();
    CheckZonePartition(fields.partition, int8_t(fields.zone));
}

void TfrmDoorsV90::ShowZoneName() {
    const int32_t zone = zone_->currentIndex();
    if (zone < 1) {
        zoneName_->clear();
        return;
    }
    auto buffer = pagekit::LocationBuffer::Cleared(pagekit::View::Bytes, 200);
    Access().Read(doors::kFirstZoneNameLocation + zone, buffer);
    const char* text = reinterpret_cast<const char*>(buffer.bytes.data());
    const QByteArray name(text, qsizetype(strnlen(text, buffer.bytes.size())));
    if (name == QByteArray(12, char(0xFF))) {
        zoneName_->setText(QStringLiteral("Zone %1").arg(zone));
    } else {
        zoneName_->setText(QString::fromLocal8Bit(name));
    }
}

void TfrmDoorsV90::CheckZonePartition(int32_t partition, int32_t zone) {
    auto buffer = pagekit::LocationBuffer::Cleared(pagekit::View::BitText, 512);
    Access().Read(doors::kFirstPartitionZonesLocation + partition, buffer);
    if (zone < 1) {
        return;
    }
    const int32_t index = doors::ZoneBitIndex(zone);
    if (index < int32_t(buffer.bits.size()) && buffer.bits[size_t(index)] == '1') {
        warning_->clear();
        warning_->hide();
    } else {
        warning_->setText(QStringLiteral("Zone is invalid in selected partition."));
        warning_->show();
    }
}

int32_t TfrmDoorsV90::CheckedPartition() const {
    for (const auto& radio : partitions_) {
        if (radio->isChecked()) {
            return radio->property("Tag").toInt();
        }
    }
    return 0;
}

void TfrmDoorsV90::SetPartition(int32_t partition) {
    const size_t chosen =
        partition >= 0 && partition < int32_t(partitions_.size()) ? size_t(partition) : 0;
    partitions_[chosen]->setChecked(true);
}

PageConstructor DoorsV90PageConstructor() {
    return [](const PageArguments& arguments) -> TfrmBasic* { return new TfrmDoorsV90(arguments); };
}

const PageRecipe& DoorsV90Page() {
    static const PageRecipe recipe{[] { return DoorsV90PageConstructor(); },
                                   [] { return TfrmDoorsV90::SectionsOf(); }};
    return recipe;
}

}  // namespace corvane::plugin::pages
