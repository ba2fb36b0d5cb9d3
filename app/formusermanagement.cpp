/*
 * Shows users, permission groups and the permission keys of the selected group, and turns button
 * clicks and ticks into writes. The rows of the user and group lists stand in the same order as
 * the Records of users_ and groups_, so a row number finds its record; a list and its Records must
 * therefore be refilled together. A handler copies the selected record, asks the user, writes
 * through directory_ inside Attempt and reloads the list, whether or not the write succeeded.
 * settingChecks_ separates ticks set by code from ticks made by the user. The group-only window
 * builds all of this and then hides the user controls.
 */
#include "app/formusermanagement.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <cstring>
#include <exception>

#include "app/fieldlimits.h"
#include "app/formnewugp.h"
#include "app/formnewuser.h"
#include "common/gui/hourglass.h"
#include "common/gui/messageboxflags.h"
#include "common/gui/messageboxsingleton.h"
#include "common/windows/modalresult.h"

namespace corvane::app {
namespace {

// Both lengths are found at compile time from the table of user field limits and are handed to the
// group dialog.
constexpr int kGroupNameLength = LimitOf(kUserFieldLimits, "txtUserGroupName");
constexpr int kGroupDescriptionLength = LimitOf(kUserFieldLimits, "txtUserGroupDescription");

// Reads a fixed-size record field as UTF-8. The array size bounds the search for the terminator,
// so a field filled to its last byte is still read correctly: a char[4] holding "abcd" without a
// zero gives four characters.
template <std::size_t N>
QString Text(const char (&field)[N]) {
    return QString::fromUtf8(field, qsizetype(strnlen(field, N)));
}

// Returns the button that was pressed, which the Remove handlers compare with IDYES.
int32_t Show(const QString& text, const char* caption, uint32_t flags) {
    return gui::MessageBoxSingleton::Instance().Show(text, QLatin1String(caption), flags);
}

// Creates a flat, read-only list in which one whole row can be selected; SelectedIndex relies on
// that single selection.
QTreeWidget* List(QWidget* parent, const char* name, const QStringList& columns,
                  const std::vector<int>& widths) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The headings come before the widths because a section must exist before it can be resized.
    // An empty `widths` leaves the default sizes.
    list->setHeaderLabels(columns);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        list->header()->resizeSection(int(i), widths[i]);
    }
    return list;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QLatin1String(caption), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Both texts become part of an HTML string, so a "<" or "&" in them would be read as markup.
QLabel* Header(QWidget* parent, const char* title, const char* text) {
    auto* label = new QLabel(
        QStringLiteral("<b>%1</b><br>%2").arg(QLatin1String(title), QLatin1String(text)), parent);
    label->setWordWrap(true);
    return label;
}

// Gives the row number of the selected item, or -1 when nothing is selected.
int SelectedIndex(const QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.front());
}

// Making an item current also selects it, so this call normally runs the list's selection handler
// too. An empty list is left alone.
void SelectFirst(QTreeWidget* list) {
    if (list->topLevelItemCount() > 0) {
        list->setCurrentItem(list->topLevelItem(0));
    }
}

}  // namespace

