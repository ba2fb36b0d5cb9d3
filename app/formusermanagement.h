// User management: the users with New, Edit, Remove and Print, and the permission groups with
// New, Edit, Remove, Print and the two lists of permission keys of the selected group. Every
// change is written at once through the user directory, which applies the rules and the audit.
// The group-only variant serves a user who may manage groups but not users.
#pragma once

#include <sqlite3.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "app/usermanagement.h"
#include "database/usergrouppermissionshandler.h"
#include "database/usergroupshandler.h"
#include "database/usergroupsugpshandler.h"
#include "database/usershandler.h"

namespace corvane::app {

inline constexpr char kRemoveUserQuestion[] = "Are you sure you want to delete this user?";
inline constexpr char kRemoveGroupQuestion[] = "Are you sure you want to delete this user group?";
inline constexpr char kNoUsersToPrintText[] = "there are no users to print";
inline constexpr char kNoGroupsToPrintText[] = "there are no user groups to print";

struct UserManagementContext {
    sqlite3* connection = nullptr;
    UserActor actor;
    UserDirectory::AuditWriter audit;
    UserDirectory::PasswordHasher hash;
    // Prints a list as a report (title, subtitle, list).
    std::function<void(const QString&, const QString&, QTreeWidget&)> print;
};

class TfrmUserManagement : public QDialog {
    Q_OBJECT
public:
    TfrmUserManagement(UserManagementContext context, QWidget* owner);

    QTabWidget* pgcUserManagement() const { return pages_; }
    QTreeWidget* lvwUsers() const { return lvwUsers_; }
    QTreeWidget* lvwGroups() const { return lvwGroups_; }
    QTreeWidget* lvwSysPerm() const { return lvwSysPerm_; }
    QTreeWidget* lvwPanelPerm() const { return lvwPanelPerm_; }
    const std::vector<User>& Users() const { return users_.Records; }
    const std::vector<UserGroup>& Groups() const { return groups_.Records; }

    void LoadUsers();
    void LoadGroups();
    void LoadPermissions();
    void btnUserManagementNewClick();
    void btnUserManagementEditClick();
    void btnUserManagementRemoveClick();
    void btnPrintUsersClick();
    void btnPermissionGroupNewClick();
    void btnPermissionGroupEditClick();
    void btnPermissionGroupRemoveClick();
    void bnPrintGroupsClick();
    void lvwGroupsSelectItem();
    void lvwUsersSelectItem();

protected:
    QWidget* usersPage_;
    QWidget* groupsPage_;
    QLabel* usersHeader_;
    QPushButton* bnPrintGroups_;

private:
    // Runs a write; a refusal or failure is shown. Answers whether it was stored.
    bool Attempt(const std::function<void()>& write);
    // Prints the list under `title`, or says `emptyText` when it has no rows.
    void PrintList(QTreeWidget& list, const char* emptyText, const QString& title);
    const User* SelectedUser() const;
    const UserGroup* SelectedGroup() const;
    void PermissionChanged(QTreeWidgetItem* item);
    void TickLinks(const UserGroup& group);

    UserManagementContext context_;
    UserDirectory directory_;
    database::CUserHandler users_;
    database::CUserGroupsHandler groups_;
    database::CUserGroupPermissionHandler permissions_;
    database::CUserGroupsUGPsHandler links_;
    bool settingChecks_ = false;

    QTabWidget* pages_;
    QTreeWidget* lvwUsers_;
    QTreeWidget* lvwGroups_;
    QTreeWidget* lvwSysPerm_;
    QTreeWidget* lvwPanelPerm_;
    QPushButton* btnUserNew_;
    QPushButton* btnUserEdit_;
    QPushButton* btnUserRemove_;
    QPushButton* btnGroupEdit_;
    QPushButton* btnGroupRemove_;
};

// The window for a user who manages groups only: its Users page is disabled and empty, and the
// groups page has a second Print button.
class TfrmUserGroupManagement : public TfrmUserManagement {
    Q_OBJECT
public:
    TfrmUserGroupManagement(UserManagementContext context, QWidget* owner);
};

}  // namespace corvane::app
