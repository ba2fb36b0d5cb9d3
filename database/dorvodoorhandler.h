// The access-control doors of the accounts (table DorvoDoor), eight per account.
#pragma once

#include "abi/records.h"
#include "database/datacontexthandlers.h"

namespace corvane::database {

inline constexpr int32_t kDoorCount = 8;

class CDorvoDoorHandler final : public CDataContextHandler<DorvoDoor> {
public:
    explicit CDorvoDoorHandler(sqlite3* database) : CDataContextHandler(database) {}

    int64_t Insert(const DorvoDoor& door) override;
    bool Update(const DorvoDoor& door) override;
    bool Delete(const DorvoDoor& door) override;
    void Clear() override { Records.clear(); }

    // Stores the eight new doors of an account, "Door 1" to "Door 8", with the options of a new
    // DorvoDoor record; answers the key of the last one, or 0 with LastError when any door was
    // not stored.
    int64_t CreateDefaultDoors(int64_t accountSeq);
    bool DeleteByAccount(int64_t accountSeq);
    // The account's doors in DoorNo order.
    int32_t SelectByAccount(int64_t accountSeq);
    // SelectByAccount's rows in its order, handed to `take` a piece at a time
    // (SelectByKeyInPieces).
    bool SelectByAccountInPieces(int64_t accountSeq, std::size_t piece,
                                 const std::function<bool()>& take);
};

}  // namespace corvane::database
