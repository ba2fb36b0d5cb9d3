/*
 * Builds the users page of the V90 plug-in and moves its user codes, user options, security codes,
 * personal reporting flags and partition phone numbers between the form and numbered panel
 * locations. Constant binding tables tie controls to positions in a location, BuildSteps resolves
 * them into step lists, and Store and Load run those lists for the rows picked in the item trees.
 * The code length must be known before a code can be shown or written, so Load reads it first and
 * Store takes it from the length buttons first. Switching between four and six digits takes its
 * own path: it rewrites the affected locations at once, passes the installer code on to the
 * account and reloads the page.
 */
#include "plugin/pages/v90/formusersv90.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <algorithm>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "common/security/basicencrypt.h"
#include "database/accounthandler.h"
#include "database/qfieldtext.h"
#include "plugin/core/pagekit/textcodecs.h"
#include "plugin/pages/kit/bindings.h"
#include "plugin/pages/kit/grouplabels.h"
#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/kit/steptable.h"
#include "plugin/pages/v90/usersbindings.h"
#include "plugin/pages/v90/usersform.h"

namespace corvane::plugin::pages {

using pagekit::LocationBuffer;
using pagekit::Mode;
using pagekit::Scope;
using pagekit::Step;
using pagekit::StepContext;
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

// Each row ties a tab to its item list and to the buttons that step through it. The security codes
// tab has no row because it has no item list; its steps run for the page as a whole, with item -1.
constexpr TabTreeDecl kUsersTabTrees[] = {
    {"tabUserCodes", "lstUserCodes", "btnUserCodesPrevious", "btnUserCodesNext"},
    {"tabPersonalReportingOptions", "lstUserReporting", "btnUserReportingPrevious",
     "btnUserReportingNext"},
    {"tbsVoiceReporting", "lstPartitionTelNo", "btnPartitionPrevious", "btnPartitionNext"},
};

// One row feeds the group captions, the input rules of the code edit and the bindings of three
// sets of locations, so an event's controls and positions are changed here and nowhere else. The
// code locations run eight to an event, one for 16 users: 342 to 349, then 350 to 357, and so on
// up to 373.
struct ReportEvent {
    const char* group;
    const char* enable;
    const char* pair;
    const char* code;
    int32_t codeBase;
    int32_t character;  // in the user's group of 741 and 751
    const char* label;  // the hidden label holding the caption's words
};
// The order counts: the report code bindings and the user steps pick their event by index, 0 to 3.
// The characters 4 to 7 fit both an eight and a sixteen character group, which lets the same rows
// serve both widths of 741.
constexpr ReportEvent kEvents[] = {
    {"grpAwayArmEvent", "chkEnableAwayArmReporting", "cbxAwayArmReporting", "txtAwayArmReportCode",
     342, 7, "lblUsersCloseEventText"},
    {"grpStayArmEvent", "chkEnableStayArmReporting", "cbxStayArmReporting", "txtStayArmReportCode",
     350, 6, "lblUsersStayCloseEventText"},
    {"grpDisarmEvent", "chkEnableDisarmReporting", "cbxDisarmReporting", "txtDisarmReportCode", 358,
     5, "lblUsersOpenEventText"},
    {"grpSirenCancelEvent", "chkEnableSirenCancelReporting", "cbxSirenCancelReporting",
     "txtSirenCancelReportCode", 366, 4, "lblUsersSirenEventText"},
};

// Personal reporting: the box and its character in the user's 16 characters of 741.
constexpr std::pair<const char*, int32_t> kPersonalReporting[] = {
    {"chkEnableLowBatteryReporting", 0}, {"chkEnableACRestoreReporting", 1},
    {"chkEnableACFailReporting", 2},     {"chkEnableArmedWithZonesBypassedReporting", 14},
    {"chkEnableAutoTestReporting", 15},
};

// The operation bits of the user steps: the voice login, and the width of a user's reporting
// flags.
constexpr uint32_t kVoiceLoginBit = 1;
// The recipe's reportingFlags sets exactly one of these two bits. Each table that holds 741 has a
// row for either width, and the bit lets a single one of them through.
constexpr uint32_t kSixteenFlagsBit = 2;
constexpr uint32_t kEightFlagsBit = 4;

// The page's own binding kinds.
enum OwnKind : int32_t {
    OwnOutputList,   // the output list, its items' data the codes
    OwnCodeLength,   // the code-length buttons
    OwnShownLength,  // a security code written with the buttons' length, read with the image's
    OwnFourDigits,   // a security code of four digits
    OwnDefaulting,   // the download-code defaulting box: 0 ticked, 10 not
};

// A position is the character within the user's group, then the group's width. Partition 1 is the
// last character of its group and partition 8 the first, so for user index 2 partition 1 lies at 2
// * 8 + 7 = 23 and partition 8 at 16.
constexpr BindingDecl kUserPartitionFlags[] = {
    {BindingKind::Flag, "chkPartition1", {7, 8}}, {BindingKind::Flag, "chkPartition2", {6, 8}},
    {BindingKind::Flag, "chkPartition3", {5, 8}}, {BindingKind::Flag, "chkPartition4", {4, 8}},
    {BindingKind::Flag, "chkPartition5", {3, 8}}, {BindingKind::Flag, "chkPartition6", {2, 8}},
    {BindingKind::Flag, "chkPartition7", {1, 8}}, {BindingKind::Flag, "chkPartition8", {0, 8}},
};
// Laid out like the partition flags, eight characters a user. The step is read-modify-write, so
// the groups of the other users go back as they were read.
constexpr BindingDecl kUserTypeFlags[] = {
    {BindingKind::Flag, "chkMasterUserCode", {7, 8}},
    {BindingKind::Flag, "chkDuressCode", {6, 8}},
    {BindingKind::Flag, "chkMaidCode", {5, 8}},
    {BindingKind::Flag, "chkArmCode", {4, 8}},
    {BindingKind::Flag, "chkDisarmCode", {3, 8}},
    {BindingKind::Flag, "chkGlobalArmDisarmCode", {2, 8}},
    {BindingKind::Flag, "chkProgOutputCode", {1, 8}},
    {BindingKind::Flag, "chkUserCanBypass", {0, 8}},
};
// A user's report code of an event: byte u mod 16 of its event's location run.
constexpr std::array<BindingDecl, 1> UserReportCode(const ReportEvent& event) {
    // The position reads as offset 0, one byte a user, starting again after 16 users. User index
    // 20 thus has byte 4, and the step's location moves on by 20 / 16 = 1, which for the away arm
    // event is 343.
    return {{{.kind = BindingKind::CodeDigits,
              .control = event.code,
              .position = {0, 1, 16, 0},
              .zeroDigits = true}}};
}
// The index here must match the index of the step that uses the constant, since the location comes
// from the step and the edit from this row. Reordering kEvents moves both together; changing one
// index alone would put a code into another event's location.
constexpr auto kAwayArmCode = UserReportCode(kEvents[0]);
constexpr auto kStayArmCode = UserReportCode(kEvents[1]);
constexpr auto kDisarmCode = UserReportCode(kEvents[2]);
constexpr auto kSirenCancelCode = UserReportCode(kEvents[3]);
// Two bytes a user: the output's byte first, the action's list index second. User index 3 has
// bytes 6 and 7. The output goes through its own binding because its list may lack numbers, so its
// index would not do as the stored value.
constexpr BindingDecl kUserOutput[] = {
    {.kind = BindingKind::Own,
     .control = "cbxUserOutput",
     .position = {0, 2},
     .own = OwnOutputList},
    {BindingKind::ListIndex, "cbxUserAction", {1, 2}},
};
// The events' enable flags in the user's `flags` characters of 741.
constexpr std::array<BindingDecl, 4> UserReportingFlags(int32_t flags) {
    // The width changes the distance between users, not the character of an event. The away arm
    // flag of user index 3 is at 3 * 16 + 7 = 55 with sixteen flags and at 3 * 8 + 7 = 31 with
    // eight.
    std::array<BindingDecl, 4> rows{};
    for (size_t k = 0; k < rows.size(); ++k) {
        rows[k] = {BindingKind::Flag, kEvents[k].enable, {kEvents[k].character, flags}};
    }
    return rows;
}
constexpr auto kSixteenReportingFlags = UserReportingFlags(16);
constexpr auto kEightReportingFlags = UserReportingFlags(8);
// The pairs of 751 use the same characters as the enable flags of 741 but have eight characters a
// user at either width, so no second version of this table is needed.
constexpr std::array<BindingDecl, 4> UserReportingPairs() {
    std::array<BindingDecl, 4> rows{};
    for (size_t k = 0; k < rows.size(); ++k) {
        rows[k] = {BindingKind::ListFlag, kEvents[k].pair, {kEvents[k].character, 8}};
    }
    return rows;
}
constexpr auto kUserPairFlags = UserReportingPairs();
// No control is named, because the value belongs to the whole button group; OwnBinding takes the
// group from lengthButtons_.
constexpr BindingDecl kCodeLengthButtons[] = {{.kind = BindingKind::Own, .own = OwnCodeLength}};
constexpr BindingDecl kInstallerCodeEdit[] = {{.kind = BindingKind::Own,
                                               .control = "txtInstallerCode",
                                               .text = "Installer Code",
                                               .own = OwnShownLength}};
constexpr BindingDecl kMaintenanceCodeEdit[] = {{.kind = BindingKind::Own,
                                                 .control = "txtMaintenanceCode",
                                                 .text = "Maintenance Code",
                                                 .own = OwnShownLength}};
// This code keeps four digits whatever the length buttons say, so it has a binding kind of its own
// and no row among the steps of the length switch.
constexpr BindingDecl kDownloadCodeEdit[] = {{.kind = BindingKind::Own,
                                              .control = "txtDownloadCode",
                                              .text = "Download Code",
                                              .own = OwnFourDigits}};
constexpr BindingDecl kDefaultingBox[] = {{.kind = BindingKind::Own,
                                           .control = "chkDisableDownloadCodeDefaulting",
                                           .own = OwnDefaulting}};
// The personal reporting boxes in the user's `flags` characters of 741.
constexpr std::array<BindingDecl, std::size(kPersonalReporting)> PersonalReportingFlags(
    int32_t flags) {
    std::array<BindingDecl, std::size(kPersonalReporting)> rows{};
    for (size_t k = 0; k < rows.size(); ++k) {
        rows[k] = {
            BindingKind::Flag, kPersonalReporting[k].first, {kPersonalReporting[k].second, flags}};
    }
    return rows;
}
constexpr auto kSixteenPersonalFlags = PersonalReportingFlags(16);
constexpr auto kEightPersonalFlags = PersonalReportingFlags(8);
constexpr BindingDecl kVoiceLoginFlag[] = {{BindingKind::Flag, "chkEnableVoiceLogin", {7, 8}}};

// The group of location 196, which the older firmware neither shows nor reads.
constexpr const char* kUsersSerialGroup = "sGroupBox1";
// The user's remote, which only the builds that handle the hubs' remotes show.
constexpr const char* kUsersRemoteGroup = "grpBiDiRemote";

// A form variant may lack the edit, so null is accepted and ignored. The edit becomes the
// validator's parent and frees it.
void SetValidator(QLineEdit* edit, const char* pattern) {
    if (edit != nullptr) {
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QLatin1String(pattern)), edit));
    }
}

