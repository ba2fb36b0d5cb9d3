// The open account's buffers built from stored rows and taken apart again.
#include "app/accountbuffers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "abi/doorrecord.h"

namespace corvane::app {
namespace {

// The row starts zeroed and strncpy stops one character short of the array, so Data always ends in
// a zero. Type 'D' holds the byte as decimal text, 'H' as the character itself.
AccountConfig Location(int32_t address, const char* data, char type = 'D') {
    AccountConfig row{};
    row.EEPROM_Address = address;
    std::strncpy(row.Data, data, sizeof row.Data - 1);
    row.Type[0] = type;
    return row;
}

// N is deduced from the array, so the length passed on always matches the field; a plain pointer
// would not compile.
template <std::size_t N>
void Put(char16_t (&field)[N], const std::string& text) {
    Latin1ToField(field, N, text);
}

template <std::size_t N>
std::string Get(const char16_t (&field)[N]) {
    return FieldToLatin1(field, N);
}

TEST(PanelImageTest, PlacesEveryAddressAndRoundTripsEachForm) {
    struct Case {
        AccountConfig row;
        uint8_t byte;
        std::string savedData;
    };
    // Rows stand in address order, so a case's index is also its address. Decimal text above 255
    // keeps its low byte, 300 - 256 = 44, and text that is no number gives 0, so neither comes
    // back as it was stored. An empty 'H' row gives 0 and returns as empty text, where a 'D' row
    // returns "0".
    const std::vector<Case> cases = {
        {Location(0, "17"), 17, "17"}, {Location(1, "300"), 44, "44"},
        {Location(2, "x9"), 0, "0"},   {Location(3, "A", 'H'), 'A', "A"},
        {Location(4, "", 'H'), 0, ""}, {Location(5, "255"), 255, "255"},
    };
    std::vector<AccountConfig> rows;
    for (const Case& c : cases) {
        rows.push_back(c.row);
    }
    const PanelImage image = BuildPanelImage(rows);
    ASSERT_EQ(image.length, 7);  // one spare byte after the highest address
    ASSERT_EQ(image.bytes.size(), 7u);
    EXPECT_EQ(image.bytes.back(), 0);
    ASSERT_EQ(image.locations.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(image.bytes[i], cases[i].byte) << i;
        // The copy keeps the row's Type, which decides how the byte is written back: 65 becomes
        // "A" in an 'H' row but would be "65" in a 'D' row.
        AccountConfig saved = image.locations[i];
        SetLocationData(saved, image.bytes[i]);
        EXPECT_EQ(std::string(saved.Data), cases[i].savedData) << i;
    }
}

TEST(PanelImageTest, RefusesAddressesWithoutARow) {
    // Comparing the row count with the highest address is not enough: the fourth set has four rows
    // and highest address 3, yet address 1 occurs twice and 2 is missing. For 2147483647, even
    // adding one to get a length would overflow int32_t.
    const std::vector<std::vector<AccountConfig>> broken = {
        {},                                                      // no rows at all
        {Location(0, "1"), Location(2, "2")},                    // address 1 missing
        {Location(1, "1"), Location(2, "2"), Location(2, "3")},  // address 0 missing
        {Location(0, "1"), Location(1, "1"), Location(1, "2"), Location(3, "3")},
        // A stray row far out is refused before an image is made for it.
        {Location(0, "1"), Location(1500000000, "2")},
        {Location(0, "1"), Location(2147483647, "2")},
    };
    for (const auto& rows : broken) {
        EXPECT_THROW(BuildPanelImage(rows), MissingLocationError) << rows.size();
    }
    // EXPECT_THROW discards the exception, so it is caught by hand here to read its address.
    // LastAddress is the last one reached before the gap: rows 0, 1 and 3 give 1.
    try {
        BuildPanelImage({Location(0, "1"), Location(1, "1"), Location(3, "2")});
        FAIL();
    } catch (const MissingLocationError& error) {
        EXPECT_EQ(error.LastAddress(), 1);
    }
}

TEST(AccessBlockTest, PacksCardsAndDoorsAndReadsThemBack) {
    struct Case {
        int32_t tag;
        std::string userCode;
        uint8_t doorSet;
        uint8_t bytes[9];
        int32_t savedTag;
        std::string savedCode;
    };
    // A card takes nine bytes: the tag in four, high byte first, a zero, the door set, then the
    // user code in three. The code is packed from the end with the earlier digit in the low half,
    // so "123456" becomes 65 43 21. A short code is filled with zeros and reads back longer,
    // "1234" as "123400", while three zero bytes read as no code. A seventh digit is dropped and
    // letters return in upper case.
    const std::vector<Case> cases = {
        {0x01020304, "123456", 0xA5, {1, 2, 3, 4, 0, 0xA5, 0x65, 0x43, 0x21}, 0x01020304, "123456"},
        // A card number from 0x80000000 is a negative tag and travels whole.
        {int32_t(0x8A1B2C3Du),
         "1234",
         0,
         {0x8A, 0x1B, 0x2C, 0x3D, 0, 0, 0x00, 0x43, 0x21},
         int32_t(0x8A1B2C3Du),
         "123400"},
        {0, "", 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, ""},
        {7, "", 0, {0, 0, 0, 7, 0, 0, 0, 0, 0}, 7, ""},
        {7, "abcdef9", 0, {0, 0, 0, 7, 0, 0, 0xFE, 0xDC, 0xBA}, 7, "ABCDEF"},
    };
    std::vector<DorvoCard> cards(cases.size());
    std::vector<uint8_t> doorSets;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cards[i].TagID = cases[i].tag;
        Put(cards[i].UserCode, cases[i].userCode);
        Put(cards[i].Name,
            "Card name that is far longer than thirty characters " + std::to_string(i));
        doorSets.push_back(cases[i].doorSet);
    }
    // One door more than the block has names for; the size check below shows that the extra one
    // does not lengthen the block.
    std::vector<DorvoDoor> doors(9);
    Put(doors[0].Name, "Front");
    Put(doors[8].Name, "Ninth door has no room");
    const std::vector<uint8_t> block = BuildAccessBlock(cards, doorSets, doors);
    ASSERT_EQ(block.size(), std::size_t(kAccessBlockLength));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(std::vector<uint8_t>(block.begin() + i * 9, block.begin() + i * 9 + 9),
                  std::vector<uint8_t>(std::begin(cases[i].bytes), std::end(cases[i].bytes)))
            << i;
        DorvoCard read{};
        ReadCard(block, int32_t(i), read);
        EXPECT_EQ(read.TagID, cases[i].savedTag) << i;
        EXPECT_EQ(Get(read.UserCode), cases[i].savedCode) << i;
        EXPECT_EQ(Get(read.Name).size(), 29u) << i;  // cut to leave the zero byte
        EXPECT_EQ(CardDoorSet(block, int32_t(i)), cases[i].doorSet);
    }
    EXPECT_EQ(block[kCardNamesOffset + 29], 0);
    // The panel's empty slots read as slots without a tag.
    for (const uint8_t filler : {0x00, 0xFF, 0x30}) {
        std::vector<uint8_t> panelBlock = block;
        // Only the tag bytes are overwritten. Taken as plain numbers, 0xFF four times would be tag
        // -1 and 0x30 four times 808464432, so ReadCard has to recognise these fillers itself.
        std::fill_n(panelBlock.begin(), 4, filler);
        DorvoCard read{};
        ReadCard(panelBlock, 0, read);
        EXPECT_EQ(read.TagID, 0) << int(filler);
    }
    DorvoDoor door{};
    std::vector<uint8_t> image(kDoorRecordAddress + 12, 0);
    // The strike time counts quarter seconds and is read in whole seconds with the fraction
    // dropped: 11 / 4 gives 2.
    image[kDoorRecordAddress + 1] = 11;  // 2.75 s
    image[kDoorRecordAddress + 6] = 0x89;
    // 0x2A has bit 1 set and bit 0 clear, hence ArmReader 1 and AccessReader 0 below.
    image[kDoorRecordAddress + 7] = 0x2A;
    image[kDoorRecordAddress + 10] = 2;
    image[kDoorRecordAddress + 11] = 9;
    ReadDoor(block, image, 0, door);
    EXPECT_EQ(Get(door.Name), "Front");
    EXPECT_EQ(door.StrikeTime, 2);
    EXPECT_EQ(door.DoorNo, 1);
    EXPECT_EQ(door.NodeNumber, 14);
    EXPECT_EQ(door.AlarmTime, 30);
    EXPECT_EQ(door.Partition, 2);
    EXPECT_EQ(door.Zone, 9);
    EXPECT_EQ(std::vector<int>({door.DoorSwitch, door.DisableBeep, door.ArmedDeny, door.ArmReader,
                                door.AccessReader, door.FireDoor, door.OfflineAccess,
                                door.LeftOpenBeep, door.ForcedOpenAlarm}),
              std::vector<int>({1, 1, 1, 1, 0, 0, 1, 0, 1}));
    // Each option is read from where the doors page writes it (the arming reader at byte 7 bit 1,
    // the access reader at bit 0).
    for (int32_t option = 0; option < 9; ++option) {
        // A fresh image with a single bit set exposes two swapped options, which the mixed bytes
        // above could hide when both have the same value. The flags are listed in the order of
        // kOptionBits, so the option's index is also the position expected to be 1.
        std::vector<uint8_t> one(kDoorRecordAddress + 12, 0);
        const doorrecord::OptionBit at = doorrecord::kOptionBits[option];
        one[std::size_t(kDoorRecordAddress + at.byte)] = uint8_t(1u << at.bit);
        DorvoDoor read{};
        ReadDoor(block, one, 0, read);
        const std::vector<int> flags = {
            read.DoorSwitch,    read.DisableBeep,  read.ArmedDeny,
            read.ArmReader,     read.AccessReader, read.FireDoor,
            read.OfflineAccess, read.LeftOpenBeep, read.ForcedOpenAlarm};
        for (int32_t k = 0; k < 9; ++k) {
            EXPECT_EQ(flags[std::size_t(k)], k == option ? 1 : 0) << option << " " << k;
        }
    }
    // Door 7's record lies beyond a short image: its bytes read as 0.
    ReadDoor(block, std::vector<uint8_t>(10, 0xFF), 7, door);
    // The door still held partition 2 from the earlier read, so 0 proves that ReadDoor overwrites
    // the field even when the image is too short.
    EXPECT_EQ(door.Partition, 0);
}

