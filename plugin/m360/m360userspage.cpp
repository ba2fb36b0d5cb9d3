/*
 * Shows and stores the user codes, remotes, installer and download codes and remote button
 * actions. The control table describes the widgets, and the constructor adds validators and
 * connections to them. Load copies the stored bytes of the user selected in the tree, together
 * with the panel-wide values, into the controls, and Store takes the same values back. The clash
 * checks compare typed text with codes read from the stored bytes, not with other controls. While
 * a typed user code clashes, the tree and its two buttons are disabled, so the selection stays on
 * that user.
 */
#include "plugin/m360/m360userspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <array>

#include "abi/records.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/core/pagekit/codeplacement.h"
#include "plugin/core/pagekit/digitcodecs.h"
#include "plugin/m360/m360identity.h"
#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::m360 {

namespace {

using pages::ControlDecl;
using pages::ControlKind;

// Bounds the clash searches and the row checks in Store and Load, so it must match the length of
// kUserNames, which Load indexes by row.
constexpr int32_t kM360UserCount = 15;
// A code takes one byte per digit. The user in row 0 has 196 to 199, and the one in row 14 has 252
// to 255.
constexpr int32_t kUserCodeBase = 196;
constexpr int32_t kUserCodeDigits = 4;
// Eight bytes a user, one per digit: row 0 starts at 324 and row 14 at 436.
constexpr int32_t kRemoteSerialBase = 324;
constexpr int32_t kRemoteSerialDigits = 8;
// The actions lie two locations apart, so button 1 is at 446, button 2 at 448 and button 8 at 460.
constexpr int32_t kButtonActionBase = 446;
constexpr int32_t kButtonCount = 8;
// Equals the position of "4: Panic" in kButtonActionItems, because list positions are stored
// unchanged.
constexpr int32_t kPanicAction = 4;
// This is also the action byte of button 8, since 446 + 2 * 7 is 460. Store relies on writing it
// last.
constexpr int32_t kPanicButtonLocation = 460;
// The text of four zero digits, which stands for a user without a code.
const std::string kNoUserCode(kUserCodeDigits, '0');
const std::string kNoRemoteSerial(kRemoteSerialDigits, '0');

constexpr const char* kUserNames[] = {"User 1 - Master User",
                                      "User 2",
                                      "User 3",
                                      "User 4",
                                      "User 5",
                                      "User 6",
                                      "User 7",
                                      "User 8",
                                      "User 9",
                                      "User 10",
                                      "User 11",
                                      "User 12",
                                      "User 13",
                                      "User 14 - Maid's Code",
                                      "User 15 - Duress Code"};
// The position in this array is the value stored for the action, so new entries may only go at the
// end. Inserting one earlier would change the meaning of stored bytes.
constexpr const char* kButtonActionItems[] = {
    "0: None",          "1: Arm",           "2: Stay Arm",      "3: Stay and Go",
    "4: Panic",         "5: PGM 1 Strobe",  "6: PGM 2 Strobe",  "7: PGM 3 Strobe",
    "8: PGM 4 Strobe",  "9: PGM 5 Strobe",  "10: PGM 1 Toggle", "11: PGM 2 Toggle",
    "12: PGM 3 Toggle", "13: PGM 4 Toggle", "14: PGM 5 Toggle"};
// Entry k belongs to the action byte at kButtonActionBase + 2 * k, so the order matters as much as
// the names.
constexpr const char* kButtonLists[kButtonCount] = {
    "cbxButton1Action", "cbxButton2Action", "cbxButton3Action", "cbxButton4Action",
    "cbxButton5Action", "cbxButton6Action", "cbxButton7Action", "cbxButton8Action"};

// The names are the keys the rest of the code passes to Control, so a rename here has to be made
// there too. The location numbers in the group texts are plain captions; the addresses used for
// storing come from the constants and address lists.
constexpr ControlDecl kUsersControls[] = {
    {ControlKind::PageControl, "pageUsers", ""},
    {ControlKind::Tab, "tabUserCodes", "pageUsers", "User Codes"},
    {ControlKind::Heading, "pnlUserCodeMain", "tabUserCodes", "User Code Configuration"},
    {ControlKind::CheckBox, "chkUpdateUserCodeConfigTab", "pnlUserCodeMain"},
    {ControlKind::Row, "rowUsers", "tabUserCodes"},
    {ControlKind::Column, "colUsers", "rowUsers"},
    {.kind = ControlKind::Tree, .name = "lvwUsers", .parent = "colUsers", .items = kUserNames},
    {ControlKind::Row, "rowUserButtons", "colUsers"},
    {ControlKind::Button, "btnPreviousUser", "rowUserButtons", "Previous User"},
    {ControlKind::Button, "btnNextUser", "rowUserButtons", "Next User"},
    {ControlKind::Column, "colUserOptions", "rowUsers"},
    {ControlKind::Group, "grpUserCodeGroupbox", "colUserOptions", "User Code"},
    {ControlKind::Label, "lblUserCode", "grpUserCodeGroupbox", "Enter 4 Digit User Code:"},
    {.kind = ControlKind::Edit,
     .name = "txtUserCode",
     .parent = "grpUserCodeGroupbox",
     .columns = kUserCodeDigits},
    {ControlKind::Label, "lblUserCodeWarning", "grpUserCodeGroupbox",
     "The user code entered is not unique."},
    {ControlKind::Group, "grpRemotesGroupbox", "colUserOptions", "Remote"},
    {ControlKind::CheckBox, "chkEnableRemote", "grpRemotesGroupbox", "Enabled"},
    {ControlKind::Label, "lblSerialNumber", "grpRemotesGroupbox", "Serial Number:"},
    {.kind = ControlKind::Edit,
     .name = "txtSerialNumber",
     .parent = "grpRemotesGroupbox",
     .columns = kRemoteSerialDigits},
    {ControlKind::Stretch, "", "colUserOptions"},
    {ControlKind::Tab, "tabSecurityCodes", "pageUsers", "Security Codes"},
    {ControlKind::Heading, "pnlSystemSecurityCodes", "tabSecurityCodes", "System Security Codes"},
    {ControlKind::CheckBox, "chkUpdateSystemSecurityCodesTab", "pnlSystemSecurityCodes"},
    {ControlKind::Group, "grpInstallerCode", "tabSecurityCodes", "136-139: Installer Code"},
    {ControlKind::Label, "lblInstallerCode", "grpInstallerCode", "Enter 4 Digit Installer Code:"},
    {.kind = ControlKind::Edit,
     .name = "txtInstallerCode",
     .parent = "grpInstallerCode",
     .columns = kUserCodeDigits},
    {ControlKind::Group, "grpDownloadCode", "tabSecurityCodes", "604-607: Download Code"},
    {ControlKind::Label, "lblDownloadCode", "grpDownloadCode", "Enter 4 Digit Download Code:"},
    {.kind = ControlKind::Edit,
     .name = "txtDownloadCode",
     .parent = "grpDownloadCode",
     .columns = kUserCodeDigits},
    {ControlKind::Stretch, "", "tabSecurityCodes"},
    {ControlKind::Tab, "tabRemoteButtonActions", "pageUsers", "Remote Button Actions"},
    {ControlKind::Heading, "pnlRemoteButtonActions", "tabRemoteButtonActions",
     "Remote Button Actions"},
    {ControlKind::CheckBox, "chkUpdateRemoteButtonsTab", "pnlRemoteButtonActions"},
    {.kind = ControlKind::Group,
     .name = "grpRemoteButtonActions",
     .parent = "tabRemoteButtonActions",
     .text = "446-460: Remote Button Actions",
     .columns = 2},
    {ControlKind::Label, "lblButton1Action", "grpRemoteButtonActions", "Button 1 Action:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxButton1Action",
     .parent = "grpRemoteButtonActions",
     .items = kButtonActionItems},
    {ControlKind::Label, "lblButton2Action", "grpRemoteButtonActions", "Button 2 Action:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxButton2Action",
     .parent = "grpRemoteButtonActions",
     .items = kButtonActionItems},
    {ControlKind::Label, "lblButton3Action", "grpRemoteButtonActions", "Button 3 Action:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxButton3Action",
     .parent = "grpRemoteButtonActions",
     .items = kButtonActionItems},
    {ControlKind::Label, "lblButton4Action", "grpRemoteButtonActions", "Button 4 Action:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxButton4Action",
     .parent = "grpRemoteButtonActions",
     .items = kButtonActionItems},
    {ControlKind::Label, "lblButton5Action", "grpRemoteButtonActions", "Button 5 Action:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxButton5Action",
     .parent = "grpRemoteButtonActions",
     .items = kButtonActionItems},
    {ControlKind::Label, "lblButton6Action", "grpRemoteButtonActions", "Button 6 Action:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxButton6Action",
     .parent = "grpRemoteButtonActions",
     .items = kButtonActionItems},
    {ControlKind::Label, "lblButton7Action", "grpRemoteButtonActions", "Button 7 Action:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxButton7Action",
     .parent = "grpRemoteButtonActions",
     .items = kButtonActionItems},
    {ControlKind::Label, "lblButton8Action", "grpRemoteButtonActions", "Button 8 Action:"},
    {.kind = ControlKind::ComboBox,
     .name = "cbxButton8Action",
     .parent = "grpRemoteButtonActions",
     .items = kButtonActionItems},
    {ControlKind::Stretch, "", "tabRemoteButtonActions"},
};

// Accepts from none up to count digits, so a short or empty entry is still valid input and is
// padded later. The parent owns the validator, because a QLineEdit does not take ownership of the
// one it is given.
QValidator* DigitsOnly(QObject* parent, int32_t count) {
    return new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(count)), parent);
}

}  // namespace

