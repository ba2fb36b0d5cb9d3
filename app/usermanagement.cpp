/*
 * Decides who may change users, groups and permissions, and carries out those changes. The free
 * functions hold the rules: they compare an actor's rights with the facts of a group and answer a
 * refusal text or nothing. UserDirectory applies them inside Transacted, which loads the actor
 * afresh, runs the checks and the write in one transaction, and writes the audit lines after the
 * commit. Records passed in by callers serve mainly as keys; the rows are read again before they
 * are judged or changed. GrantEveryPermission stands apart as a single statement.
 */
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

// Reads a fixed field up to its zero byte, or up to N when the field is full and has none, so the
// read stays inside the array.
template <std::size_t N>
QByteArray Text(const char (&field)[N]) {
    return QByteArray(field, qsizetype(strnlen(field, N)));
}

// Copies the UTF-8 form of `text` into a fixed field, cut at a whole character.
template <std::size_t N>
void SetText(char (&field)[N], const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // One byte is kept back for the closing zero.
    std::size_t count = std::min<std::size_t>(std::size_t(bytes.size()), N - 1);
    // A byte of the form 10xxxxxx continues a character, so a cut in front of one would split it.
    // With N = 4, "abé" is 61 62 C3 A9: the count starts at 3, byte 3 is A9, so it drops to 2 and
    // "ab" is kept.
    while (count > 0 && count < std::size_t(bytes.size()) &&
           (uint8_t(bytes[qsizetype(count)]) & 0xC0) == 0x80) {
        --count;
    }
    // The whole field is cleared because UpdateUser writes over stored records: a shorter text
    // must not leave the end of the old one behind.
    std::memset(field, 0, N);
    std::memcpy(field, bytes.constData(), count);
}

int64_t CountOf(sqlite3* connection, const char* sql, int64_t key) {
    database::Statement statement(connection, sql);
    statement.BindInt64(1, key);
    // A count yields a row even for no matches, so a missing row is an engine failure and must not
    // pass for zero; RemoveGroup would take zero as leave to delete.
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
    // True for a group without permissions, since there is nothing the actor could lack.
    return std::all_of(
        group.permissions.begin(), group.permissions.end(),
        [&actor](int64_t permission) { return actor.permissions.count(permission); });
}

void CheckManagesUsers(const UserActor& actor) {
    if (!actor.managesUsers && !actor.systemAdmin) {
        throw UserManagementError("Access denied.");
    }
}

void CheckManagesGroups(const UserActor& actor) {
    if (!actor.managesGroups && !actor.systemAdmin) {
        throw UserManagementError("Access denied.");
    }
}

}  // namespace

// Builds the rights from the group's rows in the database. The system administrator is recognised
// by the name of the group, not by a permission, and the two manager flags are worked out last
// because they look into the permission set filled before them.
UserActor LoadUserActor(sqlite3* connection, const User& current) {
    UserActor actor;
    actor.userSeq = current.Seq;
    actor.groupSeq = current.UserGroups_Seq;
    const GroupFacts group = LoadGroupFacts(connection, current.UserGroups_Seq);
    actor.systemAdmin = group.name == kSystemAdminGroup;
    actor.permissions = group.permissions;
    // Links hold permission numbers, not keys, so the key is first turned into its Seq and that
    // number is sought in the actor's set. A key without a row answers false.
    const auto holds = [connection, &actor](const char* permission) {
        database::Statement key(connection, "SELECT Seq FROM UserGroupPermissions WHERE Key = ?");
        key.BindText(1, permission, std::strlen(permission) + 1);
        return key.Step() == SQLITE_ROW && actor.permissions.count(key.ColumnInt64(0)) > 0;
    };
    actor.managesGroups = holds(kGroupsPermissionKey);
    actor.managesUsers = holds(kUsersPermissionKey);
    return actor;
}

// A group that does not exist is no error here: its name stays empty, and CheckAssignment,
// MayAssign and SetPermission take the empty name as the sign that it is gone.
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

// An actor may give away no more than it holds. With permissions 1 and 2 it can assign a group
// holding 2, but not one holding 2 and 3. The system administrator passes before that comparison.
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

// Judges the target by the group it is in now, whatever group it may move to; CheckAssignment
// judges the new one. The kind of change affects only the wording of the refusal for
// administrators, not the decision.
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

// The order of the tests is the rule. The administrators' group comes first, so its permissions
// stay fixed even for a system administrator, who passes the later tests. The last two tests apply
// to grants alone: a group manager may revoke a permission that it does not hold.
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

