/*
 * Reads and writes the panel's identity, clock, arming status and zone flags. Each function that
 * takes the library checks its pointer, claims the connection for its whole run, builds a request
 * payload and passes it through Exchange, or through SendPanelStatusCommand for arming. Replies
 * count only after IsDataReply or an accepted acknowledgement. Status and zones travel as bit
 * masks but are '0'/'1' characters at fixed positions in the caller's record. Those records get no
 * terminating NUL and must be large enough for the highest position written.
 */
#include "protocol/panelqueries.h"

#include <array>
#include <cstring>

#include "protocol/panelexchange.h"
#include "protocol/panelframe.h"

namespace corvane::protocol {

namespace {

using platform::Milliseconds;

// What follows the send of one request, before its reply is read.
struct ExchangeSteps {
    // Which transport wait runs after the send; waitA and waitB are its first two arguments and
    // are unused with None.
    enum class Wait { None, ForAnyByte, ForStartByte } wait = Wait::None;
    int32_t waitA = 100;
    int32_t waitB = 50;
    Milliseconds unlessDirect{0};
    Milliseconds onSlowLink{0};
    bool plainRead = false;  // read with Read even in the V family
};

// Must hold the largest limit passed to Exchange, which is 50 for the identity.
constexpr std::size_t kReplyBuffer = 64;
using Reply = std::array<uint8_t, kReplyBuffer>;

// The usual steps of a status or zone exchange: the M360 library first waits for the start byte.
ExchangeSteps StatusSteps(const LibraryState& library, Milliseconds unlessDirect) {
    ExchangeSteps steps;
    steps.unlessDirect = unlessDirect;
    if (library.IsM360()) {
        steps.wait = ExchangeSteps::Wait::ForStartByte;
    }
    return steps;
}

// Sends one request and reads its reply into a cleared buffer. Answers the count, or -1 when the
// frame was not written whole.
int32_t Exchange(LibraryState& library, const uint8_t* payload, int32_t length,
                 const ExchangeSteps& steps, int32_t limit, Reply& reply) {
    // GetPanelID and GetPanelDateTime reuse one buffer, so bytes of an earlier reply must not
    // survive into the next.
    reply.fill(0);
    if (!SendPayload(library, payload, length)) {
        // A negative count fails IsDataReply and IsAcceptedAck alike, so callers need no separate
        // test for a failed send.
        return -1;
    }
    ICommsLayer& transport = library.Transport();
    if (steps.wait == ExchangeSteps::Wait::ForAnyByte) {
        transport.WaitForRXCHAR(steps.waitA, steps.waitB, library.ReplyTimeoutMs());
    } else if (steps.wait == ExchangeSteps::Wait::ForStartByte) {
        transport.WaitForSTXCHAR(steps.waitA, steps.waitB, library.ReplyTimeoutMs());
    }
    // The pauses come after the wait and before the read, and they add up: a link that is both
    // slow and not direct waits 2100 + 600 ms for an M360 identity.
    if (steps.unlessDirect.count() > 0) {
        PauseUnlessDirect(library, steps.unlessDirect);
    }
    if (steps.onSlowLink.count() > 0) {
        PauseOnSlowLink(library, steps.onSlowLink);
    }
    return steps.plainRead ? ReadPlainReply(library, reply.data(), limit)
                           : ReadPanelReply(library, reply.data(), limit);
}

bool AcknowledgedExchange(LibraryState& library, const uint8_t* payload, int32_t length,
                          const ExchangeSteps& steps) {
    Reply reply;
    // An acknowledgement with its one status byte is 8 + 1 = 9 bytes long.
    const int32_t count = Exchange(library, payload, length, steps, 9, reply);
    return count > 0 && IsAcceptedAck(reply.data(), count);
}

// Bit 0 becomes the first character, so 0x05 gives "10100000". Exactly 8 characters are written.
void MaskToFlags(uint8_t mask, char* flags) {
    for (int bit = 0; bit < 8; ++bit) {
        flags[bit] = (mask >> bit) & 1 ? '1' : '0';
    }
}

// The inverse of MaskToFlags. A character other than '1' counts as 0, NUL included.
uint8_t FlagsToMask(const char* flags) {
    uint8_t mask = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (flags[bit] == '1') {
            mask |= static_cast<uint8_t>(1 << bit);
        }
    }
    return mask;
}

// Identity reply offsets and the record positions they go to.
struct IdentityField {
    int replyOffset;
    int position;
    int length;
};
// The two version fields land at 25 and 27 to 28, leaving 26 for the point: reply bytes '4', '2',
// '1' become "4.21". Positions between the fields are left as the caller had them.
constexpr IdentityField kIdentityFields[] = {
    {9, 0, 4}, {13, 6, 4}, {17, 12, 12}, {29, 25, 1}, {30, 27, 2}, {33, 31, 1},
};
// The highest reply offset in the table above; raise it along with the table, since IsDataReply
// uses it to prove that every field is present.
constexpr int kIdentityLastOffset = 33;
constexpr int kVersionPointPosition = 26;

// Reply data starts at offset 5; three data bytes come before the first mask.
constexpr int kStatusMaskOffset = 8;
constexpr int kAwayPosition = 0;
constexpr int kStayPosition = 10;
constexpr int kZoneMaskCount = 8;
constexpr int kZoneFlagsFirst = 20;
struct ZoneBlock {
    uint8_t subCommand;
    int position;
};
// Each block fills 64 characters (8 masks of 8 flags), so they cover 20 to 83, 90 to 153 and 160
// to 223.
constexpr ZoneBlock kZoneBlocks[] = {{'B', 20}, {'V', 90}, {'T', 160}};

}  // namespace

