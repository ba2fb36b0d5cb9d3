#include "plugin/pages/v90/formusersv90.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "common/security/basicencrypt.h"
#include "database/accounthandler.h"
#include "database/qfieldtext.h"
#include "plugin/core/pagekit/bitcodecs.h"
#include "plugin/core/pagekit/textcodecs.h"
#include "plugin/pages/kit/formbuilder.h"
#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/v90/controlsnapshot.h"
#include "plugin/pages/v90/usersform.h"

namespace corvane::plugin::pages {

using pagekit::LocationBuffer;
using pagekit::View;

namespace {

// Work buffers in units of their view.
constexpr int32_t kUserBuffer = 1024;       // 701, 711, 721, 731, 761
constexpr int32_t kReportingBuffer = 2056;  // 741, 751
constexpr int32_t kReportCodeBuffer = 100;  // 342-373
constexpr int32_t kOtherBuffer = 256;

constexpr int32_t kUserCodes = 701;
constexpr int32_t kCodeTypes = 711;
constexpr int32_t kUserPartitions = 721;
constexpr int32_t kUserOutputs = 731;
constexpr int32_t kReporting = 741;
constexpr int32_t kReportingPairs = 751;
constexpr int32_t kVoiceLogin = 761;
constexpr int32_t kCodeLength = 23;
constexpr int32_t kSerialCode = 196;
constexpr int32_t kInstallerCode = 197;
constexpr int32_t kDownloadCode = 198;
constexpr int32_t kMaintenanceCode = 199;
constexpr int32_t kDownloadDefaulting = 34;
constexpr int32_t kMasterNumber = 600;
constexpr uint8_t kNoItem = 255;

struct ReportEvent {
    const char* group;
    const char* enable;
    const char* pair;
    const char* code;
    int32_t codeBase;
    int32_t character;  // in the user's group of 741 and 751
    const char* words;
};
constexpr ReportEvent kEvents[] = {
    {"grpAwayArmEvent", "chkEnableAwayArmReporting", "cbxAwayArmReporting", "txtAwayArmReportCode",
     342, 7, ": Close (Away Arm) Event"},
    {"grpStayArmEvent", "chkEnableStayArmReporting", "cbxStayArmReporting", "txtStayArmReportCode",
     350, 6, ": Stay Close (Stay Arm) Event"},
    {"grpDisarmEvent", "chkEnableDisarmReporting", "cbxDisarmReporting", "txtDisarmReportCode", 358,
     5, ": Open (Disarm) Event"},
    {"grpSirenCancelEvent", "chkEnableSirenCancelReporting", "cbxSirenCancelReporting",
     "txtSirenCancelReportCode", 366, 4, ": Siren Cancel Event"},
};

// Personal reporting: the box and its character in the user's 16 characters of 741.
constexpr std::pair<const char*, int32_t> kPersonalReporting[] = {
    {"chkEnableLowBatteryReporting", 0}, {"chkEnableACRestoreReporting", 1},
    {"chkEnableACFailReporting", 2},     {"chkEnableArmedWithZonesBypassedReporting", 14},
    {"chkEnableAutoTestReporting", 15},
};

bool IsDigitCharacter(char c) {
    return c >= '1' && c <= '9';
}

QString DecimalDigits(const std::vector<int32_t>& digits, int32_t count) {
    QString text;
    for (int32_t i = 0; i < count && size_t(i) < digits.size(); ++i) {
        text += QString::number(digits[size_t(i)]);
    }
    return text;
}

std::vector<uint8_t> PhoneBytes(const QString& text) {
    std::vector<uint8_t> bytes = pagekit::EncodePhone(text.toStdString());
    bytes.resize(pagekit::kPhoneLength, 0);
    return bytes;
}

QString PhoneText(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> codes(
        bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), pagekit::kPhoneLength));
    return QString::fromStdString(pagekit::DecodePhone(codes));
}

void SetValidator(QLineEdit* edit, const char* pattern) {
    if (edit != nullptr) {
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QLatin1String(pattern)), edit));
    }
}

void UpperCaseWhileTyping(QLineEdit* edit) {
    if (edit == nullptr) {
        return;
    }
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (text != text.toUpper()) {
            const int cursor = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(cursor);
        }
    });
}

}  // namespace

const UsersRecipe& UsersV90Recipe() {
    static const FormVariant form;
    static const UsersRecipe recipe{&form,
                                    [](bool v40, const std::string& firmware) {
                                        std::vector<UserOutputItem> items;
                                        for (int32_t number : UserOutputNumbers(v40, firmware)) {
                                            items.push_back({number, uint8_t(number)});
                                        }
                                        return items;
                                    },
                                    true, "frmUsersV90"};
    return recipe;
}

UsersPage::UsersPage(const PageArguments& arguments, UserCodeDefaults defaults,
                     const UsersRecipe& recipe)
    : KitPage(arguments),
      recipe_(recipe),
      defaults_(std::move(defaults)),
      remoteBlock_(arguments.hostSkyra2Block),
      accountHandler_(arguments.accountHandler),
      account_(arguments.account),
      v40_(arguments.v40) {
    setObjectName(QLatin1String(recipe.formName));
    BuildForm(this, UsersControls());
    ApplyVariant(this, *recipe.form);
    AddLengthButtons();
    tabs_ = Control<QTabWidget>("UserCodePager");
    users_ = Control<QTreeWidget>("lstUserCodes");
    reportingUsers_ = Control<QTreeWidget>("lstUserReporting");
    numbers_ = Control<QTreeWidget>("lstPartitionTelNo");
    userCode_ = Control<QLineEdit>("txtUserCode");
    enableUserCode_ = Control<QCheckBox>("chkEnableUserCode");
    if (auto* warning = Control<QLabel>("lblDefaultSerialNoWarning")) {
        warning->setWordWrap(true);
        warning->setVisible(false);
    }
    FillLists();
    saveInstallerCode_ = [this](const QString& code) { return SaveThroughAccountHandler(code); };
    trees_ = new ItemTrees(
        this, [this] { StoreToImage(); }, [this] { LoadFromImage(); },
        [this](QTreeWidget* tree, int index) { SetCaptions(tree, index); });
    trees_->Add(users_);
    trees_->Add(reportingUsers_);
    trees_->Add(numbers_);
    ConnectRules();
    if (tabs_ != nullptr) {
        tabs_->setCurrentWidget(Control<QWidget>("tabUserCodes"));
    }
    SetOnShow([this] { SelectFirstItemIfNone(users_); });
}