// The account may be null, in which case the page works as not backward compatible. The flag is
// fixed here and later selects the download code addresses.
TfrmUsers::TfrmUsers(const PageArguments& arguments)
    : M360Page(arguments, PageKind::Users, kUsersControls),
      backwardCompatible_(arguments.account != nullptr &&
                          arguments.account->isBackwardCompatible != 0) {
    setObjectName(QStringLiteral("frmUsers"));
    for (const char* name : {"txtUserCode", "txtInstallerCode", "txtDownloadCode"}) {
        auto* edit = Control<QLineEdit>(name);
        edit->setValidator(DigitsOnly(edit, kUserCodeDigits));
    }
    auto* serial = Control<QLineEdit>("txtSerialNumber");
    serial->setValidator(DigitsOnly(serial, kRemoteSerialDigits));
    Control<QWidget>("lblUserCodeWarning")->setVisible(false);
    // Buttons 5 to 8 are kept but not shown.
    for (int32_t button = 5; button <= kButtonCount; ++button) {
        // The button number counts from 1 and the array from 0. The hidden lists still take part
        // in Load and Store, so their bytes make the round trip.
        Control<QWidget>(kButtonLists[button - 1])->setVisible(false);
        Control<QWidget>(QStringLiteral("lblButton%1Action").arg(button).toLatin1().constData())
            ->setVisible(false);
    }
    BindTree("lvwUsers", "btnPreviousUser", "btnNextUser");
    // textChanged also fires when Load sets a different text, so the warning and the navigation
    // state are brought up to date for a newly shown user as well.
    connect(Control<QLineEdit>("txtUserCode"), &QLineEdit::textChanged, this,
            [this] { UserCodeChanged(); });
    auto* remote = Control<QCheckBox>("chkEnableRemote");
    // toggled fires only when the state really changes. Load therefore sets the enabled state
    // itself instead of counting on these connections.
    connect(remote, &QCheckBox::toggled, serial, &QWidget::setEnabled);
    connect(remote, &QCheckBox::toggled, Control<QWidget>("lblSerialNumber"), &QWidget::setEnabled);
}

