#include "protocol/panelexchange.h"

#include <algorithm>
#include <cstdio>

#include "protocol/panelframe.h"
#include "protocol/protocolerror.h"

namespace corvane::protocol {

namespace {

constexpr int32_t kFrameHeader = 5;

// One transport read of at most `want` bytes the library's way.
int32_t ReadPiece(LibraryState& library, uint8_t* buffer, int32_t want) {
    int32_t count = 0;
    if (library.Variant().pieceReader == PieceReader::PlainRead) {
        library.Transport().Read(buffer, want, &count);
    } else {
        library.Transport().ReadVelaSeriesPanelResponse(buffer, &count, want);
    }
    return std::clamp(count, 0, want);
}

}  // namespace

int32_t ReadPanelReply(LibraryState& library, uint8_t* buffer, int32_t max) {
    if (max <= 0) {
        return 0;
    }
    // A plain read asks for the header first: asking for more than the frame holds would sit out
    // the inter-byte time-out at its end. The frame-wise read stops at the frame's end itself.
    const bool plain = library.Variant().pieceReader == PieceReader::PlainRead;
    int32_t got = ReadPiece(library, buffer, plain ? std::min(max, kFrameHeader) : max);
    if (got == 0) {
        return 0;
    }
    if (buffer[0] != kFrameStart) {
        // Not a frame: what one read of `max` bytes would have brought.
        return plain && got < max ? got + ReadPiece(library, buffer + got, max - got) : got;
    }
    // The rest as the length field says, however many bursts it comes in; a read that brings
    // nothing ends it.
    while (got < max) {
        const int32_t frame =
            got >= kFrameHeader ? (buffer[3] << 8 | buffer[4]) + kFrameOverhead : kFrameHeader;
        const int32_t want = std::min(max, frame) - got;
        if (want <= 0) {
            break;
        }
        const int32_t more = ReadPiece(library, buffer + got, want);
        if (more == 0) {
            break;
        }
        got += more;
    }
    return got;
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