void UsersPage::AddLengthButtons() {
    auto* group = Control<QGroupBox>("grpCodeLength");
    if (group == nullptr) {
        return;
    }
    fourDigits_ = new QRadioButton(QStringLiteral("4 Digit Codes"), group);
    fourDigits_->setObjectName(QStringLiteral("rdb4DigitCodes"));
    sixDigits_ = new QRadioButton(QStringLiteral("6 Digit Codes"), group);
    sixDigits_->setObjectName(QStringLiteral("rdb6DigitCodes"));
    group->layout()->addWidget(fourDigits_);
    group->layout()->addWidget(sixDigits_);
}

void UsersPage::FillLists() {
    for (QTreeWidget* tree : {users_.data(), reportingUsers_.data()}) {
        if (tree != nullptr && tree->topLevelItemCount() > 0) {
            tree->topLevelItem(0)->setText(0, QStringLiteral("User 1 (Primary Master)"));
        }
    }
    if (auto* outputs = Control<QComboBox>("cbxUserOutput")) {
        const std::vector<std::string> texts = UserOutputTexts();
        const std::string firmware = account_ != nullptr
                                         ? database::FieldQString(account_->Firmware).toStdString()
                                         : std::string();
        outputItems_ = recipe_.outputItems(v40_, firmware);
        for (const UserOutputItem& item : outputItems_) {
            outputs->addItem(QString::fromStdString(texts[size_t(item.number)]));
        }
    }
    for (int button = 2; button <= 5; ++button) {
        const QByteArray name = "cboBtn" + QByteArray::number(button) + "Cmd";
        if (auto* list = Control<QComboBox>(name.constData())) {
            list->clear();
            for (const RemoteButtonCommand& command : RemoteButtonCommands()) {
                list->addItem(QString::fromLatin1(command.shortName));
            }
            list->setCurrentIndex(-1);
        }
    }
}

void UsersPage::ConnectRules() {
    BindItemButtons(users_, Control<QAbstractButton>("btnUserCodesPrevious"),
                    Control<QAbstractButton>("btnUserCodesNext"));
    BindItemButtons(reportingUsers_, Control<QAbstractButton>("btnUserReportingPrevious"),
                    Control<QAbstractButton>("btnUserReportingNext"));
    BindItemButtons(numbers_, Control<QAbstractButton>("btnPartitionPrevious"),
                    Control<QAbstractButton>("btnPartitionNext"));
    if (tabs_ != nullptr) {
        SelectFirstOnTabChange(tabs_, Control<QWidget>("tabUserCodes"), users_);
        SelectFirstOnTabChange(tabs_, Control<QWidget>("tabPersonalReportingOptions"),
                               reportingUsers_);
        SelectFirstOnTabChange(tabs_, Control<QWidget>("tbsVoiceReporting"), numbers_);
    }
    if (enableUserCode_ != nullptr && userCode_ != nullptr) {
        connect(enableUserCode_, &QCheckBox::toggled, userCode_, &QWidget::setEnabled);
    }
    SetValidator(userCode_, "[0-9]{0,6}");
    if (userCode_ != nullptr) {
        connect(userCode_, &QLineEdit::editingFinished, this, [this] { LoadBiDiRemote(); });
    }
    for (const ReportEvent& event : kEvents) {
        auto* code = Control<QLineEdit>(event.code);
        SetValidator(code, "[0-9A-Fa-f]{0,2}");
        UpperCaseWhileTyping(code);
    }
    SetValidator(Control<QLineEdit>("txtInstallerCode"), "[0-9]{0,6}");
    SetValidator(Control<QLineEdit>("txtMaintenanceCode"), "[0-9]{0,6}");
    SetValidator(Control<QLineEdit>("txtDownloadCode"), "[0-9]{0,4}");
    for (int n = 1; n <= 2; ++n) {
        const QByteArray stem = "txtPhoneNumber" + QByteArray::number(n);
        auto* phone = Control<QLineEdit>(stem.constData());
        SetValidator(phone, "[0-9*#=+-]{0,24}");
        const std::pair<const char*, char> pauses[] = {
            {"Add4Sec", '-'}, {"Add8Sec", '='}, {"Add12Sec", '+'}};
        for (const auto& [suffix, pause] : pauses) {
            const QByteArray name = "btnPhone" + QByteArray::number(n) + suffix;
            auto* button = Control<QAbstractButton>(name.constData());
            if (button == nullptr || phone == nullptr) {
                continue;
            }
            connect(button, &QAbstractButton::clicked, phone, [phone, pause = pause] {
                if (phone->text().size() < pagekit::kPhoneLength) {
                    phone->setText(phone->text() + QLatin1Char(pause));
                }
            });
        }
    }
    if (fourDigits_ != nullptr) {
        connect(fourDigits_, &QRadioButton::clicked, this, [this] { SwitchToFourDigits(); });
    }
    if (sixDigits_ != nullptr) {
        connect(sixDigits_, &QRadioButton::clicked, this, [this] { SwitchToSixDigits(); });
    }
}