// Brings typed text to the length of a stored code, so that the two can be compared as strings.
std::string TfrmUsers::PadToFourDigits(const std::string& text) {
    return pagekit::PadWithZeros(text, kUserCodeDigits);
}

// Takes the row, counted from 0, and reads the stored digits: row 2 gives the four bytes from 204.
std::string TfrmUsers::UserCodeText(int32_t user) {
    return pagekit::DecimalCodeText(Get(kUserCodeBase + kUserCodeDigits * user, kUserCodeDigits));
}

// The digits are stored with their pairs swapped. The same SwapPairs call is used here and in
// StoreRemote, so swapping twice has to give back the original order.
std::string TfrmUsers::RemoteSerialText(int32_t user) {
    return pagekit::DecimalCodeText(pagekit::SwapPairs(
        Get(kRemoteSerialBase + kRemoteSerialDigits * user, kRemoteSerialDigits)));
}

// Searches the other users first and the installer code last, so a code that matches both is
// reported as UserClash. The installer code compared is the stored one, not the text in its edit
// box.
TfrmUsers::Clash TfrmUsers::CheckUserCodeClash() {
    const int32_t user = Shown(Control<QTreeWidget>("lvwUsers"));
    const std::string typed =
        PadToFourDigits(Control<QLineEdit>("txtUserCode")->text().toStdString());
    // A negative row means no user is shown, and then there is nothing to compare. Many users may
    // share "0000", so it must not count as a duplicate.
    if (user < 0 || typed == kNoUserCode) {
        return NoClash;
    }
    for (int32_t other = 0; other < kM360UserCount; ++other) {
        // Without this skip, a user's own unchanged code would be found and reported as a clash.
        if (other == user) {
            continue;
        }
        const std::string code = UserCodeText(other);
        if (code != kNoUserCode && code == typed) {
            return UserClash;
        }
    }
    // The installer code is given as a list of single addresses, so it is gathered byte by byte
    // rather than with one Get.
    std::vector<int32_t> installer;
    for (int32_t address : pagekit::kM360InstallerCodeAddresses) {
        installer.push_back(GetByte(address));
    }
    return pagekit::JoinedDecimalText(installer) == typed ? InstallerClash : NoClash;
}

