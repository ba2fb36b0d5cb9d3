#include "protocol/panelexchange.h"

#include <algorithm>
#include <cstdio>

#include "protocol/panelframe.h"
#include "protocol/protocolerror.h"

namespace corvane::protocol {

int32_t ReadPanelReply(LibraryState& library, uint8_t* buffer, int32_t max) {
    if (library.Variant().pieceReader == PieceReader::PlainRead) {
        return ReadPlainReply(library, buffer, max);
    }
    int32_t count = 0;
    library.Transport().ReadVelaSeriesPanelResponse(buffer, &count, max);
    return std::clamp(count, 0, max);
}

int32_t ReadPlainReply(LibraryState& library, uint8_t* buffer, int32_t max) {
    int32_t count = 0;
    library.Transport().Read(buffer, max, &count);
    return std::clamp(count, 0, max);
}

bool IsDataReply(const uint8_t* reply, int32_t count, int32_t lastOffset) {
    if (count <= 0 || VerifyPanelFrame(reply, static_cast<unsigned>(count)) != kFrameSound ||
        GetFrameStatus(reply) != -1) {
        return false;
    }
    // A sound frame too short to carry the wanted byte is a reply to something else.
    const int32_t dataLength = reply[3] << 8 | reply[4];
    return lastOffset < dataLength + 5;
}

bool IsAcceptedAck(const uint8_t* reply, int32_t count) {
    return count > 0 && VerifyPanelFrame(reply, static_cast<unsigned>(count)) == kFrameSound &&
           GetFrameStatus(reply) == 0;
}

void PauseUnlessDirect(LibraryState& library, platform::Milliseconds duration) {
    if (!library.Link().direct) {
        library.Clock().Pause(duration);
    }
}

void PauseOnSlowLink(LibraryState& library, platform::Milliseconds duration) {
    if (library.Link().slow) {
        library.Clock().Pause(duration);
    }
}

bool SendPayload(LibraryState& library, const uint8_t* payload, int32_t length) {
    int32_t written = 0;
    return SendPanelFrame(payload, length, library.Transport(), &written, library.Link().direct);
}

int FromBcd(uint8_t value) {
    const int high = value >> 4;
    const int low = value & 0x0F;
    if (high > 9 || low > 9) {
        char text[48];
        std::snprintf(text, sizeof text, "'%02X' is not a valid integer value", value);
        throw ProtocolError(text);
    }
    return high * 10 + low;
}

uint8_t ToBcd(int value) {
    return static_cast<uint8_t>((value / 10) * 16 + value % 10);
}

}  // namespace corvane::protocol
