/*
 * Runs a tabbed page whose settings are stored and loaded in sections, each for the item its tab's
 * tree shows. The constructor builds the form and fits it to the recipe first, then resolves the
 * steps and binds the trees, and connects the rules between the controls after that. Load raises
 * loading_ so that the rule for user changes stays quiet, and the account code binding then works
 * from loadedLength_ instead of the radio buttons. When the user switches the length, the code
 * edits are rewritten at once, after a question if it goes to four digits.
 */
#include "plugin/pages/v90/formpartitionsv90.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <span>

#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "plugin/pages/kit/itemnavigation.h"
#include "plugin/pages/kit/pageforms.h"
#include "plugin/pages/v90/partitionsform.h"
#include "plugin/pages/v90/partitionsteps.h"

namespace corvane::plugin::pages {

namespace {

constexpr int32_t kPartitionCount = kPartitionsShown;

// The locations the captions name.
constexpr int32_t kArmOptions = 211;
constexpr int32_t kExtendedOptions = 221;
constexpr int32_t kNoMoveDays = 171;
constexpr int32_t kAutoArmDays = 181;

const QString kFourDigitQuestion = QStringLiteral(
    "Changing the Account Code Length to 4 digits will set every Primary and Secondary Account "
    "Code to 0000.\r\nDo you want to continue?");

// A row names a tab, its tree, and its previous and next buttons. The account codes tab has no
// tree and so no row.
constexpr TabTreeDecl kPartitionTabTrees[] = {
    {"tabPartitionOptions", "lstPartitionOptions", "btnPartitionOptionsPrevious",
     "btnPartitionOptionsNext"},
    {"tabNoMovementSetup", "lstPartitionNoMove", "btnPartitionMovPrevious", "btnPartitionMovNext"},
    {"tabAutoArmSetup", "lstPartitionAutoArm", "btnPartitionAutoArmPrevious",
     "btnPartitionAutoArmNext"},
    {"tabEntryExitDelay", "lstPartitionEntryExit", "btnPartitionEntryExitPrevious",
     "btnPartitionEntryExitNext"},
};

QString CodeEditName(const char* stem, int32_t number) {
    return QString::fromLatin1(stem) + QString::number(number);
}

}  // namespace

// The recipe keeps the address of the form and the page keeps a reference to the recipe, so both
// are static and outlive the call.
const PartitionsRecipe& PartitionsV90Recipe() {
    static const FormVariant form;
    static const PartitionsRecipe recipe{&form, true, "frmPartitionsV90"};
    return recipe;
}

const PartitionsRecipe& PartitionsV90240Recipe() {
    static const FormVariant form;
    static const PartitionsRecipe recipe{&form, false, "frmPartitionsV90"};
    return recipe;
}

// Besides the reduced form, the V200 generation picks the controls, the steps and the captions of
// the page.
const PartitionsRecipe& PartitionsV90200Recipe() {
    static const FormVariant form{
        .absent = {"chkEnableOpenCloseReporting", "chkEnableTootOnArmCommunications",
                   "chkEnableStayZoneReportingOn4x2", "chkEnableRestoralsSentAtSirenTimeout"},
        .renames = {{"pgrPartitionsPage", "pagePartitions"},
                    {"pnlAccountCodesMain", "pnlPartitionAccountCodes"}},
    };
    static const PartitionsRecipe recipe{&form, false, "frmPartitionsV90",
                                         PartitionsGeneration::V200};
    return recipe;
}

PartitionsPage::PartitionsPage(const PageArguments& arguments, const PartitionsRecipe& recipe)
    : KitPage(arguments), recipe_(recipe) {
    setObjectName(QLatin1String(recipe.formName));
    BuildForm(this, PartitionsControls(recipe.generation));
    // The variant can remove and rename controls, so it is applied before the lookups below.
    // Controls can be missing afterwards, hence the null checks in the rules.
    ApplyVariant(this, *recipe.form);
    fourDigits_ = Control<QRadioButton>("rdb4Digit");
    sixDigits_ = Control<QRadioButton>("rdb6Digit");
    sections_ = ResolvePartitionSteps(this, recipe.generation);
    for (const PartitionSection& section : sections_) {
        UseLocations(section.store, kPartitionsShown);
        UseLocations(section.load, kPartitionsShown);
    }
    tabs_ = findChild<QTabWidget*>();
    // SetCaptions tells the trees apart by these four pointers, so they are set before
    // BindItemTrees gets the callback.
    optionsTree_ = Control<QTreeWidget>("lstPartitionOptions");
    noMoveTree_ = Control<QTreeWidget>("lstPartitionNoMove");
    autoArmTree_ = Control<QTreeWidget>("lstPartitionAutoArm");
    entryExitTree_ = Control<QTreeWidget>("lstPartitionEntryExit");
    trees_ = BindItemTrees(this, tabs_, kPartitionTabTrees,
                           [this](QTreeWidget* tree, int index) { SetCaptions(tree, index); });
    ConnectRules();
    if (tabs_ != nullptr) {
        tabs_->setCurrentWidget(Control<QWidget>("tabPartitionOptions"));
    }
    // The first partition is shown when the page is first shown with none selected.
    SetOnShow([this] { SelectFirstItemIfNone(optionsTree_); });
}

void PartitionsPage::ConnectRules() {
    // The two instant-arm options select the options tab for a partial transfer when the user
    // changes them; loads do not.
    auto* update = Control<QCheckBox>("chkUpdatePartitionOptionsTab");
    for (const char* name : {"chkEnableInstantArm", "chkEnableInstantArmWithKeySwitch"}) {
        if (!recipe_.instantArmSelectsTab) {
            break;
        }
        if (auto* box = Control<QCheckBox>(name)) {
            connect(box, &QCheckBox::toggled, this, [this, update] {
                // A toggle counts as the user's only outside a load and with the options tab in
                // front. Load changes the same boxes and would otherwise tick the transfer box
                // too.
                if (!loading_ && update != nullptr && tabs_ != nullptr &&
                    tabs_->currentWidget() == Control<QWidget>("tabPartitionOptions")) {
                    update->setChecked(true);
                }
            });
        }
    }

    // An enable box enables its time or delay; each form has the pairs of its own generation.
    std::vector<PartitionEnableControls> enableGroups;
    for (const std::span<const PartitionEnableControls> groups :
         {std::span<const PartitionEnableControls>(kPartitionNoMoveTimes),
          std::span<const PartitionEnableControls>(kPartitionAutoArmTimes),
          std::span<const PartitionEnableControls>(kPartitionNoMoveDelays)}) {
        enableGroups.insert(enableGroups.end(), groups.begin(), groups.end());
    }
    for (const PartitionEnableControls& group : enableGroups) {
        auto* box = Control<QCheckBox>(group.enable);
        auto* value = Control<QWidget>(group.value);
        if (box != nullptr && value != nullptr) {
            // toggled comes only on a change, so the starting state is set by hand. A box that
            // starts and stays unchecked would otherwise leave its value enabled.
            value->setEnabled(box->isChecked());
            connect(box, &QCheckBox::toggled, value, &QWidget::setEnabled);
        }
    }

    // Account codes: hexadecimal digits, shown in upper case.
    for (const char* stem : {"txtPrimaryAccCode", "txtSecondaryAccCode"}) {
        for (int32_t number = 1; number <= kPartitionCount; ++number) {
            auto* edit = findChild<QLineEdit*>(CodeEditName(stem, number));
            if (edit == nullptr) {
                continue;
            }
            // The pattern lets up to six digits through for both lengths. The limit of four comes
            // from the edit's maximum length, which ApplyCodeLength sets.
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,6}")), edit));
            connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
                if (text != text.toUpper()) {
                    // setText puts the cursor at the end, so the position is saved and restored
                    // for a user typing in the middle of a code. It does not emit textEdited, so
                    // this handler does not run again.
                    const int cursor = edit->cursorPosition();
                    edit->setText(text.toUpper());
                    edit->setCursorPosition(cursor);
                }
            });
        }
    }
    // setChecked does not emit clicked, so showing a loaded length never rewrites the codes.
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
        // The click has already moved the choice to four digits, so it is put back on six. The
        // edits have not been touched yet and keep their codes.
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
                // The limit is raised before the longer text is set, since a limit of 4 would cut
                // the new zeros off: 1234 becomes 123400. A code that already has six digits stays
                // as it is, because 12345600 is cut back to 123456.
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
    // The index counts from zero and is added to the first location of a group. Item 2 of the
    // options tree gives 213 for the arm options and 223 for the extended ones.
    const auto numbered = [index](int32_t base, const char* words) {
        return QString::number(base + index) + QString::fromLatin1(words);
    };
    // The 2.00 page's day groups keep the captions of its form.
    const bool dayGroupsNumbered = recipe_.generation != PartitionsGeneration::V200;
    if (tree == optionsTree_) {
        caption("grpPartitionArmOptions", numbered(kArmOptions, ": Partition Arm Options"));
        caption("grpExtendedPartitionOptions",
                numbered(kExtendedOptions, ": Extended Partition Options"));
        caption("pnlPartitionOptionsMain", QStringLiteral("Partition Options - ") + text);
    } else if (tree == noMoveTree_) {
        caption("pnlPartitionNoMoveMain", QStringLiteral("No Movement Setup - ") + text);
        // The panel caption is already set at this point, so the V200 page still names the
        // selected item.
        if (!dayGroupsNumbered) {
            return;
        }
        caption("grpNoMovementArmDays", numbered(kNoMoveDays, ": No Movement Arm Days"));
        caption("grpNoMovementDisarmDays", numbered(kNoMoveDays, ": No Movement Disarm Days"));
    } else if (tree == autoArmTree_) {
        caption("pnlPartitionAutoArmMain", QStringLiteral("Auto Arm Setup - ") + text);
        if (!dayGroupsNumbered) {
            return;
        }
        caption("grpAutoArmDays", numbered(kAutoArmDays, ": Auto Arm Days"));
        caption("grpAutoDisarmDays", numbered(kAutoArmDays, ": Auto Disarm Days"));
    } else if (tree == entryExitTree_) {
        caption("pnlPartitionEntryExitMain", text);
    }
}

