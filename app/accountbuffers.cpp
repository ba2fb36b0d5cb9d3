/*
 * Converts between the rows of the client database and the byte blocks exchanged with a panel: the
 * EEPROM image, the access block of cards and doors, and the block of wireless remotes. The Build
 * functions take whole row vectors and lay them into a zero-filled buffer, so whatever no row
 * supplies stays 0. The Read functions go the other way, filling one caller-owned row from one
 * slot. Door names come from the access block but door options from the image, so reading a door
 * needs both. No state is kept between calls; stored data that cannot be converted is reported by
 * exception.
 */
#include "app/accountbuffers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <unordered_map>

#include "abi/doorrecord.h"
#include "database/dorvocardhandler.h"

namespace corvane::app {
namespace {

// Both letter cases count, so 'a' and 'A' each give 10.
int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return 0;  // a missing or foreign character packs as 0
}

// The value of characters `first` and `first + 1` of the text as one digit-pair byte.
uint8_t DigitPair(const std::u16string& text, std::size_t first) {
    const int high = first < text.size() ? HexValue(text[first]) : 0;
    const int low = first + 1 < text.size() ? HexValue(text[first + 1]) : 0;
    return uint8_t(high * 16 + low);
}

// Stops at the first zero or at the capacity, so a field filled to its last character without a
// terminator is still read within bounds.
std::u16string FieldText(const char16_t* field, std::size_t capacity) {
    std::size_t length = 0;
    while (length < capacity && field[length] != 0) {
        ++length;
    }
    return std::u16string(field, length);
}

// Deduces the capacity from the array type, which makes it a count of characters and not of bytes.
template <std::size_t N>
std::u16string FieldText(const char16_t (&field)[N]) {
    return FieldText(field, N);
}

// Text longer than N - 1 characters is cut, and the old content is cleared first.
template <std::size_t N>
void SetField(char16_t (&field)[N], const std::string& text) {
    Latin1ToField(field, N, text);
}

// Copies `text` into a NUL-padded field of `size` bytes, keeping room for the zero byte.
void PutText(std::vector<uint8_t>& block, std::size_t offset, std::size_t size,
             const std::string& text) {
    // `size` must be at least 1, or the subtraction wraps around. The NUL padding is not written
    // here: it is there because the callers pass a block that starts zero-filled.
    const std::size_t count = std::min(text.size(), size - 1);
    std::copy_n(text.begin(), count, block.begin() + std::ptrdiff_t(offset));
}

// The text ends at a zero byte, at `size` or at the end of the block, whichever comes first, so a
// name that fills its field needs no terminator.
std::string GetText(const std::vector<uint8_t>& block, std::size_t offset, std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i < size && offset + i < block.size() && block[offset + i] != 0; ++i) {
        text.push_back(char(block[offset + i]));
    }
    return text;
}

// High nibble first, always two characters a byte: 0x0A 0x5F gives "0A5F".
std::string Hex(const uint8_t* bytes, std::size_t count) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0x0F]);
    }
    return text;
}

// Parses a decimal value of 0 to 255; leading zeros are fine, so "007" gives 7. Empty text, a
// non-digit or a larger number throws. The loop leaves as soon as the value passes 255, so a long
// digit string cannot overflow the int.
uint8_t ButtonByte(const std::u16string& text) {
    int value = 0;
    bool digits = !text.empty();
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') {
            digits = false;
            break;
        }
        value = value * 10 + (c - u'0');
        if (value > 255) {
            break;
        }
    }
    if (!digits || value > 255) {
        throw std::invalid_argument("'" + FieldToLatin1(text.c_str(), text.size()) +
                                    "' is not a valid button value");
    }
    return uint8_t(value);
}

// An address past the end of the image reads as 0, which lets callers work with a short image.
uint8_t ImageByte(const std::vector<uint8_t>& image, std::size_t address) {
    return address < image.size() ? image[address] : 0;
}

}  // namespace

// Gives exactly one byte per character. Characters above 0xFF have no Latin-1 form and become '?',
// so they do not survive a round trip.
std::string FieldToLatin1(const char16_t* field, std::size_t capacity) {
    std::string text;
    for (std::size_t i = 0; i < capacity && field[i] != 0; ++i) {
        text.push_back(field[i] <= 0xFF ? char(field[i]) : '?');
    }
    return text;
}

