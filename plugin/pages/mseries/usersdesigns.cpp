/*
 * Describes the users page of three models as constant data: the controls to build, the steps that
 * move bytes or digits between locations and controls, and the choices of code form, order and
 * padding. UsersPage takes one design, runs its prepare function on the built controls and
 * resolves its steps for loading and storing. Controls, bindings, steps and page code are tied
 * together by control names, so a name changed in one place must be changed in all. The M350 and
 * M355 share one set of tables; the M360 has its own, with remotes and button actions.
 */
#include "plugin/pages/mseries/usersdesigns.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <array>

#include "common/gui/messageboxflags.h"
#include "plugin/pages/mseries/keyfilter.h"

namespace corvane::plugin::pages::mseries {

namespace {

using pagekit::Mode;
using pagekit::Scope;
using pagekit::View;

constexpr int32_t kCodeLength = pagekit::kMSeriesCodeLength;
constexpr int32_t kRemoteDigits = 8;
constexpr int32_t kButtonCount = 8;
constexpr int32_t kShownButtons = 4;

// Both models keep the users' codes from here, four locations a user.
constexpr int32_t kUserCodesLocation = 196;
// 15 users of 4 make 60 locations, 196 to 255. One step covers them all, so a user's record lies
// at 4 times the user's index within the run.
constexpr int32_t kUserCodesBytes = kUserCount * kCodeLength;
// The M360's remotes, eight digits a user, and its remote's button actions, every second
// location from the first; the last button's location is the panic button's.
constexpr int32_t kRemotesLocation = 324;
// 15 users of 8 make 120 digits, 324 to 443. Remote needs the whole run in one buffer to compare a
// serial number with the other users'.
constexpr int32_t kRemotesBytes = kUserCount * kRemoteDigits;
constexpr int32_t kButtonActionsLocation = 446;
// Eight buttons two apart span 2 * 7 + 1 = 15 locations, 446 to 460. The run must end exactly on
// the last button's location, because PanicButton writes to the buffer's last byte.
constexpr int32_t kButtonActionsBytes = 2 * (kButtonCount - 1) + 1;

// A step is given the first location of its run, so the smallest address is searched for and the
// list need not rise: 607, 606, 605, 604 gives 604. The list must not be empty, as the result is
// dereferenced.
constexpr int32_t Lowest(std::span<const int32_t> addresses) {
    return *std::min_element(addresses.begin(), addresses.end());
}

// A name's position is the user's index, which also picks the record in the users' codes and
// remotes. ShowUser and Remote read these texts back from the tree for their captions.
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
static_assert(std::size(kUserNames) == size_t(kUserCount));

// Controls of the M350 and M355 page; a parent stands above its children. UsersPage looks up the
// list, its two buttons, the code edits, the warning label and the captioned heading and group by
// name, so those names must be the same here and in the M360's table. The location numbers in the
// group texts are plain text and do not follow the constants.
constexpr ControlDecl kM35xUsersControls[] = {
    {ControlKind::PageControl, "UserCodePager", ""},
    {ControlKind::Tab, "tabUserCodes", "UserCodePager", "User Codes"},
    {ControlKind::Heading, "pnlUserCodeMain", "tabUserCodes", "User Code Configuration"},
    {ControlKind::CheckBox, "chkUpdateUserCodeConfigTab", "pnlUserCodeMain"},
    {ControlKind::Row, "rowUsers", "tabUserCodes"},
    {ControlKind::Column, "colUsers", "rowUsers"},
    {ControlKind::Label, "pnlUserCodesList", "colUsers", "Configure User Codes"},
    {.kind = ControlKind::Tree, .name = "lvwUsers", .parent = "colUsers", .items = kUserNames},
    {ControlKind::Row, "rowUserButtons", "colUsers"},
    {ControlKind::Button, "btnPreviousUser", "rowUserButtons", "Previous User"},
    {ControlKind::Button, "btnNextUser", "rowUserButtons", "Next User"},
    {ControlKind::Column, "colUserCode", "rowUsers"},
    {ControlKind::Group, "grpUserCodeGroupbox", "colUserCode", "User Code"},
    {ControlKind::Label, "lblUserCode", "grpUserCodeGroupbox", "Enter 4 Digit User Code:"},
    {.kind = ControlKind::Edit,
     .name = "txtUserCode",
     .parent = "grpUserCodeGroupbox",
     .columns = kCodeLength},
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
     .columns = kCodeLength},
    {ControlKind::Group, "grpInstallerCode", "tabSecurityCodes", "136-139: Installer Code"},
    {ControlKind::Label, "lblInstallerCode", "grpInstallerCode", "Enter 4 Digit Installer Code:"},
    {.kind = ControlKind::Edit,
     .name = "txtInstallerCode",
     .parent = "grpInstallerCode",
     .columns = kCodeLength},
    {ControlKind::Stretch, "", "tabSecurityCodes"},
};

// An item's position equals the number in its text, and the lists are bound by index. Reordering
// or dropping items would change what a stored value means; PanicButton, for one, takes 4 as
// Panic.
constexpr const char* kButtonActionItems[] = {
    "0: None",          "1: Arm",           "2: Stay Arm",      "3: Stay and Go",
    "4: Panic",         "5: PGM 1 Strobe",  "6: PGM 2 Strobe",  "7: PGM 3 Strobe",
    "8: PGM 4 Strobe",  "9: PGM 5 Strobe",  "10: PGM 1 Toggle", "11: PGM 2 Toggle",
    "12: PGM 3 Toggle", "13: PGM 4 Toggle", "14: PGM 5 Toggle"};
constexpr const char* kButtonLists[kButtonCount] = {
    "cbxButton1Action", "cbxButton2Action", "cbxButton3Action", "cbxButton4Action",
    "cbxButton5Action", "cbxButton6Action", "cbxButton7Action", "cbxButton8Action"};

// Adds a remote group beside the user's code and a tab of button actions to what the M35x page
// has. All eight action lists stand here although four get hidden, since kButtonActions binds
// every one of them. The labels must keep the form lblButton5Action, from which PrepareM360 builds
// their names.
constexpr ControlDecl kM360UsersControls[] = {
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
     .columns = kCodeLength},
    {ControlKind::Label, "lblUserCodeWarning", "grpUserCodeGroupbox",
     "The user code entered is not unique."},
    {ControlKind::Group, "grpRemotesGroupbox", "colUserOptions", "Remote"},
    {ControlKind::CheckBox, "chkEnableRemote", "grpRemotesGroupbox", "Enabled"},
    {ControlKind::Label, "lblSerialNumber", "grpRemotesGroupbox", "Serial Number:"},
    {.kind = ControlKind::Edit,
     .name = "txtSerialNumber",
     .parent = "grpRemotesGroupbox",
     .columns = kRemoteDigits},
    {ControlKind::Stretch, "", "colUserOptions"},
    {ControlKind::Tab, "tabSecurityCodes", "pageUsers", "Security Codes"},
    {ControlKind::Heading, "pnlSystemSecurityCodes", "tabSecurityCodes", "System Security Codes"},
    {ControlKind::CheckBox, "chkUpdateSystemSecurityCodesTab", "pnlSystemSecurityCodes"},
    {ControlKind::Group, "grpInstallerCode", "tabSecurityCodes", "136-139: Installer Code"},
    {ControlKind::Label, "lblInstallerCode", "grpInstallerCode", "Enter 4 Digit Installer Code:"},
    {.kind = ControlKind::Edit,
     .name = "txtInstallerCode",
     .parent = "grpInstallerCode",
     .columns = kCodeLength},
    {ControlKind::Group, "grpDownloadCode", "tabSecurityCodes", "604-607: Download Code"},
    {ControlKind::Label, "lblDownloadCode", "grpDownloadCode", "Enter 4 Digit Download Code:"},
    {.kind = ControlKind::Edit,
     .name = "txtDownloadCode",
     .parent = "grpDownloadCode",
     .columns = kCodeLength},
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

// An Own row carries no offsets: UsersPage::OwnBinding turns its number into a CodeBinding with a
// layout worked out from the design. That lets both step tables share these rows although the
// models store codes differently.
constexpr std::array<BindingDecl, 1> kUserCode{
    {{.kind = BindingKind::Own, .control = "txtUserCode", .own = kUserCodeBinding}}};
constexpr std::array<BindingDecl, 1> kInstallerCode{
    {{.kind = BindingKind::Own, .control = "txtInstallerCode", .own = kInstallerCodeBinding}}};
constexpr std::array<BindingDecl, 1> kDownloadCode{
    {{.kind = BindingKind::Own, .control = "txtDownloadCode", .own = kDownloadCodeBinding}}};
// Offsets count from the step's first location, so button 3 at offset 4 is location 450. The odd
// offsets have no control. Offset 14 is button 8's and also the one PanicButton writes on a store.
constexpr std::array<BindingDecl, kButtonCount> kButtonActions{{
    {BindingKind::ListIndex, "cbxButton1Action", At(0)},
    {BindingKind::ListIndex, "cbxButton2Action", At(2)},
    {BindingKind::ListIndex, "cbxButton3Action", At(4)},
    {BindingKind::ListIndex, "cbxButton4Action", At(6)},
    {BindingKind::ListIndex, "cbxButton5Action", At(8)},
    {BindingKind::ListIndex, "cbxButton6Action", At(10)},
    {BindingKind::ListIndex, "cbxButton7Action", At(12)},
    {BindingKind::ListIndex, "cbxButton8Action", At(14)},
}};

// clang-format off
static const StepDecl kM35xSteps[] = {
    {Scope::Item, {kUserCodesLocation}, View::Bytes, Mode::ReadModifyWrite, kUserCodesBytes,
     kUserCode, kUserCodesBytes, {}, {}, Rule(&UsersPage::ShowUser)},
    {Scope::Page, {pagekit::kMSeriesInstallerCodeBase}, View::Bytes, Mode::ReadModifyWrite,
     kCodeLength, kInstallerCode, kCodeLength},
    {Scope::Page, {pagekit::kMSeriesDownloadCodeBase}, View::Bytes, Mode::ReadModifyWrite,
     kCodeLength, kDownloadCode, kCodeLength},
};

// Item steps work on the selected user, Page steps on values the page has once. Both Item steps
// still span all 15 users, and the remote step binds no control because Remote does the moving and
// checking itself. The views must suit the rules: Remote works on the buffer's digits, PanicButton
// on its bytes.
static const StepDecl kM360Steps[] = {
    {Scope::Item, {kUserCodesLocation}, View::Digits, Mode::ReadModifyWrite, kUserCodesBytes,
     kUserCode, kUserCodesBytes, {}, {}, Rule(&UsersPage::ShowUser)},
    {Scope::Item, {kRemotesLocation}, View::Digits, Mode::ReadModifyWrite, kRemotesBytes, {},
     kRemotesBytes, {}, {}, Rule(&UsersPage::Remote)},
    {Scope::Page, {Lowest(pagekit::kM360InstallerCodeAddresses)}, View::Digits,
     Mode::ReadModifyWrite, kCodeLength, kInstallerCode, kCodeLength},
    {Scope::Page, {Lowest(pagekit::kM360DownloadCodeAddresses)}, View::Digits,
     Mode::ReadModifyWrite, kCodeLength, kDownloadCode, kCodeLength},
    {Scope::Page, {kButtonActionsLocation}, View::Bytes, Mode::ReadModifyWrite,
     kButtonActionsBytes, kButtonActions, kButtonActionsBytes, {}, {},
     Rule(&UsersPage::PanicButton)},
};
// clang-format on

void PrepareM35x(UsersPage& page) {
    FilterKeys(page.Control<QLineEdit>("txtUserCode"), kDecimalKeys);
    FilterKeys(page.Control<QLineEdit>("txtDownloadCode"), kDecimalKeys);
    // The installer code takes hexadecimal letters too. They are forced to upper case because
    // codes are compared as text, where AB12 and ab12 would differ.
    FilterKeys(page.Control<QLineEdit>("txtInstallerCode"), kUpperHexKeys, KeyCase::Upper);
    // A code is typed for the selected user; with none selected there is nowhere to keep it.
    page.Control<QWidget>("grpUserCodeGroupbox")->setEnabled(false);
}

// A count of 4 gives [0-9]{0,4}, so an empty or short text is accepted as well. The parent is
// needed because a line edit does not take ownership of its validator.
QValidator* DigitsOnly(QObject* parent, int32_t count) {
    return new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(count)), parent);
}

