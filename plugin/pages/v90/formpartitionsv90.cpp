#include "plugin/pages/v90/formpartitionsv90.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/core/pagekit/bitcodecs.h"
#include "plugin/core/pagekit/textcodecs.h"
#include "plugin/pages/kit/formbuilder.h"
#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/v90/controlsnapshot.h"
#include "plugin/pages/v90/paneltimes.h"
#include "plugin/pages/v90/partitionsform.h"

namespace corvane::plugin::pages {

using pagekit::LocationBuffer;
using pagekit::View;

namespace {

// Byte and bit-text transfers: a 256-byte buffer; digit pairs: 16 values.
constexpr int32_t kBytes = 256;
constexpr int32_t kDigits = 16;
constexpr int32_t kPartitionCount = 8;

constexpr int32_t kArmOptions = 211;
constexpr int32_t kExtendedOptions = 221;
constexpr int32_t kCodeLength = 24;
constexpr int32_t kPrimaryCodes = 61;
constexpr int32_t kSecondaryCodes = 71;
constexpr int32_t kNoMoveTimes = 165;
constexpr int32_t kNoMoveDays = 171;
constexpr int32_t kAutoArmTime = 180;
constexpr int32_t kAutoArmDays = 181;
constexpr int32_t kAutoDisarmTime = 189;
constexpr int32_t kAutoArmDelay = 190;
constexpr int32_t kExitDelay = 230;
constexpr int32_t kPrimaryEntryDelay = 231;
constexpr int32_t kSecondaryEntryDelay = 232;

const QString kFourDigitQuestion = QStringLiteral(
    "Changing the Account Code Length to 4 digits will set every Primary and Secondary Account "
    "Code to 0000.\r\nDo you want to continue?");

struct TimeGroup {
    const char* enable;
    const char* time;
};
// The no-movement groups in Tag order (location 165 + Tag).
constexpr TimeGroup kNoMoveGroups[] = {
    {"chkEnableNoMoveArmDelay", "spnNoMovementAutoArmDelay"},
    {"chkEnableNoMoveArmStart", "spnNoMoveArmStart"},
    {"chkNoMoveArmEndEnable", "spnNoMoveArmEnd"},
    {"chkEnableNoMoveAlarmDelay", "spnNoMoveMedAlarmDelay"},
    {"chkNoMoveAlarmStartEnable", "spnNoMoveAlarmStart"},
    {"chkNoMoveAlarmEndEnable", "spnNoMoveAlarmEnd"},
};

struct DelayControls {
    int32_t location;
    const char* minutes;
    const char* seconds;
};
constexpr DelayControls kDelays[] = {
    {kExitDelay, "spnExitDelayMin", "spnExitDelaySec"},
    {kPrimaryEntryDelay, "spnPrimaryEntryDelayMin", "spnPrimaryEntryDelaySec"},
    {kSecondaryEntryDelay, "spnSecondaryEntryDelayMin", "spnSecondaryEntryDelaySec"},
};

// The check boxes of a group in creation order, each with its Tag.
std::vector<QCheckBox*> TaggedBoxes(const QGroupBox* group) {
    std::vector<QCheckBox*> boxes;
    if (group == nullptr) {
        return boxes;
    }
    for (QCheckBox* box : group->findChildren<QCheckBox*>()) {
        const int32_t tag = TagOf(box);
        if (tag != kNoTag && tag >= 0) {
            boxes.push_back(box);
        }
    }
    return boxes;
}

void StoreFlags(const QGroupBox* group, std::string& bits) {
    for (QCheckBox* box : TaggedBoxes(group)) {
        pagekit::SetFlag(bits, TagOf(box), box->isChecked());
    }
}

void LoadFlags(const QGroupBox* group, const std::string& bits) {
    for (QCheckBox* box : TaggedBoxes(group)) {
        box->setChecked(pagekit::FlagAt(bits, TagOf(box)));
    }
}

QString CodeEditName(const char* stem, int32_t number) {
    return QString::fromLatin1(stem) + QString::number(number);
}

}  // namespace

const PartitionsRecipe& PartitionsV90Recipe() {
    static const FormVariant form;
    static const PartitionsRecipe recipe{&form, true, "frmPartitionsV90"};
    return recipe;
}

PartitionsPage::PartitionsPage(const PageArguments& arguments, const PartitionsRecipe& recipe)
    : KitPage(arguments), recipe_(recipe) {
    setObjectName(QLatin1String(recipe.formName));
    BuildForm(this, PartitionsControls());
    ApplyVariant(this, *recipe.form);
    AddLengthButtons();
    tabs_ = findChild<QTabWidget*>();
    optionsTree_ = Control<QTreeWidget>("lstPartitionOptions");
    noMoveTree_ = Control<QTreeWidget>("lstPartitionNoMove");
    autoArmTree_ = Control<QTreeWidget>("lstPartitionAutoArm");
    entryExitTree_ = Control<QTreeWidget>("lstPartitionEntryExit");
    trees_ = new ItemTrees(
        this, [this] { StoreToImage(); }, [this] { LoadFromImage(); },
        [this](QTreeWidget* tree, int index) { SetCaptions(tree, index); });
    for (QTreeWidget* tree :
         {optionsTree_.data(), noMoveTree_.data(), autoArmTree_.data(), entryExitTree_.data()}) {
        trees_->Add(tree);
    }
    ConnectRules();
    if (tabs_ != nullptr) {
        tabs_->setCurrentWidget(Control<QWidget>("tabPartitionOptions"));
    }
    // The first partition is shown when the page is first shown with none selected.
    SetOnShow([this] { SelectFirstItemIfNone(optionsTree_); });
}

void PartitionsPage::AddLengthButtons() {
    auto* group = Control<QGroupBox>("grpAccountCodeLength");
    if (group == nullptr) {
        return;
    }
    fourDigits_ = new QRadioButton(QStringLiteral("4-Digit Account Codes"), group);
    fourDigits_->setObjectName(QStringLiteral("rdb4Digit"));
    sixDigits_ = new QRadioButton(QStringLiteral("6-Digit Account Codes"), group);
    sixDigits_->setObjectName(QStringLiteral("rdb6Digit"));
    group->layout()->addWidget(fourDigits_);
    group->layout()->addWidget(sixDigits_);
}

void PartitionsPage::ConnectRules() {
    BindItemButtons(optionsTree_, Control<QAbstractButton>("btnPartitionOptionsPrevious"),
                    Control<QAbstractButton>("btnPartitionOptionsNext"));
    BindItemButtons(noMoveTree_, Control<QAbstractButton>("btnPartitionMovPrevious"),
                    Control<QAbstractButton>("btnPartitionMovNext"));
    BindItemButtons(autoArmTree_, Control<QAbstractButton>("btnPartitionAutoArmPrevious"),
                    Control<QAbstractButton>("btnPartitionAutoArmNext"));
    BindItemButtons(entryExitTree_, Control<QAbstractButton>("btnPartitionEntryExitPrevious"),
                    Control<QAbstractButton>("btnPartitionEntryExitNext"));
    if (tabs_ != nullptr) {
        SelectFirstOnTabChange(tabs_, Control<QWidget>("tabPartitionOptions"), optionsTree_);
        SelectFirstOnTabChange(tabs_, Control<QWidget>("tabNoMovementSetup"), noMoveTree_);
        SelectFirstOnTabChange(tabs_, Control<QWidget>("tabAutoArmSetup"), autoArmTree_);
        SelectFirstOnTabChange(tabs_, Control<QWidget>("tabEntryExitDelay"), entryExitTree_);
    }

    // The two instant-arm options select the options tab for a partial transfer when the user
    // changes them; loads do not.
    auto* update = Control<QCheckBox>("chkUpdatePartitionOptionsTab");
    for (const char* name : {"chkEnableInstantArm", "chkEnableInstantArmWithKeySwitch"}) {
        if (!recipe_.instantArmSelectsTab) {
            break;
        }
        if (auto* box = Control<QCheckBox>(name)) {
            connect(box, &QCheckBox::toggled, this, [this, update] {
                if (!loading_ && update != nullptr && tabs_ != nullptr &&
                    tabs_->currentWidget() == Control<QWidget>("tabPartitionOptions")) {
                    update->setChecked(true);
                }
            });
        }
    }

    // An enable box enables its time.
    std::vector<TimeGroup> timeGroups(std::begin(kNoMoveGroups), std::end(kNoMoveGroups));
    timeGroups.push_back({"chkEnableAutoArmTime", "tpkAutoArmTime"});
    timeGroups.push_back({"chkEnableAutoDisarmTime", "tpkAutoDisarmTime"});
    for (const TimeGroup& group : timeGroups) {
        auto* box = Control<QCheckBox>(group.enable);
        auto* time = Control<QTimeEdit>(group.time);
        if (box != nullptr && time != nullptr) {
            time->setEnabled(box->isChecked());
            connect(box, &QCheckBox::toggled, time, &QWidget::setEnabled);
        }
    }

    // Account codes: hexadecimal digits, shown in upper case.
    for (const char* stem : {"txtPrimaryAccCode", "txtSecondaryAccCode"}) {
        for (int32_t number = 1; number <= kPartitionCount; ++number) {
            auto* edit = findChild<QLineEdit*>(CodeEditName(stem, number));
            if (edit == nullptr) {
                continue;
            }
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,6}")), edit));
            connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
                if (text != text.toUpper()) {
                    const int cursor = edit->cursorPosition();
                    edit->setText(text.toUpper());
                    edit->setCursorPosition(cursor);
                }
            });
        }
    }
    if (sixDigits_ != nullptr) {
        connect(sixDigits_, &QRadioButton::clicked, this, [this] { ApplyCodeLength(6); });
    }
    if (fourDigits_ != nullptr) {
        connect(fourDigits_, &QRadioButton::clicked, this, [this] { FourDigitsClicked(); });
    }
}