// Needs a capacity of at least 1. The cast through uint8_t matters where char is signed: without
// it byte 0xE9 would widen to 0xFFE9 instead of 0x00E9.
void Latin1ToField(char16_t* field, std::size_t capacity, const std::string& text) {
    std::fill_n(field, capacity, u'\0');
    const std::size_t count = std::min(text.size(), capacity - 1);
    for (std::size_t i = 0; i < count; ++i) {
        field[i] = char16_t(uint8_t(text[i]));
    }
}

// Empty data gives 0 for either type. Decimal text is read up to its first non-digit and reduced
// to its low byte: "65" gives 65, "300" gives 44.
uint8_t LocationByte(const AccountConfig& row) {
    const std::size_t length = strnlen(row.Data, sizeof row.Data);
    if (row.Type[0] == 'D') {
        uint32_t value = 0;
        for (std::size_t i = 0; i < length && row.Data[i] >= '0' && row.Data[i] <= '9'; ++i) {
            // Masking to 24 bits keeps the number small however many digits follow, and leaves the
            // low byte, the only part returned, unchanged.
            value = (value * 10 + uint32_t(row.Data[i] - '0')) & 0xFFFFFF;
        }
        return uint8_t(value & 0xFF);
    }
    return length == 0 ? 0 : uint8_t(row.Data[0]);
}

// The inverse of LocationByte. row.Type must already be set, since it selects decimal text or the
// raw byte and is not changed here.
void SetLocationData(AccountConfig& row, uint8_t value) {
    std::memset(row.Data, 0, sizeof row.Data);
    if (row.Type[0] == 'D') {
        std::snprintf(row.Data, sizeof row.Data, "%u", unsigned(value));
    } else {
        row.Data[0] = char(value);
    }
}

// Expects the rows sorted by address, starting at 0 without gaps; the last row therefore gives the
// highest address. Throws MissingLocationError otherwise, carrying the last address read
// successfully.
PanelImage BuildPanelImage(const std::vector<AccountConfig>& rows) {
    if (rows.empty()) {
        throw MissingLocationError("The account has no stored panel data", -1);
    }
    const int32_t highest = rows.back().EEPROM_Address;
    if (highest < 0) {
        throw MissingLocationError("The stored panel data has no valid address", highest);
    }
    // Every address up to the highest needs its own row: a highest address beyond the rows is
    // refused before any image is made for it (a stray row must not cost gigabytes).
    if (std::size_t(highest) >= rows.size()) {
        // Finds where the unbroken run from address 0 ends, to name the first missing address.
        // Rows for 0, 1 and 5 leave lastRead at 1 and report address 2; if address 0 itself is
        // missing, lastRead stays -1.
        int32_t lastRead = -1;
        for (std::size_t i = 0; i < rows.size() && rows[i].EEPROM_Address == int32_t(i); ++i) {
            lastRead = int32_t(i);
        }
        throw MissingLocationError(
            "No stored panel data for address " + std::to_string(lastRead + 1), lastRead);
    }
    PanelImage image;
    // One byte longer than the addresses need: a highest address of 9 gives 10 locations but 11
    // bytes, the last one staying 0.
    image.length = highest + 2;
    image.bytes.assign(std::size_t(image.length), 0);
    image.locations.reserve(std::size_t(highest) + 1);
    int32_t lastRead = -1;
    for (int32_t address = 0; address <= highest; ++address) {
        // Row i must stand for address i: the save writes row i from image byte i.
        if (std::size_t(address) >= rows.size() || rows[address].EEPROM_Address != address) {
            throw MissingLocationError(
                "No stored panel data for address " + std::to_string(address), lastRead);
        }
        const AccountConfig& row = rows[std::size_t(address)];
        lastRead = row.EEPROM_Address;
        image.bytes[std::size_t(address)] = LocationByte(row);
        image.locations.push_back(row);
    }
    return image;
}

// The first character is the top bit: "10000001" gives 0x81. A shorter text leaves the lower bits
// clear, so "11" gives 0xC0, and characters other than '1' count as 0.
uint8_t DoorSetByte(const char16_t* doorSeq) {
    uint8_t value = 0;
    for (int bit = 0; bit < 8 && doorSeq[bit] != 0; ++bit) {
        if (doorSeq[bit] == u'1') {
            value |= uint8_t(0x80 >> bit);
        }
    }
    return value;
}