void PrepareM360(UsersPage& page) {
    for (const char* name : {"txtUserCode", "txtInstallerCode", "txtDownloadCode"}) {
        auto* edit = page.Control<QLineEdit>(name);
        edit->setValidator(DigitsOnly(edit, kCodeLength));
    }
    auto* serial = page.Control<QLineEdit>("txtSerialNumber");
    serial->setValidator(DigitsOnly(serial, kRemoteDigits));
    // Buttons 5 to 8 are kept but not shown.
    for (int32_t button = kShownButtons + 1; button <= kButtonCount; ++button) {
        // List names are indexed from 0 and labels numbered from 1: button 5 takes entry 4 and
        // lblButton5Action.
        page.Control<QWidget>(kButtonLists[button - 1])->setVisible(false);
        page.Control<QWidget>(QStringLiteral("lblButton%1Action").arg(button))->setVisible(false);
    }
    auto* remote = page.Control<QCheckBox>("chkEnableRemote");
    // The signal is sent only when the box changes state, so Remote also sets these two widgets
    // itself on a load.
    QObject::connect(remote, &QCheckBox::toggled, serial, &QWidget::setEnabled);
    QObject::connect(remote, &QCheckBox::toggled, page.Control<QWidget>("lblSerialNumber"),
                     &QWidget::setEnabled);
}

}  // namespace

