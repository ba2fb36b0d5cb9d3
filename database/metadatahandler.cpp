/*
 * Maps MetaData records to SQL: one binder serves insert and update, one reader fills a record
 * from a row, and the base class runs the statements. Loading empties Records first, so a failed
 * query leaves no old rows behind.
 */
#include "database/metadatahandler.h"

namespace corvane::database {
namespace {

constexpr const char* kInsert = "INSERT INTO MetaData (Version) VALUES (?)";
constexpr const char* kUpdate = "UPDATE MetaData SET Version = ? WHERE Seq = ?";
constexpr const char* kDelete = "DELETE FROM MetaData WHERE Seq = ?";
constexpr const char16_t* kSelectAll = u"select * from MetaData order by Seq";

int BindColumns(Statement& s, const MetaData& row) {
    s.BindText(1, row.Version);
    // Placeholder 1 is the version, so the next one is 2, which is where kUpdate expects Seq.
    return 2;
}

void ReadRow(const Statement& s, MetaData& row) {
    row.Seq = s.ColumnInt64(0);
    s.ColumnText(1, row.Version, Overflow::kEmpty);
}

}  // namespace

int64_t CMetaDataHandler::Insert(const MetaData& row) {
    return InsertRecord(kInsert, row, BindColumns);
}

bool CMetaDataHandler::Update(const MetaData& row) {
    return UpdateRecord(kUpdate, row, BindColumns);
}

bool CMetaDataHandler::Delete(const MetaData& row) {
    return RunWriteByKey(kDelete, row.Seq);
}

int32_t CMetaDataHandler::SelectAll() {
    Clear();
    Statement statement(Database, kSelectAll);
    return AppendRows(statement, ReadRow);
}

}  // namespace corvane::database
