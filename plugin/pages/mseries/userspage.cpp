/*
 * Shows one user at a time from a list, along with the installer and download codes, and refuses
 * codes already in use. The constructor turns the design into code layouts, prepares the controls
 * and resolves the steps; Load and Store run those steps for the selected user. UserCodeChanged
 * warns while the text changes, and the Accept methods, called through the code bindings, decide
 * whether a code is taken over. Both compare with codes read anew through Access, not with what
 * other fields show. Remote and PanicButton work on a step's whole buffer.
 */
#include "plugin/pages/mseries/userspage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <algorithm>

#include "abi/records.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/core/pagekit/digitcodecs.h"
#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::pages::mseries {

namespace {

constexpr int32_t kSerialDigits = 8;
// Must equal the position of the Panic entry in the M360's action lists.
constexpr int32_t kPanicAction = 4;
constexpr int32_t kPanicButtons = 5;  // buttons 1-5 can raise a panic
constexpr int32_t kButtonStride = 2;
// Eight zeros stand for a user without a remote.
const std::string kNoRemoteSerial(kSerialDigits, '0');

// A page opened without an account counts as not compatible.
bool BackwardCompatible(const PageArguments& arguments) {
    return arguments.account != nullptr && arguments.account->isBackwardCompatible != 0;
}

// A length of 4 gives 3, 2, 1, 0 when reversed: the first typed character lies at the highest
// offset.
std::vector<int32_t> TypedOrder(int32_t length, bool reversed) {
    std::vector<int32_t> offsets;
    for (int32_t k = 0; k < length; ++k) {
        offsets.push_back(reversed ? length - 1 - k : k);
    }
    return offsets;
}

QString UserName(const QTreeWidget* tree, int32_t user) {
    // Gives null for a row that does not exist, which becomes an empty name.
    const QTreeWidgetItem* item = tree->topLevelItem(user);
    return item != nullptr ? item->text(0) : QString();
}

}  // namespace

UsersPage::UsersPage(const PageArguments& arguments, const UsersDesign& design,
                     std::vector<pagekit::SectionDecl> sections)
    : MSeriesPage(arguments, design.controls, design.form, std::move(sections)),
      design_(design),
      reverseDownload_(false) {
    setObjectName(QStringLiteral("frmUsers"));
    const bool backward = BackwardCompatible(arguments);
    const std::vector<int32_t> installer = pagekit::InstallerCodeAddresses(design.codes);
    const std::vector<int32_t> download = pagekit::DownloadCodeAddresses(design.codes, backward);
    // True only if the account's compatibility flag changes the addresses or their order, so it
    // stays false when the flag is not set.
    reverseDownload_ = download != pagekit::DownloadCodeAddresses(design.codes, false);
    const CodePadding padding = design.padInFront ? CodePadding::InFront : CodePadding::None;
    // A record starts at 4 times the user's index, so index 2 begins at offset 8 of the run.
    user_ = {{0, pagekit::kMSeriesCodeLength},
             TypedOrder(pagekit::kMSeriesCodeLength, design.userCodesReversed),
             design.userForm,
             padding,
             design.shownEmpty};
    installer_ = {At(0), OffsetsFromLowest(installer), design.siteForm, padding, ""};
    download_ = {At(0), OffsetsFromLowest(download), design.siteForm, padding, ""};

    design.prepare(*this);
    Control<QWidget>("lblUserCodeWarning")->setVisible(false);
    BindTree("lvwUsers", "btnPreviousUser", "btnNextUser");
    // The signal also comes when a load fills the edit, so a newly shown user's code is checked as
    // well.
    connect(Control<QLineEdit>("txtUserCode"), &QLineEdit::textChanged, this,
            [this] { UserCodeChanged(); });
    // Comes after the layouts are filled, since the page's own bindings are made from them.
    steps_ = ResolveTable(design.steps, 0, kUserCount);
}

// The callbacks hold a pointer to the page, so the bindings must not be used after it is gone. The
// download code has no callback and may equal another code.
std::shared_ptr<const pagekit::IBinding> UsersPage::OwnBinding(const BindingDecl& row) {
    auto* edit = Control<QLineEdit>(row.control);
    switch (row.own) {
        case kUserCodeBinding:
            return std::make_shared<CodeBinding>(edit, user_, [this] { return AcceptUserCode(); });
        case kInstallerCodeBinding:
            return std::make_shared<CodeBinding>(edit, installer_,
                                                 [this] { return AcceptInstallerCode(); });
        case kDownloadCodeBinding:
            return std::make_shared<CodeBinding>(edit, download_);
        default:
            return MSeriesPage::OwnBinding(row);
    }
}

// A negative result means no user; a row past the 15 stored records counts as none too.
int32_t UsersPage::ShownUser() const {
    const int32_t user = Shown(Control<QTreeWidget>("lvwUsers"));
    return user < kUserCount ? user : -1;
}

