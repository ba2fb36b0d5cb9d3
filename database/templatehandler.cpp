/*
 * Writes template rows and loads them into the inherited Records, either the whole table or the
 * non-system part. Both writes of a full row go through BindColumns and both queries through
 * ReadTemplate, so a change to the table's columns must reach the SQL texts and these two
 * functions together.
 */
#include "database/templatehandler.h"

namespace corvane::database {
namespace {

constexpr const char16_t* kInsert =
    u"INSERT INTO Templates (Comment, Panels_Seq, TemplateName, FirmwareVersion, DateCreated, "
    u"IsSystem, Description) VALUES (?, ?, ?, ?, ?, ?, ?)";
constexpr const char16_t* kUpdate =
    u"UPDATE Templates SET Comment = ?, Panels_Seq = ?, TemplateName = ?, FirmwareVersion = ?, "
    u"DateCreated = ?, IsSystem = ?, Description = ? WHERE Seq = ?";
constexpr const char16_t* kDelete = u"DELETE FROM Templates WHERE Seq = ?";
constexpr const char* kSelectAll = "SELECT * FROM Templates order by Seq";
// Only a stored 0 matches; a row whose IsSystem is NULL is left out.
constexpr const char* kSelectNonSystem =
    "select * from Templates where IsSystem = 0 order by TemplateName";

// Parameters count from 1 in the order of the SQL texts. The result 8 is the place of Seq in
// kUpdate, after the seven values that both texts share.
int BindColumns(Statement& s, const Template& t) {
    s.BindText16(1, t.Comment);
    s.BindInt64(2, t.Panels_Seq);
    s.BindText16(3, t.TemplateName);
    s.BindText16(4, t.FirmwareVersion);
    s.BindText16(5, t.DateCreated);
    s.BindInt64(6, t.IsSystem);
    s.BindText16(7, t.Description);
    return 8;
}

// The key is the second column of Templates.
void ReadTemplate(const Statement& s, Template& t) {
    // Comment is parameter 1 but column 0, because Seq stands between it and Panels_Seq; from
    // Panels_Seq on, parameter and column numbers agree.
    s.ColumnText16(0, t.Comment);
    t.Seq = s.ColumnInt64(1);
    t.Panels_Seq = s.ColumnInt64(2);
    s.ColumnText16(3, t.TemplateName);
    s.ColumnText16(4, t.FirmwareVersion);
    s.ColumnText16(5, t.DateCreated);
    t.IsSystem = s.ColumnInt64(6);
    s.ColumnText16(7, t.Description);
}

}  // namespace

int64_t CTemplateHandler::Insert(const Template& entry) {
    return InsertRecord(kInsert, entry, BindColumns);
}

bool CTemplateHandler::Update(const Template& entry) {
    return UpdateRecord(kUpdate, entry, BindColumns);
}

bool CTemplateHandler::Delete(const Template& entry) {
    return RunWriteByKey(kDelete, entry.Seq);
}

int32_t CTemplateHandler::SelectAll() {
    // Records is emptied before the statement is prepared, so rows of an earlier query are gone
    // even if this one cannot run.
    Clear();
    Statement statement(Database, kSelectAll);
    return AppendRows(statement, ReadTemplate);
}

int32_t CTemplateHandler::SelectNonSystem() {
    Clear();
    Statement statement(Database, kSelectNonSystem);
    return AppendRows(statement, ReadTemplate);
}

}  // namespace corvane::database
