// Permission checks through the group's links.
#include "database/permissions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/permissionchecker.h"
#include "tests/database/testdatabase.h"

namespace corvane::database {
namespace {

using testing::TestDatabase;

// Checks permission answers against a scratch database through two record handlers that share one
// connection. A test stores the group's links and loads them with SelectByGroup, then asks the
// checker, which was built on the same two handler objects. Because they are shared, a check also
// changes what permissions_ holds. The last test adds a second connection to tell a key that
// cannot be read from one that is refused.
class PermissionsTest : public ::testing::Test {
protected:
    // A new group holding the given shipped keys, its links loaded.
    void GrantGroup(std::initializer_list<const char*> keys) {
        // SelectByKey replaces Records, so each key's Seq goes into its link before the next key
        // is looked up. A failed ASSERT leaves only this helper, before the links are loaded, and
        // the calling test runs on.
        for (const char* key : keys) {
            ASSERT_EQ(permissions_.SelectByKey(key), 1) << key;
            ASSERT_GT(links_.Insert({0, kGroup, permissions_.Records.front().Seq}), 0);
        }
        links_.SelectByGroup(kGroup);
    }

    static constexpr int64_t kGroup = 77;
    // Declared before the handlers because they are built from its handle; members are destroyed
    // in reverse, so the database outlives both handlers and the checker.
    TestDatabase db_;
    CUserGroupPermissionHandler permissions_{db_.Handle()};
    CUserGroupsUGPsHandler links_{db_.Handle()};
    PermissionChecker checker_{permissions_, links_};
};

TEST_F(PermissionsTest, GrantsOnlyKeysTheGroupIsLinkedTo) {
    GrantGroup({"CONNECT_PANEL", "AM_ZONESET"});
    struct Case {
        const char* key;
        bool granted;
    };
    // The refused keys cover a missing link, an empty text, another letter case and a null
    // pointer. The member and the free function have to agree on each of them.
    for (const Case& c : {Case{"CONNECT_PANEL", true}, Case{"AM_ZONESET", true},
                          Case{"EDIT_PANEL", false}, Case{"NOT_A_KEY", false}, Case{"", false},
                          Case{"connect_panel", false}, Case{nullptr, false}}) {
        // Streaming a null char pointer is undefined, so the message spells that case out.
        EXPECT_EQ(checker_.HasPermission(c.key), c.granted) << (c.key ? c.key : "null");
        EXPECT_EQ(HasPermission(c.key, permissions_, links_), c.granted);
    }
}

TEST_F(PermissionsTest, ALinkToAKeyThatIsNotShippedGrantsNothing) {
    // The insert has to succeed: a link may hold a permission number with no key behind it, and
    // the check must then end in a refusal.
    ASSERT_GT(links_.Insert({0, kGroup, 9999}), 0);
    links_.SelectByGroup(kGroup);
    EXPECT_FALSE(checker_.HasPermission("GHOST"));
}

TEST_F(PermissionsTest, PanelKeysComeInTheFixedOrderWhateverTheLinkOrder) {
    GrantGroup({"AM_ACCESSSET", "AM_ZONESET", "CONNECT_PANEL", "AM_SYSSET"});
    // The old entry must vanish, which shows that the list is replaced and not appended to.
    // CONNECT_PANEL is linked too but is not among the keys returned here.
    std::vector<std::u16string> keys = {u"stale"};
    checker_.GetPanelPermissions(keys);
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"AM_SYSSET", u"AM_ZONESET", u"AM_ACCESSSET"}));
}

TEST_F(PermissionsTest, AGroupWithoutLinksIsRefusedEverything) {
    links_.SelectByGroup(kGroup);
    std::vector<std::u16string> keys = {u"stale"};
    checker_.GetPanelPermissions(keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(checker_.HasPermission("AMD_USERS"));
}

TEST_F(PermissionsTest, AfterACheckThePermissionRowsAreThoseOfTheLastKey) {
    GrantGroup({"AM_SYSSET"});
    checker_.HasPermission("AM_SYSSET");
    // This key has no link, yet its row is the one left behind: the key is read even when the
    // answer is a refusal.
    checker_.HasPermission("IE_CLIENTS");
    ASSERT_EQ(permissions_.Records.size(), 1u);
    EXPECT_STREQ(permissions_.Records.front().Key, "IE_CLIENTS");
}

// While another connection holds the database for a write (another instance's long import), the
// key cannot be read: that is answered as busy, never as a denial, and the answers are as before
// once the lock is gone.
TEST_F(PermissionsTest, AKeyUnreadableForAnotherConnectionsLockIsBusyNotDenied) {
    GrantGroup({"AM_SYSSET"});
    sqlite3_busy_timeout(db_.Handle(), 0);  // the lock is not waited out here
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db_.FilePath().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // EXCLUSIVE takes the lock at once, without waiting for a first write, so the reads below
    // already meet it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const char* key : {"AM_SYSSET", "EDIT_PANEL"}) {
        EXPECT_EQ(LookUpPermission(key, permissions_, links_), PermissionAnswer::kBusy) << key;
    }
    // The yes-or-no form has no third answer and gives false while the key is unreadable; a caller
    // that must tell busy from denied needs LookUpPermission.
    EXPECT_FALSE(checker_.HasPermission("AM_SYSSET"));
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(LookUpPermission("AM_SYSSET", permissions_, links_), PermissionAnswer::kGranted);
    EXPECT_EQ(LookUpPermission("EDIT_PANEL", permissions_, links_), PermissionAnswer::kDenied);
    EXPECT_EQ(LookUpPermission("NOT_A_KEY", permissions_, links_), PermissionAnswer::kDenied);
}

}  // namespace
}  // namespace corvane::database
