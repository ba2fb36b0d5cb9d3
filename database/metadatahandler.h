// The database version (table MetaData).
#pragma once

#include "abi/records.h"
#include "database/datacontexthandlers.h"

namespace corvane::database {

class CMetaDataHandler final : public CDataContextHandler<MetaData> {
public:
    explicit CMetaDataHandler(sqlite3* database) : CDataContextHandler(database) {}

    int64_t Insert(const MetaData& row) override;
    bool Update(const MetaData& row) override;
    bool Delete(const MetaData& row) override;
    void Clear() override { Records.clear(); }

    // Every row by Seq. A Version that does not fit its field loads empty.
    int32_t SelectAll();
};

}  // namespace corvane::database