// Members are initialized in the order the class declares them, and context_ stands before
// directory_ and the handlers. They can therefore read the stored context; the parameter has
// already been moved from.
TfrmUserManagement::TfrmUserManagement(UserManagementContext context, QWidget* owner)
    : QDialog(owner),
      context_(std::move(context)),
      directory_(context_.connection, context_.actor, context_.audit, context_.hash),
      users_(context_.connection),
      groups_(context_.connection),
      permissions_(context_.connection),
      links_(context_.connection) {
    setObjectName(QStringLiteral("frmUserManagement"));
    setWindowTitle(QStringLiteral("User Management"));

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgcUserManagement"));

    usersPage_ = new QWidget(pages_);
    usersPage_->setObjectName(QStringLiteral("tabUsers"));
    usersHeader_ = Header(usersPage_, "User maintenance",
                          "Create new users, remove users or edit existing user information. When "
                          "adding users, a unique username must be used. Administrator is a system "
                          "user and cannot be removed.");
    lvwUsers_ = List(usersPage_, "lvwUsers",
                     {QStringLiteral("Username"), QStringLiteral("Full Name"),
                      QStringLiteral("Group"), QStringLiteral("Comment")},
                     {150, 150, 150, 105});
    btnUserNew_ = Button(usersPage_, "btnUserManagementNew", "New User");
    btnUserRemove_ = Button(usersPage_, "btnUserManagementRemove", "Remove User");
    btnUserEdit_ = Button(usersPage_, "btnUserManagementEdit", "Edit User");
    auto* printUsers = Button(usersPage_, "btnPrintUsers", "Print");
    auto* userButtons = new QHBoxLayout;
    for (QPushButton* button : {btnUserNew_, btnUserRemove_, btnUserEdit_, printUsers}) {
        userButtons->addWidget(button);
    }
    userButtons->addStretch(1);
    auto* usersLayout = new QVBoxLayout(usersPage_);
    usersLayout->addWidget(usersHeader_);
    usersLayout->addWidget(lvwUsers_, 1);
    usersLayout->addLayout(userButtons);

    groupsPage_ = new QWidget(pages_);
    groupsPage_->setObjectName(QStringLiteral("tabPermissionGroups"));
    auto* groupsHeader = Header(
        groupsPage_, "Permissions",
        "Create new groups, remove groups or edit existing group properties. All groups defined on "
        "this page are available when creating and editing users. System Admin is a sytem group "
        "and cannot be removed or edited.");
    lvwGroups_ = List(groupsPage_, "lvwGroups",
                      {QStringLiteral("Group Name"), QStringLiteral("Description")}, {200, 350});
    lvwSysPerm_ = List(groupsPage_, "lvwSysPerm", {QStringLiteral("System Permissions")}, {});
    lvwPanelPerm_ =
        List(groupsPage_, "lvwPanelPerm", {QStringLiteral("Panel Configuration Permissions")}, {});
    auto* groupNew = Button(groupsPage_, "btnPermissionGroupNew", "New Group");
    btnGroupRemove_ = Button(groupsPage_, "btnPermissionGroupRemove", "Remove Group");
    btnGroupEdit_ = Button(groupsPage_, "btnPermissionGroupEdit", "Edit Group");
    bnPrintGroups_ = Button(groupsPage_, "bnPrintGroups", "Print");
    auto* groupButtons = new QHBoxLayout;
    for (QPushButton* button : {groupNew, btnGroupRemove_, btnGroupEdit_, bnPrintGroups_}) {
        groupButtons->addWidget(button);
    }
    groupButtons->addStretch(1);
    auto* permissionLists = new QHBoxLayout;
    permissionLists->addWidget(lvwSysPerm_);
    permissionLists->addWidget(lvwPanelPerm_);
    // The button row is item 2 of this layout, after the header (0) and the group list (1).
    // TfrmUserGroupManagement fetches it by that number, so a new item placed before it would
    // break the lookup there.
    auto* groupsLayout = new QVBoxLayout(groupsPage_);
    groupsLayout->addWidget(groupsHeader);
    groupsLayout->addWidget(lvwGroups_, 1);
    groupsLayout->addLayout(groupButtons);
    groupsLayout->addLayout(permissionLists, 2);

    pages_->addTab(usersPage_, QStringLiteral("Users"));
    pages_->addTab(groupsPage_, QStringLiteral("Permission Groups"));
    auto* close = Button(this, "btnUserManagementClose", "Close");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(bottom);
    resize(640, 600);

    connect(btnUserNew_, &QPushButton::clicked, this, [this] { btnUserManagementNewClick(); });
    connect(btnUserEdit_, &QPushButton::clicked, this, [this] { btnUserManagementEditClick(); });
    connect(btnUserRemove_, &QPushButton::clicked, this,
            [this] { btnUserManagementRemoveClick(); });
    connect(printUsers, &QPushButton::clicked, this, [this] { btnPrintUsersClick(); });
    connect(lvwUsers_, &QTreeWidget::itemDoubleClicked, this,
            [this] { btnUserManagementEditClick(); });
    connect(lvwUsers_, &QTreeWidget::itemSelectionChanged, this, [this] { lvwUsersSelectItem(); });
    connect(groupNew, &QPushButton::clicked, this, [this] { btnPermissionGroupNewClick(); });
    connect(btnGroupEdit_, &QPushButton::clicked, this, [this] { btnPermissionGroupEditClick(); });
    connect(btnGroupRemove_, &QPushButton::clicked, this,
            [this] { btnPermissionGroupRemoveClick(); });
    connect(bnPrintGroups_, &QPushButton::clicked, this, [this] { bnPrintGroupsClick(); });
    connect(lvwGroups_, &QTreeWidget::itemDoubleClicked, this,
            [this] { btnPermissionGroupEditClick(); });
    connect(lvwGroups_, &QTreeWidget::itemSelectionChanged, this,
            [this] { lvwGroupsSelectItem(); });
    // itemChanged also fires when code sets a check state, so any code that ticks boxes in these
    // lists must hold settingChecks_ true meanwhile.
    for (QTreeWidget* list : {lvwSysPerm_, lvwPanelPerm_}) {
        connect(list, &QTreeWidget::itemChanged, this,
                [this](QTreeWidgetItem* item) { PermissionChanged(item); });
    }
    // Closing has nothing to save or undo, since the handlers have already written their changes.
    connect(close, &QPushButton::clicked, this, [this] { done(windows::mrCancel); });

    LoadUsers();
    LoadGroups();
    LoadPermissions();
    // LoadGroups selected its first row while the permission lists were still empty, so that
    // selection had no boxes to tick. Now that the keys are loaded, the handler runs again to tick
    // them.
    lvwGroupsSelectItem();
    // Tab 1 is the groups page, because the Users page was added first. It is hidden from an actor
    // who neither manages groups nor is a system administrator.
    if (!context_.actor.managesGroups && !context_.actor.systemAdmin) {
        pages_->setTabVisible(1, false);
    }
    pages_->setCurrentIndex(0);
}