// Counts each code unit up to U+0020 as blank, so tabs and line breaks go too, while a no-break
// space stays. For a blank, "a" and a tab, first becomes 1 and last 2, which leaves "a"; a text of
// blanks alone ends with first equal to last and comes back empty.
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

// Answers the first failure, so the order decides which message the user sees. The name is tested
// only on creation because an edit never changes it, and it is looked up as typed, without
// trimming.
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
    // An edit with just one box filled arrives here as well: an empty password with a confirmation
    // fails on length, a long enough password without one fails on the comparison below.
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

// Only the blank test trims; the lookup gets the name as typed, so blanks around it count as part
// of the name.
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

// Keeps the actor's key and drops the rights that came with it, since they are loaded again for
// each operation. The audit writer may be empty, which turns the audit lines off; the hasher is
// called without such a test and must be set.
UserDirectory::UserDirectory(sqlite3* connection, UserActor actor, AuditWriter audit,
                             PasswordHasher hash)
    : connection_(connection),
      actorSeq_(actor.userSeq),
      audit_(std::move(audit)),
      hash_(std::move(hash)) {}

UserDirectory::Outcome UserDirectory::Transacted(
    const std::function<Outcome(const UserActor&)>& work) {
    Outcome outcome;
    try {
        WriteTransaction transaction(connection_, WriteTransaction::kImmediate);
        // The actor is loaded after the transaction begins, so the rights that are checked and the
        // rows that are written belong to the same transaction.
        outcome = work(CurrentActor());
        transaction.Commit();
    } catch (const UserManagementError&) {
        throw;
    } catch (const std::runtime_error& error) {
        throw UserManagementError(error.what());
    }
    // Audit lines wait for the commit, so a change that failed leaves no trace of having happened.
    // An exception from the writer itself reaches the caller when the change is already stored.
    if (audit_) {
        for (const QString& line : outcome.audit) {
            audit_(line);
        }
    }
    return outcome;
}

// Looks the user up by key, so a move to another group since the login takes effect at the next
// operation.
UserActor UserDirectory::CurrentActor() const {
    database::CUserHandler users(connection_);
    if (users.SelectBySeq(actorSeq_) < 1) {
        // A logged-in user removed meanwhile holds no rights.
        UserActor nobody;
        nobody.userSeq = actorSeq_;
        return nobody;
    }
    return LoadUserActor(connection_, users.Records.front());
}

// Answers a copy, because the handler that owns the records ends with this call. A user removed
// meanwhile becomes a refusal, so callers need not test for it.
User UserDirectory::CurrentUser(int64_t seq) const {
    database::CUserHandler users(connection_);
    if (users.SelectBySeq(seq) < 1) {
        throw UserManagementError(kUserGoneText);
    }
    return users.Records.front();
}

UserGroup UserDirectory::CurrentGroup(int64_t seq) const {
    database::CUserGroupsHandler groups(connection_);
    if (groups.SelectBySeq(seq) < 1) {
        throw UserManagementError(kGroupGoneText);
    }
    return groups.Records.front();
}

// Turns a refusal text into an exception, which leaves Transacted before its commit. The empty
// name is tested first, since a missing group without links would otherwise pass as one that holds
// nothing.
void UserDirectory::CheckAssignment(const UserActor& actor, int64_t groupSeq) const {
    const GroupFacts target = LoadGroupFacts(connection_, groupSeq);
    if (target.name.isEmpty()) {
        throw UserManagementError(kNoGroupText);
    }
    if (const auto refusal = CheckGroupAssignment(actor, target)) {
        throw UserManagementError(refusal->toStdString());
    }
}

void UserDirectory::CheckChange(const UserActor& actor, const User& current,
                                UserChange change) const {
    const GroupFacts group = LoadGroupFacts(connection_, current.UserGroups_Seq);
    if (const auto refusal = CheckUserChange(actor, current, group, change)) {
        throw UserManagementError(refusal->toStdString());
    }
}

// Applies the rules of CheckAssignment without throwing. The answer holds for the moment only, as
// groups can change afterwards, so CreateUser and UpdateUser check again within their transaction.
bool UserDirectory::MayAssign(int64_t groupSeq) const {
    const GroupFacts target = LoadGroupFacts(connection_, groupSeq);
    return !target.name.isEmpty() && !CheckGroupAssignment(CurrentActor(), target);
}