// Reacts to typing alone: textEdited is not sent for setText, so the correction made in the
// handler does not call it again.
void UpperCaseWhileTyping(QLineEdit* edit) {
    if (edit == nullptr) {
        return;
    }
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (text != text.toUpper()) {
            // setText moves the cursor to the end, which would disturb typing in the middle of the
            // text, so the position is saved and put back.
            const int cursor = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(cursor);
        }
    });
}

}  // namespace

// Both objects are static because the recipe keeps a pointer to the form variant and callers get a
// reference to the recipe. The outputs run from 0 through kLastUserOutput without gaps, each
// stored as its own number.
const UsersRecipe& UsersV90Recipe() {
    static const FormVariant form;
    static const UsersRecipe recipe{&form,
                                    [] {
                                        std::vector<UserOutputItem> items;
                                        for (int32_t number = 0; number <= kLastUserOutput;
                                             ++number) {
                                            items.push_back({number, uint8_t(number)});
                                        }
                                        return items;
                                    },
                                    true, "frmUsersV90"};
    return recipe;
}

// The order of the steps matters. The variant is applied before the controls are looked up, so the
// pointers reflect the form as this build shows it. The length buttons and the filled lists must
// exist before BuildSteps, whose bindings take hold of those controls, and the trees are bound
// before ConnectRules and before a first selection. The remote block is dropped when the variant
// has no remote group, which leaves LoadBiDiRemote nothing to search.
UsersPage::UsersPage(const PageArguments& arguments, UserCodeDefaults defaults,
                     const UsersRecipe& recipe)
    : KitPage(arguments),
      recipe_(recipe),
      defaults_(std::move(defaults)),
      remoteBlock_(recipe.form->absent.contains(kUsersRemoteGroup) ? nullptr
                                                                   : arguments.hostSkyra2Block),
      accountHandler_(arguments.accountHandler),
      account_(arguments.account),
      v40_(arguments.v40) {
    setObjectName(QLatin1String(recipe.formName));
    BuildForm(this, UsersControls());
    ApplyVariant(this, *recipe.form);
    AlignGroupLabels(Control<QWidget>("colUserCodeRight"));
    AddLengthButtons();
    tabs_ = Control<QTabWidget>("UserCodePager");
    users_ = Control<QTreeWidget>("lstUserCodes");
    reportingUsers_ = Control<QTreeWidget>("lstUserReporting");
    numbers_ = Control<QTreeWidget>("lstPartitionTelNo");
    userCode_ = Control<QLineEdit>("txtUserCode");
    enableUserCode_ = Control<QCheckBox>("chkEnableUserCode");
    // Hidden until SerialDeviceRule has read the location; the loaded digits decide whether it
    // appears.
    if (auto* warning = Control<QLabel>("lblDefaultSerialNoWarning")) {
        warning->setWordWrap(true);
        warning->setVisible(false);
    }
    FillLists();
    BuildSteps();
    // The saving of the account's code is held as a function, so SaveAccountInstallerCode depends
    // on its result alone and not on the account handler.
    saveInstallerCode_ = [this](const QString& code) { return SaveThroughAccountHandler(code); };
    trees_ = BindItemTrees(this, tabs_, kUsersTabTrees,
                           [this](QTreeWidget* tree, int index) { SetCaptions(tree, index); });
    ConnectRules();
    if (tabs_ != nullptr) {
        tabs_->setCurrentWidget(Control<QWidget>("tabUserCodes"));
    }
    SetOnShow([this] { SelectFirstItemIfNone(users_); });
}

