// Statements kept for reuse on the program's connection: a reused statement behaves as a fresh
// one, nested uses of one text each get their own, and nothing is left when the connection goes.
#include "database/statementcache.h"

#include <gtest/gtest.h>

#include <string>

#include "database/clientdatabase.h"
#include "database/sqlitestatement.h"
#include "tests/database/testdatabase.h"

namespace corvane::database {
namespace {

using testing::TestDatabase;

int OpenStatements(sqlite3* connection) {
    int count = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(connection, nullptr); s != nullptr;
         s = sqlite3_next_stmt(connection, s)) {
        ++count;
    }
    return count;
}

TEST(StatementCache, AReusedStatementStartsWithoutItsFormerParametersOrRows) {
    TestDatabase db;
    const char* sql = "select ?1, (select count(*) from Panels)";
    {
        Statement first(db.Handle(), sql);
        first.BindInt(1, 42);
        ASSERT_EQ(first.Step(), SQLITE_ROW);  // left part-way through its rows
        EXPECT_EQ(first.ColumnInt(0), 42);
    }
    Statement again(db.Handle(), sql);
    ASSERT_EQ(again.Step(), SQLITE_ROW);
    EXPECT_TRUE(again.IsNull(0));
    EXPECT_EQ(OpenStatements(db.Handle()), 1);  // the same one, not a second
}

TEST(StatementCache, NestedUsesOfOneTextEachGetTheirOwnStatement) {
    TestDatabase db;
    const char* sql = "select Seq from Panels where Seq = ?1";
    Statement outer(db.Handle(), sql);
    outer.BindInt(1, 1);
    ASSERT_EQ(outer.Step(), SQLITE_ROW);
    {
        Statement inner(db.Handle(), sql);
        inner.BindInt(1, 2);
        ASSERT_EQ(inner.Step(), SQLITE_ROW);
        EXPECT_EQ(inner.ColumnInt(0), 2);
    }
    EXPECT_EQ(outer.ColumnInt(0), 1);
}

TEST(StatementCache, AStatementKeptBeforeTheSchemaChangedIsPreparedAgain) {
    TestDatabase db;
    const char* sql = "select count(*) from Templates";
    { Statement kept(db.Handle(), sql); }
    db.Exec("DROP TABLE Templates");
    Statement after(db.Handle(), sql);
    EXPECT_FALSE(after.Prepared());  // as a fresh prepare answers
    EXPECT_NE(std::string(sqlite3_errmsg(db.Handle())).find("no such table"), std::string::npos);
}

TEST(StatementCache, ConnectionsThatDoNotKeepAndReleasedOnesLeaveNoStatement) {
    TestDatabase db;
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db.FilePath().c_str(), &plain, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    { Statement statement(plain, "select 1"); }
    EXPECT_EQ(OpenStatements(plain), 0);
    EXPECT_EQ(sqlite3_close(plain), SQLITE_OK);

    ClientDatabase opened = ClientDatabase::Open(db.FilePath());
    { Statement statement(opened.Handle(), u"select 2"); }
    EXPECT_EQ(OpenStatements(opened.Handle()), 1);
    ReleasePreparedStatements(opened.Handle());
    EXPECT_EQ(OpenStatements(opened.Handle()), 0);
    { Statement statement(opened.Handle(), "select 3"); }
    EXPECT_EQ(OpenStatements(opened.Handle()), 0);  // released: no longer kept
}

}  // namespace
}  // namespace corvane::database