QString UsersPage::Word(const char* label) const {
    auto* hidden = Control<QLabel>(label);
    return hidden != nullptr ? hidden->text() : QString();
}

void UsersPage::SetCaptions(QTreeWidget* tree, int index) {
    const auto caption = [this](const char* control, const QString& text) {
        if (auto* widget = Control<QWidget>(control)) {
            SetCaption(widget, text);
        }
    };
    const QTreeWidgetItem* item = tree->topLevelItem(index);
    const QString text = item != nullptr ? item->text(0) : QString();
    if (tree == users_) {
        const int32_t n = index / 16;
        const auto numbered = [n](int32_t base, const char* words) {
            return QString::number(base + n) + QLatin1String(words);
        };
        caption("pnlUserCodesMain", QStringLiteral("User Code Configuration - ") + text);
        caption("grpUserCode", numbered(kUserCodes, ": User Code"));
        caption("grpUserCodeType", numbered(kCodeTypes, ": Select User Code Type"));
        caption("grpUserPartitionAllocation",
                numbered(kUserPartitions, ": Allocate User Code to Partitions"));
        caption("grpUserOutput", numbered(kUserOutputs, ": User Programmable Output"));
        for (const ReportEvent& event : kEvents) {
            caption(event.group, QString::number(event.codeBase + n) + QLatin1Char('/') +
                                     QString::number(kReporting + n) + QLatin1Char('/') +
                                     QString::number(kReportingPairs + n) +
                                     QLatin1String(event.words));
        }
    } else if (tree == reportingUsers_) {
        caption("pnlUserPersonalReportingMain",
                QStringLiteral("Personal Reporting Options - ") + text);
    } else if (tree == numbers_) {
        auto* second = Control<QWidget>("grpPhoneNumber2");
        if (index == 0) {
            if (second != nullptr) {
                second->setVisible(false);
            }
            caption("grpPhoneNumber1", QString::number(kMasterNumber) + QStringLiteral(" - ") +
                                           Word("lblUsersMasterPhoneText"));
        } else {
            if (second != nullptr) {
                second->setVisible(true);
            }
            const QString phone = Word("lblUsersPhoneText");
            caption("grpPhoneNumber1", QString::number(2 * index + 599) + QStringLiteral(" - ") +
                                           phone + QString::number(2 * index - 1));
            caption("grpPhoneNumber2", QString::number(2 * index + 600) + QStringLiteral(" - ") +
                                           phone + QString::number(2 * index));
        }
    }
}

std::vector<pagekit::SectionDecl> UsersPage::Sections() const {
    return SectionsOf(recipe_);
}

std::vector<pagekit::SectionDecl> UsersPage::SectionsOf(const UsersRecipe& recipe) {
    std::vector<pagekit::LocationSpan> userLocations = {
        {342, 373}, {701, 701}, {711, 711}, {721, 721}, {731, 731}, {741, 741}, {751, 751}};
    if (recipe.voiceLogin) {
        userLocations.push_back({761, 761});
    }
    const bool personalReporting = !recipe.form->absent.contains("tabPersonalReportingOptions");
    std::vector<pagekit::SectionDecl> sections;
    for (pagekit::SectionDecl section : {
             pagekit::SectionDecl{"UserCodeConfig", "tabUserCodes", userLocations, 15,
                                  personalReporting ? "PersonalReporting" : ""},
             pagekit::SectionDecl{"SystemSecurityCodes",
                                  "tabSecurityCodes",
                                  {{23, 23}, {34, 34}, {196, 196, true}, {197, 199}},
                                  16},
             pagekit::SectionDecl{"PersonalReporting", "tabPersonalReportingOptions",
                                  userLocations},
             pagekit::SectionDecl{"VoiceReporting", "tbsVoiceReporting", {{600, 616}}, 28},
         }) {
        if (!recipe.form->absent.contains(section.tab)) {
            sections.push_back(std::move(section));
        }
    }
    return sections;
}

std::vector<int32_t> UsersPage::OutputNumbers() const {
    std::vector<int32_t> numbers;
    for (const UserOutputItem& item : outputItems_) {
        numbers.push_back(item.number);
    }
    return numbers;
}

std::set<pagekit::LocationUse> UsersPage::Locations() const {
    std::set<pagekit::LocationUse> uses;
    const auto add = [&uses](int32_t location, View view, int32_t need, int32_t units) {
        uses.insert({location, view, need, units / pagekit::UnitsPerByte(view)});
    };
    add(kUserCodes, View::Digits, 384, kUserBuffer);
    add(kCodeTypes, View::BitText, 128, kUserBuffer);
    add(kUserPartitions, View::BitText, 128, kUserBuffer);
    add(kUserOutputs, View::Bytes, 256, kUserBuffer);
    add(kReporting, View::BitText, 256, kReportingBuffer);
    add(kReportingPairs, View::BitText, 128, kReportingBuffer);
    if (recipe_.voiceLogin) {
        add(kVoiceLogin, View::BitText, 128, kUserBuffer);
    }
    for (const ReportEvent& event : kEvents) {
        for (int32_t g = 0; g < 8; ++g) {
            add(event.codeBase + g, View::Digits, 16, kReportCodeBuffer);
        }
    }
    add(kCodeLength, View::Bytes, 1, kOtherBuffer);
    add(kSerialCode, View::Digits, 3, kOtherBuffer);
    add(kInstallerCode, View::Digits, 3, kOtherBuffer);
    add(kDownloadCode, View::Digits, 2, kOtherBuffer);
    add(kMaintenanceCode, View::Digits, 3, kOtherBuffer);
    add(kDownloadDefaulting, View::Bytes, 1, kOtherBuffer);
    if (numbers_ != nullptr) {
        for (int32_t location = kMasterNumber; location <= 616; ++location) {
            add(location, View::Bytes, pagekit::kPhoneLength, kUserBuffer);
        }
    }
    return uses;
}

