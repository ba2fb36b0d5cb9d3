// The stored event logs of the accounts (table EventLog): panel events ("PANEL") and the door
// interfaces' access events ("DORVO").
#pragma once

#include "abi/records.h"
#include "database/datacontexthandlers.h"

namespace corvane::database {

inline constexpr const char* kPanelEventType = "PANEL";
inline constexpr const char* kDoorEventType = "DORVO";

class CEventLogHandler final : public CDataContextHandler<EventLog> {
public:
    explicit CEventLogHandler(sqlite3* database) : CDataContextHandler(database) {}

    int64_t Insert(const EventLog& event) override;
    bool Update(const EventLog& event) override;
    bool Delete(const EventLog& event) override;
    void Clear() override { Records.clear(); }

    bool DeleteByAccount(int64_t accountSeq);
    bool DeleteByAccountAndType(const char* eventType, int64_t accountSeq);
    // The account's events in key order.
    int32_t SelectByAccount(int64_t accountSeq);
    // SelectByAccount's rows in its order, handed to `take` a piece at a time
    // (SelectByKeyInPieces).
    bool SelectByAccountInPieces(int64_t accountSeq, std::size_t piece,
                                 const std::function<bool()>& take);
    // Appends (without emptying Records) the account's door access events of the chosen door
    // interfaces, by door and newest first within a door; answers the number appended. With no
    // door chosen it runs nothing and answers 0.
    int32_t SelectDoorEvents(int64_t accountSeq, bool door1, bool door2, bool door3, bool door4,
                             bool door5, bool door6, bool door7, bool door8);
};

}  // namespace corvane::database
