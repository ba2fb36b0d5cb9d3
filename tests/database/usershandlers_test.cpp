// Users, groups, permission keys and their links.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/security/passwords.h"
#include "database/useraccountshandler.h"
#include "database/usergrouppermissionshandler.h"
#include "database/usergroupshandler.h"
#include "database/usergroupsugpshandler.h"
#include "database/usershandler.h"
#include "tests/database/testdatabase.h"

namespace corvane::database {
namespace {

using testing::TestDatabase;

// Stores, loads, changes and deletes users, groups, permission keys and link rows in a fresh copy
// of the generated database. The shipped rows are part of the counts: one user, admin, one group
// and 24 keys. Insert returns the new key, which the round trips put into the row's Seq before
// they call Update or Delete. Other tests break a rule on purpose, with an empty or over-long
// password or a dropped table, and check what the handler returns, what stays in Records and what
// LastError says.
User MakeUser(const char* name, const std::string& password, int64_t group) {
    User user{};
    std::strcpy(user.Name, name);
    // std::string::copy writes no terminator; stopping one short of the field leaves the zero of
    // the initialised User in its last byte. A longer password would be cut.
    password.copy(user.Password, sizeof(user.Password) - 1);
    user.UserGroups_Seq = group;
    std::strcpy(user.FullName, "Full Name");
    std::strcpy(user.EMail, "a@b.c");
    std::strcpy(user.Comment, "note");
    return user;
}

TEST(UserHandler, RoundTripsAUserWithAHashedPassword) {
    TestDatabase db;
    CUserHandler users(db.Handle());
    const std::string stored = security::HashPassword("s3cret");
    User user = MakeUser("installer", stored, 1);
    user.Seq = users.Insert(user);
    ASSERT_GT(user.Seq, 0) << users.LastError;

    ASSERT_EQ(users.SelectByName("installer"), 1);
    const User& loaded = users.Records.front();
    EXPECT_EQ(loaded.Seq, user.Seq);
    EXPECT_EQ(loaded.UserGroups_Seq, 1);
    // The hash has to come back character for character, or a login could not be verified against
    // it.
    EXPECT_EQ(loaded.Password, stored);
    EXPECT_STREQ(loaded.FullName, "Full Name");
    EXPECT_STREQ(loaded.Comment, "note");
    EXPECT_TRUE(security::VerifyUserPassword(loaded.Password, "s3cret"));

    std::strcpy(user.EMail, "x@y.z");
    EXPECT_TRUE(users.Update(user));
    ASSERT_EQ(users.SelectAll(), 2);
    EXPECT_STREQ(users.Records[0].Name, "admin");
    EXPECT_STREQ(users.Records[1].EMail, "x@y.z");
    EXPECT_TRUE(users.Delete(user));
    EXPECT_EQ(users.SelectByName("installer"), 0);
    // A null name is accepted and matches nobody.
    EXPECT_EQ(users.SelectByName(nullptr), 0);
}

// Insert reports the refusal with 0 and Update with false, and neither touches the table.
TEST(UserHandler, RefusesToStoreAUserWithoutPassword) {
    TestDatabase db;
    CUserHandler users(db.Handle());
    User user = MakeUser("nopass", "", 1);
    EXPECT_EQ(users.Insert(user), 0);
    EXPECT_STREQ(users.LastError, "A user must have a password.");
    ASSERT_EQ(users.SelectByName("admin"), 1);
    User admin = users.Records.front();
    // A terminator at index 0 makes the text empty, although the rest of the old hash is still in
    // the array behind it.
    admin.Password[0] = '\0';
    EXPECT_FALSE(users.Update(admin));
    // And the shipped schema refuses such a row from any other writer.
    sqlite3_exec(db.Handle(), "UPDATE Users SET Password = '' WHERE Name = 'admin'", nullptr,
                 nullptr, nullptr);
    // The update above goes through sqlite3_exec because db.Exec would fail the test on the very
    // error that is expected. The outcome is read from the row instead.
    ASSERT_EQ(users.SelectByName("admin"), 1);
    EXPECT_STRNE(users.Records.front().Password, "");
}

// Two rules for text that does not fit: a password loads empty, since part of a hash is of no use,
// while a full name of 250 characters is cut to 199. The empty password verifies against nothing,
// not even an empty input.
TEST(UserHandler, AStoredPasswordTooLongForItsFieldLoadsEmptyAndNeverVerifies) {
    TestDatabase db;
    db.Exec("UPDATE Users SET Password = '" + std::string(50, 'p') + "', FullName = '" +
            std::string(250, 'f') + "' WHERE Name = 'admin'");
    CUserHandler users(db.Handle());
    ASSERT_EQ(users.SelectByName("admin"), 1);
    EXPECT_STREQ(users.Records.front().Password, "");
    EXPECT_EQ(std::string(users.Records.front().FullName), std::string(199, 'f'));
    EXPECT_FALSE(security::VerifyUserPassword(users.Records.front().Password, ""));
}

TEST(UserHandler, TableExistsTellsWhetherTheSystemTablesAreThere) {
    TestDatabase db;
    CUserHandler users(db.Handle());
    EXPECT_TRUE(users.TableExists());
    // The same handler is asked again after the drop, so its answer must come from the database
    // and not from the first call.
    db.Exec("DROP TABLE Users");
    EXPECT_FALSE(users.TableExists());
}

TEST(UserGroupsHandler, RoundTripsAndKeepsRowsWhenAQueryCannotPrepare) {
    TestDatabase db;
    CUserGroupsHandler groups(db.Handle());
    UserGroup group{};
    std::strcpy(group.Name, "Engineers");
    std::strcpy(group.Description, std::string(199, 'd').c_str());
    group.Seq = groups.Insert(group);
    ASSERT_GT(group.Seq, 0);
    ASSERT_EQ(groups.SelectByName("Engineers"), 1);
    EXPECT_EQ(std::string(groups.Records.front().Description), std::string(199, 'd'));
    std::strcpy(group.Name, "Field engineers");
    EXPECT_TRUE(groups.Update(group));
    ASSERT_EQ(groups.SelectAll(), 2);
    // The renamed group was stored after the shipped one and is still listed first, so the list
    // does not follow the order of storing.
    EXPECT_STREQ(groups.Records[0].Name, "Field engineers");

    db.Exec("DROP TABLE UserGroups");
    // The return value is the same as for a key that is not found. Records still holds the two
    // rows of SelectAll, and only LastError tells of the failure.
    EXPECT_EQ(groups.SelectBySeq(group.Seq), 0);
    EXPECT_EQ(groups.Records.size(), 2u);
    EXPECT_NE(std::string(groups.LastError).find("no such table"), std::string::npos);
}

TEST(UserGroupPermissionHandler, FindsAnInsertedKeyAndListsKeysByWeight) {
    TestDatabase db;
    CUserGroupPermissionHandler keys(db.Handle());
    UserGroupPermission key{};
    std::strcpy(key.Key, "ZZ_FIRST");
    std::strcpy(key.Description, std::string(49, 'x').c_str());
    key.Type = 1;
    // -5 sorts before the shipped weights and the later 1000 after them, so the same key is first
    // in the list and then last.
    key.Weight = -5;
    key.Seq = keys.Insert(key);
    ASSERT_GT(key.Seq, 0);
    ASSERT_EQ(keys.SelectByKey("ZZ_FIRST"), 1);
    EXPECT_EQ(std::string(keys.Records.front().Description), std::string(49, 'x'));
    EXPECT_EQ(keys.Records.front().Weight, -5);
    EXPECT_EQ(keys.SelectByKey("NOT_SHIPPED"), 0);
    EXPECT_TRUE(keys.Records.empty());
    ASSERT_EQ(keys.SelectAll(), 25);
    EXPECT_STREQ(keys.Records.front().Key, "ZZ_FIRST");

    key.Weight = 1000;
    EXPECT_TRUE(keys.Update(key));
    keys.SelectAll();
    EXPECT_STREQ(keys.Records.back().Key, "ZZ_FIRST");
    EXPECT_TRUE(keys.Delete(key));
    EXPECT_EQ(keys.SelectAll(), 24);
}

TEST(LinkHandlers, RoundTripGroupKeyAndUserAccountLinks) {
    TestDatabase db;
    CUserGroupsUGPsHandler links(db.Handle());
    // Filled by position: Seq, the group and the permission key. Seq stays 0 until Insert has
    // returned the real one.
    UserGroupsUGP link{0, 40, 3};
    link.Seq = links.Insert(link);
    ASSERT_GT(link.Seq, 0);
    ASSERT_GT(links.Insert({0, 40, 1}), 0);
    ASSERT_EQ(links.SelectByGroup(40), 2);
    EXPECT_EQ(links.Records[0].UGPs_Seq, 1);  // ordered by key
    link.UGPs_Seq = 7;
    EXPECT_TRUE(links.Update(link));
    links.SelectByGroup(40);
    // Changing 3 to 7 keeps this link second, behind the one with key 1.
    EXPECT_EQ(links.Records[1].UGPs_Seq, 7);
    EXPECT_TRUE(links.Delete(link));
    EXPECT_EQ(links.SelectByGroup(40), 1);

    CUserAccountHandler userAccounts(db.Handle());
    UserAccount account{0, 1, 9};
    account.Seq = userAccounts.Insert(account);
    ASSERT_GT(account.Seq, 0);
    account.Accounts_Seq = 10;
    EXPECT_TRUE(userAccounts.Update(account));
    EXPECT_TRUE(userAccounts.Delete(account));
    EXPECT_STREQ(userAccounts.LastError, "No Error");
}

}  // namespace
}  // namespace corvane::database