int32_t UsersPage::ShownLength() const {
    if (fourDigits_ != nullptr && fourDigits_->isChecked()) {
        return 4;
    }
    return sixDigits_ != nullptr && sixDigits_->isChecked() ? 6 : 0;
}

CodeClash UsersPage::CheckCodeClash(int32_t length) {
    const int32_t user = trees_->Shown(users_);
    LocationBuffer codes = LocationBuffer::Cleared(View::Digits, kUserBuffer);
    Access().Read(kUserCodes, codes);
    LocationBuffer installer = LocationBuffer::Cleared(View::Digits, kOtherBuffer);
    Access().Read(kInstallerCode, installer);
    const std::string typed = userCode_ != nullptr ? userCode_->text().toStdString() : "";
    return pages::CheckCodeClash(codes.digits, user, length, typed, installer.digits);
}

void UsersPage::LoadBiDiRemote() {
    if (auto* serial = Control<QLineEdit>("RemoteSerialNoTxt")) {
        serial->clear();
    }
    for (int button = 2; button <= 5; ++button) {
        if (auto* command = Control<QComboBox>(
                QByteArray("cboBtn" + QByteArray::number(button) + "Cmd").constData())) {
            command->setCurrentIndex(-1);
        }
        if (auto* parameter = Control<QLineEdit>(
                QByteArray("cboBtn" + QByteArray::number(button) + "Param").constData())) {
            parameter->clear();
        }
    }
    if (remoteBlock_ == nullptr || userCode_ == nullptr) {
        return;
    }
    const std::optional<RemoteView> remote =
        FindRemote(std::span<const uint8_t>(remoteBlock_, size_t(kRemoteBlockLength)),
                   userCode_->text().toStdString());
    if (!remote) {
        return;
    }
    if (auto* serial = Control<QLineEdit>("RemoteSerialNoTxt")) {
        serial->setText(QString::fromStdString(remote->serial));
    }
    for (int j = 0; j < kRemoteButtons; ++j) {
        const QByteArray stem = "cboBtn" + QByteArray::number(j + 2);
        if (auto* command = Control<QComboBox>(QByteArray(stem + "Cmd").constData())) {
            command->setCurrentIndex(remote->commands[size_t(j)]);
        }
        if (auto* parameter = Control<QLineEdit>(QByteArray(stem + "Param").constData())) {
            parameter->setText(QString::fromStdString(remote->parameters[size_t(j)]));
        }
    }
}

void UsersPage::Store() {
    // Before the first load the controls hold the form's design values, not the panel's.
    if (!loaded_) {
        return;
    }
    const int32_t user = trees_->Shown(users_);
    const int32_t length = user >= 0 ? ShownLength() : 0;
    if (user >= 0 && Changed("tabUserCodes")) {
        StoreUser(user, length);
    }
    if (Changed("tabSecurityCodes")) {
        StoreSecurityCodes(length);
    }
    if (Changed("tabPersonalReportingOptions")) {
        StorePersonalReporting(trees_->Shown(reportingUsers_));
    }
    if (Changed("tbsVoiceReporting")) {
        StoreVoiceNumbers(trees_->Shown(numbers_));
    }
}

bool UsersPage::Changed(const char* tab) const {
    const auto found = loadedState_.find(tab);
    return found == loadedState_.end() || found->second != ControlSnapshot(Control<QWidget>(tab));
}