// The counterpart of CheckUserCodeClash for the installer box. Here the test for "0000" matters:
// without it an empty installer code would match the first user who has no code.
bool TfrmUsers::IsInstallerCodeFree() {
    const std::string typed =
        PadToFourDigits(Control<QLineEdit>("txtInstallerCode")->text().toStdString());
    for (int32_t user = 0; user < kM360UserCount; ++user) {
        const std::string code = UserCodeText(user);
        if (code != kNoUserCode && code == typed) {
            return false;
        }
    }
    return true;
}

// Store and Load both take the addresses from here, so they cannot disagree about where the
// download code lies.
std::span<const int32_t> TfrmUsers::DownloadAddresses() const {
    return pagekit::M360DownloadCodeAddresses(backwardCompatible_);
}

// Runs on every change of the text. The clash is worked out once and decides the warning text, its
// visibility and whether the user may move to another row.
void TfrmUsers::UserCodeChanged() {
    auto* warning = Control<QLabel>("lblUserCodeWarning");
    warning->setVisible(false);
    const Clash clash = CheckUserCodeClash();
    const bool free = clash == NoClash;
    if (clash == UserClash) {
        warning->setText(QStringLiteral("User code already exists. Enter a unique user code."));
    } else if (clash == InstallerClash) {
        warning->setText(
            QStringLiteral("User code is the same as installer code. Enter a unique user code."));
    } else {
        warning->clear();
    }
    warning->setVisible(!free);
    // The user cannot leave a clashing code.
    for (const char* name : {"lvwUsers", "btnNextUser", "btnPreviousUser"}) {
        Control<QWidget>(name)->setEnabled(free);
    }
}

// The code and remote belong to the shown user and are skipped when no valid row is selected. The
// security codes and button actions are handled on every call.
void TfrmUsers::Store() {
    const int32_t user = Shown(Control<QTreeWidget>("lvwUsers"));
    if (user >= 0 && user < kM360UserCount) {
        // A clashing code leaves the stored one as it was, while the remote below is still stored.
        if (CheckUserCodeClash() == NoClash) {
            if (const auto digits = pagekit::DecimalDigitsOf(
                    Control<QLineEdit>("txtUserCode")->text().toStdString(), kUserCodeDigits)) {
                Put(kUserCodeBase + kUserCodeDigits * user, *digits);
            }
        }
        StoreRemote(user);
    }
    // The shown user's code is handled before this check. If the installer code is taken, a
    // message is shown, the stored one is kept and the rest of the page is still stored.
    if (IsInstallerCodeFree()) {
        if (const auto digits = pagekit::DecimalDigitsOf(
                Control<QLineEdit>("txtInstallerCode")->text().toStdString(), kUserCodeDigits)) {
            // Digit k goes to address k of the list, so the number of digits must not exceed the
            // number of addresses.
            for (size_t k = 0; k < digits->size(); ++k) {
                PutByte(pagekit::kM360InstallerCodeAddresses[k], (*digits)[k]);
            }
        }
    } else {
        gui::MessageBoxSingleton::Instance().Show(
            QStringLiteral("The Installer Code entered is the same as another User Code. The "
                           "Installer Code was not saved."),
            QStringLiteral("User Code already Exists."), MB_ICONERROR);
    }
    if (const auto digits = pagekit::DecimalDigitsOf(
            Control<QLineEdit>("txtDownloadCode")->text().toStdString(), kUserCodeDigits)) {
        const auto addresses = DownloadAddresses();
        for (size_t k = 0; k < digits->size(); ++k) {
            PutByte(addresses[k], (*digits)[k]);
        }
    }
    for (int32_t button = 0; button < kButtonCount; ++button) {
        // A list without a selection keeps the stored byte.
        const int32_t item = Control<QComboBox>(kButtonLists[button])->currentIndex();
        if (item >= 0) {
            // The list position is the stored value: "2: Stay Arm" chosen for button 4 puts 2 at
            // 452.
            PutByte(kButtonActionBase + 2 * button, item);
        }
    }
    // Looks for a panic action on buttons 1 to 5, of which button 5 is hidden. With actions 1, 2,
    // 4, 0, 0 location 460 becomes 0; with 1, 2, 3, 0, 0 it becomes 4. This must follow the loop
    // above, which also writes 460 as the action of button 8.
    bool panic = false;
    for (int32_t button = 0; button < 5; ++button) {
        panic = panic || GetByte(kButtonActionBase + 2 * button) == kPanicAction;
    }
    PutByte(kPanicButtonLocation, panic ? 0 : kPanicAction);
}