// The inverse of DoorSetByte, always eight characters: 0x05 gives "00000101".
std::string DoorSetText(uint8_t doorSet) {
    std::string text;
    for (int bit = 7; bit >= 0; --bit) {
        text.push_back((doorSet >> bit) & 1 ? '1' : '0');
    }
    return text;
}

// The result runs parallel to `cards`, entry i belonging to card i, as BuildAccessBlock expects. A
// card's DorvoSeq is looked up among the levels' Seq values; a card whose level is not found gets
// 0, no doors.
std::vector<uint8_t> CardDoorSets(const std::vector<DorvoCard>& cards,
                                  const std::vector<DorvoLevel>& levels) {
    std::unordered_map<int64_t, uint8_t> doorSetOfLevel;
    for (const DorvoLevel& level : levels) {
        doorSetOfLevel.emplace(level.Seq, DoorSetByte(level.DoorSeq));
    }
    std::vector<uint8_t> doorSets;
    doorSets.reserve(cards.size());
    for (const DorvoCard& card : cards) {
        const auto found = doorSetOfLevel.find(card.DorvoSeq);
        doorSets.push_back(found != doorSetOfLevel.end() ? found->second : 0);
    }
    return doorSets;
}

std::vector<uint8_t> BuildAccessBlock(const std::vector<DorvoCard>& cards,
                                      const std::vector<uint8_t>& cardDoorSets,
                                      const std::vector<DorvoDoor>& doors) {
    std::vector<uint8_t> block(kAccessBlockLength, 0);
    // The block has room for 128 cards and 8 doors; further rows are not shown.
    const std::size_t cardCount = std::min<std::size_t>(cards.size(), kCardCount);
    for (std::size_t i = 0; i < cardCount; ++i) {
        const DorvoCard& card = cards[i];
        uint8_t* record = block.data() + i * kCardRecordSize;
        // Without a tag the first four bytes stay 0, which ReadCard takes for an empty slot. The
        // tag is stored most significant byte first.
        if (database::HasTag(card)) {
            const uint32_t tag = uint32_t(card.TagID);
            record[0] = uint8_t(tag >> 24);
            record[1] = uint8_t(tag >> 16);
            record[2] = uint8_t(tag >> 8);
            record[3] = uint8_t(tag);
        }
        record[5] = i < cardDoorSets.size() ? cardDoorSets[i] : 0;
        // The code's digits are stored in reverse, two to a byte: "123456" becomes 0x21 in byte 8,
        // 0x43 in byte 7 and 0x65 in byte 6. Missing digits pack as 0.
        const std::u16string code = FieldText(card.UserCode).substr(0, 6);
        const auto digit = [&code](std::size_t n) {
            return n < code.size() ? HexValue(code[n]) : 0;
        };
        record[8] = uint8_t(digit(1) * 16 + digit(0));
        record[7] = uint8_t(digit(3) * 16 + digit(2));
        record[6] = uint8_t(digit(5) * 16 + digit(4));
        PutText(block, kCardNamesOffset + i * kCardNameSize, kCardNameSize,
                FieldToLatin1(card.Name, std::size(card.Name)));
    }
    // Only door names go into this block; the other door settings are not part of it.
    const std::size_t doorCount = std::min<std::size_t>(doors.size(), kDoorCount);
    for (std::size_t d = 0; d < doorCount; ++d) {
        PutText(block, kDoorNamesOffset + d * kDoorNameSize, kDoorNameSize,
                FieldToLatin1(doors[d].Name, std::size(doors[d].Name)));
    }
    return block;
}

// Reads the byte where BuildAccessBlock puts the door set. at() throws std::out_of_range if the
// block is too short.
uint8_t CardDoorSet(const std::vector<uint8_t>& block, int32_t index) {
    return block.at(std::size_t(index * kCardRecordSize + 5));
}

