// The rules of user management: the dialogs' checks, who may give which rights, and the writes
// with their audit lines.
#include "app/usermanagement.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "database/clientdatabase.h"
#include "database/fieldtext.h"
#include "database/usergrouppermissionshandler.h"
#include "database/usergroupshandler.h"
#include "database/usershandler.h"
#include "tests/app/appdatabase.h"

namespace corvane::app {
namespace {

// Each row feeds one set of entries through CheckUserEntries and states the message, the field to
// focus and the boxes to clear. All failing rows but one break a single rule; "edit with one box
// typed" breaks two, an empty password and a differing confirmation, and shows that the length is
// reported before the mismatch.
TEST(UserEntriesTest, ChecksRunInOrderAndPointAtTheirField) {
    struct Case {
        const char* what;
        // The leading bool is true for a new user and false for an edit; the name, full name,
        // password and confirmation follow. An edit skips the password rules only when both
        // password boxes are empty.
        UserEntries entries;
        // What the name lookup answers, whatever name it is asked about. The edit rows set it to
        // true and still get past the name, since a user being edited already owns that name.
        bool nameExists;
        QString message;
        EntryField focus;
        // A password that is too short empties the password box, while a differing confirmation
        // empties only its own box, so a good password need not be typed again.
        bool clearPassword;
        bool clearConfirmation;
    };
    // A default-constructed QString compares equal to an empty one, so a passing check may return
    // either.
    const QString ok;
    const std::vector<Case> cases = {
        {"taken name",
         {true, "maria", "M", "12345", "12345"},
         true,
         "The username must be unique.",
         EntryField::kName,
         false,
         false},
        {"blank name",
         {true, " \t", "M", "12345", "12345"},
         false,
         "The username field must not be blank.",
         EntryField::kName,
         false,
         false},
        {"blank full name",
         {true, "maria", "  ", "12345", "12345"},
         false,
         "The full name field must not be blank.",
         EntryField::kFullName,
         false,
         false},
        {"four characters",
         {true, "maria", "M", "1234", "1234"},
         false,
         "The password must be at least 5 characters in length.",
         EntryField::kPassword,
         true,
         false},
        {"new user without password",
         {true, "maria", "M", "", ""},
         false,
         "The password must be at least 5 characters in length.",
         EntryField::kPassword,
         true,
         false},
        {"confirmation differs",
         {true, "maria", "M", "12345", "12346"},
         false,
         "Please confirm your password.",
         EntryField::kConfirmation,
         false,
         true},
        {"five characters",
         {true, " maria ", "M", "12345", "12345"},
         false,
         ok,
         EntryField::kNone,
         false,
         false},
        {"edit keeps the password",
         {false, "maria", "M", "", ""},
         true,
         ok,
         EntryField::kNone,
         false,
         false},
        {"edit with one box typed",
         {false, "maria", "M", "", "12345"},
         true,
         "The password must be at least 5 characters in length.",
         EntryField::kPassword,
         true,
         false},
        {"edit with a new password",
         {false, "maria", "M", "54321", "54321"},
         true,
         ok,
         EntryField::kNone,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lookup comes in as a callable, so the rules run here without a database.
        const EntryCheck check =
            CheckUserEntries(c.entries, [&c](const QByteArray&) { return c.nameExists; });
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.focus, c.focus);
        EXPECT_EQ(check.clearPassword, c.clearPassword);
        EXPECT_EQ(check.clearConfirmation, c.clearConfirmation);
    }
    // The match is exact, so the group cases below also show which spelling of the name reaches
    // the lookup.
    const auto taken = [](const QByteArray& name) { return name == "Operators"; };
    // A control character counts as blank just as a space does, so a name made only of the two is
    // refused.
    EXPECT_EQ(CheckGroupEntries(" \x01", taken).message, "The group name field must not be blank.");
    EXPECT_EQ(CheckGroupEntries("Operators", taken).message,
              "The group name field must be unique.");
    // The leading space makes this a different name. It passes because the lookup is given the
    // text as typed; trimmed to "Operators" it would be refused as taken.
    EXPECT_TRUE(CheckGroupEntries(" Operators", taken).Passed());
}

// The rules are called directly on hand-made actors and groups with small key numbers, so each
// verdict follows from comparing two short key lists. An empty result means allowed; otherwise the
// result is the text of the refusal.
TEST(EscalationTest, NobodyGivesMoreThanTheyHold) {
    // The second number is the actor's group and is matched against the first number of a
    // GroupFacts. The last list holds the keys the actor has, and the flag before it tells whether
    // the actor may change permissions at all: false gives userManager "Access denied." even for
    // key 1, which it holds.
    const UserActor admin{1, 1, true, true, {1, 2, 3, 4}};
    const UserActor userManager{2, 5, false, false, {1, 2}};
    const UserActor groupManager{3, 6, false, true, {1, 2, 4}};
    const GroupFacts systemAdmin{1, "System Admin", {1, 2, 3, 4}};
    // The keys {1} lie within those of both managers, so either could give this group. Engineers
    // below adds key 3, which neither {1, 2} nor {1, 2, 4} contains, and that single key is enough
    // for a refusal.
    const GroupFacts small{7, "Viewers", {1}};
    const GroupFacts large{8, "Engineers", {1, 3}};
    // This has the same number, 6, as groupManager's own group, which is what triggers the
    // own-group rule; the equal key lists alone would not.
    const GroupFacts ownOfGroupManager{6, "Managers", {1, 2, 4}};
    // The braces zero the whole record, so the two users differ in nothing but their names.
    User adminUser{};
    database::CopyToField(adminUser.Name, "admin");
    User plainUser{};
    database::CopyToField(plainUser.Name, "maria");
    // An empty optional equals only another empty one, so an unexpected refusal and a missing one
    // both fail the comparison.
    const std::optional<QString> allowed;
    const auto text = [](const char* t) { return std::optional<QString>(QString::fromLatin1(t)); };

    // The check has already run by the time it is stored in got: all calls are made while the
    // table is built, and the loop only compares. The trace label therefore covers the comparison,
    // not the call.
    struct Case {
        const char* what;
        std::optional<QString> got;
        std::optional<QString> expected;
    };
    // Two rows show which rule wins. Granting key 3 to group 6 breaks both the own-group rule and
    // the unheld-key rule for groupManager, and the own-group text is the one returned. Revoking
    // key 4 from that same group is allowed, because taking rights away raises nobody. The last
    // row shows that System Admin's keys are fixed even for an administrator.
    const std::vector<Case> cases = {
        {"admin assigns System Admin", CheckGroupAssignment(admin, systemAdmin), allowed},
        {"user manager assigns System Admin", CheckGroupAssignment(userManager, systemAdmin),
         text(kAssignSystemAdminText)},
        {"group manager assigns System Admin", CheckGroupAssignment(groupManager, systemAdmin),
         text(kAssignSystemAdminText)},
        {"user manager assigns a group within its keys", CheckGroupAssignment(userManager, small),
         allowed},
        {"user manager assigns a group with more keys", CheckGroupAssignment(userManager, large),
         text(kGroupHoldsMoreText)},
        {"group manager assigns a group with more keys", CheckGroupAssignment(groupManager, large),
         text(kGroupHoldsMoreText)},
        {"user manager sets admin's password",
         CheckPasswordChange(userManager, adminUser, systemAdmin), text(kAdminPasswordText)},
        {"user manager sets an administrator's password",
         CheckPasswordChange(userManager, plainUser, systemAdmin), text(kAdminPasswordText)},
        {"user manager sets a user's password", CheckPasswordChange(userManager, plainUser, small),
         allowed},
        {"user manager sets the password of a user with more keys",
         CheckPasswordChange(userManager, plainUser, large), text(kUserHoldsMoreText)},
        {"user manager moves an administrator",
         CheckUserChange(userManager, plainUser, systemAdmin, UserChange::kGroup),
         text(kSystemAdminMemberText)},
        {"user manager removes a user with more keys",
         CheckUserChange(userManager, plainUser, large, UserChange::kRemoval),
         text(kUserHoldsMoreText)},
        {"admin moves a user with more keys than the user manager",
         CheckUserChange(admin, plainUser, large, UserChange::kGroup), allowed},
        {"admin sets admin's password", CheckPasswordChange(admin, adminUser, systemAdmin),
         allowed},
        {"group manager grants to its own group",
         CheckPermissionChange(groupManager, ownOfGroupManager, 3, true), text(kOwnGroupText)},
        {"group manager revokes from its own group",
         CheckPermissionChange(groupManager, ownOfGroupManager, 4, false), allowed},
        {"group manager grants a key it lacks", CheckPermissionChange(groupManager, small, 3, true),
         text(kGrantUnheldText)},
        {"group manager grants a key it holds", CheckPermissionChange(groupManager, small, 4, true),
         allowed},
        {"user manager grants anything", CheckPermissionChange(userManager, small, 1, true),
         text("Access denied.")},
        {"admin grants to its own group", CheckPermissionChange(admin, small, 3, true), allowed},
        {"System Admin's keys are fixed", CheckPermissionChange(admin, systemAdmin, 3, false),
         text(kSystemAdminReadOnlyText)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.expected);
    }
}

// The directory on a generated database, logged in as "admin", with a quick stand-in hash.
class UserDirectoryTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the handlers are ready for use. The
    // generated database must contain the "admin" user, as the first record is taken without a
    // look at the count.
    UserDirectoryTest() {
        users_.SelectByName("admin");
        admin_ = users_.Records.at(0);
    }