// Users' codes are characters stored last one first: a typed 1234 lies as 4, 3, 2, 1. FFFF marks a
// record without a code and does not clash with another user's, but as noCodeIsFree is false it is
// still compared with the installer code. Without refusal boxes, a clash shows in the warning
// label and locks the user list.
const UsersDesign kM350UsersDesign = {
    .controls = kM35xUsersControls,
    .steps = kM35xSteps,
    .form = pagekit::DigitForm::HexCharacter,
    .codes = pagekit::CodeModel::M350,
    .userCodesLocation = kUserCodesLocation,
    .userForm = CodeForm::Characters,
    .userCodesReversed = true,
    .shownEmpty = "",
    .noCode = "FFFF",
    .noCodeIsFree = false,
    .padInFront = true,
    .siteForm = CodeForm::Characters,
    .refusalBoxes = false,
    .installerRefusalIcon = MB_ICONERROR,
    .groupNeedsUser = true,
    .prepare = PrepareM35x,
};

// Starts as a copy of the M350's design, which must stay defined above it, since objects of one
// source file are initialized in order. A field changed there changes here too, unless it is set
// again below.
const UsersDesign kM355UsersDesign = [] {
    UsersDesign design = kM350UsersDesign;
    design.codes = pagekit::CodeModel::M355;
    // Moves the report of a clash from the label to a box: UserCodeChanged returns early and does
    // not lock the list, and AcceptUserCode says why the code was refused.
    design.refusalBoxes = true;
    design.installerRefusalIcon = MB_ICONWARNING;
    return design;
}();

// Codes are digit values in typed order, and 0000 stands for no code. With noCodeIsFree, several
// users may have 0000 and it is not compared with the installer code either. With padInFront
// false, a short typed code is filled with zeros to four digits before it is compared. The code
// group stays enabled with no user selected.
const UsersDesign kM360UsersDesign = {
    .controls = kM360UsersControls,
    .steps = kM360Steps,
    .form = pagekit::DigitForm::ByteValue,
    .codes = pagekit::CodeModel::M360,
    .userCodesLocation = kUserCodesLocation,
    .userForm = CodeForm::DigitValues,
    .userCodesReversed = false,
    .shownEmpty = "0000",
    .noCode = "0000",
    .noCodeIsFree = true,
    .padInFront = false,
    .siteForm = CodeForm::ValueTexts,
    .refusalBoxes = false,
    .installerRefusalIcon = MB_ICONERROR,
    .groupNeedsUser = false,
    .prepare = PrepareM360,
};

}  // namespace corvane::plugin::pages::mseries