std::vector<std::string> UsersPage::StoredUserCodes() {
    // The view has to match the layout's form, as it does in the design's step for the same
    // locations.
    const pagekit::View view =
        user_.form == CodeForm::Characters ? pagekit::View::Bytes : pagekit::View::Digits;
    pagekit::LocationBuffer buffer =
        pagekit::LocationBuffer::Cleared(view, kUserCount * pagekit::kMSeriesCodeLength);
    Access().Read(design_.userCodesLocation, buffer);
    // The blank text is cleared on a copy, so user_ keeps it for the page.
    CodeLayout stored = user_;
    stored.blank.clear();
    std::vector<std::string> codes;
    for (int32_t user = 0; user < kUserCount; ++user) {
        codes.push_back(CodeBinding::Text(stored, buffer, user));
    }
    return codes;
}

std::string UsersPage::StoredInstallerCode() {
    const std::vector<int32_t> addresses = pagekit::InstallerCodeAddresses(design_.codes);
    const auto [lowest, highest] = std::minmax_element(addresses.begin(), addresses.end());
    const pagekit::View view =
        installer_.form == CodeForm::Characters ? pagekit::View::Bytes : pagekit::View::Digits;
    // Spans the lowest to the highest address whatever their order: 136 to 139 makes 139 - 136 + 1
    // = 4.
    pagekit::LocationBuffer buffer = pagekit::LocationBuffer::Cleared(view, *highest - *lowest + 1);
    Access().Read(*lowest, buffer);
    return CodeBinding::Text(installer_, buffer, -1);
}

// With padInFront false a typed 12 is filled with zeros to four digits, the length of a stored
// code; otherwise the text is compared as typed.
std::string UsersPage::Compared(const QString& typed) const {
    const std::string text = typed.toStdString();
    return design_.padInFront ? text : pagekit::PadWithZeros(text, pagekit::kMSeriesCodeLength);
}

CodeClash UsersPage::CheckUserCodeClash() {
    const int32_t user = ShownUser();
    const std::string typed = Compared(Control<QLineEdit>("txtUserCode")->text());
    // The M360's 0000 ends here, before anything is read. FFFF on the other models goes on and can
    // still match the installer code.
    if (user < 0 || (design_.noCodeIsFree && typed == design_.noCode)) {
        return CodeClash::None;
    }
    const std::vector<std::string> users = StoredUserCodes();
    return UserCodeClash(users, user, StoredInstallerCode(), typed, design_.noCode);
}

bool UsersPage::InstallerCodeIsFree() {
    const std::vector<std::string> users = StoredUserCodes();
    return InstallerCodeFree(users, Compared(Control<QLineEdit>("txtInstallerCode")->text()),
                             design_.noCode);
}

// Returning false refuses the code. Models without refusal boxes stay silent here, as the label
// has already warned.
bool UsersPage::AcceptUserCode() {
    const CodeClash clash = CheckUserCodeClash();
    if (clash != CodeClash::None && design_.refusalBoxes) {
        const bool other = clash == CodeClash::OtherUser;
        gui::MessageBoxSingleton::Instance().Show(
            other ? QStringLiteral("The User code entered already exists. The User Code was "
                                   "not saved.")
                  : QStringLiteral("The User code entered matches the installer code. The "
                                   "User Code was not saved."),
            other ? QStringLiteral("User Code already Exists.")
                  : QStringLiteral("User Code Matches Installer Code."),
            MB_OK | MB_ICONWARNING);
    }
    return clash == CodeClash::None;
}

// A refusal is reported by a box on every model; the design chooses just the icon.
bool UsersPage::AcceptInstallerCode() {
    if (InstallerCodeIsFree()) {
        return true;
    }
    gui::MessageBoxSingleton::Instance().Show(
        QStringLiteral("The Installer Code entered is the same as another User Code. The "
                       "Installer Code was not saved."),
        QStringLiteral("User Code already Exists."), design_.installerRefusalIcon);
    return false;
}

void UsersPage::UserCodeChanged() {
    auto* warning = Control<QLabel>("lblUserCodeWarning");
    warning->setVisible(false);
    warning->clear();
    if (design_.refusalBoxes) {
        return;
    }
    // The list must already be on the user whose code fills the edit, or that user's own stored
    // code would look like a clash.
    const CodeClash clash = CheckUserCodeClash();
    if (clash == CodeClash::OtherUser) {
        warning->setText(QStringLiteral("User code already exists. Enter a unique user code."));
    } else if (clash == CodeClash::Installer) {
        warning->setText(
            QStringLiteral("User code is the same as installer code. Enter a unique user code."));
    }
    // The next change that ends the clash unlocks the list and buttons again.
    const bool free = clash == CodeClash::None;
    warning->setVisible(!free);
    // The selected user cannot be left while its code clashes.
    for (const char* name : {"lvwUsers", "btnNextUser", "btnPreviousUser"}) {
        Control<QWidget>(name)->setEnabled(free);
    }
}