// The caller must pass a complete access block and an index within its card slots, as the record
// is read without a bounds check. Only TagID, Name and UserCode are set; the card's door set is
// fetched separately through CardDoorSet.
void ReadCard(const std::vector<uint8_t>& block, int32_t index, DorvoCard& card) {
    const uint8_t* record = block.data() + std::size_t(index) * kCardRecordSize;
    const uint32_t tag = uint32_t(record[0]) << 24 | uint32_t(record[1]) << 16 |
                         uint32_t(record[2]) << 8 | uint32_t(record[3]);
    // The panel marks an empty slot by four equal bytes 0x00, 0xFF or '0'.
    const bool empty = record[0] == record[1] && record[1] == record[2] && record[2] == record[3] &&
                       (record[0] == 0x00 || record[0] == 0xFF || record[0] == 0x30);
    // A tag above 0x7FFFFFFF becomes a negative TagID; BuildAccessBlock casts it back to unsigned
    // and so writes the same four bytes.
    card.TagID = empty ? 0 : int32_t(tag);
    SetField(card.Name,
             GetText(block, kCardNamesOffset + std::size_t(index) * kCardNameSize, kCardNameSize));
    // Three equal filler bytes mean that no code is stored, and UserCode becomes empty rather than
    // a row of digits.
    const bool blank = record[6] == record[7] && record[7] == record[8] &&
                       (record[6] == 0x00 || record[6] == 0xFF || record[6] == 0x30);
    std::string code;
    if (!blank) {
        static const char kDigits[] = "0123456789ABCDEF";
        // Undoes the reversed packing by going from byte 8 down to 6, low nibble first: 0x21,
        // 0x43, 0x65 give "123456".
        for (int byte = 8; byte >= 6; --byte) {
            code.push_back(kDigits[record[byte] & 0x0F]);
            code.push_back(kDigits[record[byte] >> 4]);
        }
    }
    SetField(card.UserCode, code);
}

// `index` is 0-based. The name is taken from the access block, the numbers and options from the
// door's record in the image.
void ReadDoor(const std::vector<uint8_t>& block, const std::vector<uint8_t>& image, int32_t index,
              DorvoDoor& door) {
    SetField(door.Name,
             GetText(block, kDoorNamesOffset + std::size_t(index) * kDoorNameSize, kDoorNameSize));
    const std::size_t base = std::size_t(kDoorRecordAddress + kDoorRecordSize * index);
    uint8_t record[kDoorRecordSize] = {};
    // Copies byte by byte through ImageByte, so a record lying partly or wholly beyond the image
    // is filled up with zeros.
    for (std::size_t i = 0; i < std::size(record); ++i) {
        record[i] = ImageByte(image, base + i);
    }
    const auto flag = [&record](doorrecord::Option option) {
        return doorrecord::OptionSet(record, option) ? 1 : 0;
    };
    door.DoorNo = index + 1;
    // Node numbers follow the door position at a fixed distance: door 1 has node 14, door 8 node
    // 21.
    door.NodeNumber = index + 14;
    // A fixed value; the alarm time is not taken from the image.
    door.AlarmTime = 30;
    // The image holds four times the strike time. Integer division drops the remainder, so 20 and
    // 22 both give 5.
    door.StrikeTime = ImageByte(image, base + 1) / 4;
    door.Partition = ImageByte(image, base + 10);
    door.Zone = ImageByte(image, base + 11);
    door.DoorSwitch = flag(doorrecord::kDoorSwitch);
    door.DisableBeep = flag(doorrecord::kSilenceReader);
    door.ArmedDeny = flag(doorrecord::kDenyWhenArmed);
    door.ArmReader = flag(doorrecord::kArmingReader);
    door.AccessReader = flag(doorrecord::kAccessReader);
    door.FireDoor = flag(doorrecord::kFireDoor);
    door.OfflineAccess = flag(doorrecord::kOfflineAccess);
    door.LeftOpenBeep = flag(doorrecord::kLeftOpenBeep);
    door.ForcedOpenAlarm = flag(doorrecord::kForcedOpenAlarm);
}

namespace {

// Wraps a pointer to member, so that one loop can reach sixteen separately named fields of the
// same type.
struct ButtonFields {
    char16_t (Skyra2Remote::*field)[4];
};

// The order is the wire order, command before parameter for each button: entry b belongs to record
// byte 10 + b, so Btn_03_Param, entry 5, is byte 15. Writing and reading share this table and must
// keep doing so.
constexpr ButtonFields kButtons[16] = {
    {&Skyra2Remote::Btn_01_Cmd},   {&Skyra2Remote::Btn_01_Param}, {&Skyra2Remote::Btn_02_Cmd},
    {&Skyra2Remote::Btn_02_Param}, {&Skyra2Remote::Btn_03_Cmd},   {&Skyra2Remote::Btn_03_Param},
    {&Skyra2Remote::Btn_04_Cmd},   {&Skyra2Remote::Btn_04_Param}, {&Skyra2Remote::Btn_05_Cmd},
    {&Skyra2Remote::Btn_05_Param}, {&Skyra2Remote::Btn_06_Cmd},   {&Skyra2Remote::Btn_06_Param},
    {&Skyra2Remote::Btn_07_Cmd},   {&Skyra2Remote::Btn_07_Param}, {&Skyra2Remote::Btn_08_Cmd},
    {&Skyra2Remote::Btn_08_Param}};

}  // namespace