TEST(AccessBlockTest, DoorSetTextIsMostSignificantFirst) {
    EXPECT_EQ(DoorSetByte(u"10000001"), 0x81);
    // Short text fills from the top bit and the missing places count as 0, so the second character
    // is 0x40 whatever the length.
    EXPECT_EQ(DoorSetByte(u"0100"), 0x40);
    EXPECT_EQ(DoorSetText(0x81), "10000001");
    EXPECT_EQ(DoorSetText(0), "00000000");
}

TEST(RemoteBlockTest, BuildsIdentifiedRemotesOnlyAndReadsSlotsBack) {
    std::vector<Skyra2Remote> remotes(3);
    remotes[0].Hub_No = 1;
    remotes[0].Remote_Index = 2;
    Put(remotes[0].Remote_ID, "0a0B0c0D");
    Put(remotes[0].Remote_PN, "1234");
    Put(remotes[0].User_Code, "ABCDEF");
    Put(remotes[0].Btn_01_Cmd, "7");
    Put(remotes[0].Btn_08_Param, "255");
    // Each button text of a placed remote must be a number, as an empty one is refused, so the
    // fields not under test get "000". The other two remotes keep theirs empty and must be skipped
    // before those texts are parsed.
    for (auto* field : {&remotes[0].Btn_01_Param, &remotes[0].Btn_02_Cmd, &remotes[0].Btn_02_Param,
                        &remotes[0].Btn_03_Cmd, &remotes[0].Btn_03_Param, &remotes[0].Btn_04_Cmd,
                        &remotes[0].Btn_04_Param, &remotes[0].Btn_05_Cmd, &remotes[0].Btn_05_Param,
                        &remotes[0].Btn_06_Cmd, &remotes[0].Btn_06_Param, &remotes[0].Btn_07_Cmd,
                        &remotes[0].Btn_07_Param, &remotes[0].Btn_08_Cmd}) {
        Put(*field, "000");
    }
    remotes[1].Hub_No = 0;  // zero identity: nothing else is placed
    Put(remotes[1].Remote_ID, "00000000");
    Put(remotes[1].Remote_PN, "FFFF");
    remotes[2].Hub_No = 4;  // beyond the four hubs
    Put(remotes[2].Remote_ID, "FFFFFFFF");
    const std::vector<uint8_t> block = BuildRemoteBlock(remotes);
    ASSERT_EQ(block.size(), std::size_t(kRemoteBlockLength));
    // A hub has 16 slots of 26 bytes, 416 in all, so hub 1 index 2 is slot 18 and starts at 468.
    // Unlike a card's, the user code here is packed in reading order: AB CD EF.
    const std::size_t base = 416 + 2 * 26;
    EXPECT_EQ(
        std::vector<uint8_t>(block.begin() + base, block.begin() + base + 11),
        std::vector<uint8_t>({0x0A, 0x0B, 0x0C, 0x0D, 0x90, 0x12, 0x34, 0xAB, 0xCD, 0xEF, 7}));
    EXPECT_EQ(block[base + 25], 255);
    // Exactly twelve bytes are not zero, the eleven compared above and the last parameter, so the
    // other two remotes left nothing anywhere in the block.
    EXPECT_EQ(std::count(block.begin(), block.end(), 0) + 12, std::ptrdiff_t(block.size()));

    Skyra2Remote read = remotes[0];
    // The slot number gives both places back: 18 / 16 is hub 1, and the remainder 2 is the index.
    ReadRemote(block, 18, read);
    EXPECT_EQ(read.Hub_No, 1);
    EXPECT_EQ(read.Remote_Index, 2);
    EXPECT_EQ(Get(read.Remote_ID), "0A0B0C0D");
    EXPECT_EQ(Get(read.Remote_PN), "1234");
    EXPECT_EQ(Get(read.User_Code), "ABCDEF");
    EXPECT_EQ(Get(read.Btn_01_Cmd), "007");
    EXPECT_EQ(Get(read.Btn_08_Param), "255");
    // An empty slot reads as zeros at full width, not as empty texts, so its button fields can be
    // built into a block again.
    Skyra2Remote empty{};
    ReadRemote(block, 0, empty);
    EXPECT_EQ(Get(empty.Remote_ID), "00000000");
    EXPECT_EQ(Get(empty.User_Code), "000000");
    EXPECT_EQ(Get(empty.Btn_04_Cmd), "000");
}

