/*
 * Runs the short exchanges with the panel: a text frame goes out, the code waits for the first
 * received character, pauses for some replies, and reads either one acknowledging byte or a framed
 * reply that has to pass VerifyTextFrame. Arguments that can be refused are checked before the
 * wire is claimed, so a bad call does not touch the connection. The claim then lasts to the end of
 * the function. The two clock operations also open a panel mode with OpenMode and leave its
 * closing command to a ModeScope.
 */
#include "protocol/qorm350/operations.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "common/core/hexbyteconv.h"
#include "protocol/qorm350/statusbits.h"
#include "protocol/qorm350/textexchange.h"
#include "protocol/textframe.h"

namespace corvane::protocol::m350 {

namespace {

using platform::Milliseconds;

// Indexed by the value of PanelMode, so the order must follow the enumerators: EnableUploading is
// 0 and sends G03, DisableDownloading is 3 and sends G06.
constexpr const char* kModeCommands[] = {"G03", "G04", "G05", "G06"};
constexpr Milliseconds kModeRetryPause{1000};
constexpr int kClockModeTries = 5;

// Reply pauses (n of the pause n x 100 / 3 + 500 ms).
constexpr int kIdentityPauseN = 15;
constexpr int kStatusPauseN = 8;
constexpr int kClockPauseN = 5;

// More than the 12 bytes of a whole frame, so that ReadReply can go on reading when the first 12
// do not end on ETX.
constexpr int32_t kIdentityReplyMax = 25;
constexpr int32_t kIdentityReplyLength = 12;
constexpr int32_t kIdentityCharacters = 8;
// Target index of each received character: the third one goes to position 5 and the sixth to
// position 10. Positions 2 to 4, 8 and 9 are left as the caller had them.
constexpr std::size_t kIdentityPositions[kIdentityCharacters] = {0, 1, 5, 6, 7, 10, 11, 12};

constexpr int32_t kShortReplyLength = 8;
constexpr int32_t kShortReplyData = 4;
constexpr int32_t kClockReplyMax = 15;
constexpr int kSetClockReads = 31;
constexpr std::size_t kZoneStatusOffset = 20;

constexpr std::size_t kImeiLength = 15;
// An array and not a string literal, because the third byte is zero and the length has to come
// from sizeof: 7 bytes, which with the 15 digits makes a payload of 22.
constexpr char kDestinationHead[] = {0x02, 0x01, 0x00, 0x12, 'D', 0x10, 'I'};
constexpr int32_t kModemReplyTimeout = 1000;
constexpr Milliseconds kDestinationPause{2100};

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Sends `command`, waits, pauses for the reply and reads the short data frame of 4 characters.
// The data characters, or nothing when the send, the read or the frame failed.
std::optional<std::string> AskForShortFrame(M350Library& library, const char* command, int pauseN,
                                            int32_t readMax) {
    ICommsLayer& transport = library.Transport();
    if (!SendTextFrame(transport, command)) {
        return std::nullopt;
    }
    transport.WaitForRXCHAR(kWaitA, kWaitB, 1000);
    ReplyDelay(library.Clock(), pauseN);
    const Reply reply = ReadReply(transport, readMax, kShortReplyLength);
    // Verification comes before the cut below: index 0 is the start byte, and the four data
    // characters follow it.
    if (reply.count == 0 ||
        VerifyTextFrame(reply.Text(), kShortReplyLength, kShortReplyData) != kTextFrameSound) {
        return std::nullopt;
    }
    return std::string(reply.Text().substr(1, kShortReplyData));
}

// The status read of G07 and G09: the 16 bit characters, or nothing. A digit that is not
// hexadecimal fails the read rather than leave bits undefined.
std::optional<std::string> ReadStatusBits(M350Library& library, const char* command) {
    const auto digits = AskForShortFrame(library, command, kStatusPauseN, kShortReplyLength);
    if (!digits) {
        return std::nullopt;
    }
    // Four digits of four characters each give the 16 characters that the callers copy by size().
    return DecodeStatusDigits(*digits);
}

// The value of two hexadecimal digits, or -1 when one is not a digit.
int TwoDigitValue(std::string_view digits) {
    if (digits.size() != 2 || !IsHexDigit(digits[0]) || !IsHexDigit(digits[1])) {
        return -1;
    }
    // HexTextToBytes gets upper-case digits only, so 1e is passed on as 1E and gives 30.
    char text[3] = {digits[0], digits[1], '\0'};
    for (char& c : text) {
        if (c >= 'a' && c <= 'f') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    uint8_t value[2] = {};
    common::HexTextToBytes(text, value);
    return value[0];
}

std::string TwoDigits(int32_t value) {
    // %02X is a minimum width, so a value above 0xFF would take more than two digits and shift the
    // rest of the command; SetPanelDateTime keeps the range.
    char text[8];
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value));
    return text;
}

bool AckAfter(M350Library& library, int32_t waitMs) {
    library.Transport().WaitForRXCHAR(kWaitA, kWaitB, waitMs);
    // A missing byte is an empty optional, which never equals kAck, so silence and any other
    // answer both count as refusal.
    return ReadByte(library.Transport()) == kAck;
}

}  // namespace

bool SendModeCommand(M350Library& library, PanelMode mode) {
    if (!SendTextFrame(library.Transport(), kModeCommands[static_cast<int>(mode)])) {
        return false;
    }
    return AckAfter(library, 1000);
}

