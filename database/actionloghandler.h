// The audit log of the program (table ActionLog): one line per start-up, shutdown, login and
// account or panel operation. Later lines have larger keys.
#pragma once

#include "abi/records.h"
#include "database/datacontexthandlers.h"

namespace corvane::database {

inline constexpr int64_t kSystemLine = 0;
inline constexpr int64_t kUserLine = 1;

class CActionLogHandler final : public CDataContextHandler<ActionLog> {
public:
    explicit CActionLogHandler(sqlite3* database) : CDataContextHandler(database) {}

    int64_t Insert(const ActionLog& line) override;
    bool Update(const ActionLog& line) override;
    bool Delete(const ActionLog& line) override;
    void Clear() override { Records.clear(); }

    // Stores one line through Insert, the texts cut to their fields at a character boundary;
    // answers Insert's result.
    int64_t AddEntry(const char* description, int64_t userSeq, const char* occured, int64_t type);
    // Every line, newest first. Records keeps its lines when the query cannot run.
    int32_t SelectAll();
    // The lines of one type, newest first.
    int32_t SelectByType(int32_t type);
};

}  // namespace corvane::database
