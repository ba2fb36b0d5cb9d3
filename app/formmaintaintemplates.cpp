/*
 * Shows the stored templates in a modal window, where the user can change a template's description
 * and comment or remove it. The rows and the loaded records are kept in the same order, and this
 * shared order is how a selected row leads back to its record. Each change of selection sets the
 * buttons, while the actions test the selection again and ask for permission themselves. After a
 * dialog or a removal the list is loaded again from the database, which also drops the selection.
 */
#include "app/formmaintaintemplates.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "app/formsavetemplate.h"
#include "app/permissionrefusal.h"
#include "app/templatestore.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "common/windows/modalresult.h"
#include "database/qfieldtext.h"

namespace corvane::app {
namespace {

using database::FieldQString;

// Returns the button that was pressed, which the removal compares with IDYES. The caption must be
// Latin-1 text.
int32_t Show(const QString& text, const char* caption, uint32_t flags) {
    return gui::MessageBoxSingleton::Instance().Show(text, QLatin1String(caption), flags);
}

// Handed to done by the Close button and so returned by exec; the main window does not look at it.
constexpr int kCloseResult = 11;

}  // namespace

// The connection is stored besides being given to templates_, because removing a template goes
// through the free function RemoveTemplate, which needs it directly.
TfrmMaintainTemplates::TfrmMaintainTemplates(sqlite3* connection, TemplateWindowHooks hooks,
                                             QWidget* owner, QWidget* editOwner)
    : QDialog(owner),
      connection_(connection),
      hooks_(std::move(hooks)),
      editOwner_(editOwner),
      templates_(connection) {
    setObjectName(QStringLiteral("frmMaintainTemplates"));
    setWindowTitle(QStringLiteral("Maintain Templates"));
    auto* title = new QLabel(QStringLiteral("Maintain templates"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* help = new QLabel(QStringLiteral("To edit a template select it from the list below and "
                                           "click the Edit button. To remove it, click the Remove "
                                           "button."),
                            this);
    help->setWordWrap(true);

    lvwTemplates_ = new QTreeWidget(this);
    lvwTemplates_->setObjectName(QStringLiteral("lvwTemplates"));
    lvwTemplates_->setRootIsDecorated(false);
    // Selected looks only at the first selected item, so the list must not allow more than one.
    lvwTemplates_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwTemplates_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwTemplates_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwTemplates_->setHeaderLabels(
        {QStringLiteral("Template Name"), QStringLiteral("Description")});
    lvwTemplates_->header()->resizeSection(0, 200);

    chkSystemTemplates_ = new QCheckBox(QStringLiteral("Show System Templates"), this);
    chkSystemTemplates_->setObjectName(QStringLiteral("chkSystemTemplates"));
    // Set before the first load, which reads the box to choose its query, so the window opens with
    // system templates included.
    chkSystemTemplates_->setChecked(true);
    btnEdit_ = new QPushButton(QStringLiteral("Edit"), this);
    btnEdit_->setObjectName(QStringLiteral("btnMaintainTemplatesEdit"));
    btnRemove_ = new QPushButton(QStringLiteral("Remove"), this);
    btnRemove_->setObjectName(QStringLiteral("btnMaintainTemplatesRemove"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnMaintainTemplatesClose"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkSystemTemplates_);
    buttons->addStretch(1);
    buttons->addWidget(btnEdit_);
    buttons->addWidget(btnRemove_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(help);
    layout->addWidget(lvwTemplates_, 1);
    layout->addLayout(buttons);
    resize(560, 400);

    // The clicked signal comes from the user and not from setChecked, so ticking the box in code
    // would not reload the list.
    connect(chkSystemTemplates_, &QCheckBox::clicked, this, [this] { LoadTemplateList(); });
    connect(btnEdit_, &QPushButton::clicked, this, [this] { EditActionExecute(); });
    connect(btnRemove_, &QPushButton::clicked, this, [this] { RemoveActionExecute(); });
    connect(close, &QPushButton::clicked, this, [this] { done(kCloseResult); });
    connect(lvwTemplates_, &QTreeWidget::itemSelectionChanged, this,
            [this] { ActionList1Update(); });
    // Has to come last: loading reads the check box, fills the list and sets both buttons, so all
    // of them must exist by now.
    LoadTemplateList();
}

void TfrmMaintainTemplates::LoadTemplateList() {
    // The old rows go before the records are read again, so that no row is matched against a
    // record from a newer query.
    lvwTemplates_->clear();
    if (chkSystemTemplates_->isChecked()) {
        templates_.SelectAll();
    } else {
        templates_.SelectNonSystem();
    }
    const QIcon userIcon = style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon systemIcon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    // Adds one row per record in the order of Records. Sorting the list, or skipping a record
    // here, would make Selected return the wrong template.
    for (const Template& entry : templates_.Records) {
        auto* item = new QTreeWidgetItem(
            {FieldQString(entry.TemplateName), FieldQString(entry.Description)});
        item->setIcon(0, entry.IsSystem != 0 ? systemIcon : userIcon);
        lvwTemplates_->addTopLevelItem(item);
    }
    // Called directly, so the buttons are right after loading even if no selection signal was
    // sent, as when the list was empty before.
    ActionList1Update();
}

// The pointer leads into templates_.Records and holds only until the next load. Callers that need
// the template for longer take a copy.
const Template* TfrmMaintainTemplates::Selected() const {
    const QList<QTreeWidgetItem*> selected = lvwTemplates_->selectedItems();
    if (selected.isEmpty()) {
        return nullptr;
    }
    const int index = lvwTemplates_->indexOfTopLevelItem(selected.front());
    // An item that is not at the top level gives index -1, and the upper bound guards the vector.
    // With three records, 0 to 2 pass and anything else gives null.
    return index >= 0 && index < int(templates_.Records.size())
               ? &templates_.Records[std::size_t(index)]
               : nullptr;
}

void TfrmMaintainTemplates::ActionList1Update() {
    const Template* entry = Selected();
    // System templates can be looked at but not edited or removed; with no selection both buttons
    // are off too.
    const bool editable = entry != nullptr && entry->IsSystem == 0;
    btnEdit_->setEnabled(editable);
    btnRemove_->setEnabled(editable);
}

bool TfrmMaintainTemplates::Allowed() {
    // A window created without a permission hook counts as denied, so leaving out the hook locks
    // the actions instead of opening them.
    const database::PermissionAnswer answer = hooks_.permission
                                                  ? hooks_.permission(kTemplatesPermission)
                                                  : database::PermissionAnswer::kDenied;
    if (answer == database::PermissionAnswer::kGranted) {
        return true;
    }
    Show(PermissionRefusalText(answer), "Error", MB_ICONERROR);
    return false;
}

void TfrmMaintainTemplates::EditActionExecute() {
    const Template* selected = Selected();
    // Allowed stands last because it may show a refusal. With no selection or a system template
    // the method returns without a message.
    if (selected == nullptr || selected->IsSystem != 0 || !Allowed()) {
        return;
    }
    // The edit works on a copy, so the loaded record keeps its old values if the dialog is
    // cancelled or the update fails.
    Template entry = *selected;
    TfrmSaveTemplate dialog(editOwner_);
    // The name is shown but locked, and it is not read back below; only the description and the
    // comment are written into the copy.
    dialog.txtName()->setEnabled(false);
    dialog.txtName()->setText(FieldQString(entry.TemplateName));
    dialog.txtDescription()->setText(FieldQString(entry.Description));
    dialog.mmoComment()->setPlainText(FieldQString(entry.Comment));
    if (dialog.exec() == windows::mrOk) {
        database::SetFieldQString(entry.Description, dialog.txtDescription()->text());
        database::SetFieldQString(entry.Comment, dialog.mmoComment()->toPlainText());
        // Update reports failure by its return value rather than by a TemplateError, so the
        // message is taken from LastError.
        if (!templates_.Update(entry)) {
            Show(QString::fromUtf8(templates_.LastError), "Error", MB_ICONERROR);
        }
    }
    // Runs after a cancel or a failed update as well, so the rows show what is stored and not what
    // was typed.
    LoadTemplateList();
}

void TfrmMaintainTemplates::RemoveActionExecute() {
    const Template* selected = Selected();
    if (selected == nullptr || selected->IsSystem != 0 || !Allowed()) {
        return;
    }
    // The question comes after the permission check, so a user without the right is refused before
    // being asked to confirm.
    if (Show(QLatin1String(kRemoveTemplateQuestion), "Question", MB_ICONWARNING | MB_YESNO) !=
        IDYES) {
        return;
    }
    // A copy keeps the template's name available for the audit line, independent of the loaded
    // records.
    const Template entry = *selected;
    try {
        RemoveTemplate(connection_, entry);
        // Reached only when RemoveTemplate has not thrown, so a failed removal leaves no audit
        // line. The audit hook is optional, and without it the removal still takes place.
        if (hooks_.audit) {
            hooks_.audit(QStringLiteral("Removed template ") + FieldQString(entry.TemplateName));
        }
    } catch (const TemplateError& error) {
        Show(QString::fromUtf8(error.what()), "Error", MB_ICONERROR);
    }
    // Also runs after an error, so a template that could not be removed is listed again from what
    // the database holds.
    LoadTemplateList();
}

}  // namespace corvane::app