void PartitionsPage::FourDigitsClicked() {
    // Going to four digits starts every code over, so the user confirms it first.
    const int32_t answer = gui::MessageBoxSingleton::Instance().Show(
        kFourDigitQuestion, QStringLiteral("Question"), MB_YESNO | MB_ICONWARNING);
    if (answer != IDYES) {
        if (sixDigits_ != nullptr) {
            const QSignalBlocker block(sixDigits_);
            sixDigits_->setChecked(true);
            sixDigits_->setFocus();
        }
        return;
    }
    ApplyCodeLength(4);
}

void PartitionsPage::ApplyCodeLength(int32_t length) {
    for (const char* stem : {"txtPrimaryAccCode", "txtSecondaryAccCode"}) {
        for (int32_t number = 1; number <= kPartitionCount; ++number) {
            auto* edit = findChild<QLineEdit*>(CodeEditName(stem, number));
            if (edit == nullptr) {
                continue;
            }
            if (length == 4) {
                edit->setMaxLength(4);
                edit->setText(QStringLiteral("0000"));
            } else {
                const QString text = edit->text() + QStringLiteral("00");
                edit->setMaxLength(6);
                edit->setText(text);
            }
        }
    }
}

int32_t PartitionsPage::CodeLength() const {
    return sixDigits_ != nullptr && sixDigits_->isChecked() ? 6 : 4;
}