// The ids in the button group are the digit counts themselves, 4 and 6. Without the group both
// pointers keep their initial state, and ShownLength then has no checked button to report.
void UsersPage::AddLengthButtons() {
    lengthButtons_ = RadioButtonsOf(Control<QGroupBox>("grpCodeLength"));
    if (lengthButtons_ != nullptr) {
        fourDigits_ = lengthButtons_->button(4);
        sixDigits_ = lengthButtons_->button(6);
    }
}

// Fills what depends on the recipe: the reporting users, the outputs and the remote's commands. It
// has to run before BuildSteps, as the output binding works on the finished list.
void UsersPage::FillLists() {
    // An empty reportingUsers leaves the form's own list alone, and a row then is the user.
    // Otherwise the rows are replaced and row i stands for reportingUsers[i], a zero-based index:
    // 0 is shown as "User 1". ShownReportingUser turns a row back into its user.
    if (reportingUsers_ != nullptr && !recipe_.reportingUsers.empty()) {
        reportingUsers_->clear();
        for (int32_t user : recipe_.reportingUsers) {
            new QTreeWidgetItem(reportingUsers_,
                                QStringList{QStringLiteral("User %1").arg(user + 1)});
        }
    }
    // Comes after the reporting list is refilled, because the refill replaces the rows and would
    // lose this text.
    for (QTreeWidget* tree : {users_.data(), reportingUsers_.data()}) {
        if (tree != nullptr && tree->topLevelItemCount() > 0) {
            tree->topLevelItem(0)->setText(0, QStringLiteral("User 1 (Primary Master)"));
        }
    }
    if (auto* outputs = Control<QComboBox>("cbxUserOutput")) {
        const std::vector<std::string> texts = UserOutputTexts();
        // An item's number indexes these texts, so a recipe may not name a number beyond the end
        // of the list. The items are kept in outputItems_ for OutputNumbers, which maps the stored
        // bytes back to numbers.
        outputItems_ = recipe_.outputItems();
        // Each item carries the byte it stores, so the items a factory cuts take their bytes along.
        for (const UserOutputItem& item : outputItems_) {
            outputs->addItem(
                item.blank ? QString() : QString::fromStdString(texts[size_t(item.number)]),
                int32_t(item.byte));
        }
        // unknownOutput must point to a string, as its first character is read here; an empty
        // string means no placeholder. A combo box shows the placeholder while no item is
        // selected, so a stored byte that matches no item can still be told from a real choice.
        if (*recipe_.unknownOutput != '\0') {
            outputs->setPlaceholderText(QString::fromLatin1(recipe_.unknownOutput));
        }
    }
    // The remote's buttons are numbered 2 to 5 in the control names. The items keep the order of
    // RemoteButtonCommands, because LoadBiDiRemote selects a command by its index.
    for (int button = 2; button <= 5; ++button) {
        const QByteArray name = "cboBtn" + QByteArray::number(button) + "Cmd";
        if (auto* list = Control<QComboBox>(name.constData())) {
            list->clear();
            for (const RemoteButtonCommand& command : RemoteButtonCommands()) {
                list->addItem(QString::fromLatin1(command.shortName));
            }
            // Adding the first item to an empty combo box selects it. Clearing the selection keeps
            // a command from being shown before a remote has been found.
            list->setCurrentIndex(-1);
        }
    }
}

// Connects what the user does on the form. Controls that the variant may lack are tested for null
// first, so one function serves the different builds.
void UsersPage::ConnectRules() {
    if (enableUserCode_ != nullptr && userCode_ != nullptr) {
        connect(enableUserCode_, &QCheckBox::toggled, userCode_, &QWidget::setEnabled);
    }
    // The pattern allows the longer of the two lengths. ShowLength narrows the edit to the panel's
    // length through its maximum length.
    SetValidator(userCode_, "[0-9]{0,6}");
    if (userCode_ != nullptr && ShowsRemote()) {
        // The remote is found by the code in this edit, so a changed code needs a new search. The
        // signal follows the user's editing, not setText, which is why Load makes the same call
        // itself.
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
            // Text set by code is not held back by the validator, so the length is tested here
            // before a pause character is added. With the edit as context the connection ends with
            // it. The capture is spelled out as pause = pause because it comes from a structured
            // binding.
            connect(button, &QAbstractButton::clicked, phone, [phone, pause = pause] {
                if (phone->text().size() < pagekit::kPhoneLength) {
                    phone->setText(phone->text() + QLatin1Char(pause));
                }
            });
        }
    }
    // clicked follows the user and not setChecked, so showing a loaded length or putting a button
    // back after a refusal does not ask the question again.
    if (fourDigits_ != nullptr) {
        connect(fourDigits_, &QAbstractButton::clicked, this, [this] { SwitchToFourDigits(); });
    }
    if (sixDigits_ != nullptr) {
        connect(sixDigits_, &QAbstractButton::clicked, this, [this] { SwitchToSixDigits(); });
    }
}

