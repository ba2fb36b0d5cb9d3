// Users, user groups and their permission keys without the windows: the checks of the user and
// group dialogs, the rules that keep a user from giving anyone more rights than their own, and
// the writes, each checked and written to the audit trail.
#pragma once

#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "abi/records.h"

namespace corvane::app {

inline constexpr char kSystemAdminGroup[] = "System Admin";
inline constexpr char kAdminUser[] = "admin";
inline constexpr char kMissingGroupText[] = "ERR: User group does not exist!";
inline constexpr char kGroupsPermissionKey[] = "AMD_PERMGROUPS";

// Refusals of the escalation rules and of the removals.
inline constexpr char kAssignSystemAdminText[] =
    "Only a system administrator can put a user into the System Admin group.";
inline constexpr char kGroupHoldsMoreText[] =
    "You cannot put a user into a group that holds permissions you do not have.";
inline constexpr char kAdminPasswordText[] =
    "Only a system administrator can change the password of a system administrator.";
inline constexpr char kSystemAdminMemberText[] =
    "Only a system administrator can move or remove a member of the System Admin group.";
inline constexpr char kUserHoldsMoreText[] =
    "You cannot change the password or group of, or remove, a user whose group holds permissions "
    "you do not have.";
inline constexpr char kOwnGroupText[] = "You cannot change the permissions of your own group.";
inline constexpr char kGrantUnheldText[] = "You cannot grant a permission you do not have.";
inline constexpr char kSystemAdminReadOnlyText[] =
    "The permissions of the System Admin group cannot be changed.";
inline constexpr char kRemoveSelfText[] = "You cannot remove the user you are logged in as.";
inline constexpr char kRemoveAdminText[] = "The admin user cannot be removed.";
inline constexpr char kGroupHasUsersText[] =
    "This user group still has users. Move them to another group before removing it.";
inline constexpr char kSystemAdminGroupFixedText[] =
    "The System Admin group cannot be changed or removed.";
inline constexpr char kNoGroupText[] = "Choose a group for the user.";
// The row was removed by another user of the database since the window read it.
inline constexpr char kUserGoneText[] = "This user no longer exists.";
inline constexpr char kGroupGoneText[] = "This user group no longer exists.";
inline constexpr char kUsersPermissionKey[] = "AMD_USERS";

// A refusal or a failed write, with the text for the user.
class UserManagementError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The logged-in user as these rules see them.
struct UserActor {
    int64_t userSeq = 0;
    int64_t groupSeq = 0;
    bool systemAdmin = false;       // a member of "System Admin"
    bool managesGroups = false;     // holds AMD_PERMGROUPS
    std::set<int64_t> permissions;  // the UserGroupPermissions rows their group holds
    bool managesUsers = false;      // holds AMD_USERS
};

// A group with the permission rows it holds.
struct GroupFacts {
    int64_t seq = 0;
    QByteArray name;
    std::set<int64_t> permissions;
};

// Reads the logged-in user's group and its links.
UserActor LoadUserActor(sqlite3* connection, const User& current);
GroupFacts LoadGroupFacts(sqlite3* connection, int64_t groupSeq);

// What may be done to an existing user that touches what the user may do.
enum class UserChange { kPassword, kGroup, kRemoval };

// Each answers the refusal text, or nothing when the change is allowed.
// Whether the actor may put a user into `target`: nobody but a system administrator gives a user
// a group that holds a permission the actor lacks.
std::optional<QString> CheckGroupAssignment(const UserActor& actor, const GroupFacts& target);
// Whether the actor may change the password or group of, or remove, `target`, whose group is
// `targetGroup`: refused unless the actor is a system administrator when the target is "admin",
// a member of "System Admin" or in a group holding a permission the actor lacks (a new password
// lets the actor log in as the target).
std::optional<QString> CheckUserChange(const UserActor& actor, const User& target,
                                       const GroupFacts& targetGroup, UserChange change);
std::optional<QString> CheckPasswordChange(const UserActor& actor, const User& target,
                                           const GroupFacts& targetGroup);
std::optional<QString> CheckPermissionChange(const UserActor& actor, const GroupFacts& group,
                                             int64_t permissionSeq, bool grant);

// Which field a failed check points at, and which box it empties.
enum class EntryField { kNone, kName, kFullName, kPassword, kConfirmation };

struct EntryCheck {
    QString message;  // empty: the entries may be saved
    EntryField focus = EntryField::kNone;
    bool clearPassword = false;
    bool clearConfirmation = false;
    bool Passed() const { return message.isEmpty(); }
};

struct UserEntries {
    bool creating = true;  // false: an existing user is edited, its name fixed
    QString name;
    QString fullName;
    QString password;
    QString confirmation;
};

// The text with blanks and control characters taken from both ends.
QString TrimBlanks(const QString& text);

// The checks of the user dialog in their order; `nameExists` looks a typed name up as stored.
// An edit with both password boxes empty keeps the stored password and passes the password
// checks.
EntryCheck CheckUserEntries(const UserEntries& entries,
                            const std::function<bool(const QByteArray&)>& nameExists);
// The checks of the group dialog; `nameTaken` answers whether another group has the name.
EntryCheck CheckGroupEntries(const QString& name,
                             const std::function<bool(const QByteArray&)>& nameTaken);

// What the user dialog hands over. An empty password keeps the stored one (edit only).
struct UserFields {
    QString name;
    QString fullName;
    QString email;
    QString comment;
    QString password;
    int64_t groupSeq = 0;
};

class UserDirectory {
public:
    using AuditWriter = std::function<void(const QString& line)>;
    using PasswordHasher = std::function<std::string(std::string_view password)>;