ModeScope::~ModeScope() {
    // Destructors are noexcept by default, so an exception that left here would end the process.
    // Whether the panel acknowledged is not looked at either.
    try {
        SendModeCommand(library_, closing_);
    } catch (...) {
        // The error that ends the operation is the one to report.
    }
}

bool OpenMode(M350Library& library, PanelMode opening, int tries) {
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (SendModeCommand(library, opening)) {
            return true;
        }
        library.Clock().Pause(kModeRetryPause);
    }
    return false;
}

bool GetPanelID(M350Library& library, char* identity) {
    if (identity == nullptr) {
        return false;
    }
    WireClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    ICommsLayer& transport = library.Transport();
    if (!SendTextFrame(transport, "G01")) {
        return false;
    }
    transport.WaitForRXCHAR(kWaitA, kWaitB, 1000);
    ReplyDelay(library.Clock(), kIdentityPauseN);
    const Reply reply = ReadReply(transport, kIdentityReplyMax, kIdentityReplyLength);
    if (reply.count == 0 || VerifyTextFrame(reply.Text(), kIdentityReplyLength,
                                            kIdentityCharacters) != kTextFrameSound) {
        return false;
    }
    const std::string_view characters = reply.Text().substr(1, kIdentityCharacters);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        identity[kIdentityPositions[i]] = characters[i];
    }
    return true;
}

bool GetPanelDateTime(M350Library& library, PanelDateTime& clock) {
    WireClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    if (!OpenMode(library, PanelMode::EnableDownloading, kClockModeTries)) {
        return false;
    }
    // Made after the claim and therefore destroyed before it, so the closing command still goes
    // out while the wire is held. It is made only once the mode is open.
    ModeScope mode(library, PanelMode::DisableDownloading);
    const auto digits = AskForShortFrame(library, "G0A", kClockPauseN, kClockReplyMax);
    if (!digits) {
        return false;
    }
    const int hour = TwoDigitValue(std::string_view(*digits).substr(0, 2));
    const int minute = TwoDigitValue(std::string_view(*digits).substr(2, 2));
    // Both values are tested before either is stored, so a bad reply leaves `clock` unchanged. The
    // digits 0D1E give 13 and 30.
    if (hour < 0 || minute < 0) {
        return false;
    }
    clock.hour = hour;
    clock.minute = minute;
    return true;
}

bool SetPanelDateTime(M350Library& library, const PanelDateTime& clock) {
    // Two digits each: a value they cannot carry is not sent.
    if (clock.hour < 0 || clock.hour > 0xFF || clock.minute < 0 || clock.minute > 0xFF) {
        return false;
    }
    // 13:30 becomes G0B0D1E: the numbers travel in hexadecimal.
    const std::string text = "G0B" + TwoDigits(clock.hour) + TwoDigits(clock.minute);
    WireClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    if (!OpenMode(library, PanelMode::EnableUploading, 1)) {
        return false;
    }
    ModeScope mode(library, PanelMode::DisableUploading);
    ICommsLayer& transport = library.Transport();
    if (!SendTextFrame(transport, text)) {
        return false;
    }
    transport.WaitForRXCHAR(kWaitA, kWaitB, 2700);
    std::optional<char> answer;
    // Up to 31 reads of one byte, ended by the first byte that arrives; if that is not ACK, the
    // call fails without reading on.
    for (int read = 0; read < kSetClockReads && !answer; ++read) {
        answer = ReadByte(transport);
    }
    return answer == kAck;
}

bool SetupNUBODestination(M350Library& library, const char* imei) {
    // strnlen stops after 16 characters, which is enough to tell an overlong text from one of
    // exactly 15.
    if (imei == nullptr || strnlen(imei, kImeiLength + 1) != kImeiLength) {
        return false;
    }
    std::string payload(kDestinationHead, sizeof kDestinationHead);
    for (std::size_t i = 0; i < kImeiLength; ++i) {
        if (imei[i] < '0' || imei[i] > '9') {
            return false;
        }
        payload.push_back(imei[i]);
    }
    WireClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    ICommsLayer& transport = library.Transport();
    if (!SendTextFrame(transport, payload)) {
        return false;
    }
    transport.WaitForRXCHAR(kWaitA, kWaitB, kModemReplyTimeout);
    if (!library.DirectLink()) {
        library.Clock().Pause(kDestinationPause);
    }
    return ReadByte(transport) == kAck;
}

bool GetPanelStatus(M350Library& library, char* bits) {
    if (bits == nullptr) {
        return false;
    }
    WireClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    const auto status = ReadStatusBits(library, "G07");
    if (!status) {
        return false;
    }
    std::memcpy(bits, status->data(), status->size());
    return true;
}

bool GetZoneStatus(M350Library& library, char* zoneStatus) {
    if (zoneStatus == nullptr) {
        return false;
    }
    WireClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    const auto status = ReadStatusBits(library, "G09");
    if (!status) {
        return false;
    }
    std::memcpy(zoneStatus + kZoneStatusOffset, status->data(), status->size());
    return true;
}

bool SetPanelStatus(M350Library& library, const char* bits) {
    // Exactly the 16 bit characters: a shorter text would leave the status to chance.
    if (bits == nullptr || strnlen(bits, kStatusBits + 1) != kStatusBits) {
        return false;
    }
    // The bits 1000000000000001 are sent as G088001.
    const std::string text = "G08" + EncodeStatusBits(bits);
    WireClaim claim(library);
    if (!claim.Held()) {
        return false;
    }
    if (!SendTextFrame(library.Transport(), text)) {
        return false;
    }
    return AckAfter(library, 750);
}

}  // namespace corvane::protocol::m350
