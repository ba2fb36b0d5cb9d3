// The image layouts (table PanelConfig): one row per property of a location, per panel model and
// firmware version. Shipped with the database; the plug-ins and the converter read the loaded
// records in place.
#pragma once

#include "abi/records.h"
#include "database/datacontexthandlers.h"

namespace corvane::database {

class CPanelConfigHandler final : public CDataContextHandler<PanelConfig> {
public:
    explicit CPanelConfigHandler(sqlite3* database) : CDataContextHandler(database) {}

    // PanelVersion is not set by Insert.
    int64_t Insert(const PanelConfig& row) override;
    bool Update(const PanelConfig& row) override;
    bool Delete(const PanelConfig& row) override;
    void Clear() override { Records.clear(); }

    // The layout of one panel model (by its Panels key) and firmware version, ordered by location
    // number, then address. Both values are bound.
    int32_t SelectByPanelAndVersion(int64_t panelsSeq, const char* firmwareVersion);
    // The same, with the model named by its Panels.Name.
    int32_t SelectByModelAndVersion(const char* modelName, const char* firmwareVersion);
};

}  // namespace corvane::database