    // Every directory made here writes its audit lines to the same audit_, whoever the actor is.
    // The callback holds this fixture's pointer, so a directory must not outlive the test. The
    // hash keeps the password readable behind a prefix, which lets a test compare the stored value
    // with what was typed.
    UserDirectory Directory(const User& actor) {
        return UserDirectory(
            connection_.Handle(), LoadUserActor(connection_.Handle(), actor),
            [this](const QString& line) { audit_ << line; },
            [](std::string_view password) { return "hashed:" + std::string(password); });
    }
    // Returns a copy of the row as it stands now. Later writes do not reach that copy, so the
    // tests call this again whenever they need the present state. The name must exist.
    User UserNamed(const char* name) {
        users_.SelectByName(name);
        return users_.Records.at(0);
    }
    // Uses one shared handler whose Records are refilled by each call, hence the return by value:
    // an earlier result stays intact.
    UserGroup GroupNamed(const char* name) {
        groups_.SelectByName(name);
        return groups_.Records.at(0);
    }
    UserGroupPermission Key(const char* key) {
        permissions_.SelectByKey(key);
        return permissions_.Records.at(0);
    }
    // Counts through database_ and not through connection_, on which the directory writes, so a
    // result does not rest on the writer's own view.
    int64_t Count(const std::string& sql) const { return database_.QueryInt(sql); }

