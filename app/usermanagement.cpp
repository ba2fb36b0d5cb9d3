#include "app/usermanagement.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "app/writetransaction.h"
#include "database/sqlitestatement.h"
#include "database/usergroupshandler.h"
#include "database/usergroupsugpshandler.h"
#include "database/usershandler.h"

namespace corvane::app {
namespace {

constexpr int kMinimumPassword = 5;

template <std::size_t N>
QByteArray Text(const char (&field)[N]) {
    return QByteArray(field, qsizetype(strnlen(field, N)));
}

// Copies the UTF-8 form of `text` into a fixed field, cut at a whole character.
template <std::size_t N>
void SetText(char (&field)[N], const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::size_t count = std::min<std::size_t>(std::size_t(bytes.size()), N - 1);
    while (count > 0 && count < std::size_t(bytes.size()) &&
           (uint8_t(bytes[qsizetype(count)]) & 0xC0) == 0x80) {
        --count;
    }
    std::memset(field, 0, N);
    std::memcpy(field, bytes.constData(), count);
}

int64_t CountOf(sqlite3* connection, const char* sql, int64_t key) {
    database::Statement statement(connection, sql);
    statement.BindInt64(1, key);
    if (statement.Step() != SQLITE_ROW) {
        throw UserManagementError(sqlite3_errmsg(connection));
    }
    return statement.ColumnInt64(0);
}

QByteArray PermissionKey(const UserGroupPermission& permission) {
    return Text(permission.Key);
}

// Whether the actor holds every permission of `group`.
bool HoldsAll(const UserActor& actor, const GroupFacts& group) {
    return std::all_of(
        group.permissions.begin(), group.permissions.end(),
        [&actor](int64_t permission) { return actor.permissions.count(permission); });
}

}  // namespace

UserActor LoadUserActor(sqlite3* connection, const User& current) {
    UserActor actor;
    actor.userSeq = current.Seq;
    actor.groupSeq = current.UserGroups_Seq;
    const GroupFacts group = LoadGroupFacts(connection, current.UserGroups_Seq);
    actor.systemAdmin = group.name == kSystemAdminGroup;
    actor.permissions = group.permissions;
    database::Statement key(connection, "SELECT Seq FROM UserGroupPermissions WHERE Key = ?");
    key.BindText(1, kGroupsPermissionKey, sizeof kGroupsPermissionKey);
    if (key.Step() == SQLITE_ROW) {
        actor.managesGroups = actor.permissions.count(key.ColumnInt64(0)) > 0;
    }
    return actor;
}

GroupFacts LoadGroupFacts(sqlite3* connection, int64_t groupSeq) {
    GroupFacts facts;
    facts.seq = groupSeq;
    database::CUserGroupsHandler groups(connection);
    if (groups.SelectBySeq(groupSeq) > 0) {
        facts.name = Text(groups.Records.front().Name);
    }
    database::CUserGroupsUGPsHandler links(connection);
    links.SelectByGroup(groupSeq);
    for (const UserGroupsUGP& link : links.Records) {
        facts.permissions.insert(link.UGPs_Seq);
    }
    return facts;
}

std::optional<QString> CheckGroupAssignment(const UserActor& actor, const GroupFacts& target) {
    if (actor.systemAdmin) {
        return std::nullopt;
    }
    if (target.name == kSystemAdminGroup) {
        return QString::fromLatin1(kAssignSystemAdminText);
    }
    // Managing groups is no licence either: the user would hold what its manager lacks.
    if (!HoldsAll(actor, target)) {
        return QString::fromLatin1(kGroupHoldsMoreText);
    }
    return std::nullopt;
}

std::optional<QString> CheckUserChange(const UserActor& actor, const User& target,
                                       const GroupFacts& targetGroup, UserChange change) {
    if (actor.systemAdmin) {
        return std::nullopt;
    }
    if (Text(target.Name) == kAdminUser || targetGroup.name == kSystemAdminGroup) {
        return QString::fromLatin1(change == UserChange::kPassword ? kAdminPasswordText
                                                                   : kSystemAdminMemberText);
    }
    if (!HoldsAll(actor, targetGroup)) {
        return QString::fromLatin1(kUserHoldsMoreText);
    }
    return std::nullopt;
}

std::optional<QString> CheckPasswordChange(const UserActor& actor, const User& target,
                                           const GroupFacts& targetGroup) {
    return CheckUserChange(actor, target, targetGroup, UserChange::kPassword);
}

std::optional<QString> CheckPermissionChange(const UserActor& actor, const GroupFacts& group,
                                             int64_t permissionSeq, bool grant) {
    if (group.name == kSystemAdminGroup) {
        return QString::fromLatin1(kSystemAdminReadOnlyText);
    }
    if (!actor.managesGroups && !actor.systemAdmin) {
        return QStringLiteral("Access denied.");
    }
    if (actor.systemAdmin) {
        return std::nullopt;
    }
    if (grant && group.seq == actor.groupSeq) {
        return QString::fromLatin1(kOwnGroupText);
    }
    if (grant && actor.permissions.count(permissionSeq) == 0) {
        return QString::fromLatin1(kGrantUnheldText);
    }
    return std::nullopt;
}

QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= u' ') {
        ++first;
    }
    while (last > first && text[last - 1].unicode() <= u' ') {
        --last;
    }
    return text.mid(first, last - first);
}