int64_t UserDirectory::CreateUser(const UserFields& fields) {
    return Transacted([&](const UserActor& actor) {
               // Both checks come before the password is hashed or a row is written.
               CheckManagesUsers(actor);
               CheckAssignment(actor, fields.groupSeq);
               User user{};
               SetText(user.Name, fields.name);
               SetText(user.FullName, fields.fullName);
               SetText(user.EMail, fields.email);
               SetText(user.Comment, fields.comment);
               user.UserGroups_Seq = fields.groupSeq;
               // The field receives the hash, never the typed password. SetText cuts at the
               // field's size, so the hasher's result must fit or the stored hash would be
               // incomplete.
               SetText(user.Password, QString::fromStdString(hash_(fields.password.toStdString())));
               database::CUserHandler users(connection_);
               const int64_t seq = users.Insert(user);
               // Insert answers the new key; zero or less means failure, and the throw prevents
               // the commit.
               if (seq <= 0) {
                   throw UserManagementError(users.LastError);
               }
               return Outcome{seq, {QStringLiteral("Created user ") + fields.name}};
           })
        .seq;
}

void UserDirectory::UpdateUser(const User& stored, const UserFields& fields) {
    Transacted([&](const UserActor& actor) {
        CheckManagesUsers(actor);
        const User current = CurrentUser(stored.Seq);
        // Starts from the row as it is now, so columns that are not set below keep their present
        // value rather than that of the caller's older copy.
        User user = current;
        // The admin user keeps its group; no user's name changes.
        if (Text(current.Name) != kAdminUser && fields.groupSeq != current.UserGroups_Seq) {
            // A move needs rights over both ends. Taking a user from a group holding permission 1
            // to one holding 2 requires an actor that holds both 1 and 2.
            CheckChange(actor, current, UserChange::kGroup);
            CheckAssignment(actor, fields.groupSeq);
            user.UserGroups_Seq = fields.groupSeq;
        }
        // An empty password means that the stored hash stays, matching the entry check that lets
        // both boxes be empty on an edit.
        const bool newPassword = !fields.password.isEmpty();
        if (newPassword) {
            CheckChange(actor, current, UserChange::kPassword);
            SetText(user.Password, QString::fromStdString(hash_(fields.password.toStdString())));
        }
        // These are written on each update, so an empty entry clears the stored text.
        SetText(user.FullName, fields.fullName);
        SetText(user.EMail, fields.email);
        SetText(user.Comment, fields.comment);
        database::CUserHandler users(connection_);
        if (!users.Update(user)) {
            throw UserManagementError(users.LastError);
        }
        const QString name = QString::fromUtf8(Text(current.Name));
        Outcome outcome{current.Seq, {QStringLiteral("Updated user ") + name}};
        if (newPassword) {
            outcome.audit << QStringLiteral("Changed the password of user ") + name;
        }
        return outcome;
    });
}

void UserDirectory::RemoveUser(const User& stored) {
    Transacted([&](const UserActor& actor) {
        CheckManagesUsers(actor);
        const User current = CurrentUser(stored.Seq);
        // This test and the next bind system administrators too, whom CheckChange would let
        // through, so they must stand apart from it.
        if (current.Seq == actor.userSeq) {
            throw UserManagementError(kRemoveSelfText);
        }
        if (Text(current.Name) == kAdminUser) {
            throw UserManagementError(kRemoveAdminText);
        }
        CheckChange(actor, current, UserChange::kRemoval);
        database::CUserHandler users(connection_);
        if (!users.Delete(current)) {
            throw UserManagementError(users.LastError);
        }
        return Outcome{current.Seq,
                       {QStringLiteral("Removed user ") + QString::fromUtf8(Text(current.Name))}};
    });
}

int64_t UserDirectory::CreateGroup(const QString& name, const QString& description) {
    return Transacted([&](const UserActor& actor) {
               CheckManagesGroups(actor);
               UserGroup group{};
               SetText(group.Name, name);
               SetText(group.Description, description);
               database::CUserGroupsHandler groups(connection_);
               // Writes the group's row and no permission links; SetPermission adds those one at a
               // time.
               const int64_t seq = groups.Insert(group);
               if (seq <= 0) {
                   throw UserManagementError(groups.LastError);
               }
               return Outcome{seq, {QStringLiteral("Created user group ") + name}};
           })
        .seq;
}