    // The order of these members matters. The connection needs the path of the database, and the
    // handlers need the handle of the connection; destruction runs the other way, so the handlers
    // go before the connection and the connection before the database.
    testing::AppDatabase database_;
    database::ClientDatabase connection_ = database::ClientDatabase::Open(database_.FilePath());
    database::CUserHandler users_{connection_.Handle()};
    database::CUserGroupsHandler groups_{connection_.Handle()};
    database::CUserGroupPermissionHandler permissions_{connection_.Handle()};
    User admin_{};
    QStringList audit_;
};

// One group and one user go through their whole life, each step building on the one before. The
// closing comparison of the audit lines checks both that every change left its line and that the
// refused ones left none.
TEST_F(UserDirectoryTest, EveryChangeIsWrittenCheckedAndAudited) {
    UserDirectory directory = Directory(admin_);
    // The returned number identifies the group in the user entries and in the count of links at
    // the end.
    const int64_t group = directory.CreateGroup("Operators", "Daily work");
    directory.SetPermission(GroupNamed("Operators"), Key("O_CLIENTS"), true);
    // The entries are name, full name, e-mail, comment, password and group, in that order; the
    // password goes in plain and is hashed on the way to the table.
    directory.CreateUser({"maria", "Maria M", "m@example.com", "", "first-pass", group});
    EXPECT_EQ(std::string(UserNamed("maria").Password), "hashed:first-pass");

    // The record passed first says which user is meant and the entries say what it becomes. It is
    // read anew so that it matches the stored row.
    directory.UpdateUser(UserNamed("maria"), {"maria", "Maria Moss", "", "", "", group});
    EXPECT_EQ(std::string(UserNamed("maria").Password), "hashed:first-pass")
        << "both boxes empty keep the password";
    EXPECT_EQ(std::string(UserNamed("maria").FullName), "Maria Moss");
    // This single call accounts for two audit lines, "Updated user maria" and "Changed the
    // password of user maria", whereas the update before it left only the first.
    directory.UpdateUser(UserNamed("maria"), {"maria", "Maria Moss", "", "", "new-pass", group});
    EXPECT_EQ(std::string(UserNamed("maria").Password), "hashed:new-pass");

    const UserGroup operators = GroupNamed("Operators");
    // Caught by hand because the text matters too: the refusal must be about the users in the
    // group, not some other rule. Maria is still a member at this point.
    try {
        directory.RemoveGroup(operators);
        ADD_FAILURE() << "a group with users was removed";
    } catch (const UserManagementError& error) {
        EXPECT_STREQ(error.what(), kGroupHasUsersText);
    }
    EXPECT_THROW(directory.RemoveUser(admin_), UserManagementError);  // the logged-in user
    // Maria has to go before the group can: she is its only user, and the removal below succeeds
    // once it is empty.
    directory.RemoveUser(UserNamed("maria"));
    directory.SetPermission(operators, Key("O_CLIENTS"), false);
    // This leaves the group with a permission at the moment it is removed. Without it the count of
    // links below would be zero already and would prove nothing about the removal.
    directory.SetPermission(operators, Key("D_CLIENTS"), true);
    directory.RemoveGroup(operators);
    EXPECT_EQ(Count("select count(*) from UserGroups_UGPs where UserGroups_Seq = " +
                    std::to_string(group)),
              0);
    // Ten lines for the successful calls, in call order. The refused removals of the group and of
    // the logged-in user add nothing.
    EXPECT_EQ(audit_, (QStringList{"Created user group Operators",
                                   "Granted permission O_CLIENTS to user group Operators",
                                   "Created user maria", "Updated user maria", "Updated user maria",
                                   "Changed the password of user maria", "Removed user maria",
                                   "Revoked permission O_CLIENTS from user group Operators",
                                   "Granted permission D_CLIENTS to user group Operators",
                                   "Removed user group Operators"}));
}

// A user manager tries each way up in turn: a new administrator, a new user with more keys, the
// administrator's password, a better group for herself and a further key for her own group.
// Afterwards the tables must look as before, and then the nearest permitted actions must still
// work.
TEST_F(UserDirectoryTest, AUserManagerCannotRaiseAnyoneAboveItself) {
    UserDirectory admin = Directory(admin_);
    // The members of this group may manage users but not permission groups, as AMD_PERMGROUPS is
    // not among its keys.
    const int64_t managers = admin.CreateGroup("User managers", "");
    for (const char* key : {"AMD_USERS", "O_CLIENTS"}) {
        admin.SetPermission(GroupNamed("User managers"), Key(key), true);
    }
    // FIRMWARE_PANEL is the only key of this group and one the user managers lack, so the refusals
    // below turn on that one key.
    const int64_t engineers = admin.CreateGroup("Engineers", "");
    admin.SetPermission(GroupNamed("Engineers"), Key("FIRMWARE_PANEL"), true);
    admin.CreateUser({"ulla", "Ulla", "", "", "ulla-pass", managers});
    // The preparation has written audit lines of its own; dropping them lets the later check for
    // an empty list speak for Ulla's attempts alone.
    audit_.clear();
    // The count and the password are taken before the first attempt, as the measure of what a
    // refusal must leave untouched.
    const int64_t users = Count("select count(*) from Users");
    const std::string adminPassword = admin_.Password;

    UserDirectory ulla = Directory(UserNamed("ulla"));
    const int64_t systemAdmin = GroupNamed(kSystemAdminGroup).Seq;
    EXPECT_THROW(ulla.CreateUser({"eve", "Eve", "", "", "eve-pass", systemAdmin}),
                 UserManagementError);
    EXPECT_THROW(ulla.CreateUser({"eve", "Eve", "", "", "eve-pass", engineers}),
                 UserManagementError);
    // The group given is the one admin already has, so nothing is being moved; it is the typed
    // password that brings the refusal. The same call with an empty password succeeds at the end
    // of this test.
    EXPECT_THROW(ulla.UpdateUser(admin_, {"admin", "Admin", "", "", "taken-over", systemAdmin}),
                 UserManagementError);
    // Being her own record gives Ulla no exception: the group is still compared with the keys she
    // holds.
    EXPECT_THROW(ulla.UpdateUser(UserNamed("ulla"), {"ulla", "Ulla", "", "", "", engineers}),
                 UserManagementError);
    EXPECT_THROW(ulla.SetPermission(GroupNamed("User managers"), Key("D_CLIENTS"), true),
                 UserManagementError);
    // Checked after all five attempts together: no user added, no password replaced, no group
    // changed and no audit line written.
    EXPECT_EQ(Count("select count(*) from Users"), users);
    EXPECT_EQ(std::string(UserNamed("admin").Password), adminPassword);
    EXPECT_EQ(UserNamed("ulla").UserGroups_Seq, managers);
    EXPECT_TRUE(audit_.isEmpty());

    // Within its own rights it works as before.
    ulla.CreateUser({"otto", "Otto", "", "", "otto-pass", managers});
    // Only the full name changes here. Ulla could not assign System Admin, but naming the group a
    // user is already in does not count as assigning it, and the empty password keeps the stored
    // one.
    ulla.UpdateUser(admin_, {"admin", "The Administrator", "", "", "", systemAdmin});
    EXPECT_EQ(std::string(UserNamed("admin").FullName), "The Administrator");
    EXPECT_EQ(std::string(UserNamed("admin").Password), adminPassword);
}

// Who may do what to whom, on the writes themselves: a user manager touches only users whose
// group it could have given them; only System Admin touches administrators; the group writes need
// the right to manage groups. Each case works on a user or group made for it, and a refusal
// leaves users, groups and links as they were.
TEST_F(UserDirectoryTest, EachChangeFollowsTheActorsRightsWhateverTheRoad) {
    UserDirectory admin = Directory(admin_);
    // Creates a group, grants it the listed keys one by one and returns its number. The grants are
    // made as the administrator, because the other actors may not hand out keys they lack.
    const auto makeGroup = [&](const char* name, std::vector<const char*> keys) {
        const int64_t seq = admin.CreateGroup(name, "");
        for (const char* key : keys) {
            admin.SetPermission(GroupNamed(name), Key(key), true);
        }
        return seq;
    };
    // Ulla's keys. Viewers needs only O_CLIENTS and lies within them; Engineers also needs
    // FIRMWARE_PANEL and does not. That difference decides her rows in the table.
    const int64_t userManagers = makeGroup("User managers", {"AMD_USERS", "O_CLIENTS"});
    // Gina may manage groups as well, yet she too lacks FIRMWARE_PANEL, so her extra right does
    // not open the engineers to her.
    const int64_t groupManagers =
        makeGroup("Group managers", {"AMD_USERS", "AMD_PERMGROUPS", "O_CLIENTS"});
    const int64_t viewers = makeGroup("Viewers", {"O_CLIENTS"});
    const int64_t engineers = makeGroup("Engineers", {"O_CLIENTS", "FIRMWARE_PANEL"});
    const int64_t systemAdmin = GroupNamed(kSystemAdminGroup).Seq;
    admin.CreateUser({"ulla", "Ulla", "", "", "ulla-pass", userManagers});
    admin.CreateUser({"gina", "Gina", "", "", "gina-pass", groupManagers});
    // Sam belongs to System Admin without being named "admin", so his rows show that the group
    // gives the rights, not the name.
    admin.CreateUser({"sam", "Sam", "", "", "sam-pass", systemAdmin});

    enum class Action { kPassword, kMove, kRemove, kUpdateGroup, kRemoveGroup };
    struct Case {
        const char* actor;
        int64_t targetGroup;  // the group of the user made for the case (user actions)
        Action action;
        int64_t movedTo;  // kMove only
        bool allowed;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"ulla", viewers, Action::kPassword, 0, true},
        {"ulla", engineers, Action::kPassword, 0, false},
        {"ulla", systemAdmin, Action::kPassword, 0, false},
        {"ulla", viewers, Action::kMove, userManagers, true},
        {"ulla", viewers, Action::kMove, engineers, false},
        {"ulla", engineers, Action::kMove, viewers, false},
        {"ulla", systemAdmin, Action::kMove, viewers, false},
        {"ulla", viewers, Action::kRemove, 0, true},
        {"ulla", engineers, Action::kRemove, 0, false},
        {"ulla", systemAdmin, Action::kRemove, 0, false},
        {"gina", viewers, Action::kMove, engineers, false},
        {"gina", engineers, Action::kPassword, 0, false},
        {"sam", systemAdmin, Action::kPassword, 0, true},
        {"sam", engineers, Action::kMove, viewers, true},
        {"sam", systemAdmin, Action::kMove, viewers, true},
        {"sam", systemAdmin, Action::kRemove, 0, true},
        {"ulla", 0, Action::kUpdateGroup, 0, false},
        {"ulla", 0, Action::kRemoveGroup, 0, false},
        {"gina", 0, Action::kUpdateGroup, 0, true},
        {"gina", 0, Action::kRemoveGroup, 0, true},
    };
    // clang-format on
    const std::string snapshot =
        "select (select group_concat(Seq || ':' || UserGroups_Seq || ':' || Password || ':' || "
        "FullName, ',') from Users) || '/' || (select group_concat(Seq || ':' || Name || ':' || "
        "ifnull(Description, ''), ',') from UserGroups) || '/' || (select count(*) from "
        "UserGroups_UGPs)";
    // Numbers the targets from target1 to target20, one for each row, so that no row meets a name
    // taken by another or a user changed by an earlier row.
    int number = 0;
    for (const Case& c : cases) {
        const std::string name = "target" + std::to_string(++number);
        SCOPED_TRACE(name + " " + c.actor);
        const bool groupAction =
            c.action == Action::kUpdateGroup || c.action == Action::kRemoveGroup;
        // The administrator makes the target whoever the actor is, so a refusal can come only from
        // the action under test.
        if (groupAction) {
            admin.CreateGroup(QString::fromStdString(name), "");
        } else {
            admin.CreateUser(
                {QString::fromStdString(name), "T", "", "", "old-pass", c.targetGroup});
        }
        // The target already exists when the snapshot is taken, so any difference afterwards comes
        // from the action. The snapshot's ifnull keeps groups without a description in it: in SQL,
        // joining text with null gives null, and group_concat skips nulls.
        UserDirectory actor = Directory(UserNamed(c.actor));
        const std::string before = database_.QueryText(snapshot);
        // Wrapped in a callable so that one switch serves both the rows that must pass and those
        // that must throw.
        const auto act = [&] {
            const QString target = QString::fromStdString(name);
            switch (c.action) {
                case Action::kPassword:
                    // The group stays what it is, so only the rule about passwords is put to the
                    // test; the move below does the reverse and leaves the password empty.
                    actor.UpdateUser(UserNamed(name.c_str()),
                                     {target, "T", "", "", "new-pass", c.targetGroup});
                    break;
                case Action::kMove:
                    actor.UpdateUser(UserNamed(name.c_str()), {target, "T", "", "", "", c.movedTo});
                    break;
                case Action::kRemove:
                    actor.RemoveUser(UserNamed(name.c_str()));
                    break;
                case Action::kUpdateGroup:
                    // The name stays the same and only the description changes. That is enough for
                    // the snapshot to differ, and it shows that a group's own name does not count
                    // as taken.
                    actor.UpdateGroup(GroupNamed(name.c_str()), target, "changed");
                    break;
                case Action::kRemoveGroup:
                    // The group was made moments ago and has no users, so the rule about groups
                    // with users cannot be what refuses Ulla.
                    actor.RemoveGroup(GroupNamed(name.c_str()));
                    break;
            }
        };
        if (c.allowed) {
            EXPECT_NO_THROW(act());
            // Not throwing is not enough: a call that returned without writing anything would be
            // caught here.
            EXPECT_NE(database_.QueryText(snapshot), before);
        } else {
            EXPECT_THROW(act(), UserManagementError);
            EXPECT_EQ(database_.QueryText(snapshot), before);
        }
    }
}

