// The wireless remotes of the accounts (table SkyraRemote): 4 hubs of 16 remote slots, one row
// per slot.
#pragma once

#include "abi/records.h"
#include "database/datacontexthandlers.h"

namespace corvane::database {

inline constexpr int32_t kRemoteHubCount = 4;
inline constexpr int32_t kRemotesPerHub = 16;

class CSkyra2RemoteHandler final : public CDataContextHandler<Skyra2Remote> {
public:
    explicit CSkyra2RemoteHandler(sqlite3* database) : CDataContextHandler(database) {}

    // Insert and Update store an empty Remote_ID as "00000000" (an empty slot).
    int64_t Insert(const Skyra2Remote& remote) override;
    bool Update(const Skyra2Remote& remote) override;
    bool Delete(const Skyra2Remote& remote) override;
    void Clear() override { Records.clear(); }

    // The account's remotes by hub, then slot. Records keeps its rows when the query cannot run.
    int32_t SelectByAccount(int64_t accountSeq);
    // SelectByAccount's rows in its order, handed to `take` a piece at a time
    // (SelectByKeyInPieces).
    bool SelectByAccountInPieces(int64_t accountSeq, std::size_t piece,
                                 const std::function<bool()>& take);
    // Stores the account's 64 empty slots in hub and slot order; a slot that is not stored is
    // skipped with its message in LastError.
    void InsertDefaults(int64_t accountSeq);
};

}  // namespace corvane::database
