#include "database/metadatahandler.h"

namespace corvane::database {
namespace {

constexpr const char* kInsert = "INSERT INTO MetaData (Version) VALUES (?)";
constexpr const char* kUpdate = "UPDATE MetaData SET Version = ? WHERE Seq = ?";
constexpr const char* kDelete = "DELETE FROM MetaData WHERE Seq = ?";
constexpr const char16_t* kSelectAll = u"select * from MetaData order by Seq";

void ReadRow(const Statement& s, MetaData& row) {
    row.Seq = s.ColumnInt64(0);
    s.ColumnText(1, row.Version, Overflow::kEmpty);
}

}  // namespace

int64_t CMetaDataHandler::Insert(const MetaData& row) {
    Statement statement(Database, kInsert);
    statement.BindText(1, row.Version);
    return RunInsert(statement);
}

bool CMetaDataHandler::Update(const MetaData& row) {
    Statement statement(Database, kUpdate);
    statement.BindText(1, row.Version);
    statement.BindInt64(2, row.Seq);
    return RunWrite(statement);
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