void PartitionsPage::SetCaptions(QTreeWidget* tree, int index) {
    const QTreeWidgetItem* item = tree->topLevelItem(index);
    const QString text = item != nullptr ? item->text(0) : QString();
    const auto caption = [this](const char* control, const QString& value) {
        if (auto* widget = Control<QWidget>(control)) {
            SetCaption(widget, value);
        }
    };
    const auto numbered = [index](int32_t base, const char* words) {
        return QString::number(base + index) + QString::fromLatin1(words);
    };
    if (tree == optionsTree_) {
        caption("grpPartitionArmOptions", numbered(kArmOptions, ": Partition Arm Options"));
        caption("grpExtendedPartitionOptions",
                numbered(kExtendedOptions, ": Extended Partition Options"));
        caption("pnlPartitionOptionsMain", QStringLiteral("Partition Options - ") + text);
    } else if (tree == noMoveTree_) {
        caption("pnlPartitionNoMoveMain", QStringLiteral("No Movement Setup - ") + text);
        caption("grpNoMovementArmDays", numbered(kNoMoveDays, ": No Movement Arm Days"));
        caption("grpNoMovementDisarmDays", numbered(kNoMoveDays, ": No Movement Disarm Days"));
    } else if (tree == autoArmTree_) {
        caption("pnlPartitionAutoArmMain", QStringLiteral("Auto Arm Setup - ") + text);
        caption("grpAutoArmDays", numbered(kAutoArmDays, ": Auto Arm Days"));
        caption("grpAutoDisarmDays", numbered(kAutoArmDays, ": Auto Disarm Days"));
    } else if (tree == entryExitTree_) {
        caption("pnlPartitionEntryExitMain", text);
    }
}

