// The access levels of the accounts (table DorvoLevel): a name and a set of doors that a card
// refers to by the level's key.
#pragma once

#include "abi/records.h"
#include "database/datacontexthandlers.h"

namespace corvane::database {

inline constexpr const char* kLevelInUse = "The access level is used and cannot be deleted.";

class CDorvoLevelHandler final : public CDataContextHandler<DorvoLevel> {
public:
    explicit CDorvoLevelHandler(sqlite3* database) : CDataContextHandler(database) {}

    // Also appends the stored level, with its new key, to Records.
    int64_t Insert(const DorvoLevel& level) override;
    bool Update(const DorvoLevel& level) override;
    // Refused (false, LastError kLevelInUse) while a card of the level's account uses it, and
    // whenever that cannot be checked.
    bool Delete(const DorvoLevel& level) override;
    void Clear() override { Records.clear(); }

    // The level with that key when it belongs to the account (callers expect exactly 1).
    int32_t SelectBySeq(int64_t accountSeq, int64_t levelSeq);
    // The account's levels in key order.
    int32_t SelectByAccount(int64_t accountSeq);
    // SelectByAccount's rows in its order, handed to `take` a piece at a time
    // (SelectByKeyInPieces).
    bool SelectByAccountInPieces(int64_t accountSeq, std::size_t piece,
                                 const std::function<bool()>& take);
    // The index in Records of the first level whose DoorSeq is exactly `doorSeq`; -1 for none.
    // Runs no statement.
    int32_t FindByDoorSeq(const char* doorSeq) const;
};

}  // namespace corvane::database