// A row's place comes from Hub_No and Remote_Index, not from its position in the vector. One
// invalid button text in a remote that has an ID throws and no block is returned.
std::vector<uint8_t> BuildRemoteBlock(const std::vector<Skyra2Remote>& remotes) {
    std::vector<uint8_t> block(kRemoteBlockLength, 0);
    for (const Skyra2Remote& remote : remotes) {
        // Rows outside the four hubs of sixteen remotes have no place in the block.
        if (remote.Hub_No < 0 || remote.Hub_No > 3 || remote.Remote_Index < 0 ||
            remote.Remote_Index > 15) {
            continue;
        }
        uint8_t* record =
            block.data() + remote.Hub_No * kRemoteHubSize + remote.Remote_Index * kRemoteRecordSize;
        const std::u16string id = FieldText(remote.Remote_ID);
        for (std::size_t i = 0; i < 4; ++i) {
            record[i] = DigitPair(id, i * 2);
        }
        // A remote without an ID leaves its whole record zero. Skipping it here also keeps its
        // button texts, which may be empty, away from ButtonByte, which would throw.
        if ((record[0] | record[1] | record[2] | record[3]) == 0) {
            continue;
        }
        // Set for every remote that has an ID; ReadRemote does not read it back.
        record[4] = 0x90;
        const std::u16string pn = FieldText(remote.Remote_PN);
        // Takes the first four characters as two hex pairs: "1234" gives 0x12 and 0x34.
        record[5] = DigitPair(pn, 0);
        record[6] = DigitPair(pn, 2);
        const std::u16string userCode = FieldText(remote.User_Code);
        // Packed in reading order, unlike the card codes: "123456" gives 0x12, 0x34, 0x56.
        if (!userCode.empty()) {
            for (std::size_t i = 0; i < 3; ++i) {
                record[7 + i] = DigitPair(userCode, i * 2);
            }
        }
        for (std::size_t b = 0; b < 16; ++b) {
            record[10 + b] = ButtonByte(FieldText(remote.*(kButtons[b].field)));
        }
    }
    return block;
}

// `slot` counts through all hubs, sixteen remotes each: slot 35 is hub 2, remote 3. The block must
// be complete, as the record is not bounds-checked. Remote_PN is left as it was, and an empty slot
// yields the ID "00000000", not an empty text.
void ReadRemote(const std::vector<uint8_t>& block, int32_t slot, Skyra2Remote& remote) {
    const uint8_t* record = block.data() + std::size_t(slot) * kRemoteRecordSize;
    remote.Hub_No = slot / 16;
    remote.Remote_Index = slot % 16;
    SetField(remote.Remote_ID, Hex(record, 4));
    SetField(remote.User_Code, Hex(record + 7, 3));
    for (std::size_t b = 0; b < 16; ++b) {
        char text[8];
        // Three digits and the terminator exactly fill a button field of four characters; 7
        // becomes "007", which ButtonByte reads back as 7.
        std::snprintf(text, sizeof text, "%03i", int(record[10 + b]));
        SetField(remote.*(kButtons[b].field), text);
    }
}

// Joins the library name and the firmware version without its dots: "QORV90" and "2.80" give
// "QORV90280". A non-ASCII character becomes '?', which the check below then refuses.
std::string ModuleTag(const char* library, const std::u16string& firmware) {
    std::string tag(library, strnlen(library, sizeof(Panel::Library)));
    for (char16_t c : firmware) {
        if (c != u'.') {
            tag.push_back(c <= 0x7F ? char(c) : '?');
        }
    }
    // Only capital letters and digits pass, so the tag cannot contain a path separator, a dot or a
    // space.
    const bool valid = std::all_of(tag.begin(), tag.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
    if (!valid) {
        throw std::invalid_argument("The panel module name '" + tag + "' is not valid.");
    }
    return tag;
}

}  // namespace corvane::app