// Writes up to position 31, and nothing unless a reply is accepted. Outside the M360 library a bad
// or absent reply is retried, up to five tries in all, with the connection claimed throughout.
bool GetPanelID(LibraryState& library, char* identity) {
    if (identity == nullptr) {
        return false;
    }
    ConnectionClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    // Bytes 2 and 3 are the big-endian count of the data that follows, here 3. In the requests of
    // this file the byte after the first letter in turn counts what comes behind it. Both must be
    // changed when data is added.
    const uint8_t request[] = {kKindRead, 0x01, 0x00, 0x03, 'D', 0x01, 'V'};
    ExchangeSteps steps;
    int tries = 5;
    if (library.IsM360()) {
        steps.wait = ExchangeSteps::Wait::ForStartByte;
        steps.waitA = 200;
        steps.unlessDirect = Milliseconds(2100);
        steps.onSlowLink = Milliseconds(600);
        tries = 1;
    }
    Reply reply;
    for (int attempt = 0; attempt < tries; ++attempt) {
        const int32_t count = Exchange(library, request, sizeof request, steps, 50, reply);
        if (IsDataReply(reply.data(), count, kIdentityLastOffset)) {
            for (const IdentityField& field : kIdentityFields) {
                std::memcpy(identity + field.position, reply.data() + field.replyOffset,
                            static_cast<std::size_t>(field.length));
            }
            identity[kVersionPointPosition] = '.';
            return true;
        }
        // Also runs after the fifth failure, so a panel that never answers costs at least 10
        // seconds here.
        if (!library.IsM360()) {
            library.Clock().Pause(Milliseconds(2000));
        }
    }
    return false;
}

// Time and date come from two exchanges, so false can still mean that hour and minute were
// updated. A digit that is not decimal leaves as a ProtocolError from FromBcd.
bool GetPanelDateTime(LibraryState& library, PanelDateTime* clock) {
    if (clock == nullptr) {
        return false;
    }
    ConnectionClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    ExchangeSteps steps;
    if (library.IsM360()) {
        steps.wait = ExchangeSteps::Wait::ForAnyByte;
    }
    Reply reply;
    const uint8_t timeRequest[] = {kKindRead, 0x01, 0x00, 0x03, 'U', 0x01, '('};
    steps.unlessDirect = Milliseconds(1267);
    int32_t count = Exchange(library, timeRequest, sizeof timeRequest, steps, 25, reply);
    if (!IsDataReply(reply.data(), count, 9)) {
        return false;
    }
    clock->hour = FromBcd(reply[8]);
    clock->minute = FromBcd(reply[9]);

    const uint8_t dateRequest[] = {kKindRead, 0x01, 0x00, 0x03, 'U', 0x01, ')'};
    steps.unlessDirect = Milliseconds(1300);
    count = Exchange(library, dateRequest, sizeof dateRequest, steps, 25, reply);
    if (!IsDataReply(reply.data(), count, 10)) {
        return false;
    }
    // All three are decoded before the first is stored, so a ProtocolError leaves the caller's
    // date untouched. A year byte of 0x24 becomes 2024.
    const int day = FromBcd(reply[8]);
    const int month = FromBcd(reply[9]);
    const int year = FromBcd(reply[10]);
    clock->day = day;
    clock->month = month;
    clock->year = 2000 + year;
    return true;
}