std::vector<pagekit::SectionDecl> PartitionsPage::Sections() const {
    return SectionsOf(recipe_);
}

// The recipe is not looked at, so each one gets the same five sections. The ranges match the
// caption numbers: 211 to 218 are what the arm options caption shows for items 0 to 7.
std::vector<pagekit::SectionDecl> PartitionsPage::SectionsOf(const PartitionsRecipe&) {
    return {
        {"PartitionOptions", "tabPartitionOptions", {{211, 218}, {221, 228}}, 23},
        {"AccountCodes", "tabAccountTabs", {{24, 24}, {61, 68}, {71, 78}}, 24},
        {"NoMovement", "tabNoMovementSetup", {{165, 178}}, 25},
        {"AutoArm", "tabAutoArmSetup", {{180, 190}}, 26},
        {"EntryExit", "tabEntryExitDelay", {{230, 232}}, 27},
    };
}

// The binding asks for the code length through the first callback and passes one to show through
// the second. During a load the first answers with loadedLength_, which does not depend on a radio
// button being on the form. Both callbacks hold this, so the binding must not be used after the
// page is gone.
std::shared_ptr<const pagekit::IBinding> PartitionsPage::OwnBinding(const BindingDecl& row) {
    return PartitionOwnBinding(this, row,
                               {[this] { return loading_ ? loadedLength_ : CodeLength(); },
                                [this](int32_t length) { ShowCodeLength(length); }});
}