void UserDirectory::UpdateGroup(const UserGroup& stored, const QString& name,
                                const QString& description) {
    Transacted([&](const UserActor& actor) {
        CheckManagesGroups(actor);
        UserGroup group = CurrentGroup(stored.Seq);
        // Tests the name just read from the database, before SetText replaces it with the new one.
        if (Text(group.Name) == kSystemAdminGroup) {
            throw UserManagementError(kSystemAdminGroupFixedText);
        }
        SetText(group.Name, name);
        SetText(group.Description, description);
        database::CUserGroupsHandler groups(connection_);
        if (!groups.Update(group)) {
            throw UserManagementError(groups.LastError);
        }
        return Outcome{group.Seq, {QStringLiteral("Updated user group ") + name}};
    });
}

void UserDirectory::RemoveGroup(const UserGroup& stored) {
    Transacted([&](const UserActor& actor) {
        CheckManagesGroups(actor);
        const UserGroup group = CurrentGroup(stored.Seq);
        if (Text(group.Name) == kSystemAdminGroup) {
            throw UserManagementError(kSystemAdminGroupFixedText);
        }
        // Counted in the same transaction as the deletes, so the group is removed on the strength
        // of a current count and no user is left pointing to it.
        if (CountOf(connection_, "SELECT COUNT(*) FROM Users WHERE UserGroups_Seq = ?", group.Seq) >
            0) {
            throw UserManagementError(kGroupHasUsersText);
        }
        // The links go before the group they refer to. A group without links is no failure: the
        // first statement then deletes nothing and the second still runs.
        for (const char* sql : {"DELETE FROM UserGroups_UGPs WHERE UserGroups_Seq = ?",
                                "DELETE FROM UserGroups WHERE Seq = ?"}) {
            database::Statement statement(connection_, sql);
            statement.BindInt64(1, group.Seq);
            if (!statement.Prepared() || !statement.Run()) {
                throw UserManagementError(std::string("The user group could not be removed: ") +
                                          sqlite3_errmsg(connection_));
            }
        }
        return Outcome{
            group.Seq,
            {QStringLiteral("Removed user group ") + QString::fromUtf8(Text(group.Name))}};
    });
}

void UserDirectory::SetPermission(const UserGroup& group, const UserGroupPermission& permission,
                                  bool granted) {
    Transacted([&](const UserActor& actor) {
        const GroupFacts facts = LoadGroupFacts(connection_, group.Seq);
        if (facts.name.isEmpty()) {
            throw UserManagementError(kGroupGoneText);
        }
        // This also covers the right to manage groups, so CheckManagesGroups is not called
        // separately.
        if (const auto refusal = CheckPermissionChange(actor, facts, permission.Seq, granted)) {
            throw UserManagementError(refusal->toStdString());
        }
        database::CUserGroupsUGPsHandler links(connection_);
        links.SelectByGroup(group.Seq);
        const QString groupName = QString::fromUtf8(facts.name);
        const QString key = QString::fromUtf8(PermissionKey(permission));
        const auto found = std::find_if(
            links.Records.begin(), links.Records.end(),
            [&permission](const UserGroupsUGP& link) { return link.UGPs_Seq == permission.Seq; });
        // Starts without audit lines. Granting a permission that is already linked, or revoking
        // one that is not, enters neither branch: nothing is written and nothing is logged, so
        // repeating a call does no harm.
        Outcome outcome{group.Seq, {}};
        if (granted && found == links.Records.end()) {
            const UserGroupsUGP link{0, group.Seq, permission.Seq};
            if (links.Insert(link) <= 0) {
                throw UserManagementError(links.LastError);
            }
            outcome.audit << QStringLiteral("Granted permission ") + key +
                                 QStringLiteral(" to user group ") + groupName;
        } else if (!granted && found != links.Records.end()) {
            if (!links.Delete(*found)) {
                throw UserManagementError(links.LastError);
            }
            outcome.audit << QStringLiteral("Revoked permission ") + key +
                                 QStringLiteral(" from user group ") + groupName;
        }
        return outcome;
    });
}

// Fills up the administrators' group and answers how many links were added; other groups get 0 and
// stay as they are. NOT EXISTS skips links already there: with ten permissions and eight linked,
// the first call adds 2 and a second adds 0. As one statement, the insert takes effect whole or
// not at all.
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
    // Must be read before another write on this connection, since it reports the rows of the
    // latest one.
    const int added = sqlite3_changes(connection_);
    // A call that adds nothing leaves no audit line, so routine repeats do not fill the log.
    if (added > 0 && audit_) {
        audit_(QStringLiteral("Granted every permission to user group ") +
               QString::fromLatin1(kSystemAdminGroup));
    }
    return added;
}

}  // namespace corvane::app