// A missing label gives an empty string, so captions and messages are still built, without the
// word.
QString UsersPage::Word(const char* label) const {
    auto* hidden = Control<QLabel>(label);
    return hidden != nullptr ? hidden->text() : QString();
}

// Called by the item trees with the list and the row now shown. The three lists are told apart by
// pointer, and an index without an item gives an empty name rather than a failure.
void UsersPage::SetCaptions(QTreeWidget* tree, int index) {
    const auto caption = [this](const char* control, const QString& text) {
        if (auto* widget = Control<QWidget>(control)) {
            SetCaption(widget, text);
        }
    };
    const QTreeWidgetItem* item = tree->topLevelItem(index);
    const QString text = item != nullptr ? item->text(0) : QString();
    if (tree == users_) {
        // A location run covers 16 users a location, so this is the offset within each run. For
        // index 37 it is 2, and the captions name 703, 713, 723 and 733, and 344/743/753 for the
        // away arm event.
        const int32_t n = index / 16;
        // The words come from hidden labels, so that a translation of the labels reaches them.
        const auto numbered = [this](const QString& numbers, const char* label) {
            return numbers + QStringLiteral(": ") + Word(label);
        };
        const auto block = [n](int32_t base) { return QString::number(base + n); };
        caption("pnlUserCodesMain", Word("lblUsersCodeConfigText") + QStringLiteral(" - ") + text);
        caption("grpUserCode", numbered(block(kUserCodes), "lblUsersUserCodeText"));
        caption("grpUserCodeType", numbered(block(kCodeTypes), "lblUsersSelectUserCodeText"));
        caption("grpUserPartitionAllocation",
                numbered(block(kUserPartitions), "lblUsersAllocUserCodePartsText"));
        caption("grpUserOutput", numbered(block(kUserOutputs), "lblUsersUserProgOutputText"));
        for (const ReportEvent& event : kEvents) {
            caption(event.group,
                    numbered(block(event.codeBase) + QLatin1Char('/') + block(kReporting) +
                                 QLatin1Char('/') + block(kReportingPairs),
                             event.label));
        }
    } else if (tree == reportingUsers_) {
        caption("pnlUserPersonalReportingMain",
                QStringLiteral("Personal Reporting Options - ") + text);
    } else if (tree == numbers_) {
        auto* second = Control<QWidget>("grpPhoneNumber2");
        // The first row is the master number, which has location 600 to itself, so the second
        // group is hidden. From then on a row has two numbers: row 1 shows 601 and 602 as phones 1
        // and 2, row 8 shows 615 and 616 as phones 15 and 16. NumberSteps uses the same formulas,
        // and the two must change together.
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

// Static and driven by the recipe alone, so the sections can be listed without making a page. A
// tab that the variant lacks takes its whole section out.
std::vector<pagekit::SectionDecl> UsersPage::SectionsOf(const UsersRecipe& recipe) {
    std::vector<pagekit::LocationSpan> userLocations = {
        {342, 373}, {701, 701}, {711, 711}, {721, 721}, {731, 731}, {741, 741}, {751, 751}};
    if (recipe.voiceLogin) {
        userLocations.push_back({761, 761});
    }
    // The user code section names the personal reporting section only where that tab exists, so
    // the name does not refer to a section dropped further down. Both cover the same locations, as
    // both tabs write to 741.
    const bool personalReporting = !recipe.form->absent.contains("tabPersonalReportingOptions");
    std::vector<pagekit::LocationSpan> securityLocations = {{23, 23}, {34, 34}, {197, 199}};
    if (!recipe.form->absent.contains(kUsersSerialGroup)) {
        // Goes in as the third span, after 23 and 34 and ahead of 197 to 199, which keeps the
        // spans in ascending order.
        securityLocations.insert(securityLocations.begin() + 2, {196, 196, true});
    }
    std::vector<pagekit::SectionDecl> sections;
    for (pagekit::SectionDecl section : {
             pagekit::SectionDecl{"UserCodeConfig", "tabUserCodes", userLocations, 15,
                                  personalReporting ? "PersonalReporting" : ""},
             pagekit::SectionDecl{"SystemSecurityCodes", "tabSecurityCodes", securityLocations, 16},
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

// Starts from the items now in the list rather than from the recipe, since items may have been cut
// after filling. The byte in the item data leads back to the number; where several recipe items
// share a byte, each of their numbers is added. Without the list the result is empty.
std::vector<int32_t> UsersPage::OutputNumbers() const {
    std::vector<int32_t> numbers;
    const auto* outputs = Control<QComboBox>("cbxUserOutput");
    for (int i = 0; outputs != nullptr && i < outputs->count(); ++i) {
        const int32_t byte = outputs->itemData(i).toInt();
        for (const UserOutputItem& item : outputItems_) {
            if (item.byte == byte) {
                numbers.push_back(item.number);
            }
        }
    }
    return numbers;
}

// Turns the step tables into the lists that Store and Load run. In a user row the pair of numbers
// gives the place in the store order and in the load order, with kNever leaving the step out of
// that direction. Rows marked with an operation bit or a control group apply where the recipe has
// them.
void UsersPage::BuildSteps() {
    // The user code is written by its rule, and only when it clashes with no other code; the
    // serial device is only read. The voice login is stored last and loaded before the pairs.
    // clang-format off
    static const StepDecl kUserSteps[] = {
        {Scope::Item, {kUserCodes}, View::Digits, Mode::ReadOnly, kUserCodeDigits * kUserCount / 2, {}, kUserBuffer, {1, 1}, {}, Rule(&UsersPage::UserCodeRule)},
        {Scope::Item, {kSerialCode}, View::Digits, Mode::ReadOnly, 3, {}, kOtherBuffer, {kNever, 2}, {kUsersSerialGroup}, Rule(&UsersPage::SerialDeviceRule)},
        {Scope::Item, {kUserPartitions}, View::BitText, Mode::ReadModifyWrite, kUserCount, kUserPartitionFlags, kUserBuffer, {2, 3}},
        {Scope::Item, {kCodeTypes}, View::BitText, Mode::ReadModifyWrite, kUserCount, kUserTypeFlags, kUserBuffer, {3, 4}},
        {Scope::Item, {kEvents[0].codeBase, 16}, View::Digits, Mode::ReadModifyWrite, 16, kAwayArmCode, kReportCodeBuffer, {4, 5}},
        {Scope::Item, {kEvents[1].codeBase, 16}, View::Digits, Mode::ReadModifyWrite, 16, kStayArmCode, kReportCodeBuffer, {5, 6}},
        {Scope::Item, {kEvents[2].codeBase, 16}, View::Digits, Mode::ReadModifyWrite, 16, kDisarmCode, kReportCodeBuffer, {6, 7}},
        {Scope::Item, {kEvents[3].codeBase, 16}, View::Digits, Mode::ReadModifyWrite, 16, kSirenCancelCode, kReportCodeBuffer, {7, 8}},
        {Scope::Item, {kUserOutputs}, View::Bytes, Mode::ReadModifyWrite, 2 * kUserCount, kUserOutput, kUserBuffer, {8, 9}},
        {Scope::Item, {kReporting}, View::BitText, Mode::ReadModifyWrite, 16 / 8 * kUserCount, kSixteenReportingFlags, kReportingBuffer, {9, 10}, {"", kSixteenFlagsBit}},
        {Scope::Item, {kReporting}, View::BitText, Mode::ReadModifyWrite, 8 / 8 * kUserCount, kEightReportingFlags, kReportingBuffer, {9, 10}, {"", kEightFlagsBit}},
        {Scope::Item, {kReportingPairs}, View::BitText, Mode::ReadModifyWrite, kUserCount, kUserPairFlags, kReportingBuffer, {10, 12}},
        {Scope::Item, {kVoiceLogin}, View::BitText, Mode::ReadModifyWrite, kUserCount, kVoiceLoginFlag, kUserBuffer, {11, 11}, {"", kVoiceLoginBit}},
    };
    // clang-format on
    const uint32_t operations = (recipe_.voiceLogin ? kVoiceLoginBit : 0) |
                                (recipe_.reportingFlags == 16 ? kSixteenFlagsBit : kEightFlagsBit);
    // The user table needs separate lists because its two orders differ: the pairs are stored 10th
    // and the voice login 11th, but loaded 12th and 11th. The other tables run in the order of
    // their rows.
    StepLists users = ResolveTable(kUserSteps, operations, kUserCount);
    userStoreSteps_ = std::move(users.store);
    userLoadSteps_ = std::move(users.load);

    // The length is read alone before the user steps; the length switch rewrites the user
    // codes, the length and the two codes of that length.
    // clang-format off
    static const StepDecl kLengthSteps[] = {
        {Scope::Page, {kCodeLength}, View::Bytes, Mode::ReadOnly, 1, {}, kOtherBuffer, {}, {}, Rule(&UsersPage::CodeLengthRule)},
    };
    // These steps have no item. The lengths are in bytes, two digits to a byte: 3 bytes hold the
    // six digits of the installer and maintenance codes, 2 bytes the four digits of the download
    // code. The length goes first and the codes that depend on it follow.
    static constexpr StepDecl kSecuritySteps[] = {
        {Scope::Page, {kCodeLength}, View::Bytes, Mode::ReadModifyWrite, 1, kCodeLengthButtons, kOtherBuffer},
        {Scope::Page, {kInstallerCode}, View::Digits, Mode::ReadModifyWrite, 3, kInstallerCodeEdit, kOtherBuffer},
        {Scope::Page, {kMaintenanceCode}, View::Digits, Mode::ReadModifyWrite, 3, kMaintenanceCodeEdit, kOtherBuffer},
        {Scope::Page, {kDownloadCode}, View::Digits, Mode::ReadModifyWrite, 2, kDownloadCodeEdit, kOtherBuffer},
        {Scope::Page, {kDownloadDefaulting}, View::Bytes, Mode::ReadModifyWrite, 1, kDefaultingBox, kOtherBuffer},
    };
    // One rule serves all four rows and tells them apart by location. The steps are
    // read-modify-write because the rule builds on the stored digits, for instance when it extends
    // the existing user codes.
    static const StepDecl kSwitchSteps[] = {
        {Scope::Page, {kUserCodes}, View::Digits, Mode::ReadModifyWrite, kUserCodeDigits * kUserCount / 2, {}, kUserBuffer, {}, {}, Rule(&UsersPage::LengthSwitchRule)},
        {Scope::Page, {kCodeLength}, View::Bytes, Mode::ReadModifyWrite, 1, {}, kOtherBuffer, {}, {}, Rule(&UsersPage::LengthSwitchRule)},
        {Scope::Page, {kInstallerCode}, View::Digits, Mode::ReadModifyWrite, 3, {}, kOtherBuffer, {}, {}, Rule(&UsersPage::LengthSwitchRule)},
        {Scope::Page, {kMaintenanceCode}, View::Digits, Mode::ReadModifyWrite, 3, {}, kOtherBuffer, {}, {}, Rule(&UsersPage::LengthSwitchRule)},
    };
    // These steps write to the same location as the enable flags of the user steps. With sixteen
    // flags the events have characters 4 to 7 of a user's group and these boxes 0 to 2, 14 and 15,
    // and read-modify-write keeps the characters set by the other table.
    static constexpr StepDecl kPersonalSteps[] = {
        {Scope::Item, {kReporting}, View::BitText, Mode::ReadModifyWrite, 16 / 8 * kUserCount, kSixteenPersonalFlags, kReportingBuffer, {}, {"", kSixteenFlagsBit}},
        {Scope::Item, {kReporting}, View::BitText, Mode::ReadModifyWrite, 8 / 8 * kUserCount, kEightPersonalFlags, kReportingBuffer, {}, {"", kEightFlagsBit}},
    };
    // clang-format on
    lengthLoadSteps_ = ResolveTable(kLengthSteps).load;
    securitySteps_ = ResolveTable(kSecuritySteps).store;
    switchSteps_ = ResolveTable(kSwitchSteps).store;
    personalSteps_ = ResolveTable(kPersonalSteps, operations, kUserCount).store;
    // The phone steps are otherwise made when a row is first shown. Going through the whole list
    // here registers the locations of every partition and not just those of the selected one.
    if (numbers_ != nullptr) {
        for (int32_t item = 0; item < numbers_->topLevelItemCount(); ++item) {
            UseLocations(NumberSteps(item), 1);
        }
    }
}

// Makes the bindings for the page's own kinds and hands unknown kinds to the base class. It runs
// while the steps are resolved, so the controls and the length buttons must already be there.
std::shared_ptr<const pagekit::IBinding> UsersPage::OwnBinding(const BindingDecl& row) {
    switch (row.own) {
        case OwnOutputList:
            return Bind<ListByteBinding>(Control<QComboBox>(row.control), row.position);
        case OwnCodeLength:
            return Bind<UserCodeLengthBinding>(lengthButtons_.data());
        case OwnShownLength:
            // The length is asked for at each transfer and not fixed when the binding is made.
            // Storing uses the length of the buttons, loading the length read from the panel, and
            // the two differ while the user has changed something.
            return Bind<SecurityCodeBinding>(
                Control<QLineEdit>(row.control), row.text, [this](pagekit::Direction direction) {
                    return direction == pagekit::Direction::Store ? storeLength_ : loadLength_;
                });
        case OwnFourDigits:
            return Bind<SecurityCodeBinding>(Control<QLineEdit>(row.control), row.text,
                                             [](pagekit::Direction) { return 4; });
        case OwnDefaulting:
            return Bind<BoxByteBinding>(Control<QCheckBox>(row.control), At(0), 0, 10);
        default:
            return KitPage::OwnBinding(row);
    }
}

// Returns the steps of a row of the phone list, made on first use and kept in numberSteps_. Row 0
// has a single step for 600, row 3 has 605 and 606. A negative row, when nothing is selected,
// gives an empty list, so nothing is transferred.
const std::vector<Step>& UsersPage::NumberSteps(int32_t item) const {
    // One set of steps a partition, so a number its edit cannot show is held for its location.
    if (const auto found = numberSteps_.find(item); found != numberSteps_.end()) {
        return found->second;
    }
    std::vector<Step>& steps = numberSteps_[item];
    const auto number = [&steps, this](int32_t location, const char* edit) {
        // The location is written from a cleared buffer, so the tail of a longer old number does
        // not remain behind a shorter new one.
        Step step = pagekit::PageStep(location, View::Bytes, Mode::WriteFromCleared,
                                      pagekit::kPhoneLength, kUserBuffer);
        step.bindings.push_back(Bind<PhoneBinding>(Control<QLineEdit>(edit), At(0)));
        steps.push_back(step);
    };
    if (item == 0) {
        number(kMasterNumber, "txtPhoneNumber1");
    } else if (item > 0) {
        number(2 * item + 599, "txtPhoneNumber1");
        number(2 * item + 600, "txtPhoneNumber2");
    }
    return steps;
}

// Belongs to the list that Load runs before the user steps, so that loadLength_ is set by the time
// a code is turned into text.
void UsersPage::CodeLengthRule(LocationBuffer& buffer, const StepContext&) {
    ShowLength(buffer);
}

// The table marks this step read-only, so the step itself writes nothing. StoreUserCode writes the
// buffer back on its own, and only after the clash check has passed.
void UsersPage::UserCodeRule(LocationBuffer& buffer, const StepContext& context) {
    if (context.direction == pagekit::Direction::Store) {
        StoreUserCode(buffer, context.item);
    } else {
        LoadUserCode(buffer, context.item);
    }
}

// The step's location is passed on, since it decides which of the four rewrites applies; the new
// length comes from switchLength_.
void UsersPage::LengthSwitchRule(LocationBuffer& buffer, const StepContext& context) {
    SwitchLocation(buffer, context.location);
}

void UsersPage::SerialDeviceRule(LocationBuffer& buffer, const StepContext&) {
    LoadSerialDevice(buffer);
}

// Gives 4 or 6, or 0 when neither button is checked. Store and StoreUserCode take 0 as having no
// length to write a code with.
int32_t UsersPage::ShownLength() const {
    if (fourDigits_ != nullptr && fourDigits_->isChecked()) {
        return 4;
    }
    return sixDigits_ != nullptr && sixDigits_->isChecked() ? 6 : 0;
}

// With a recipe list of users 0, 4 and 9, row 1 gives user 4. Without such a list the row is the
// user. No selection stays negative, and a row beyond the list gives -1, so the reporting steps do
// not land on some other user.
int32_t UsersPage::ShownReportingUser() const {
    const int32_t item = trees_->Shown(reportingUsers_);
    const std::span<const int32_t> users = recipe_.reportingUsers;
    if (item < 0 || users.empty()) {
        return item;
    }
    return size_t(item) < users.size() ? users[size_t(item)] : -1;
}

bool UsersPage::ShowsRemote() const {
    return !recipe_.form->absent.contains(kUsersRemoteGroup);
}

// Reads the user codes and the installer code afresh and compares the typed code with those, not
// with what the installer edit shows, which may not have been stored yet. The user's own index
// goes along with the codes. The call needs pages:: because this method hides the free function of
// the same name.
CodeClash UsersPage::CheckCodeClash(int32_t length) {
    const int32_t user = trees_->Shown(users_);
    LocationBuffer codes = LocationBuffer::Cleared(View::Digits, kUserBuffer);
    Access().Read(kUserCodes, codes);
    LocationBuffer installer = LocationBuffer::Cleared(View::Digits, kOtherBuffer);
    Access().Read(kInstallerCode, installer);
    const std::string typed = userCode_ != nullptr ? userCode_->text().toStdString() : "";
    return pages::CheckCodeClash(codes.digits, user, length, typed, installer.digits);
}

// Empties the remote's fields before it searches, so a user without a remote does not show the one
// of the user before. The search goes by the text of the code edit, which must therefore be loaded
// or typed already.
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
    // The span takes its length from kRemoteBlockLength and not from the host, so the block handed
    // over must be at least that long.
    const std::optional<RemoteView> remote =
        FindRemote(std::span<const uint8_t>(remoteBlock_, size_t(kRemoteBlockLength)),
                   userCode_->text().toStdString());
    if (!remote) {
        return;
    }
    if (auto* serial = Control<QLineEdit>("RemoteSerialNoTxt")) {
        serial->setText(QString::fromStdString(remote->serial));
    }
    // The remote's arrays start at 0 and the control names at 2: entry 0 fills cboBtn2Cmd and
    // cboBtn2Param, entry 3 those of button 5.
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

// Takes the length first, because the user code rule and the security code bindings both read
// storeLength_ during the steps. Without a selected user it is 0, whatever button is checked.
void UsersPage::Store() {
    const int32_t user = trees_->Shown(users_);
    storeLength_ = user >= 0 ? ShownLength() : 0;
    // The installer code is written only with a shown user's code length.
    if (storeLength_ > 0 && RefusesMalformedCode({{"txtInstallerCode", "Installer Code"}})) {
        return;
    }
    // The tabs in the panel's order: user codes, security codes, personal reporting, voice.
    pagekit::StoreSteps(userStoreSteps_, Access(), user);
    pagekit::StoreSteps(securitySteps_, Access(), -1);
    pagekit::StoreSteps(personalSteps_, Access(), ShownReportingUser());
    pagekit::StoreSteps(NumberSteps(trees_->Shown(numbers_)), Access(), -1);
}

// The length has to come first: the code's text, its maximum length and the unset test depend on
// loadLength_. The remote follows the user steps because it is looked up by the code they have
// just shown, and setText does not trigger the search by itself.
void UsersPage::Load() {
    const int32_t user = trees_->Shown(users_);
    pagekit::LoadSteps(lengthLoadSteps_, Access(), -1);
    pagekit::LoadSteps(userLoadSteps_, Access(), user);
    if (user >= 0 && ShowsRemote()) {
        LoadBiDiRemote();
    }
    pagekit::LoadSteps(securitySteps_, Access(), -1);
    pagekit::LoadSteps(personalSteps_, Access(), ShownReportingUser());
    pagekit::LoadSteps(NumberSteps(trees_->Shown(numbers_)), Access(), -1);
}

void UsersPage::ShowLength(const LocationBuffer& bytes) {
    // A stored byte other than 4 counts as six digits, so an unexpected value, 0 included, shows
    // the longer code in full.
    loadLength_ = bytes.bytes[0] == 4 ? 4 : 6;
    if (auto* label = Control<QLabel>("lblUserCodeLength")) {
        label->setText(QStringLiteral("* User Code length is set to %1 digits.").arg(loadLength_));
    }
    if (userCode_ != nullptr) {
        // Lowering the maximum cuts the text already in the edit. Load does this before it sets
        // the new code, so the code shown afterwards is not cut by an old limit.
        userCode_->setMaxLength(loadLength_);
    }
}

// Changes the slot of user u in the complete run of codes and writes the run back. On a clash the
// buffer is dropped and a message is shown, and the stored codes stay as they were. u must be the
// index of a shown user, as the slot is found by multiplying it.
void UsersPage::StoreUserCode(LocationBuffer& codes, int32_t u) {
    auto& boxes = gui::MessageBoxSingleton::Instance();
    switch (CheckCodeClash(storeLength_)) {
        case CodeClash::None: {
            const size_t first = size_t(u) * kUserCodeDigits;
            if (first + kUserCodeDigits <= codes.digits.size()) {
                const bool off = enableUserCode_ == nullptr || !enableUserCode_->isChecked();
                // unsetUser_ is 0 when the first user was already unset on loading. An unticked
                // box then means no change, and the slot keeps its digits. Had the code been set
                // on loading, unticking the box would lead to the master default below.
                if (off && u == 0 && unsetUser_ == 0) {
                    // Left as loaded.
                } else if (off) {
                    // The first user goes back to the default master code, so unticking the box
                    // does not leave that slot unset. For the others four digits of 15 and two
                    // zeros mark an unset code, which LoadUserCode sees as FFFF00 at six digits
                    // and as FFFF at four.
                    const std::vector<int32_t> unset =
                        u == 0 ? UserCodeDefaults::Digits(defaults_.masterCode)
                               : std::vector<int32_t>{15, 15, 15, 15, 0, 0};
                    for (size_t i = 0; i < kUserCodeDigits && i < unset.size(); ++i) {
                        codes.digits[first + i] = unset[i];
                    }
                } else if (storeLength_ > 0) {
                    // Reached with the box ticked and a known length. With length 0 the slot is
                    // left alone and the run is written back as it was read.
                    const std::vector<int32_t> typed = pagekit::DigitRun(
                        userCode_ != nullptr ? userCode_->text().toStdString() : "", storeLength_);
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
}

// Recognises an unset code by its text, at whichever length is in force, and remembers the user in
// unsetUser_ for the next store. A code that is set resets this to -1, so StoreUserCode can tell
// an untouched unset code from one the user has just switched off.
void UsersPage::LoadUserCode(const LocationBuffer& codes, int32_t u) {
    const QString code = QString::fromStdString(
        pagekit::DigitRunText(codes.digits.data() + size_t(u) * kUserCodeDigits, loadLength_));
    const bool unset = code == QStringLiteral("FFFF00") || code == QStringLiteral("FFFF");
    unsetUser_ = unset ? u : -1;
    if (enableUserCode_ != nullptr) {
        enableUserCode_->setChecked(!unset);
    }
    if (userCode_ != nullptr) {
        userCode_->setText(unset ? QString() : code);
        // Set directly as well as through the box's signal, because toggled is not sent when the
        // box already has the wanted state.
        userCode_->setEnabled(!unset);
    }
}

// Builds the number from six digits and stops at the first one above 9, showing the warning. The
// digits 1, 2, 15 give "12" with the warning visible. It is hidden at the start, so a warning from
// an earlier load does not remain.
void UsersPage::LoadSerialDevice(const LocationBuffer& digits) {
    auto* warning = Control<QLabel>("lblDefaultSerialNoWarning");
    if (warning != nullptr) {
        warning->setVisible(false);
    }
    QString serial;
    for (int32_t i = 0; i < 6; ++i) {
        if (digits.digits[size_t(i)] > 9) {
            if (warning != nullptr) {
                warning->setVisible(true);
            }
            break;
        }
        serial += QString::number(digits.digits[size_t(i)]);
    }
    if (auto* edit = Control<QLineEdit>("txtSerialDeviceNumber")) {
        edit->setText(serial);
    }
}

// Six digits cannot be carried over into four, so after the user agrees the installer and
// maintenance codes are replaced by their defaults and the user codes are reset by the switch
// steps. The edits are filled first because SwitchLocation takes the two codes from them.
void UsersPage::SwitchToFourDigits() {
    const int32_t answer = gui::MessageBoxSingleton::Instance().Show(
        Word("lblInstallUserCodeDefaultMsg"), Word("lblInstallUserCodeQuestionMsg"),
        MB_YESNO | MB_ICONWARNING);
    if (answer != IDYES) {
        if (sixDigits_ != nullptr) {
            // The button is put back with its signals blocked, so that undoing the click does not
            // look like a new change of the page.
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

// Works only for recipes that set codesCheckedFirst; otherwise it lets everything pass. It stops
// at the first edit with a character other than 0 to 9, shows one message and returns true. An
// empty edit passes. The validator alone is not enough, since it governs typing and not text that
// code puts into the edit.
bool UsersPage::RefusesMalformedCode(
    std::initializer_list<std::pair<const char*, const char*>> edits) {
    if (!recipe_.codesCheckedFirst) {
        return false;
    }
    for (const auto& [name, what] : edits) {
        const auto* edit = Control<QLineEdit>(name);
        if (edit == nullptr) {
            continue;
        }
        const QString text = edit->text();
        if (std::all_of(text.begin(), text.end(),
                        [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); })) {
            continue;
        }
        gui::MessageBoxSingleton::Instance().Show(
            QStringLiteral("The %1 may hold the digits 0 to 9 only. Nothing was saved.")
                .arg(QLatin1String(what)),
            QStringLiteral("Error"), MB_ICONWARNING);
        return true;
    }
    return false;
}

// The codes are tested before the question is asked, so the user does not agree to a switch that
// is then refused. A refusal and an answer other than yes both return to the four-digit button and
// write nothing.
void UsersPage::SwitchToSixDigits() {
    if (RefusesMalformedCode(
            {{"txtInstallerCode", "Installer Code"}, {"txtMaintenanceCode", "Maintenance Code"}})) {
        if (fourDigits_ != nullptr) {
            const QSignalBlocker block(fourDigits_);
            fourDigits_->setChecked(true);
        }
        return;
    }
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

// Carries out a confirmed switch without waiting for Store. The rewritten locations are followed
// by the account's record, and the final reload brings the form and loadLength_ in line with what
// is now stored. The edits must hold the new codes before the call.
void UsersPage::WriteSwitchedCodes(int32_t length) {
    for (const char* name : {"txtInstallerCode", "txtMaintenanceCode", "txtUserCode"}) {
        if (auto* edit = Control<QLineEdit>(name)) {
            edit->setMaxLength(length);
        }
    }
    // Must be set before the steps run, since the rule has no other way to learn the new length.
    switchLength_ = length;
    pagekit::StoreSteps(switchSteps_, Access(), -1);
    if (auto* label = Control<QLabel>("lblUserCodeLength")) {
        label->setText(QStringLiteral("* User Code length is set to %1 digits.").arg(length));
    }
    if (auto* installer = Control<QLineEdit>("txtInstallerCode")) {
        SaveAccountInstallerCode(installer->text());
    }
    LoadFromImage();
}

// Picks the rewrite by location. Going to four digits resets the run of user codes, with the
// master default passed along; going to six extends the stored codes. The location that is neither
// 701 nor 23 nor the installer's is the maintenance code, and a missing edit leaves its location
// as read.
void UsersPage::SwitchLocation(LocationBuffer& buffer, int32_t location) {
    if (location == kUserCodes) {
        if (switchLength_ == 4) {
            DefaultUserCodes(buffer.digits, UserCodeDefaults::Digits(defaults_.masterCode));
        } else {
            ExtendUserCodes(buffer.digits, UserCodeDefaults::Digits(defaults_.masterSuffix));
        }
    } else if (location == kCodeLength) {
        buffer.bytes[0] = uint8_t(switchLength_);
    } else if (auto* edit = Control<QLineEdit>(location == kInstallerCode ? "txtInstallerCode"
                                                                          : "txtMaintenanceCode")) {
        // Fills a short code with zeros on the right and cuts a long one, so the number of
        // characters matches the new length: at four digits "12" becomes "1200" and "123456"
        // becomes "1234". An empty edit gives zeros throughout.
        const std::vector<int32_t> values = UserCodeDefaults::Digits(
            edit->text().leftJustified(switchLength_, QLatin1Char('0'), true).toStdString());
        std::copy(values.begin(), values.end(), buffer.digits.begin());
    }
}

// A failure is reported but undoes nothing, because the switch steps have already run; the message
// therefore gives the code the panel now has. With no save function set, the call does nothing.
void UsersPage::SaveAccountInstallerCode(const QString& code) {
    if (saveInstallerCode_ && !saveInstallerCode_(code)) {
        gui::MessageBoxSingleton::Instance().Show(
            QStringLiteral("The account's installer code could not be saved. The panel's "
                           "installer code is now %1.")
                .arg(code),
            QStringLiteral("Error"), MB_ICONERROR);
    }
}

// Works on a copy first, so that a failed update leaves the host's open record untouched. It
// returns false when there is no handler or account, when the update is refused and when it
// throws, and the caller turns each of these into the same message.
bool UsersPage::SaveThroughAccountHandler(const QString& code) {
    if (accountHandler_ == nullptr || account_ == nullptr) {
        return false;
    }
    Account account = *account_;
    security::UnscrambleAccount(account);
    // The whole field is cleared first, so no characters of a longer old code remain behind the
    // new one. The new text has to go in between unscrambling and scrambling, as the row is handed
    // to the handler in scrambled form.
    std::fill(std::begin(account.InstallerCode), std::end(account.InstallerCode), u'\0');
    database::SetFieldQString(account.InstallerCode, code);
    security::ScrambleAccount(account);
    try {
        if (!accountHandler_->Update(account)) {
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    // The host's open record follows the row, or its next save would write the old code back.
    const bool scrambled = account_->IsScrambled != 0;
    security::UnscrambleAccount(*account_);
    std::fill(std::begin(account_->InstallerCode), std::end(account_->InstallerCode), u'\0');
    database::SetFieldQString(account_->InstallerCode, code);
    if (scrambled) {
        security::ScrambleAccount(*account_);
    }
    return true;
}

// Adds nothing to the shared page but the V90 recipe; what sets this build apart is in
// UsersV90Recipe.
TfrmUsersV90::TfrmUsersV90(const PageArguments& arguments, UserCodeDefaults defaults)
    : UsersPage(arguments, std::move(defaults), UsersV90Recipe()) {}

}  // namespace corvane::plugin::pages