void UsersPage::StoreUser(int32_t u, int32_t length) {
    auto& boxes = gui::MessageBoxSingleton::Instance();
    LocationBuffer codes = LocationBuffer::Cleared(View::Digits, kUserBuffer);
    Access().Read(kUserCodes, codes);
    switch (CheckCodeClash(length)) {
        case CodeClash::None: {
            const size_t first = size_t(u) * kUserCodeDigits;
            if (first + kUserCodeDigits <= codes.digits.size()) {
                const bool off = enableUserCode_ == nullptr || !enableUserCode_->isChecked();
                if (off && u == 0 && unsetUser_ == 0) {
                    // Left as loaded.
                } else if (off) {
                    const std::vector<int32_t> unset =
                        u == 0 ? UserCodeDefaults::Digits(defaults_.masterCode)
                               : std::vector<int32_t>{15, 15, 15, 15, 0, 0};
                    for (size_t i = 0; i < kUserCodeDigits && i < unset.size(); ++i) {
                        codes.digits[first + i] = unset[i];
                    }
                } else if (length > 0) {
                    const std::vector<int32_t> typed = pagekit::DigitRun(
                        userCode_ != nullptr ? userCode_->text().toStdString() : "", length);
                    std::copy(typed.begin(), typed.end(), codes.digits.begin() + first);
                }
            }
            Access().Write(kUserCodes, codes);
            break;
        }
        case CodeClash::OtherUser:
            boxes.Show(Word("lblUserCodeExistsMsg"), Word("lblUserCodeExistsTitle"), MB_ICONERROR);
            break;
        case CodeClash::InstallerCode:
            boxes.Show(Word("lblInstallCodeExistsMsg"), Word("lblUserCodeExistsTitle"),
                       MB_ICONERROR);
            break;
    }

    LocationBuffer bits = LocationBuffer::Cleared(View::BitText, kUserBuffer);
    Access().Read(kUserPartitions, bits);
    if (auto* group = Control<QGroupBox>("grpUserPartitionAllocation")) {
        for (QCheckBox* box : group->findChildren<QCheckBox*>()) {
            pagekit::SetFlag(bits.bits, 8 * u + TagOf(box), box->isChecked());
        }
    }
    Access().Write(kUserPartitions, bits);

    bits = LocationBuffer::Cleared(View::BitText, kUserBuffer);
    Access().Read(kCodeTypes, bits);
    if (auto* group = Control<QGroupBox>("grpUserCodeType")) {
        for (QCheckBox* box : group->findChildren<QCheckBox*>()) {
            const int32_t tag = TagOf(box);
            if (tag >= 0 && tag <= 7) {
                pagekit::SetFlag(bits.bits, 8 * u + 7 - tag, box->isChecked());
            }
        }
    }
    Access().Write(kCodeTypes, bits);

    const int32_t g = u / 16;
    const int32_t k = u % 16;
    for (const ReportEvent& event : kEvents) {
        LocationBuffer digits = LocationBuffer::Cleared(View::Digits, kReportCodeBuffer);
        Access().Read(event.codeBase + g, digits);
        if (auto* edit = Control<QLineEdit>(event.code)) {
            edit->setText(
                QString::fromStdString(pagekit::PadReportCode(edit->text().toStdString())));
            const uint8_t code = pagekit::ReportCodeByte(edit->text().toStdString());
            digits.digits[size_t(2 * k)] = code >> 4;
            digits.digits[size_t(2 * k + 1)] = code & 0x0F;
        }
        Access().Write(event.codeBase + g, digits);
    }

    LocationBuffer bytes = LocationBuffer::Cleared(View::Bytes, kUserBuffer);
    Access().Read(kUserOutputs, bytes);
    if (auto* output = Control<QComboBox>("cbxUserOutput")) {
        const int index = output->currentIndex();
        if (index >= 0 && size_t(index) < outputItems_.size()) {
            bytes.bytes[size_t(2 * u)] = outputItems_[size_t(index)].byte;
        } else {
            // A number without an item goes back as it came; none at all is 255.
            bytes.bytes[size_t(2 * u)] =
                unshownUser_ == u && unshownOutput_ ? *unshownOutput_ : kNoItem;
        }
    }
    if (auto* action = Control<QComboBox>("cbxUserAction")) {
        const int index = action->currentIndex();
        bytes.bytes[size_t(2 * u + 1)] =
            index >= 0 ? uint8_t(index)
                       : (unshownUser_ == u && unshownAction_ ? *unshownAction_ : kNoItem);
    }
    Access().Write(kUserOutputs, bytes);

    bits = LocationBuffer::Cleared(View::BitText, kReportingBuffer);
    Access().Read(kReporting, bits);
    for (const ReportEvent& event : kEvents) {
        if (auto* box = Control<QCheckBox>(event.enable)) {
            pagekit::SetFlag(bits.bits, 16 * u + event.character, box->isChecked());
        }
    }
    Access().Write(kReporting, bits);

    bits = LocationBuffer::Cleared(View::BitText, kReportingBuffer);
    Access().Read(kReportingPairs, bits);
    for (const ReportEvent& event : kEvents) {
        if (auto* pair = Control<QComboBox>(event.pair)) {
            pagekit::SetFlag(bits.bits, 8 * u + event.character, pair->currentIndex() == 1);
        }
    }
    Access().Write(kReportingPairs, bits);

    if (!recipe_.voiceLogin) {
        return;
    }
    bits = LocationBuffer::Cleared(View::BitText, kUserBuffer);
    Access().Read(kVoiceLogin, bits);
    if (auto* voice = Control<QCheckBox>("chkEnableVoiceLogin")) {
        pagekit::SetFlag(bits.bits, 8 * u + 7, voice->isChecked());
    }
    Access().Write(kVoiceLogin, bits);
}

bool UsersPage::SecurityCodeDigits(const char* editName, const char* what, int32_t length,
                                   std::vector<int32_t>& digits) {
    auto* edit = Control<QLineEdit>(editName);
    if (edit == nullptr) {
        return false;
    }
    const QString text = edit->text();
    bool decimal = text.size() == length;
    for (const QChar c : text) {
        decimal = decimal && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    }
    if (!decimal) {
        // The code is left as the panel has it rather than stored half or padded.
        gui::MessageBoxSingleton::Instance().Show(
            QStringLiteral("The %1 must have %2 digits. The %1 was not saved.")
                .arg(QLatin1String(what))
                .arg(length),
            QStringLiteral("Error"), MB_ICONWARNING);
        return false;
    }
    for (int32_t i = 0; i < length && size_t(i) < digits.size(); ++i) {
        digits[size_t(i)] = text[i].digitValue();
    }
    return true;
}