std::vector<pagekit::SectionDecl> PartitionsPage::Sections() const {
    return SectionsOf(recipe_);
}

std::vector<pagekit::SectionDecl> PartitionsPage::SectionsOf(const PartitionsRecipe&) {
    return {
        {"PartitionOptions", "tabPartitionOptions", {{211, 218}, {221, 228}}, 23},
        {"AccountCodes", "tabAccountTabs", {{24, 24}, {61, 68}, {71, 78}}, 24},
        {"NoMovement", "tabNoMovementSetup", {{165, 178}}, 25},
        {"AutoArm", "tabAutoArmSetup", {{180, 190}}, 26},
        {"EntryExit", "tabEntryExitDelay", {{230, 232}}, 27},
    };
}

std::set<pagekit::LocationUse> PartitionsPage::Locations() const {
    std::set<pagekit::LocationUse> uses;
    const auto add = [&uses](int32_t location, View view, int32_t need, int32_t units) {
        uses.insert({location, view, need, units / pagekit::UnitsPerByte(view)});
    };
    for (int32_t p = 0; p < kPartitionCount; ++p) {
        add(kArmOptions + p, View::BitText, 2, kBytes * 8);
        add(kExtendedOptions + p, View::BitText, 1, kBytes * 8);
        add(kPrimaryCodes + p, View::Digits, 3, kDigits);
        add(kSecondaryCodes + p, View::Digits, 3, kDigits);
        add(kNoMoveDays + p, View::BitText, 2, kBytes * 8);
        add(kAutoArmDays + p, View::BitText, 2, kBytes * 8);
    }
    add(kCodeLength, View::Bytes, 1, kBytes);
    for (int32_t g = 0; g < 6; ++g) {
        add(kNoMoveTimes + g, View::Bytes, 16, kBytes);
    }
    for (int32_t location : {kAutoArmTime, kAutoDisarmTime, kAutoArmDelay, kExitDelay,
                             kPrimaryEntryDelay, kSecondaryEntryDelay}) {
        add(location, View::Bytes, 16, kBytes);
    }
    return uses;
}

void PartitionsPage::Store() {
    // Before the first load the controls hold the form's design values, not the panel's.
    if (!loaded_) {
        return;
    }
    if (Changed("tabPartitionOptions")) {
        StoreOptions(trees_->Shown(optionsTree_));
    }
    if (Changed("tabAccountTabs")) {
        StoreAccountCodes();
    }
    if (Changed("tabNoMovementSetup")) {
        StoreNoMovement(trees_->Shown(noMoveTree_));
    }
    if (Changed("tabAutoArmSetup")) {
        StoreAutoArm(trees_->Shown(autoArmTree_));
    }
    if (Changed("tabEntryExitDelay")) {
        StoreDelays(trees_->Shown(entryExitTree_));
    }
}

