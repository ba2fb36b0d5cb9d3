// The three byte buffers of an open account and their conversions to and from the stored rows:
// the panel image (one byte per EEPROM address), the access-control block (cards, card names,
// door names) and the wireless-remote block. Pure data: no database access, no widgets.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "abi/accountblocks.h"
#include "abi/records.h"

namespace corvane::app {

// The two blocks' layouts (abi/accountblocks.h) under the names this folder uses.
inline constexpr int32_t kCardRecordSize = kAccessCardRecordLength;
inline constexpr int32_t kCardCount = kAccessCardCount;
inline constexpr int32_t kCardNamesOffset = kAccessCardNamesOffset;
inline constexpr int32_t kCardNameSize = kAccessCardNameLength;
inline constexpr int32_t kDoorNamesOffset = kAccessDoorNamesOffset;
inline constexpr int32_t kDoorNameSize = kAccessDoorNameLength;
inline constexpr int32_t kDoorCount = kAccessDoorCount;
inline constexpr int32_t kRemoteRecordSize = kRemoteRecordLength;
inline constexpr int32_t kRemoteHubSize = kRemoteHubLength;
inline constexpr int32_t kRemoteSlotCount = kRemoteHubCount * kRemotesPerHub;
inline constexpr int32_t kDoorRecordAddress = 6238;
inline constexpr int32_t kDoorRecordSize = 12;

// The account's stored locations do not cover every address from 0 to the highest one.
class MissingLocationError : public std::runtime_error {
public:
    MissingLocationError(const std::string& text, int32_t lastAddress)
        : std::runtime_error(text), lastAddress_(lastAddress) {}
    int32_t LastAddress() const { return lastAddress_; }

private:
    int32_t lastAddress_;
};

struct PanelImage {
    std::vector<uint8_t> bytes;  // `length` bytes, the last one a spare 0
    int32_t length = 0;
    // One row per address 0 .. length - 2, in address order: what the save writes back.
    std::vector<AccountConfig> locations;
};

// Rows in address order; throws MissingLocationError when an address has no row.
PanelImage BuildPanelImage(const std::vector<AccountConfig>& rows);
// The byte a location row stores ('D': decimal text, otherwise the first character).
uint8_t LocationByte(const AccountConfig& row);
// The row's Data for `value`, in the form its Type gives.
void SetLocationData(AccountConfig& row, uint8_t value);

// The door set of a card's level: DoorSeq read as 8 bits, first character most significant.
uint8_t DoorSetByte(const char16_t* doorSeq);
// The byte as eight '0'/'1' characters, most significant first.
std::string DoorSetText(uint8_t doorSet);
// The door set of each card: that of the level among `levels` (one account's) whose Seq is the
// card's DorvoSeq, 0 when there is none.
std::vector<uint8_t> CardDoorSets(const std::vector<DorvoCard>& cards,
                                  const std::vector<DorvoLevel>& levels);

// `cardDoorSets[i]` is the door set of card i's level (0 when its level is not found).
std::vector<uint8_t> BuildAccessBlock(const std::vector<DorvoCard>& cards,
                                      const std::vector<uint8_t>& cardDoorSets,
                                      const std::vector<DorvoDoor>& doors);
// Card i's TagID, UserCode and Name from the block; DorvoSeq is left to the caller.
void ReadCard(const std::vector<uint8_t>& block, int32_t index, DorvoCard& card);
uint8_t CardDoorSet(const std::vector<uint8_t>& block, int32_t index);
// Door d's name from the block and its settings from the image's door record.
void ReadDoor(const std::vector<uint8_t>& block, const std::vector<uint8_t>& image, int32_t index,
              DorvoDoor& door);

// Throws std::invalid_argument for a button text that is not a number from 0 to 255.
std::vector<uint8_t> BuildRemoteBlock(const std::vector<Skyra2Remote>& remotes);
// Slot m (hub m / 16, index m % 16) from the block; Remote_PN keeps its value.
void ReadRemote(const std::vector<uint8_t>& block, int32_t slot, Skyra2Remote& remote);

// The plug-in module tag: the panel's Library code followed by the firmware without its dots.
// Empty when both are empty; throws std::invalid_argument when the result is not made of capital
// letters and digits only, so no stored text can name an arbitrary file.
std::string ModuleTag(const char* library, const std::u16string& firmware);

// 8-bit text of a record field (characters beyond 255 become '?') and back.
std::string FieldToLatin1(const char16_t* field, std::size_t capacity);
void Latin1ToField(char16_t* field, std::size_t capacity, const std::string& text);

}  // namespace corvane::app