void UsersPage::StoreSecurityCodes(int32_t length) {
    LocationBuffer bytes = LocationBuffer::Cleared(View::Bytes, kOtherBuffer);
    Access().Read(kCodeLength, bytes);
    if (fourDigits_ != nullptr && fourDigits_->isChecked()) {
        bytes.bytes[0] = 4;
    } else if (sixDigits_ != nullptr && sixDigits_->isChecked()) {
        bytes.bytes[0] = 6;
    }
    Access().Write(kCodeLength, bytes);

    const std::tuple<int32_t, const char*, const char*, int32_t> codes[] = {
        {kInstallerCode, "txtInstallerCode", "Installer Code", length},
        {kMaintenanceCode, "txtMaintenanceCode", "Maintenance Code", length},
        {kDownloadCode, "txtDownloadCode", "Download Code", 4},
    };
    for (const auto& [location, edit, what, digitsCount] : codes) {
        LocationBuffer digits = LocationBuffer::Cleared(View::Digits, kOtherBuffer);
        Access().Read(location, digits);
        if (digitsCount > 0) {
            SecurityCodeDigits(edit, what, digitsCount, digits.digits);
        }
        Access().Write(location, digits);
    }

    bytes = LocationBuffer::Cleared(View::Bytes, kOtherBuffer);
    Access().Read(kDownloadDefaulting, bytes);
    if (auto* box = Control<QCheckBox>("chkDisableDownloadCodeDefaulting")) {
        bytes.bytes[0] = box->isChecked() ? 0 : 10;
    }
    Access().Write(kDownloadDefaulting, bytes);
}

void UsersPage::StorePersonalReporting(int32_t u) {
    if (u < 0) {
        return;
    }
    LocationBuffer bits = LocationBuffer::Cleared(View::BitText, kReportingBuffer);
    Access().Read(kReporting, bits);
    for (const auto& [name, character] : kPersonalReporting) {
        if (auto* box = Control<QCheckBox>(name)) {
            pagekit::SetFlag(bits.bits, 16 * u + character, box->isChecked());
        }
    }
    Access().Write(kReporting, bits);
}

void UsersPage::StoreVoiceNumbers(int32_t s) {
    if (s < 0) {
        return;
    }
    const auto write = [this](int32_t location, const char* editName) {
        LocationBuffer bytes = LocationBuffer::Cleared(View::Bytes, kUserBuffer);
        if (auto* edit = Control<QLineEdit>(editName)) {
            const std::vector<uint8_t> phone = PhoneBytes(edit->text());
            std::copy(phone.begin(), phone.end(), bytes.bytes.begin());
        }
        Access().Write(location, bytes);
    };
    if (s == 0) {
        write(kMasterNumber, "txtPhoneNumber1");
    } else {
        write(2 * s + 599, "txtPhoneNumber1");
        write(2 * s + 600, "txtPhoneNumber2");
    }
}

void UsersPage::Load() {
    loaded_ = true;
    LocationBuffer bytes = LocationBuffer::Cleared(View::Bytes, kOtherBuffer);
    Access().Read(kCodeLength, bytes);
    const int32_t length = bytes.bytes[0] == 4 ? 4 : 6;
    if (auto* label = Control<QLabel>("lblUserCodeLength")) {
        label->setText(QStringLiteral("* User Code length is set to %1 digits.").arg(length));
    }
    if (userCode_ != nullptr) {
        userCode_->setMaxLength(length);
    }
    const int32_t user = trees_->Shown(users_);
    if (user >= 0) {
        LoadUser(user, length);
    }
    LoadSecurityCodes();
    LoadPersonalReporting(trees_->Shown(reportingUsers_));
    LoadVoiceNumbers(trees_->Shown(numbers_));
    for (const char* tab :
         {"tabUserCodes", "tabSecurityCodes", "tabPersonalReportingOptions", "tbsVoiceReporting"}) {
        loadedState_[tab] = ControlSnapshot(Control<QWidget>(tab));
    }
}