// System Admin is made to lack two keys, and a single call must bring it back to the full set.
// Repeating the call must change nothing.
TEST_F(UserDirectoryTest, SystemAdminIsGivenEveryKeyIncludingANewOne) {
    UserDirectory directory = Directory(admin_);
    const UserGroup systemAdmin = GroupNamed(kSystemAdminGroup);
    // A key added behind the directory's back, which no group has been given yet.
    database_.Exec(
        "insert into UserGroupPermissions (Key, Description, Type, Weight) values ('NEW_KEY', "
        "'New', 0, 999)");
    // Takes O_CLIENTS from every group, System Admin included. With NEW_KEY that makes two missing
    // keys, the number the first call below must report.
    database_.Exec(
        "delete from UserGroups_UGPs where UGPs_Seq = (select Seq from "
        "UserGroupPermissions where Key = 'O_CLIENTS')");
    EXPECT_EQ(directory.GrantEveryPermission(systemAdmin), 2);
    // Nothing is missing any more, so nothing is granted, whether the group record is the one read
    // at the start or, as in the next line, a fresh one.
    EXPECT_EQ(directory.GrantEveryPermission(systemAdmin), 0);
    EXPECT_EQ(directory.GrantEveryPermission(GroupNamed(kSystemAdminGroup)), 0);
    // Equal totals mean that each key is linked once: a missing link or a doubled one would shift
    // the first count.
    EXPECT_EQ(Count("select count(*) from UserGroups_UGPs where UserGroups_Seq = " +
                    std::to_string(systemAdmin.Seq)),
              Count("select count(*) from UserGroupPermissions"));
    // One line covers both granted keys, and the two calls that granted nothing wrote none.
    EXPECT_EQ(audit_, QStringList{"Granted every permission to user group System Admin"});
}

}  // namespace
}  // namespace corvane::app
