// The card slots of the access-control accounts (table DorvoCard) with the names and comments of
// their tags (table DorvoCardName). A name belongs to the tag, not to the slot: two slots holding
// one tag show one name, and a tag moved to another slot keeps it.
#pragma once

#include "abi/records.h"
#include "database/datacontexthandlers.h"

namespace corvane::database {

inline constexpr int64_t kCardSlotCount = 128;

// TagID holds the 32 bits of the card number (8 hexadecimal digits), so numbers from 0x80000000
// read negative; 0 is a slot without a tag.
inline bool HasTag(const DorvoCard& card) {
    return card.TagID != 0;
}

class CDorvoCardHandler final : public CDataContextHandler<DorvoCard> {
public:
    explicit CDorvoCardHandler(sqlite3* database) : CDataContextHandler(database) {}

    // Stores the slot (a DorvoSeq below 1 as 0) and then the tag's name; answers the
    // slot's new key, or 0 when the slot was not stored. A name that could not be stored leaves
    // its message in LastError.
    int64_t Insert(const DorvoCard& card) override;
    // Rewrites TagID, UserCode and DorvoSeq of the slot with the card's AccountsSeq and CardNo
    // (not its Seq) and then the tag's name; false when either did not complete.
    bool Update(const DorvoCard& card) override;
    // Removes the slot by Seq and the name row of its tag.
    bool Delete(const DorvoCard& card) override;
    void Clear() override { Records.clear(); }

    // Stores the 128 bare slots (CardNo 1 to 128) of an account; answers the key of the last
    // one, or 0 with LastError when any slot was not stored.
    int64_t CreateDefaultCards(int64_t accountSeq);
    // Writes Name and Comments to the tag's name row, updating it or adding it. False, writing
    // nothing, for a card without a tag (TagID 0); false with LastError on a failure.
    bool SaveCardName(const DorvoCard& card);
    // Removes the account's slots; its name rows stay.
    bool DeleteByAccount(int64_t accountSeq);
    // The account's slots in CardNo order, each with its tag's name (empty when it has none).
    int32_t SelectByAccount(int64_t accountSeq);
    // SelectByAccount's rows in its order, handed to `take` a piece at a time
    // (SelectByKeyInPieces).
    bool SelectByAccountInPieces(int64_t accountSeq, std::size_t piece,
                                 const std::function<bool()>& take);
};

}  // namespace corvane::database
