// The stored image bytes of the accounts (table AccountConfig), one row per image address.
#pragma once

#include "abi/records.h"
#include "database/datacontexthandlers.h"

namespace corvane::database {

class CAccountConfigHandler final : public CDataContextHandler<AccountConfig> {
public:
    explicit CAccountConfigHandler(sqlite3* database) : CDataContextHandler(database) {}

    int64_t Insert(const AccountConfig& row) override;
    bool Update(const AccountConfig& row) override;
    bool Delete(const AccountConfig& row) override;
    void Clear() override { Records.clear(); }

    bool DeleteByAccount(int64_t accountSeq);
    // The account's rows in address order.
    int32_t SelectByAccount(int64_t accountSeq);
    // SelectByAccount's rows in its order, handed to `take` a piece at a time
    // (SelectByKeyInPieces).
    bool SelectByAccountInPieces(int64_t accountSeq, std::size_t piece,
                                 const std::function<bool()>& take);
    // As SelectByAccount, and LastError then holds the engine's current message even after a
    // success.
    int32_t LoadByAccount(int64_t accountSeq);
};

}  // namespace corvane::database