// Each section is stored for the item of its own tree, so one call can write different partitions
// on different tabs.
void PartitionsPage::Store() {
    for (const PartitionSection& section : sections_) {
        pagekit::StoreSteps(section.store, Access(), SectionItem(section));
    }
}

int32_t PartitionsPage::SectionItem(const PartitionSection& section) const {
    // An empty tree name marks a section without a tree, so it is tested before the lookup.
    return *section.tree != '\0' ? trees_->Shown(Control<QTreeWidget>(section.tree)) : -1;
}

void PartitionsPage::Load() {
    // Set before the first step, because the instant-arm handlers and the length callback of
    // OwnBinding read it while the steps run. The enable rules do not test it and go on following
    // their boxes.
    loading_ = true;
    for (const PartitionSection& section : sections_) {
        pagekit::LoadSteps(section.load, Access(), SectionItem(section));
    }
    loading_ = false;
}

void PartitionsPage::ShowCodeLength(int32_t length) {
    // Kept even when the button is missing, so the length callback still has it during the load. A
    // length other than 6 selects the four-digit button.
    loadedLength_ = length;
    QRadioButton* button = length == 6 ? sixDigits_.data() : fourDigits_.data();
    if (button != nullptr) {
        // The code length of the image, without the question a user's switch asks.
        const QSignalBlocker block(button);
        button->setChecked(true);
    }
}

TfrmPartitionsV90::TfrmPartitionsV90(const PageArguments& arguments)
    : PartitionsPage(arguments, PartitionsV90Recipe()) {}

TfrmPartitionsV90::TfrmPartitionsV90(const PageArguments& arguments, const PartitionsRecipe& recipe)
    : PartitionsPage(arguments, recipe) {}

}  // namespace corvane::plugin::pages