bool SetPanelDateTime(LibraryState& library, const PanelDateTime* clock) {
    if (clock == nullptr) {
        return false;
    }
    const PanelDateTime& c = *clock;
    // Keeps each value within what ToBcd can encode, and the year within the two digits sent.
    // Checked before the claim, so bad input causes no traffic.
    const bool representable = c.hour >= 0 && c.hour <= 23 && c.minute >= 0 && c.minute <= 59 &&
                               c.day >= 1 && c.day <= 31 && c.month >= 1 && c.month <= 12 &&
                               c.year >= 2000 && c.year <= 2099;
    if (!representable) {
        return false;
    }
    ConnectionClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    ExchangeSteps timeSteps;
    if (library.IsM360()) {
        timeSteps.wait = ExchangeSteps::Wait::ForStartByte;
        timeSteps.unlessDirect = Milliseconds(1200);
    }
    const uint8_t time[] = {kKindCommand, 0x01, 0x00,          0x05,           'U',
                            0x03,         '(',  ToBcd(c.hour), ToBcd(c.minute)};
    // The time is already accepted when the date is sent; a refused date returns false but does
    // not take the time back.
    if (!AcknowledgedExchange(library, time, sizeof time, timeSteps)) {
        return false;
    }
    const uint8_t date[] = {kKindCommand, 0x01, 0x00,         0x06,           'U',
                            0x04,         ')',  ToBcd(c.day), ToBcd(c.month), ToBcd(c.year - 2000)};
    return AcknowledgedExchange(library, date, sizeof date, ExchangeSteps{});
}

bool SetupNUBODestination(LibraryState& library, const char* imei) {
    if (imei == nullptr) {
        return false;
    }
    ConnectionClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    constexpr std::size_t kImeiLength = 15;
    uint8_t request[7 + kImeiLength] = {kKindCommand, 0x01, 0x00, 0x12, 'D', 0x10, 'I'};
    // A longer string is cut at 15 characters and a shorter one leaves NULs, so the length byte
    // 0x12 (3 + 15) holds either way. strnlen also allows 15 characters without a terminator.
    std::memcpy(request + 7, imei, strnlen(imei, kImeiLength));
    ExchangeSteps steps;
    steps.wait = ExchangeSteps::Wait::ForStartByte;
    steps.plainRead = true;
    return AcknowledgedExchange(library, request, sizeof request, steps);
}

bool GetPanelStatus(LibraryState& library, char* status) {
    if (status == nullptr) {
        return false;
    }
    ConnectionClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    // Each exchange writes only its own flags; the answer is true when at least one came, and
    // the caller tells what was read by what it finds written.
    const ExchangeSteps steps = StatusSteps(library, Milliseconds(1200));
    bool anyRead = false;
    for (const auto& [sub, position] : {std::pair{'A', kAwayPosition}, {'S', kStayPosition}}) {
        const uint8_t request[] = {
            kKindRead, 0x01, 0x00, 0x03, 'S', 0x01, static_cast<uint8_t>(sub)};
        Reply reply;
        // A mask at offset 8 needs 4 data bytes, so the frame is 12 bytes. A longer one would be
        // cut at this limit and fail verification.
        const int32_t count = Exchange(library, request, sizeof request, steps, 12, reply);
        if (IsDataReply(reply.data(), count, kStatusMaskOffset)) {
            MaskToFlags(reply[kStatusMaskOffset], status + position);
            anyRead = true;
        }
    }
    return anyRead;
}