bool PartitionsPage::Changed(const char* tab) const {
    const auto found = loadedState_.find(tab);
    return found == loadedState_.end() || found->second != ControlSnapshot(Control<QWidget>(tab));
}

void PartitionsPage::Load() {
    loaded_ = true;
    loading_ = true;
    LoadOptions(trees_->Shown(optionsTree_));
    LoadAccountCodes();
    LoadNoMovement(trees_->Shown(noMoveTree_));
    LoadAutoArm(trees_->Shown(autoArmTree_));
    LoadDelays(trees_->Shown(entryExitTree_));
    loading_ = false;
    for (const char* tab : {"tabPartitionOptions", "tabAccountTabs", "tabNoMovementSetup",
                            "tabAutoArmSetup", "tabEntryExitDelay"}) {
        loadedState_[tab] = ControlSnapshot(Control<QWidget>(tab));
    }
}

void PartitionsPage::StoreOptions(int32_t p) {
    if (p < 0) {
        return;
    }
    // The options are written whole; the buffer is not read first.
    LocationBuffer bits = LocationBuffer::Cleared(View::BitText, kBytes * 8);
    StoreFlags(Control<QGroupBox>("grpPartitionArmOptions"), bits.bits);
    Access().Write(kArmOptions + p, bits);
    StoreFlags(Control<QGroupBox>("grpExtendedPartitionOptions"), bits.bits);
    Access().Write(kExtendedOptions + p, bits);
}

void PartitionsPage::LoadOptions(int32_t p) {
    if (p < 0) {
        return;
    }
    LocationBuffer bits = LocationBuffer::Cleared(View::BitText, kBytes * 8);
    Access().Read(kArmOptions + p, bits);
    LoadFlags(Control<QGroupBox>("grpPartitionArmOptions"), bits.bits);
    bits = LocationBuffer::Cleared(View::BitText, kBytes * 8);
    Access().Read(kExtendedOptions + p, bits);
    LoadFlags(Control<QGroupBox>("grpExtendedPartitionOptions"), bits.bits);
}

void PartitionsPage::StoreAccountCodes() {
    const int32_t length = CodeLength();
    LocationBuffer bytes = LocationBuffer::Cleared(View::Bytes, kBytes);
    bytes.bytes[0] = uint8_t(length);
    Access().Write(kCodeLength, bytes);
    for (const auto& [stem, base] : {std::pair{"txtPrimaryAccCode", kPrimaryCodes},
                                     std::pair{"txtSecondaryAccCode", kSecondaryCodes}}) {
        for (int32_t tag = 0; tag < kPartitionCount; ++tag) {
            const auto* edit = findChild<QLineEdit*>(CodeEditName(stem, tag + 1));
            if (edit == nullptr) {
                continue;
            }
            LocationBuffer digits = LocationBuffer::Cleared(View::Digits, kDigits);
            Access().Read(base + tag, digits);
            // A short code is completed with zeros, so every code is stored whole.
            const std::vector<int32_t> code = pagekit::DigitRun(edit->text().toStdString(), length);
            std::copy(code.begin(), code.end(), digits.digits.begin());
            Access().Write(base + tag, digits);
        }
    }
}

void PartitionsPage::LoadAccountCodes() {
    LocationBuffer bytes = LocationBuffer::Cleared(View::Bytes, kBytes);
    Access().Read(kCodeLength, bytes);
    const int32_t length = bytes.bytes[0] == 6 ? 6 : 4;
    QRadioButton* button = length == 6 ? sixDigits_.data() : fourDigits_.data();
    if (button != nullptr) {
        // The code length of the image, without the question a user's switch asks.
        const QSignalBlocker block(button);
        button->setChecked(true);
    }
    for (const auto& [stem, base] : {std::pair{"txtPrimaryAccCode", kPrimaryCodes},
                                     std::pair{"txtSecondaryAccCode", kSecondaryCodes}}) {
        for (int32_t tag = 0; tag < kPartitionCount; ++tag) {
            auto* edit = findChild<QLineEdit*>(CodeEditName(stem, tag + 1));
            if (edit == nullptr) {
                continue;
            }
            LocationBuffer digits = LocationBuffer::Cleared(View::Digits, kDigits);
            Access().Read(base + tag, digits);
            edit->setMaxLength(length);
            edit->setText(
                QString::fromStdString(pagekit::DigitRunText(digits.digits.data(), length)));
        }
    }
}

