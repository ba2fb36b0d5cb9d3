/*
 * Stores the contents of templates one row at a time and loads those of a single template. Insert
 * and Update share BindColumns, so one parameter order serves both texts, and SelectByTemplate
 * fills the inherited Records through ReadRow.
 */
#include "database/templatedatahandler.h"

namespace corvane::database {
namespace {

constexpr const char* kInsert =
    "INSERT INTO TemplateData (Templates_Seq, Number, Data) VALUES (?, ?, ?)";
constexpr const char* kUpdate =
    "UPDATE TemplateData SET Templates_Seq = ?, Number = ?, Data = ? WHERE Seq = ?";
constexpr const char* kDelete = "DELETE FROM TemplateData WHERE Seq = ?";
constexpr const char* kSelectByTemplate = "Select * From TemplateData Where Templates_Seq = ?";

int BindColumns(Statement& s, const TemplateData& row) {
    s.BindInt64(1, row.Templates_Seq);
    s.BindInt(2, row.Number);
    s.BindText(3, row.Data);
    // The first parameter not yet bound. In kUpdate number 4 is the Seq of the WHERE clause, while
    // kInsert ends at 3.
    return 4;
}

void ReadRow(const Statement& s, TemplateData& row) {
    // Columns count from 0 in the table's own order, because the query selects *.
    row.Seq = s.ColumnInt64(0);
    row.Templates_Seq = s.ColumnInt64(1);
    row.Number = s.ColumnInt(2);
    // A cut byte text would be a different byte.
    s.ColumnText(3, row.Data, Overflow::kEmpty);
}

}  // namespace

int64_t CTemplateDataHandler::Insert(const TemplateData& row) {
    return InsertRecord(kInsert, row, BindColumns);
}

bool CTemplateDataHandler::Update(const TemplateData& row) {
    return UpdateRecord(kUpdate, row, BindColumns);
}

bool CTemplateDataHandler::Delete(const TemplateData& row) {
    return RunWriteByKey(kDelete, row.Seq);
}

int32_t CTemplateDataHandler::SelectByTemplate(int64_t templateSeq) {
    Statement statement(Database, kSelectByTemplate);
    if (statement.Prepared()) {
        // Swapping with an empty temporary frees the storage, which clear() would keep as
        // capacity.
        std::vector<TemplateData>().swap(Records);
    }
    statement.BindInt64(1, templateSeq);
    return AppendRows(statement, ReadRow);
}

}  // namespace corvane::database