// Runs the write under an hourglass and turns a std::exception into a message and a false result.
// The hourglass object is destroyed as the exception leaves the try block, before the message box
// opens. Exceptions of other types pass through to the caller.
bool TfrmUserManagement::Attempt(const std::function<void()>& write) {
    try {
        const gui::HourglassScope hourglass;
        write();
        return true;
    } catch (const std::exception& error) {
        Show(QString::fromUtf8(error.what()), "Error", MB_ICONWARNING);
        return false;
    }
}

void TfrmUserManagement::LoadUsers() {
    lvwUsers_->setUpdatesEnabled(false);
    lvwUsers_->clear();
    users_.SelectAll();
    // The group names come through a separate handler because each lookup replaces its Records.
    // Using groups_ here would break the match between its Records and the rows of lvwGroups_.
    database::CUserGroupsHandler lookup(context_.connection);
    for (const User& user : users_.Records) {
        // A user whose group number finds no row is still listed, with kMissingGroupText in the
        // Group column.
        const QString group = lookup.SelectBySeq(user.UserGroups_Seq) > 0
                                  ? Text(lookup.Records.front().Name)
                                  : QString::fromLatin1(kMissingGroupText);
        lvwUsers_->addTopLevelItem(
            new QTreeWidgetItem({Text(user.Name), Text(user.FullName), group, Text(user.Comment)}));
    }
    lvwUsers_->setUpdatesEnabled(true);
    SelectFirst(lvwUsers_);
    // Called directly as well, so that the Remove button is also settled when the list is empty
    // and no selection signal comes.
    lvwUsersSelectItem();
}

void TfrmUserManagement::LoadGroups() {
    // Clearing drops the selection, which can run lvwGroupsSelectItem with no group: the boxes are
    // then unticked and disabled until SelectFirst below selects a row again.
    lvwGroups_->clear();
    groups_.SelectAll();
    for (const UserGroup& group : groups_.Records) {
        lvwGroups_->addTopLevelItem(
            new QTreeWidgetItem({Text(group.Name), Text(group.Description)}));
    }
    SelectFirst(lvwGroups_);
}