TEST(RemoteBlockTest, RefusesButtonTextsThatAreNotAByte) {
    for (const char* text : {"", "12a", "256", "-1"}) {
        Skyra2Remote remote{};
        // The identity must not be zero, or the remote would be skipped and its button texts never
        // checked.
        Put(remote.Remote_ID, "00000001");
        Put(remote.Btn_01_Cmd, text);
        EXPECT_THROW(BuildRemoteBlock({remote}), std::invalid_argument) << text;
    }
}

TEST(ModuleTagTest, JoinsLibraryAndFirmwareAndRefusesOtherCharacters) {
    struct Case {
        const char* library;
        std::u16string firmware;
        const char* tag;  // null: refused
    };
    // The tag is the library followed by the firmware without its dot. Lower case, spaces and
    // slashes are refused in either part, so a path such as "../x" cannot get into a tag; two
    // empty parts give an empty tag.
    const std::vector<Case> cases = {
        {"V90", u"2.80", "V90280"}, {"V90", u"1.08", "V90108"}, {"", u"", ""},
        {"V90", u"../x", nullptr},  {"v90", u"2.80", nullptr},  {"V90", u"2.8 0", nullptr},
        {"V9/", u"2", nullptr},
    };
    for (const Case& c : cases) {
        // The zeroed array and the length one short keep the library text terminated.
        char library[45] = {};
        std::strncpy(library, c.library, sizeof library - 1);
        if (c.tag == nullptr) {
            EXPECT_THROW(ModuleTag(library, c.firmware), std::invalid_argument) << c.library;
        } else {
            EXPECT_EQ(ModuleTag(library, c.firmware), c.tag);
        }
    }
}

}  // namespace
}  // namespace corvane::app