void PartitionsPage::StoreNoMovement(int32_t q) {
    if (q < 0) {
        return;
    }
    for (int32_t tag = 0; tag < int32_t(std::size(kNoMoveGroups)); ++tag) {
        auto* time = Control<QTimeEdit>(kNoMoveGroups[tag].time);
        LocationBuffer bytes = LocationBuffer::Cleared(View::Bytes, kBytes);
        Access().Read(kNoMoveTimes + tag, bytes);
        if (time != nullptr) {
            StoreTimeOrOff(OwnEnabled(time), time->time(), bytes.bytes[size_t(2 * q)],
                           bytes.bytes[size_t(2 * q + 1)]);
        }
        Access().Write(kNoMoveTimes + tag, bytes);
    }
    LocationBuffer bits = LocationBuffer::Cleared(View::BitText, kBytes * 8);
    Access().Read(kNoMoveDays + q, bits);
    StoreFlags(Control<QGroupBox>("grpNoMovementArmDays"), bits.bits);
    StoreFlags(Control<QGroupBox>("grpNoMovementDisarmDays"), bits.bits);
    Access().Write(kNoMoveDays + q, bits);
}

void PartitionsPage::LoadNoMovement(int32_t q) {
    if (q < 0) {
        return;
    }
    for (int32_t tag = 0; tag < int32_t(std::size(kNoMoveGroups)); ++tag) {
        LocationBuffer bytes = LocationBuffer::Cleared(View::Bytes, kBytes);
        Access().Read(kNoMoveTimes + tag, bytes);
        LoadTimeOrOff(bytes.bytes[size_t(2 * q)], bytes.bytes[size_t(2 * q + 1)],
                      Control<QCheckBox>(kNoMoveGroups[tag].enable),
                      Control<QTimeEdit>(kNoMoveGroups[tag].time));
    }
    LocationBuffer bits = LocationBuffer::Cleared(View::BitText, kBytes * 8);
    Access().Read(kNoMoveDays + q, bits);
    LoadFlags(Control<QGroupBox>("grpNoMovementArmDays"), bits.bits);
    LoadFlags(Control<QGroupBox>("grpNoMovementDisarmDays"), bits.bits);
}

void PartitionsPage::StoreAutoArm(int32_t a) {
    if (a < 0) {
        return;
    }
    LocationBuffer bytes = LocationBuffer::Cleared(View::Bytes, kBytes);
    Access().Read(kAutoArmDelay, bytes);
    if (auto* minutes = Control<QSpinBox>("spnAutoArmDelayMin")) {
        bytes.bytes[size_t(2 * a)] = uint8_t(minutes->value());
    }
    if (auto* seconds = Control<QSpinBox>("spnAutoArmDelaySec")) {
        bytes.bytes[size_t(2 * a + 1)] = uint8_t(seconds->value());
    }
    Access().Write(kAutoArmDelay, bytes);
    for (const auto& [location, enable, time] :
         {std::tuple{kAutoArmTime, "chkEnableAutoArmTime", "tpkAutoArmTime"},
          std::tuple{kAutoDisarmTime, "chkEnableAutoDisarmTime", "tpkAutoDisarmTime"}}) {
        bytes = LocationBuffer::Cleared(View::Bytes, kBytes);
        Access().Read(location, bytes);
        auto* box = Control<QCheckBox>(enable);
        auto* picker = Control<QTimeEdit>(time);
        if (box != nullptr && picker != nullptr) {
            StoreTimeOrOff(box->isChecked(), picker->time(), bytes.bytes[size_t(2 * a)],
                           bytes.bytes[size_t(2 * a + 1)]);
        }
        Access().Write(location, bytes);
    }
    LocationBuffer bits = LocationBuffer::Cleared(View::BitText, kBytes * 8);
    Access().Read(kAutoArmDays + a, bits);
    StoreFlags(Control<QGroupBox>("grpAutoArmDays"), bits.bits);
    StoreFlags(Control<QGroupBox>("grpAutoDisarmDays"), bits.bits);
    Access().Write(kAutoArmDays + a, bits);
}

