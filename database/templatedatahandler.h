// The programming of the templates (table TemplateData): one row per image address, the byte held
// as AccountConfig holds it.
#pragma once

#include "abi/records.h"
#include "database/datacontexthandlers.h"

namespace corvane::database {

class CTemplateDataHandler final : public CDataContextHandler<TemplateData> {
public:
    explicit CTemplateDataHandler(sqlite3* database) : CDataContextHandler(database) {}

    int64_t Insert(const TemplateData& row) override;
    bool Update(const TemplateData& row) override;
    bool Delete(const TemplateData& row) override;
    void Clear() override { Records.clear(); }

    // The template's rows in the engine's order. Once the query runs, Records is emptied and its
    // storage released; when it cannot run, Records is left as it was. A stored Data too long for
    // its field loads empty.
    int32_t SelectByTemplate(int64_t templateSeq);
};

}  // namespace corvane::database
