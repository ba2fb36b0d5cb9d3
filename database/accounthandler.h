// The Accounts table. Records are stored and loaded exactly as they hold their protected fields:
// callers scramble before writing, and every loaded record says by IsScrambled that it is.
#pragma once

#include "abi/records.h"
#include "database/datacontexthandlers.h"

namespace corvane::database {

class CAccountHandler final : public CDataContextHandler<Account> {
public:
    explicit CAccountHandler(sqlite3* database) : CDataContextHandler(database) {}

    int64_t Insert(const Account& account) override;
    // False with kNoRowWithKeyError also when no row has the account's Seq (deleted elsewhere).
    bool Update(const Account& account) override;
    bool Delete(const Account& account) override;
    void Clear() override { Records.clear(); }

    // Removes the account row only; its dependent rows are the caller's to delete.
    bool DeleteBySeq(int64_t seq);
    // Every account, ordered by the stored (scrambled) Code.
    int32_t SelectAll();
    // The account with that Seq: one row or none.
    int32_t SelectBySeq(int64_t seq);
};

}  // namespace corvane::database