    // `actor` names the logged-in user; its rights are read anew for every check. `hash` makes
    // the stored form of a password (HashPassword unless a test replaces it).
    UserDirectory(sqlite3* connection, UserActor actor, AuditWriter audit, PasswordHasher hash);

    // Every write runs in one transaction that holds the write lock from its first read: the
    // actor's rights and the target row are read there, the rules above checked on them, and the
    // row written; another program on the same database cannot change them in between. A
    // refusal or the engine's message is thrown as UserManagementError and nothing is written.
    // Each change writes one audit line once stored. The user writes need AMD_USERS, the group
    // writes the right to manage groups (System Admin membership grants both).
    int64_t CreateUser(const UserFields& fields);
    // `stored` names the user by its Seq; the row as it stands now is what is checked and kept.
    void UpdateUser(const User& stored, const UserFields& fields);
    void RemoveUser(const User& stored);
    int64_t CreateGroup(const QString& name, const QString& description);
    void UpdateGroup(const UserGroup& stored, const QString& name, const QString& description);
    // Refused while users belong to the group; its links go with it.
    void RemoveGroup(const UserGroup& stored);
    void SetPermission(const UserGroup& group, const UserGroupPermission& permission, bool granted);
    // Links "System Admin" to every permission row it lacks; answers how many were added.
    int GrantEveryPermission(const UserGroup& group);
    // Whether the actor, with its rights as they stand, may put a user into that group.
    bool MayAssign(int64_t groupSeq) const;

private:
    struct Outcome {
        int64_t seq = 0;
        QStringList audit;
    };
    // Runs `work` with the actor's current rights in one write transaction, then audits.
    Outcome Transacted(const std::function<Outcome(const UserActor&)>& work);
    UserActor CurrentActor() const;
    User CurrentUser(int64_t seq) const;
    UserGroup CurrentGroup(int64_t seq) const;
    void CheckAssignment(const UserActor& actor, int64_t groupSeq) const;
    void CheckChange(const UserActor& actor, const User& current, UserChange change) const;

    sqlite3* connection_;
    int64_t actorSeq_;
    AuditWriter audit_;
    PasswordHasher hash_;
};

}  // namespace corvane::app