void UsersPage::LoadUser(int32_t u, int32_t length) {
    LocationBuffer codes = LocationBuffer::Cleared(View::Digits, kUserBuffer);
    Access().Read(kUserCodes, codes);
    const QString code = QString::fromStdString(
        pagekit::DigitRunText(codes.digits.data() + size_t(u) * kUserCodeDigits, length));
    const bool unset = code == QStringLiteral("FFFF00") || code == QStringLiteral("FFFF");
    unsetUser_ = unset ? u : -1;
    if (enableUserCode_ != nullptr) {
        enableUserCode_->setChecked(!unset);
    }
    if (userCode_ != nullptr) {
        userCode_->setText(unset ? QString() : code);
        userCode_->setEnabled(!unset);
    }

    LocationBuffer serialDigits = LocationBuffer::Cleared(View::Digits, kOtherBuffer);
    Access().Read(kSerialCode, serialDigits);
    auto* warning = Control<QLabel>("lblDefaultSerialNoWarning");
    if (warning != nullptr) {
        warning->setVisible(false);
    }
    QString serial;
    for (int32_t i = 0; i < 6; ++i) {
        if (serialDigits.digits[size_t(i)] > 9) {
            if (warning != nullptr) {
                warning->setVisible(true);
            }
            break;
        }
        serial += QString::number(serialDigits.digits[size_t(i)]);
    }
    if (auto* edit = Control<QLineEdit>("txtSerialDeviceNumber")) {
        edit->setText(serial);
    }

    LocationBuffer bits = LocationBuffer::Cleared(View::BitText, kUserBuffer);
    Access().Read(kUserPartitions, bits);
    if (auto* group = Control<QGroupBox>("grpUserPartitionAllocation")) {
        for (QCheckBox* box : group->findChildren<QCheckBox*>()) {
            box->setChecked(IsDigitCharacter(bits.bits[size_t(8 * u + TagOf(box))]));
        }
    }
    bits = LocationBuffer::Cleared(View::BitText, kUserBuffer);
    Access().Read(kCodeTypes, bits);
    if (auto* group = Control<QGroupBox>("grpUserCodeType")) {
        for (QCheckBox* box : group->findChildren<QCheckBox*>()) {
            const int32_t tag = TagOf(box);
            if (tag >= 0 && tag <= 7) {
                box->setChecked(IsDigitCharacter(bits.bits[size_t(8 * u + 7 - tag)]));
            }
        }
    }

    const int32_t g = u / 16;
    const int32_t k = u % 16;
    for (const ReportEvent& event : kEvents) {
        LocationBuffer digits = LocationBuffer::Cleared(View::Digits, kReportCodeBuffer);
        Access().Read(event.codeBase + g, digits);
        if (auto* edit = Control<QLineEdit>(event.code)) {
            edit->setText(QString::fromStdString(
                pagekit::DigitRunText(digits.digits.data() + size_t(2 * k), 2)));
        }
    }

    LocationBuffer bytes = LocationBuffer::Cleared(View::Bytes, kUserBuffer);
    Access().Read(kUserOutputs, bytes);
    unshownUser_ = u;
    unshownOutput_.reset();
    unshownAction_.reset();
    if (auto* output = Control<QComboBox>("cbxUserOutput")) {
        const uint8_t number = bytes.bytes[size_t(2 * u)];
        const auto found =
            std::find_if(outputItems_.begin(), outputItems_.end(),
                         [number](const UserOutputItem& item) { return item.byte == number; });
        if (found != outputItems_.end()) {
            output->setCurrentIndex(int(found - outputItems_.begin()));
        } else {
            output->setCurrentIndex(-1);
            unshownOutput_ = number;
        }
    }
    if (auto* action = Control<QComboBox>("cbxUserAction")) {
        const uint8_t value = bytes.bytes[size_t(2 * u + 1)];
        if (value < action->count()) {
            action->setCurrentIndex(value);
        } else {
            action->setCurrentIndex(-1);
            unshownAction_ = value;
        }
    }

    bits = LocationBuffer::Cleared(View::BitText, kReportingBuffer);
    Access().Read(kReporting, bits);
    for (const ReportEvent& event : kEvents) {
        if (auto* box = Control<QCheckBox>(event.enable)) {
            box->setChecked(IsDigitCharacter(bits.bits[size_t(16 * u + event.character)]));
        }
    }
    if (recipe_.voiceLogin) {
        bits = LocationBuffer::Cleared(View::BitText, kUserBuffer);
        Access().Read(kVoiceLogin, bits);
        if (auto* voice = Control<QCheckBox>("chkEnableVoiceLogin")) {
            voice->setChecked(IsDigitCharacter(bits.bits[size_t(8 * u + 7)]));
        }
    }
    bits = LocationBuffer::Cleared(View::BitText, kReportingBuffer);
    Access().Read(kReportingPairs, bits);
    for (const ReportEvent& event : kEvents) {
        if (auto* pair = Control<QComboBox>(event.pair)) {
            pair->setCurrentIndex(pagekit::FlagAt(bits.bits, 8 * u + event.character) ? 1 : 0);
        }
    }
    LoadBiDiRemote();
}

void UsersPage::LoadSecurityCodes() {
    for (const char* name : {"txtInstallerCode", "txtMaintenanceCode", "txtDownloadCode"}) {
        if (auto* edit = Control<QLineEdit>(name)) {
            edit->clear();
        }
    }
    LocationBuffer bytes = LocationBuffer::Cleared(View::Bytes, kOtherBuffer);
    Access().Read(kCodeLength, bytes);
    const bool four = bytes.bytes[0] == 4;
    const int32_t length = four ? 4 : 6;
    QRadioButton* button = four ? fourDigits_.data() : sixDigits_.data();
    if (button != nullptr) {
        // The image's length, without the switch a user's click runs.
        const QSignalBlocker block(button);
        button->setChecked(true);
    }
    const std::tuple<int32_t, const char*, int32_t> codes[] = {
        {kInstallerCode, "txtInstallerCode", length},
        {kMaintenanceCode, "txtMaintenanceCode", length},
        {kDownloadCode, "txtDownloadCode", 4},
    };
    for (const auto& [location, name, count] : codes) {
        LocationBuffer digits = LocationBuffer::Cleared(View::Digits, kOtherBuffer);
        Access().Read(location, digits);
        if (auto* edit = Control<QLineEdit>(name)) {
            edit->setText(DecimalDigits(digits.digits, count));
        }
    }
    bytes = LocationBuffer::Cleared(View::Bytes, kOtherBuffer);
    Access().Read(kDownloadDefaulting, bytes);
    if (auto* box = Control<QCheckBox>("chkDisableDownloadCodeDefaulting")) {
        if (bytes.bytes[0] == 0) {
            box->setChecked(true);
        } else if (bytes.bytes[0] == 10) {
            box->setChecked(false);
        }
    }
}

void UsersPage::LoadPersonalReporting(int32_t u) {
    if (u < 0) {
        return;
    }
    LocationBuffer bits = LocationBuffer::Cleared(View::BitText, kReportingBuffer);
    Access().Read(kReporting, bits);
    for (const auto& [name, character] : kPersonalReporting) {
        if (auto* box = Control<QCheckBox>(name)) {
            box->setChecked(IsDigitCharacter(bits.bits[size_t(16 * u + character)]));
        }
    }
}

void UsersPage::LoadVoiceNumbers(int32_t s) {
    if (s < 0) {
        return;
    }
    const auto read = [this](int32_t location, const char* editName) {
        LocationBuffer bytes = LocationBuffer::Cleared(View::Bytes, kUserBuffer);
        Access().Read(location, bytes);
        if (auto* edit = Control<QLineEdit>(editName)) {
            edit->setText(PhoneText(bytes.bytes));
        }
    };
    if (s == 0) {
        read(kMasterNumber, "txtPhoneNumber1");
    } else {
        read(2 * s + 599, "txtPhoneNumber1");
        read(2 * s + 600, "txtPhoneNumber2");
    }
}