void TfrmUserManagement::LoadPermissions() {
    settingChecks_ = true;
    lvwSysPerm_->clear();
    lvwPanelPerm_->clear();
    permissions_.SelectAll();
    for (std::size_t i = 0; i < permissions_.Records.size(); ++i) {
        const UserGroupPermission& row = permissions_.Records[i];
        auto* item = new QTreeWidgetItem({Text(row.Description)});
        // The item stores its index in permissions_.Records, because the records are split over
        // two lists and a row number would not find them. With types 0, 1, 0 the third record
        // stands in row 1 of lvwSysPerm_ but stores 2.
        item->setData(0, Qt::UserRole, int(i));
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        // Setting a state is what makes the check box appear. It stays unticked until TickLinks
        // reads the group's links. Type 0 then goes to the system list, other types to the panel
        // list.
        item->setCheckState(0, Qt::Unchecked);
        (row.Type != 0 ? lvwPanelPerm_ : lvwSysPerm_)->addTopLevelItem(item);
    }
    settingChecks_ = false;
}

// The pointer leads into users_.Records and is valid until the next LoadUsers. Callers that write
// or open a dialog copy the record first. Null means no selection or a row without a record.
const User* TfrmUserManagement::SelectedUser() const {
    const int index = SelectedIndex(lvwUsers_);
    return index >= 0 && index < int(users_.Records.size()) ? &users_.Records[std::size_t(index)]
                                                            : nullptr;
}

// Works as SelectedUser does, with the pointer valid until the next LoadGroups.
const UserGroup* TfrmUserManagement::SelectedGroup() const {
    const int index = SelectedIndex(lvwGroups_);
    return index >= 0 && index < int(groups_.Records.size()) ? &groups_.Records[std::size_t(index)]
                                                             : nullptr;
}

void TfrmUserManagement::lvwUsersSelectItem() {
    const User* user = SelectedUser();
    // Remove is disabled for the administrator account alone. With no selection it stays enabled,
    // and its handler then returns without asking.
    btnUserRemove_->setEnabled(user == nullptr || Text(user->Name) != QLatin1String(kAdminUser));
}

// Sets every box from the links stored for the group. If the links name keys 3 and 7, the item
// whose record has Seq 7 is ticked and one with Seq 5 is unticked.
void TfrmUserManagement::TickLinks(const UserGroup& group) {
    links_.SelectByGroup(group.Seq);
    // Without this flag a changed box would reach PermissionChanged, which would write the
    // permission again and call back into this method.
    settingChecks_ = true;
    for (QTreeWidget* list : {lvwSysPerm_, lvwPanelPerm_}) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            const int64_t seq =
                permissions_.Records[std::size_t(item->data(0, Qt::UserRole).toInt())].Seq;
            const bool held =
                std::any_of(links_.Records.begin(), links_.Records.end(),
                            [seq](const UserGroupsUGP& link) { return link.UGPs_Seq == seq; });
            item->setCheckState(0, held ? Qt::Checked : Qt::Unchecked);
        }
    }
    settingChecks_ = false;
}

void TfrmUserManagement::lvwGroupsSelectItem() {
    const UserGroup* group = SelectedGroup();
    if (group == nullptr) {
        // With no group there is nothing to grant to, so the boxes are cleared and locked. The
        // flag keeps PermissionChanged out while the boxes change.
        settingChecks_ = true;
        for (QTreeWidget* list : {lvwSysPerm_, lvwPanelPerm_}) {
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                list->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
            }
            list->setEnabled(false);
        }
        settingChecks_ = false;
        return;
    }
    const bool systemAdmin = Text(group->Name) == QLatin1String(kSystemAdminGroup);
    if (systemAdmin) {
        // The administrators' group always holds every key, also one added to the database.
        const UserGroup admins = *group;
        // The grant runs before TickLinks so that the boxes also show keys granted just now. If it
        // fails, Attempt shows the message and the boxes show what is stored.
        Attempt([this, &admins] { directory_.GrantEveryPermission(admins); });
    }
    // The system administrators' group can be viewed but not edited, removed or given other
    // permissions; selecting another group unlocks the controls again.
    btnGroupEdit_->setEnabled(!systemAdmin);
    btnGroupRemove_->setEnabled(!systemAdmin);
    lvwSysPerm_->setEnabled(!systemAdmin);
    lvwPanelPerm_->setEnabled(!systemAdmin);
    TickLinks(*group);
}