EntryCheck CheckUserEntries(const UserEntries& entries,
                            const std::function<bool(const QByteArray&)>& nameExists) {
    if (entries.creating && nameExists(entries.name.toUtf8())) {
        return {QStringLiteral("The username must be unique."), EntryField::kName};
    }
    if (entries.creating && TrimBlanks(entries.name).isEmpty()) {
        return {QStringLiteral("The username field must not be blank."), EntryField::kName};
    }
    if (TrimBlanks(entries.fullName).isEmpty()) {
        return {QStringLiteral("The full name field must not be blank."), EntryField::kFullName};
    }
    // Leaving both boxes empty on an edit keeps the stored password.
    if (!entries.creating && entries.password.isEmpty() && entries.confirmation.isEmpty()) {
        return {};
    }
    if (entries.password.size() < kMinimumPassword) {
        return {QStringLiteral("The password must be at least 5 characters in length."),
                EntryField::kPassword, true, false};
    }
    if (entries.password != entries.confirmation) {
        return {QStringLiteral("Please confirm your password."), EntryField::kConfirmation, false,
                true};
    }
    return {};
}

EntryCheck CheckGroupEntries(const QString& name,
                             const std::function<bool(const QByteArray&)>& nameTaken) {
    if (TrimBlanks(name).isEmpty()) {
        return {QStringLiteral("The group name field must not be blank."), EntryField::kName};
    }
    if (nameTaken(name.toUtf8())) {
        return {QStringLiteral("The group name field must be unique."), EntryField::kName};
    }
    return {};
}

UserDirectory::UserDirectory(sqlite3* connection, UserActor actor, AuditWriter audit,
                             PasswordHasher hash)
    : connection_(connection),
      actor_(std::move(actor)),
      audit_(std::move(audit)),
      hash_(std::move(hash)) {}

void UserDirectory::Audit(const QString& line) const {
    if (audit_) {
        audit_(line);
    }
}

void UserDirectory::CheckAssignment(int64_t groupSeq) const {
    const GroupFacts target = LoadGroupFacts(connection_, groupSeq);
    if (target.name.isEmpty()) {
        throw UserManagementError(kNoGroupText);
    }
    if (const auto refusal = CheckGroupAssignment(actor_, target)) {
        throw UserManagementError(refusal->toStdString());
    }
}

void UserDirectory::CheckChange(const User& stored, UserChange change) const {
    const GroupFacts group = LoadGroupFacts(connection_, stored.UserGroups_Seq);
    if (const auto refusal = CheckUserChange(actor_, stored, group, change)) {
        throw UserManagementError(refusal->toStdString());
    }
}

void UserDirectory::CheckManagesGroups() const {
    if (!actor_.managesGroups && !actor_.systemAdmin) {
        throw UserManagementError("Access denied.");
    }
}

int64_t UserDirectory::CreateUser(const UserFields& fields) {
    CheckAssignment(fields.groupSeq);
    User user{};
    SetText(user.Name, fields.name);
    SetText(user.FullName, fields.fullName);
    SetText(user.EMail, fields.email);
    SetText(user.Comment, fields.comment);
    user.UserGroups_Seq = fields.groupSeq;
    SetText(user.Password, QString::fromStdString(hash_(fields.password.toStdString())));
    database::CUserHandler users(connection_);
    const int64_t seq = users.Insert(user);
    if (seq <= 0) {
        throw UserManagementError(users.LastError);
    }
    Audit(QStringLiteral("Created user ") + fields.name);
    return seq;
}

void UserDirectory::UpdateUser(const User& stored, const UserFields& fields) {
    const bool isAdmin = Text(stored.Name) == kAdminUser;
    User user = stored;
    // The admin user keeps its group; no user's name changes.
    if (!isAdmin && fields.groupSeq != stored.UserGroups_Seq) {
        CheckChange(stored, UserChange::kGroup);
        CheckAssignment(fields.groupSeq);
        user.UserGroups_Seq = fields.groupSeq;
    }
    const bool newPassword = !fields.password.isEmpty();
    if (newPassword) {
        CheckChange(stored, UserChange::kPassword);
        SetText(user.Password, QString::fromStdString(hash_(fields.password.toStdString())));
    }
    SetText(user.FullName, fields.fullName);
    SetText(user.EMail, fields.email);
    SetText(user.Comment, fields.comment);
    database::CUserHandler users(connection_);
    if (!users.Update(user)) {
        throw UserManagementError(users.LastError);
    }
    const QString name = QString::fromUtf8(Text(stored.Name));
    Audit(QStringLiteral("Updated user ") + name);
    if (newPassword) {
        Audit(QStringLiteral("Changed the password of user ") + name);
    }
}