void UsersPage::ShowUser(pagekit::LocationBuffer&, const pagekit::StepContext& context) {
    if (context.direction != pagekit::Direction::Load) {
        return;
    }
    const QString name = UserName(Control<QTreeWidget>("lvwUsers"), context.item);
    SetCaption(Control<QWidget>("pnlUserCodeMain"), name);
    // For index 2 from location 196 this is 196 + 4 * 2 = 204, captioned as 204-207.
    const int32_t first = context.location + pagekit::kMSeriesCodeLength * context.item;
    SetCaption(Control<QWidget>("grpUserCodeGroupbox"),
               QStringLiteral("%1-%2: User Code - %3")
                   .arg(first)
                   .arg(first + pagekit::kMSeriesCodeLength - 1)
                   .arg(name));
}

// The buffer holds every user's remote, so a serial can be checked against the others; index 2 has
// digits 16 to 23. SwapPairs is applied both on reading and on writing, so it has to undo itself.
void UsersPage::Remote(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) {
    const auto serialOf = [&buffer](int32_t user) {
        const auto first = buffer.digits.begin() + kSerialDigits * user;
        return pagekit::SwapPairs(std::vector<int32_t>(first, first + kSerialDigits));
    };
    const auto put = [&buffer, &context](const std::vector<int32_t>& digits) {
        std::copy(digits.begin(), digits.end(),
                  buffer.digits.begin() + kSerialDigits * context.item);
    };
    auto* enabled = Control<QCheckBox>("chkEnableRemote");
    auto* edit = Control<QLineEdit>("txtSerialNumber");
    if (context.direction == pagekit::Direction::Load) {
        SetCaption(Control<QWidget>("grpRemotesGroupbox"),
                   QStringLiteral("%1: Remote - %2")
                       .arg(context.location + kSerialDigits * context.item)
                       .arg(UserName(Control<QTreeWidget>("lvwUsers"), context.item)));
        const std::string serial = pagekit::DecimalCodeText(serialOf(context.item));
        const bool present = serial != kNoRemoteSerial;
        enabled->setChecked(present);
        edit->setText(present ? QString::fromStdString(serial) : QString());
        // Set directly, as the box sends no signal when its state stays the same, for instance
        // between two users without a remote.
        edit->setEnabled(present);
        Control<QWidget>("lblSerialNumber")->setEnabled(present);
        return;
    }
    // Clearing the box erases the user's stored serial.
    if (!enabled->isChecked()) {
        put(std::vector<int32_t>(kSerialDigits, 0));
        return;
    }
    std::string serial = pagekit::PadWithZeros(edit->text().toStdString(), kSerialDigits);
    // An enabled remote with an empty or all-zero serial leaves the digits in the buffer as they
    // were.
    if (serial == kNoRemoteSerial) {
        return;
    }
    for (int32_t other = 0; other < kUserCount; ++other) {
        const std::string text = pagekit::DecimalCodeText(serialOf(other));
        // The user's own record is skipped, as it may hold this same serial from an earlier store.
        if (other != context.item && text != kNoRemoteSerial && text == serial) {
            gui::MessageBoxSingleton::Instance().Show(
                QStringLiteral("The serial number entered for the remote already exists. This "
                               "serial number will be saved as '00000000'."),
                QStringLiteral("Serial Number Already Exists"), MB_OK);
            // The zeros are written below for this user; the other user keeps the serial.
            serial = kNoRemoteSerial;
            break;
        }
    }
    if (const auto digits = pagekit::DecimalDigitsOf(serial, kSerialDigits)) {
        put(pagekit::SwapPairs(*digits));
    }
}

// Derives the last location from buttons 1 to 5, at offsets 0, 2, 4, 6 and 8. If one of them holds
// 4 the last byte becomes 0, and if none does it becomes 4. The chosen actions must already be in
// the buffer when this runs.
void UsersPage::PanicButton(pagekit::LocationBuffer& buffer, const pagekit::StepContext& context) {
    if (context.direction != pagekit::Direction::Store) {
        return;
    }
    bool panic = false;
    for (int32_t button = 0; button < kPanicButtons; ++button) {
        panic = panic || buffer.bytes[size_t(kButtonStride * button)] == kPanicAction;
    }
    // The panic location ends the step's run.
    buffer.bytes[size_t(buffer.size - 1)] = panic ? 0 : kPanicAction;
}

void UsersPage::Store() {
    // With no user selected the steps are given a negative item.
    pagekit::StoreSteps(steps_.store, Access(), ShownUser());
}

void UsersPage::Load() {
    const int32_t user = ShownUser();
    // Ends the disabled state PrepareM35x starts with once a user is selected, and restores it
    // when none is.
    if (design_.groupNeedsUser) {
        Control<QWidget>("grpUserCodeGroupbox")->setEnabled(user >= 0);
    }
    pagekit::LoadSteps(steps_.load, Access(), user);
}

}  // namespace corvane::plugin::pages::mseries