void TfrmUserManagement::PermissionChanged(QTreeWidgetItem* item) {
    const UserGroup* group = SelectedGroup();
    // Leaves when code is setting the boxes or when no group is selected; what remains is a tick
    // made by the user.
    if (settingChecks_ || group == nullptr) {
        return;
    }
    // Copies are taken because the group is needed again after the write, and a reference into
    // Records would not survive a reload.
    const UserGroup target = *group;
    const UserGroupPermission permission =
        permissions_.Records[std::size_t(item->data(0, Qt::UserRole).toInt())];
    // The signal comes after the box has changed, so its state is the wish of the user: ticked
    // grants the key, unticked withdraws it.
    const bool granted = item->checkState(0) == Qt::Checked;
    Attempt([&] { directory_.SetPermission(target, permission, granted); });
    // The boxes show what the database holds, also after a refusal.
    TickLinks(target);
}

void TfrmUserManagement::btnUserManagementNewClick() {
    // The dialog gets handlers of its own, so its queries leave users_ and groups_ in step with
    // the rows on screen.
    database::CUserHandler users(context_.connection);
    database::CUserGroupsHandler groups(context_.connection);
    TfrmNewUser dialog(this, groups, users);
    // The groups offered are limited to those the directory lets this actor assign.
    dialog.OfferGroups([this](int64_t groupSeq) { return directory_.MayAssign(groupSeq); });
    // A refusal keeps the dialog open with what was typed.
    dialog.SetStore([this](const UserFields& fields) {
        return Attempt([&] { directory_.CreateUser(fields); });
    });
    // The result of exec() is not needed: the store callback has written the user by then, or
    // nothing was written. The reload then selects the first row.
    dialog.exec();
    LoadUsers();
}

void TfrmUserManagement::btnUserManagementEditClick() {
    const User* selected = SelectedUser();
    if (selected == nullptr) {
        return;
    }
    // The callbacks below hold this copy by reference. It is declared before the dialog and so
    // outlives it.
    const User stored = *selected;
    database::CUserHandler users(context_.connection);
    database::CUserGroupsHandler groups(context_.connection);
    TfrmNewUser dialog(this, groups, users);
    dialog.txtNewUserName()->setText(Text(stored.Name));
    dialog.txtNewUserFullName()->setText(Text(stored.FullName));
    dialog.txtNewUserEmail()->setText(Text(stored.EMail));
    dialog.mmoNewUserComment()->setPlainText(Text(stored.Comment));
    // The user's own group stays listed: it is kept unless another is chosen.
    dialog.OfferGroups([this, &stored](int64_t groupSeq) {
        return groupSeq == stored.UserGroups_Seq || directory_.MayAssign(groupSeq);
    });
    // The group is selected after OfferGroups, whose filter lets the stored group through even if
    // the actor may not assign it.
    dialog.SelectGroup(stored.UserGroups_Seq);
    // The user name cannot be changed once the user exists; for the administrator account the
    // group is locked as well.
    dialog.txtNewUserName()->setEnabled(false);
    if (Text(stored.Name) == QLatin1String(kAdminUser)) {
        dialog.cbxNewUserGroup()->setEnabled(false);
    }
    dialog.SetStore([this, &stored](const UserFields& fields) {
        return Attempt([&] { directory_.UpdateUser(stored, fields); });
    });
    dialog.exec();
    LoadUsers();
}

void TfrmUserManagement::btnUserManagementRemoveClick() {
    const User* selected = SelectedUser();
    // The test for a selection comes first, so the question is asked only when there is a user to
    // remove. Any answer other than Yes leaves everything unchanged.
    if (selected == nullptr ||
        Show(QLatin1String(kRemoveUserQuestion), "Question", MB_ICONWARNING | MB_YESNO) != IDYES) {
        return;
    }
    const User stored = *selected;
    Attempt([&] { directory_.RemoveUser(stored); });
    // The list is reloaded after a refusal too, so it shows what the database holds.
    LoadUsers();
}

// An empty list gives the message even when no print callback is set. With rows but no callback,
// nothing happens.
void TfrmUserManagement::PrintList(QTreeWidget& list, const char* emptyText, const QString& title) {
    if (list.topLevelItemCount() == 0) {
        Show(QLatin1String(emptyText), "No Information", MB_ICONERROR);
        return;
    }
    if (context_.print) {
        context_.print(title, QString(), list);
    }
}

void TfrmUserManagement::btnPrintUsersClick() {
    PrintList(*lvwUsers_, kNoUsersToPrintText, QStringLiteral("Corvane 2 Users"));
}