void UserDirectory::RemoveUser(const User& stored) {
    if (stored.Seq == actor_.userSeq) {
        throw UserManagementError(kRemoveSelfText);
    }
    if (Text(stored.Name) == kAdminUser) {
        throw UserManagementError(kRemoveAdminText);
    }
    CheckChange(stored, UserChange::kRemoval);
    database::CUserHandler users(connection_);
    if (!users.Delete(stored)) {
        throw UserManagementError(users.LastError);
    }
    Audit(QStringLiteral("Removed user ") + QString::fromUtf8(Text(stored.Name)));
}

int64_t UserDirectory::CreateGroup(const QString& name, const QString& description) {
    CheckManagesGroups();
    UserGroup group{};
    SetText(group.Name, name);
    SetText(group.Description, description);
    database::CUserGroupsHandler groups(connection_);
    const int64_t seq = groups.Insert(group);
    if (seq <= 0) {
        throw UserManagementError(groups.LastError);
    }
    Audit(QStringLiteral("Created user group ") + name);
    return seq;
}

void UserDirectory::UpdateGroup(const UserGroup& stored, const QString& name,
                                const QString& description) {
    CheckManagesGroups();
    if (Text(stored.Name) == kSystemAdminGroup) {
        throw UserManagementError(kSystemAdminGroupFixedText);
    }
    UserGroup group = stored;
    SetText(group.Name, name);
    SetText(group.Description, description);
    database::CUserGroupsHandler groups(connection_);
    if (!groups.Update(group)) {
        throw UserManagementError(groups.LastError);
    }
    Audit(QStringLiteral("Updated user group ") + name);
}

void UserDirectory::RemoveGroup(const UserGroup& stored) {
    CheckManagesGroups();
    if (Text(stored.Name) == kSystemAdminGroup) {
        throw UserManagementError(kSystemAdminGroupFixedText);
    }
    if (CountOf(connection_, "SELECT COUNT(*) FROM Users WHERE UserGroups_Seq = ?", stored.Seq) >
        0) {
        throw UserManagementError(kGroupHasUsersText);
    }
    try {
        WriteTransaction transaction(connection_);
        for (const char* sql : {"DELETE FROM UserGroups_UGPs WHERE UserGroups_Seq = ?",
                                "DELETE FROM UserGroups WHERE Seq = ?"}) {
            database::Statement statement(connection_, sql);
            statement.BindInt64(1, stored.Seq);
            if (!statement.Prepared() || !statement.Run()) {
                transaction.Fail("The user group could not be removed");
            }
        }
        transaction.Commit();
    } catch (const std::runtime_error& error) {
        throw UserManagementError(error.what());
    }
    Audit(QStringLiteral("Removed user group ") + QString::fromUtf8(Text(stored.Name)));
}

void UserDirectory::SetPermission(const UserGroup& group, const UserGroupPermission& permission,
                                  bool granted) {
    const GroupFacts facts = LoadGroupFacts(connection_, group.Seq);
    if (const auto refusal = CheckPermissionChange(actor_, facts, permission.Seq, granted)) {
        throw UserManagementError(refusal->toStdString());
    }
    database::CUserGroupsUGPsHandler links(connection_);
    links.SelectByGroup(group.Seq);
    const QString groupName = QString::fromUtf8(Text(group.Name));
    const QString key = QString::fromUtf8(PermissionKey(permission));
    const auto found = std::find_if(
        links.Records.begin(), links.Records.end(),
        [&permission](const UserGroupsUGP& link) { return link.UGPs_Seq == permission.Seq; });
    if (granted && found == links.Records.end()) {
        const UserGroupsUGP link{0, group.Seq, permission.Seq};
        if (links.Insert(link) <= 0) {
            throw UserManagementError(links.LastError);
        }
        Audit(QStringLiteral("Granted permission ") + key + QStringLiteral(" to user group ") +
              groupName);
    } else if (!granted && found != links.Records.end()) {
        if (!links.Delete(*found)) {
            throw UserManagementError(links.LastError);
        }
        Audit(QStringLiteral("Revoked permission ") + key + QStringLiteral(" from user group ") +
              groupName);
    }
}

int UserDirectory::GrantEveryPermission(const UserGroup& group) {
    if (Text(group.Name) != kSystemAdminGroup) {
        return 0;
    }
    database::Statement insert(
        connection_,
        "INSERT INTO UserGroups_UGPs (UserGroups_Seq, UGPs_Seq) SELECT ?, p.Seq FROM "
        "UserGroupPermissions p WHERE NOT EXISTS (SELECT 1 FROM UserGroups_UGPs l WHERE "
        "l.UserGroups_Seq = ? AND l.UGPs_Seq = p.Seq)");
    insert.BindInt64(1, group.Seq);
    insert.BindInt64(2, group.Seq);
    if (!insert.Prepared() || !insert.Run()) {
        throw UserManagementError(sqlite3_errmsg(connection_));
    }
    const int added = sqlite3_changes(connection_);
    if (added > 0) {
        Audit(QStringLiteral("Granted every permission to user group ") +
              QString::fromLatin1(kSystemAdminGroup));
    }
    return added;
}

}  // namespace corvane::app