// Takes no claim itself; SetPanelStatus holds one around its calls. A range shorter than 8 leaves
// the remaining flags NUL, which are sent as 0 bits.
bool SendPanelStatusCommand(const char* begin, const char* end, ICommsLayer& comms, bool direct,
                            int32_t replyTimeout, uint8_t subCommand, platform::Clock& clock) {
    char flags[8] = {};
    if (begin != nullptr && end > begin) {
        std::memcpy(flags, begin, std::min<std::size_t>(8, static_cast<std::size_t>(end - begin)));
    }
    const uint8_t request[] = {kKindCommand, 0x01, 0x00,       0x04,
                               'A',          0x02, subCommand, FlagsToMask(flags)};
    return SendFrameAndWaitAck(request, request + sizeof request, comms, direct, replyTimeout,
                               clock);
}

bool SetPanelStatus(LibraryState& library, const char* status) {
    if (status == nullptr) {
        return false;
    }
    ConnectionClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    char disarm[8];
    for (int i = 0; i < 8; ++i) {
        // Away "10000000" with stay "01000000" gives disarm "00111111", sent as the masks 0xFC for
        // 'a', 0x02 for 'S' and 0x01 for 'A'. A character that is neither '0' nor '1' blocks the
        // disarm bit without setting an arming bit.
        const bool armed = status[kAwayPosition + i] != '0' || status[kStayPosition + i] != '0';
        disarm[i] = armed ? '0' : '1';
    }
    const bool direct = library.Link().direct;
    const int32_t timeout = library.ReplyTimeoutMs();
    auto send = [&](const char* flags, uint8_t sub) {
        return SendPanelStatusCommand(flags, flags + 8, library.Transport(), direct, timeout, sub,
                                      library.Clock());
    };
    // Stops at the first command that is not acknowledged; those before it have already been
    // accepted by the panel.
    return send(disarm, 'a') && send(status + kStayPosition, 'S') &&
           send(status + kAwayPosition, 'A');
}

bool GetZoneStatus(LibraryState& library, char* zones) {
    if (zones == nullptr) {
        return false;
    }
    ConnectionClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    const ExchangeSteps steps = StatusSteps(library, Milliseconds(1200));
    bool anyRead = false;
    for (const ZoneBlock& block : kZoneBlocks) {
        const uint8_t request[] = {kKindRead, 0x01, 0x00, 0x03, 'Q', 0x01, block.subCommand};
        Reply reply;
        const int32_t count = Exchange(library, request, sizeof request, steps, 19, reply);
        if (!IsDataReply(reply.data(), count, kStatusMaskOffset + kZoneMaskCount - 1)) {
            // The block's flags stay as the caller had them and the next block is still asked for.
            continue;
        }
        for (int k = 0; k < kZoneMaskCount; ++k) {
            // Flag b of mask k lands at position + 8k + b: in the 'V' block, bit 3 of mask 2 goes
            // to 90 + 16 + 3 = 109.
            MaskToFlags(reply[static_cast<std::size_t>(kStatusMaskOffset + k)],
                        zones + block.position + 8 * k);
        }
        anyRead = true;
    }
    return anyRead;
}

// Sends the 64 flags at 20 to 83, the same positions GetZoneStatus fills from its 'B' block. The
// other two blocks of the record are not read.
bool SetZoneStatus(LibraryState& library, const char* zones) {
    if (zones == nullptr) {
        return false;
    }
    ConnectionClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    uint8_t request[7 + kZoneMaskCount] = {kKindCommand, 0x01, 0x00, 0x0B, 'Q', 0x09, 'B'};
    for (int k = 0; k < kZoneMaskCount; ++k) {
        request[7 + k] = FlagsToMask(zones + kZoneFlagsFirst + 8 * k);
    }
    return AcknowledgedExchange(library, request, sizeof request,
                                StatusSteps(library, Milliseconds(1200)));
}

}  // namespace corvane::protocol