// An unticked box clears the serial to eight zeros, which is how Load recognises a user without a
// remote.
void TfrmUsers::StoreRemote(int32_t user) {
    const int32_t location = kRemoteSerialBase + kRemoteSerialDigits * user;
    if (!Control<QCheckBox>("chkEnableRemote")->isChecked()) {
        Put(location, std::vector<int32_t>(kRemoteSerialDigits, 0));
        return;
    }
    std::string serial = pagekit::PadWithZeros(
        Control<QLineEdit>("txtSerialNumber")->text().toStdString(), kRemoteSerialDigits);
    // A ticked box with an empty or all-zero serial changes nothing, so a serial stored earlier
    // remains.
    if (serial == kNoRemoteSerial) {
        return;
    }
    // On a duplicate the other user keeps the serial and the shown user gets zeros, which replace
    // whatever was stored for the shown user before.
    for (int32_t other = 0; other < kM360UserCount; ++other) {
        if (other == user) {
            continue;
        }
        const std::string text = RemoteSerialText(other);
        if (text != kNoRemoteSerial && text == serial) {
            gui::MessageBoxSingleton::Instance().Show(
                QStringLiteral("The serial number entered for the remote already exists. This "
                               "serial number will be saved as '00000000'."),
                QStringLiteral("Serial Number Already Exists"), MB_OK);
            serial = kNoRemoteSerial;
            break;
        }
    }
    if (const auto digits = pagekit::DecimalDigitsOf(serial, kRemoteSerialDigits)) {
        Put(location, pagekit::SwapPairs(*digits));
    }
}

// Fills the user part only for a valid row, then refreshes the panel-wide controls on every call.
void TfrmUsers::Load() {
    const int32_t user = Shown(Control<QTreeWidget>("lvwUsers"));
    if (user >= 0 && user < kM360UserCount) {
        const QString name = QString::fromLatin1(kUserNames[user]);
        pages::SetCaption(Control<QWidget>("pnlUserCodeMain"), name);
        // The caption gives the location range of the code: for row 1 it reads "200-203: User Code
        // - User 2".
        const int32_t first = kUserCodeBase + kUserCodeDigits * user;
        pages::SetCaption(
            Control<QWidget>("grpUserCodeGroupbox"),
            QStringLiteral("%1-%2: User Code - %3").arg(first).arg(first + 3).arg(name));
        pages::SetCaption(Control<QWidget>("grpRemotesGroupbox"),
                          QStringLiteral("%1: Remote - %2")
                              .arg(kRemoteSerialBase + kRemoteSerialDigits * user)
                              .arg(name));
        const std::string code = UserCodeText(user);
        Control<QLineEdit>("txtUserCode")
            ->setText(code == kNoUserCode ? QString() : QString::fromStdString(code));
        const std::string serial = RemoteSerialText(user);
        const bool present = serial != kNoRemoteSerial;
        Control<QCheckBox>("chkEnableRemote")->setChecked(present);
        auto* edit = Control<QLineEdit>("txtSerialNumber");
        edit->setText(present ? QString::fromStdString(serial) : QString());
        // Set directly, because setChecked emits no toggled signal when the box already has that
        // state.
        edit->setEnabled(present);
        Control<QWidget>("lblSerialNumber")->setEnabled(present);
    }
    // Reads a code from separate addresses, which suits both the installer list and the download
    // list.
    const auto joined = [this](std::span<const int32_t> addresses) {
        std::vector<int32_t> bytes;
        for (int32_t address : addresses) {
            bytes.push_back(GetByte(address));
        }
        return QString::fromStdString(pagekit::JoinedDecimalText(bytes));
    };
    Control<QLineEdit>("txtInstallerCode")->setText(joined(pagekit::kM360InstallerCodeAddresses));
    Control<QLineEdit>("txtDownloadCode")->setText(joined(DownloadAddresses()));
    for (int32_t button = 0; button < kButtonCount; ++button) {
        auto* list = Control<QComboBox>(kButtonLists[button]);
        const int32_t value = GetByte(kButtonActionBase + 2 * button);
        // A stored value beyond the list, such as 20 with 15 items, shows no selection. Store
        // skips a list without a selection, so the unknown value survives.
        list->setCurrentIndex(value < list->count() ? value : -1);
    }
}

}  // namespace corvane::plugin::m360