void PartitionsPage::LoadAutoArm(int32_t a) {
    if (a < 0) {
        return;
    }
    LocationBuffer bytes = LocationBuffer::Cleared(View::Bytes, kBytes);
    Access().Read(kAutoArmDelay, bytes);
    if (auto* minutes = Control<QSpinBox>("spnAutoArmDelayMin")) {
        minutes->setValue(bytes.bytes[size_t(2 * a)]);
    }
    if (auto* seconds = Control<QSpinBox>("spnAutoArmDelaySec")) {
        seconds->setValue(bytes.bytes[size_t(2 * a + 1)]);
    }
    for (const auto& [location, enable, time] :
         {std::tuple{kAutoArmTime, "chkEnableAutoArmTime", "tpkAutoArmTime"},
          std::tuple{kAutoDisarmTime, "chkEnableAutoDisarmTime", "tpkAutoDisarmTime"}}) {
        bytes = LocationBuffer::Cleared(View::Bytes, kBytes);
        Access().Read(location, bytes);
        LoadTimeOrOff(bytes.bytes[size_t(2 * a)], bytes.bytes[size_t(2 * a + 1)],
                      Control<QCheckBox>(enable), Control<QTimeEdit>(time));
    }
    LocationBuffer bits = LocationBuffer::Cleared(View::BitText, kBytes * 8);
    Access().Read(kAutoArmDays + a, bits);
    LoadFlags(Control<QGroupBox>("grpAutoArmDays"), bits.bits);
    LoadFlags(Control<QGroupBox>("grpAutoDisarmDays"), bits.bits);
}

void PartitionsPage::StoreDelays(int32_t e) {
    if (e < 0) {
        return;
    }
    for (const DelayControls& delay : kDelays) {
        LocationBuffer bytes = LocationBuffer::Cleared(View::Bytes, kBytes);
        Access().Read(delay.location, bytes);
        if (auto* minutes = Control<QSpinBox>(delay.minutes)) {
            bytes.bytes[size_t(2 * e)] = uint8_t(minutes->value());
        }
        if (auto* seconds = Control<QSpinBox>(delay.seconds)) {
            bytes.bytes[size_t(2 * e + 1)] = uint8_t(seconds->value());
        }
        Access().Write(delay.location, bytes);
    }
}

void PartitionsPage::LoadDelays(int32_t e) {
    if (e < 0) {
        return;
    }
    for (const DelayControls& delay : kDelays) {
        LocationBuffer bytes = LocationBuffer::Cleared(View::Bytes, kBytes);
        Access().Read(delay.location, bytes);
        if (auto* minutes = Control<QSpinBox>(delay.minutes)) {
            minutes->setValue(bytes.bytes[size_t(2 * e)]);
        }
        if (auto* seconds = Control<QSpinBox>(delay.seconds)) {
            seconds->setValue(bytes.bytes[size_t(2 * e + 1)]);
        }
    }
}

TfrmPartitionsV90::TfrmPartitionsV90(const PageArguments& arguments)
    : PartitionsPage(arguments, PartitionsV90Recipe()) {}

PageConstructor PartitionsV90PageConstructor() {
    return [](const PageArguments& arguments) -> TfrmBasic* {
        return new TfrmPartitionsV90(arguments);
    };
}

const PageRecipe& PartitionsV90Page() {
    static const PageRecipe recipe{
        [] { return PartitionsV90PageConstructor(); },
        [] { return PartitionsPage::SectionsOf(PartitionsV90Recipe()); }};
    return recipe;
}

}  // namespace corvane::plugin::pages