void UsersPage::SwitchToFourDigits() {
    const int32_t answer = gui::MessageBoxSingleton::Instance().Show(
        Word("lblInstallUserCodeDefaultMsg"), Word("lblInstallUserCodeQuestionMsg"),
        MB_YESNO | MB_ICONWARNING);
    if (answer != IDYES) {
        if (sixDigits_ != nullptr) {
            const QSignalBlocker block(sixDigits_);
            sixDigits_->setChecked(true);
            sixDigits_->setFocus();
        }
        return;
    }
    if (auto* edit = Control<QLineEdit>("txtInstallerCode")) {
        edit->setText(QString::fromStdString(defaults_.installerCode));
    }
    if (auto* edit = Control<QLineEdit>("txtMaintenanceCode")) {
        edit->setText(QString::fromStdString(defaults_.maintenanceCode));
    }
    WriteSwitchedCodes(4);
}

void UsersPage::SwitchToSixDigits() {
    const QString question =
        Word("lblInstallUserCodeAppendMsg")
            .arg(QStringLiteral("00"), QString::fromStdString(defaults_.installerSuffix),
                 QString::fromStdString(defaults_.maintenanceSuffix),
                 QString::fromStdString(defaults_.masterSuffix));
    const int32_t answer = gui::MessageBoxSingleton::Instance().Show(
        question, Word("lblInstallUserCodeQuestionMsg"), MB_YESNO | MB_ICONWARNING);
    if (answer != IDYES) {
        if (fourDigits_ != nullptr) {
            const QSignalBlocker block(fourDigits_);
            fourDigits_->setChecked(true);
            fourDigits_->setFocus();
        }
        return;
    }
    if (auto* edit = Control<QLineEdit>("txtInstallerCode")) {
        edit->setText(edit->text() + QString::fromStdString(defaults_.installerSuffix));
    }
    if (auto* edit = Control<QLineEdit>("txtMaintenanceCode")) {
        edit->setText(edit->text() + QString::fromStdString(defaults_.maintenanceSuffix));
    }
    WriteSwitchedCodes(6);
}

void UsersPage::WriteSwitchedCodes(int32_t length) {
    for (const char* name : {"txtInstallerCode", "txtMaintenanceCode", "txtUserCode"}) {
        if (auto* edit = Control<QLineEdit>(name)) {
            edit->setMaxLength(length);
        }
    }
    LocationBuffer codes = LocationBuffer::Cleared(View::Digits, kUserBuffer);
    Access().Read(kUserCodes, codes);
    if (length == 4) {
        DefaultUserCodes(codes.digits, UserCodeDefaults::Digits(defaults_.masterCode));
    } else {
        ExtendUserCodes(codes.digits, UserCodeDefaults::Digits(defaults_.masterSuffix));
    }
    Access().Write(kUserCodes, codes);

    LocationBuffer bytes = LocationBuffer::Cleared(View::Bytes, kOtherBuffer);
    Access().Read(kCodeLength, bytes);
    bytes.bytes[0] = uint8_t(length);
    Access().Write(kCodeLength, bytes);

    for (const auto& [location, name] : {std::pair{kInstallerCode, "txtInstallerCode"},
                                         std::pair{kMaintenanceCode, "txtMaintenanceCode"}}) {
        LocationBuffer digits = LocationBuffer::Cleared(View::Digits, kOtherBuffer);
        Access().Read(location, digits);
        if (auto* edit = Control<QLineEdit>(name)) {
            const std::vector<int32_t> values = UserCodeDefaults::Digits(
                edit->text().leftJustified(length, QLatin1Char('0'), true).toStdString());
            std::copy(values.begin(), values.end(), digits.digits.begin());
        }
        Access().Write(location, digits);
    }
    if (auto* label = Control<QLabel>("lblUserCodeLength")) {
        label->setText(QStringLiteral("* User Code length is set to %1 digits.").arg(length));
    }
    if (auto* installer = Control<QLineEdit>("txtInstallerCode")) {
        SaveAccountInstallerCode(installer->text());
    }
    LoadFromImage();
}

void UsersPage::SaveAccountInstallerCode(const QString& code) {
    if (saveInstallerCode_ && !saveInstallerCode_(code)) {
        gui::MessageBoxSingleton::Instance().Show(
            QStringLiteral("The account's installer code could not be saved. The panel's "
                           "installer code is now %1.")
                .arg(code),
            QStringLiteral("Error"), MB_ICONERROR);
    }
}

bool UsersPage::SaveThroughAccountHandler(const QString& code) {
    if (accountHandler_ == nullptr || account_ == nullptr) {
        return false;
    }
    Account account = *account_;
    security::UnscrambleAccount(account);
    std::fill(std::begin(account.InstallerCode), std::end(account.InstallerCode), u'\0');
    database::SetFieldQString(account.InstallerCode, code);
    security::ScrambleAccount(account);
    try {
        return accountHandler_->Update(account);
    } catch (const std::exception&) {
        return false;
    }
}

TfrmUsersV90::TfrmUsersV90(const PageArguments& arguments, UserCodeDefaults defaults)
    : UsersPage(arguments, std::move(defaults), UsersV90Recipe()) {}

PageConstructor UsersV90PageConstructor() {
    return [](const PageArguments& arguments) -> TfrmBasic* {
        return new TfrmUsersV90(arguments, ReadUserCodeDefaults());
    };
}

const PageRecipe& UsersV90Page() {
    static const PageRecipe recipe{[] { return UsersV90PageConstructor(); },
                                   [] { return UsersPage::SectionsOf(UsersV90Recipe()); }};
    return recipe;
}

}  // namespace corvane::plugin::pages