void TfrmUserManagement::btnPermissionGroupNewClick() {
    database::CUserGroupsHandler groups(context_.connection);
    // The description length is passed before the name length; both are plain integers, so the
    // compiler would not notice a swap.
    TfrmNewUGP dialog(this, kGroupDescriptionLength, kGroupNameLength, groups);
    // OK with an empty name creates nothing. Unlike the user dialog, this one has closed before
    // the write runs, so a refusal appears after it is gone.
    if (dialog.exec() == windows::mrOk && !dialog.txtUserGroupName()->text().isEmpty()) {
        const QString name = dialog.txtUserGroupName()->text();
        const QString description = dialog.txtUserGroupDescription()->text();
        Attempt([&] { directory_.CreateGroup(name, description); });
    }
    LoadGroups();
}

void TfrmUserManagement::btnPermissionGroupEditClick() {
    const UserGroup* selected = SelectedGroup();
    // The name is tested here too because a double-click on the row arrives even while the Edit
    // button is disabled.
    if (selected == nullptr || Text(selected->Name) == QLatin1String(kSystemAdminGroup)) {
        return;
    }
    const UserGroup stored = *selected;
    database::CUserGroupsHandler groups(context_.connection);
    // The group's own Seq goes to the dialog as a last argument, which is left out when a group is
    // created.
    TfrmNewUGP dialog(this, kGroupDescriptionLength, kGroupNameLength, groups, stored.Seq);
    dialog.txtUserGroupName()->setText(Text(stored.Name));
    dialog.txtUserGroupDescription()->setText(Text(stored.Description));
    if (dialog.exec() == windows::mrOk) {
        const QString name = dialog.txtUserGroupName()->text();
        const QString description = dialog.txtUserGroupDescription()->text();
        Attempt([&] { directory_.UpdateGroup(stored, name, description); });
    }
    LoadGroups();
}

void TfrmUserManagement::btnPermissionGroupRemoveClick() {
    const UserGroup* selected = SelectedGroup();
    // As with users, no question appears without a selection, and only Yes continues.
    if (selected == nullptr ||
        Show(QLatin1String(kRemoveGroupQuestion), "Question", MB_ICONWARNING | MB_YESNO) != IDYES) {
        return;
    }
    const UserGroup stored = *selected;
    // The copy lets the removal work independently of groups_.Records, which LoadGroups refills
    // afterwards.
    Attempt([&] { directory_.RemoveGroup(stored); });
    LoadGroups();
}

void TfrmUserManagement::bnPrintGroupsClick() {
    PrintList(*lvwGroups_, kNoGroupsToPrintText, QStringLiteral("Corvane 2 User Groups"));
}

// The base constructor has already built both pages, loaded the lists and connected the signals;
// this one only adapts the result.
TfrmUserGroupManagement::TfrmUserGroupManagement(UserManagementContext context, QWidget* owner)
    : TfrmUserManagement(std::move(context), owner) {
    setObjectName(QStringLiteral("frmUserGroupManagement"));
    pgcUserManagement()->setTabEnabled(0, false);
    pgcUserManagement()->setCurrentIndex(1);
    // The widgets are found by the object names that the base constructor gave them. findChild
    // returns null for an unknown name and the result is used at once, so a renamed widget must be
    // renamed here too.
    for (const char* name :
         {"lvwUsers", "btnUserManagementNew", "btnUserManagementRemove", "btnUserManagementEdit"}) {
        usersPage_->findChild<QWidget*>(QLatin1String(name))->hide();
    }
    usersHeader_->hide();
    auto* print = new QPushButton(QStringLiteral("Print"), groupsPage_);
    print->setObjectName(QStringLiteral("btnPrintUserGroups"));
    // Item 2 is the button row. It holds New, Remove, Edit and Print at 0 to 3, so the second
    // Print button goes in at 4, ahead of the stretch that keeps the buttons to the left.
    if (auto* row = qobject_cast<QBoxLayout*>(groupsPage_->layout()->itemAt(2)->layout())) {
        row->insertWidget(row->indexOf(bnPrintGroups_) + 1, print);
    }
    // Both Print buttons of the groups page share one handler and print the same list.
    connect(print, &QPushButton::clicked, this, [this] { bnPrintGroupsClick(); });
}

}  // namespace corvane::app
