// The panel models (table Panels), shipped with the database.
#pragma once

#include "abi/records.h"
#include "database/datacontexthandlers.h"

namespace corvane::database {

class CPanelHandler final : public CDataContextHandler<Panel> {
public:
    explicit CPanelHandler(sqlite3* database) : CDataContextHandler(database) {}

    int64_t Insert(const Panel& panel) override;
    bool Update(const Panel& panel) override;
    bool Delete(const Panel& panel) override;
    void Clear() override { Records.clear(); }

    int32_t SelectAll();
    int32_t SelectBySeq(int64_t seq);
};

}  // namespace corvane::database
