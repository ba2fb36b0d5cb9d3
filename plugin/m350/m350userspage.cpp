/*
 * Edits the user codes one at a time, and the installer and download codes on a second tab. The
 * tree selection decides which user the single code field belongs to, so Store and Load both ask
 * for it first. User codes lie in the image with their digits reversed, and StoredUserCodes turns
 * them back for display and comparison. Clash checks compare typed text with what the image holds,
 * which makes the order of writes in Store important. The variant decides whether a user code
 * clash is reported while typing or by a message box on storing.
 */
#include "plugin/m350/m350userspage.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "abi/records.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/core/pagekit/digitcodecs.h"
#include "plugin/m350/m35xkeyfilter.h"
#include "plugin/pages/kit/pageforms.h"

namespace corvane::plugin::m350 {

namespace {

using pages::ControlDecl;
using pages::ControlKind;

// The position is the user index, counted from 0, so "User 14 - Maid's Code" is index 13. Load
// uses the same texts for its captions, and the tree must keep this order for its selection to
// match the locations.
constexpr const char* kM35xUserNames[] = {"User 1 - Master User",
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
// Load indexes the names with any user below kM35xUserCount, so a shorter array would be read past
// its end.
static_assert(std::size(kM35xUserNames) == size_t(kM35xUserCount));

constexpr ControlDecl kM35xUsersControls[] = {
    {ControlKind::PageControl, "UserCodePager", ""},
    {ControlKind::Tab, "tabUserCodes", "UserCodePager", "User Codes"},
    {ControlKind::Heading, "pnlUserCodeMain", "tabUserCodes", "User Code Configuration"},
    {ControlKind::CheckBox, "chkUpdateUserCodeConfigTab", "pnlUserCodeMain"},
    {ControlKind::Row, "rowUsers", "tabUserCodes"},
    {ControlKind::Column, "colUsers", "rowUsers"},
    {ControlKind::Label, "pnlUserCodesList", "colUsers", "Configure User Codes"},
    {.kind = ControlKind::Tree, .name = "lvwUsers", .parent = "colUsers", .items = kM35xUserNames},
    {ControlKind::Row, "rowUserButtons", "colUsers"},
    {ControlKind::Button, "btnPreviousUser", "rowUserButtons", "Previous User"},
    {ControlKind::Button, "btnNextUser", "rowUserButtons", "Next User"},
    {ControlKind::Column, "colUserCode", "rowUsers"},
    {ControlKind::Group, "grpUserCodeGroupbox", "colUserCode", "User Code"},
    {ControlKind::Label, "lblUserCode", "grpUserCodeGroupbox", "Enter 4 Digit User Code:"},
    {.kind = ControlKind::Edit,
     .name = "txtUserCode",
     .parent = "grpUserCodeGroupbox",
     .columns = kM35xCodeLength},
    {ControlKind::Label, "lblUserCodeWarning", "grpUserCodeGroupbox",
     "The user code entered is not unique."},
    {ControlKind::Stretch, "", "colUserCode"},
    {ControlKind::Tab, "tabSecurityCodes", "UserCodePager", "Security Codes"},
    {ControlKind::Heading, "pnlSystemSecurityCodes", "tabSecurityCodes", "System Security Codes"},
    {ControlKind::CheckBox, "chkUpdateSystemSecurityCodesTab", "pnlSystemSecurityCodes"},
    {ControlKind::Group, "grpDownloadCode", "tabSecurityCodes", "256-259: Download Code"},
    {ControlKind::Label, "lblDownloadCode", "grpDownloadCode", "Enter 4 Digit Download Code:"},
    {.kind = ControlKind::Edit,
     .name = "txtDownloadCode",
     .parent = "grpDownloadCode",
     .columns = kM35xCodeLength},
    {ControlKind::Group, "grpInstallerCode", "tabSecurityCodes", "136-139: Installer Code"},
    {ControlKind::Label, "lblInstallerCode", "grpInstallerCode", "Enter 4 Digit Installer Code:"},
    {.kind = ControlKind::Edit,
     .name = "txtInstallerCode",
     .parent = "grpInstallerCode",
     .columns = kM35xCodeLength},
    {ControlKind::Stretch, "", "tabSecurityCodes"},
};

// Completes an edit's code with '0' in front; setting the text runs its change handler.
void PadUserPageCode(QLineEdit* edit) {
    // A code that already has four characters is not set again. Otherwise "12" becomes "0012".
    const std::string text = edit->text().toStdString();
    if (text.size() != size_t(kM35xCodeLength)) {
        edit->setText(QString::fromStdString(pagekit::PadWithZerosInFront(text, kM35xCodeLength)));
    }
}

}  // namespace

// The values are given by position, so moving fields within the struct would change their meaning.
const UsersVariant kM350UsersVariant = {true, false, MB_ICONERROR};

// Reversing the download code needs both the variant's consent and an account marked backward
// compatible. The null check comes before the account is read, so a page without an account uses
// the normal order.
TfrmUsers::TfrmUsers(const PageArguments& arguments, const UsersVariant& variant)
    : M35xPage(arguments, PageKind::Users, kM35xUsersControls),
      variant_(variant),
      reverseDownload_(variant.reverseDownloadForAccount && arguments.account != nullptr &&
                       arguments.account->isBackwardCompatible != 0) {
    setObjectName(QStringLiteral("frmUsers"));
    FilterKeys(Control<QLineEdit>("txtUserCode"), kDecimalKeys);
    FilterKeys(Control<QLineEdit>("txtDownloadCode"), kDecimalKeys);
    // The installer code accepts hexadecimal letters, put in upper case, while the other two
    // fields take decimal digits.
    FilterKeys(Control<QLineEdit>("txtInstallerCode"), kUpperHexKeys, KeyCase::Upper);
    Control<QWidget>("lblUserCodeWarning")->setVisible(false);
    // A code is typed for the selected user; with none selected there is nowhere to keep it.
    Control<QWidget>("grpUserCodeGroupbox")->setEnabled(false);
    BindTree("lvwUsers", "btnPreviousUser", "btnNextUser");
    // textChanged also fires when code sets the text, so Load and the padding in Store run the
    // clash check just as typing does.
    connect(Control<QLineEdit>("txtUserCode"), &QLineEdit::textChanged, this,
            [this] { UserCodeChanged(); });
}

// A code typed as 1234 is stored as 4321. It is reversed before TextUpToZero sees it, so that
// function works on the digits in typed order.
std::array<std::string, kM35xUserCount> TfrmUsers::StoredUserCodes() {
    std::array<std::string, kM35xUserCount> codes;
    for (int32_t user = 0; user < kM35xUserCount; ++user) {
        codes[size_t(user)] =
            TextUpToZero(Reversed(GetChars(UserCodeLocation(user), kM35xCodeLength)));
    }
    return codes;
}

// The typed user code is compared with the installer code in the image, not with the one in the
// edit. A newly typed installer code counts only after Store has written it.
CodeClash TfrmUsers::CheckCodeClash() {
    const auto users = StoredUserCodes();
    return UserCodeClash(users, Shown(Control<QTreeWidget>("lvwUsers")),
                         TextUpToZero(GetChars(kM35xInstallerCodeBase, kM35xCodeLength)),
                         Control<QLineEdit>("txtUserCode")->text().toStdString());
}

bool TfrmUsers::InstallerCodeIsFree() {
    const auto users = StoredUserCodes();
    return InstallerCodeFree(users, Control<QLineEdit>("txtInstallerCode")->text().toStdString());
}

// With refusal boxes the field stays quiet while typing and Store reports the clash. Otherwise the
// warning appears at once, and it is cleared first so that no old text remains.
void TfrmUsers::UserCodeChanged() {
    auto* warning = Control<QLabel>("lblUserCodeWarning");
    warning->setVisible(false);
    warning->clear();
    if (variant_.refusalBoxes) {
        return;
    }
    const CodeClash clash = CheckCodeClash();
    if (clash == CodeClash::OtherUser) {
        warning->setText(QStringLiteral("User code already exists. Enter a unique user code."));
    } else if (clash == CodeClash::Installer) {
        warning->setText(
            QStringLiteral("User code is the same as installer code. Enter a unique user code."));
    }
    const bool free = clash == CodeClash::None;
    warning->setVisible(!free);
    // The selected user cannot be left while its code clashes.
    for (const char* name : {"lvwUsers", "btnNextUser", "btnPreviousUser"}) {
        // The same call unlocks the tree and the buttons once the code is free again.
        Control<QWidget>(name)->setEnabled(free);
    }
}

// The user code is written before the installer code is tested, so the test sees the new user
// code. If 1234 is typed in both fields and is free so far, the user gets it and the installer
// code is refused.
void TfrmUsers::Store() {
    auto* installer = Control<QLineEdit>("txtInstallerCode");
    auto* download = Control<QLineEdit>("txtDownloadCode");
    PadUserPageCode(installer);
    PadUserPageCode(download);
    const int32_t user = Shown(Control<QTreeWidget>("lvwUsers"));
    if (user >= 0 && user < kM35xUserCount) {
        auto* code = Control<QLineEdit>("txtUserCode");
        // Padding comes before the check, because the padded code is what would be stored: "12"
        // must be tested as "0012".
        PadUserPageCode(code);
        const CodeClash clash = CheckCodeClash();
        if (clash == CodeClash::None) {
            // The digits are reversed here to match StoredUserCodes, and the cut to four keeps the
            // write inside this user's locations.
            PutChars(UserCodeLocation(user),
                     Reversed(code->text().toStdString().substr(0, kM35xCodeLength)));
        } else if (variant_.refusalBoxes) {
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
    }
    // This refusal shows its box in each variant; only the icon differs. The stored installer code
    // stays as it was.
    if (InstallerCodeIsFree()) {
        PutChars(kM35xInstallerCodeBase,
                 installer->text().toStdString().substr(0, kM35xCodeLength));
    } else {
        gui::MessageBoxSingleton::Instance().Show(
            QStringLiteral("The Installer Code entered is the same as another User Code. The "
                           "Installer Code was not saved."),
            QStringLiteral("User Code already Exists."), variant_.installerRefusalIcon);
    }
    // The download code is not compared with the others. For a reversed account, 1234 is written
    // as 4321, and Load turns it back.
    const std::string typed = download->text().toStdString().substr(0, kM35xCodeLength);
    PutChars(kM35xDownloadCodeBase, reverseDownload_ ? Reversed(typed) : typed);
}

// Without a selected user only the installer and download codes are filled in, and the user code
// field is disabled.
void TfrmUsers::Load() {
    const int32_t user = Shown(Control<QTreeWidget>("lvwUsers"));
    const bool selected = user >= 0 && user < kM35xUserCount;
    Control<QWidget>("grpUserCodeGroupbox")->setEnabled(selected);
    if (selected) {
        const QString name = QString::fromLatin1(kM35xUserNames[user]);
        pages::SetCaption(Control<QWidget>("pnlUserCodeMain"), name);
        const int32_t first = UserCodeLocation(user);
        // Names the four locations of the code in the caption; the last one is the first plus 3.
        pages::SetCaption(
            Control<QWidget>("grpUserCodeGroupbox"),
            QStringLiteral("%1-%2: User Code - %3").arg(first).arg(first + 3).arg(name));
        // Setting the text starts the clash check if the text changes, so a stored code that
        // clashes is flagged as soon as it is shown.
        Control<QLineEdit>("txtUserCode")
            ->setText(QString::fromStdString(StoredUserCodes()[size_t(user)]));
    }
    Control<QLineEdit>("txtInstallerCode")
        ->setText(QString::fromStdString(
            TextUpToZero(GetChars(kM35xInstallerCodeBase, kM35xCodeLength))));
    const std::string download = GetChars(kM35xDownloadCodeBase, kM35xCodeLength);
    Control<QLineEdit>("txtDownloadCode")
        ->setText(
            QString::fromStdString(TextUpToZero(reverseDownload_ ? Reversed(download) : download)));
}

}  // namespace corvane::plugin::m350
