// The panel-data templates (table Templates): a stored programming for one panel model and
// firmware version. System templates come with the database; users add their own.
#pragma once

#include "abi/records.h"
#include "database/datacontexthandlers.h"

namespace corvane::database {

class CTemplateHandler final : public CDataContextHandler<Template> {
public:
    explicit CTemplateHandler(sqlite3* database) : CDataContextHandler(database) {}

    int64_t Insert(const Template& entry) override;
    bool Update(const Template& entry) override;
    // Removes the template row only; its TemplateData rows are the caller's to delete.
    bool Delete(const Template& entry) override;
    void Clear() override { Records.clear(); }

    // Every template in key order.
    int32_t SelectAll();
    // The users' templates by name.
    int32_t SelectNonSystem();
};

}  // namespace corvane::database
