// The two blocks that travel with an account's panel image between host, plug-ins and protocol
// libraries: the access-control block (cards, card names, door names) and the wireless-remote
// block (the remotes of the wireless hubs). Each side reads them byte for byte, so the layouts are
// byte arrays only (no padding) and pinned below; code takes its sizes and offsets from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// One access card: its number (most significant byte first), a zero byte, the door set of its
// access level (door 8 the most significant bit) and the user-code digits 6..1 as nibble pairs.
struct AccessCardRecord {
    uint8_t number[4];
    uint8_t reserved;
    uint8_t doorSet;
    uint8_t userCode[3];
};

inline constexpr int32_t kAccessCardCount = 128;
inline constexpr int32_t kAccessDoorCount = 8;
inline constexpr int32_t kAccessCardNameLength = 30;  // NUL-padded, at most 29 characters
inline constexpr int32_t kAccessDoorNameLength = 45;  // NUL-padded, at most 44 characters

// The access-control block: 128 card records, then their names, then the names of the 8 doors.
struct AccessControlBlock {
    AccessCardRecord cards[kAccessCardCount];
    uint8_t cardNames[kAccessCardCount][kAccessCardNameLength];
    uint8_t doorNames[kAccessDoorCount][kAccessDoorNameLength];
};

// One wireless remote: its identity (hexadecimal digit pairs in text order), 0x90 when the identity
// is set, the part number and the user code as digit pairs, and a command and a parameter for each
// of its 8 buttons.
struct RemoteRecord {
    uint8_t identity[4];
    uint8_t present;
    uint8_t partNumber[2];
    uint8_t userCode[3];
    uint8_t buttons[8][2];
};

inline constexpr int32_t kRemoteHubCount = 4;
inline constexpr int32_t kRemotesPerHub = 16;
// The panel moves a hub's remotes four at a time.
inline constexpr int32_t kRemotesPerGroup = 4;

struct RemoteHub {
    RemoteRecord remotes[kRemotesPerHub];
};

// The wireless-remote block: the four hubs, then bytes nobody reads back (zero when built).
struct WirelessRemoteBlock {
    RemoteHub hubs[kRemoteHubCount];
    uint8_t spare[449];
};

inline constexpr int32_t kAccessBlockLength = int32_t(sizeof(AccessControlBlock));
inline constexpr int32_t kAccessCardRecordLength = int32_t(sizeof(AccessCardRecord));
inline constexpr int32_t kAccessCardArea = int32_t(offsetof(AccessControlBlock, cardNames));
inline constexpr int32_t kAccessCardNamesOffset = kAccessCardArea;
inline constexpr int32_t kAccessCardNameArea =
    int32_t(offsetof(AccessControlBlock, doorNames) - offsetof(AccessControlBlock, cardNames));
inline constexpr int32_t kAccessDoorNamesOffset = int32_t(offsetof(AccessControlBlock, doorNames));

inline constexpr int32_t kRemoteBlockLength = int32_t(sizeof(WirelessRemoteBlock));
inline constexpr int32_t kRemoteRecordLength = int32_t(sizeof(RemoteRecord));
inline constexpr int32_t kRemoteHubLength = int32_t(sizeof(RemoteHub));
inline constexpr int32_t kRemoteGroupLength = kRemotesPerGroup * kRemoteRecordLength;
// The hubs' part of the block, the only bytes a read fills or the host reads back.
inline constexpr int32_t kRemoteHubArea = int32_t(offsetof(WirelessRemoteBlock, spare));

// Every side reads the blocks byte for byte: the layouts are pinned.
#define CORVANE_BLOCK_LAYOUT(type, size)                                                 \
    static_assert(sizeof(type) == (size), #type " size");                                \
    static_assert(std::is_trivially_copyable_v<type> && std::is_standard_layout_v<type>, \
                  #type " must copy byte for byte")
#define CORVANE_BLOCK_FIELD_AT(type, field, offset) \
    static_assert(offsetof(type, field) == (offset), #type "." #field " offset")

CORVANE_BLOCK_LAYOUT(AccessCardRecord, 9);
CORVANE_BLOCK_FIELD_AT(AccessCardRecord, doorSet, 5);
CORVANE_BLOCK_FIELD_AT(AccessCardRecord, userCode, 6);
CORVANE_BLOCK_LAYOUT(AccessControlBlock, 5352);
CORVANE_BLOCK_FIELD_AT(AccessControlBlock, cardNames, 1152);
CORVANE_BLOCK_FIELD_AT(AccessControlBlock, doorNames, 4992);

CORVANE_BLOCK_LAYOUT(RemoteRecord, 26);
CORVANE_BLOCK_FIELD_AT(RemoteRecord, present, 4);
CORVANE_BLOCK_FIELD_AT(RemoteRecord, partNumber, 5);
CORVANE_BLOCK_FIELD_AT(RemoteRecord, userCode, 7);
CORVANE_BLOCK_FIELD_AT(RemoteRecord, buttons, 10);
CORVANE_BLOCK_LAYOUT(RemoteHub, 416);
CORVANE_BLOCK_LAYOUT(WirelessRemoteBlock, 2113);
CORVANE_BLOCK_FIELD_AT(WirelessRemoteBlock, spare, 1664);

#undef CORVANE_BLOCK_LAYOUT
#undef CORVANE_BLOCK_FIELD_AT
